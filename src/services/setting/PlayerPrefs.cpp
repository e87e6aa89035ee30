#include "services/setting/PlayerPrefs.h"

#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Number.h"

namespace sol {

PlayerPrefs::PlayerPrefs(std::string path, std::string label) : mPath(std::move(path)), mLabel(std::move(label)) {}

PlayerPrefs& PlayerPrefs::Current() {
    if (!sCurrent) throw StateError("the player preferences are not installed");
    return *sCurrent;
}

// No lock is needed while reading: the store is only ever touched on the main thread, and a
// save on a worker writes a snapshot taken there.
bool PlayerPrefs::Load() {
    SettingsFile::Pairs pairs;
    auto result = SettingsFile::Read(mPath, pairs);
    mPairs = std::move(pairs);
    mChanges = mSaved = 0;
    if (result != SettingsFile::ReadResult::Damaged) return true;
    try {
        auto aside = SettingsFile::SetAside(mPath);
        Log::Warning(mLabel + " " + mPath + " was damaged; kept " + std::to_string(mPairs.size()) +
                     " entries and moved the file to " + aside);
    } catch (const IoError& e) {
        Log::Warning("damaged " + mLabel + " left in place: " + e.what());
    }
    // What was read differs from what is on disk now, so the next save writes it back.
    ++mChanges;
    return false;
}

bool PlayerPrefs::Save() {
    // A write begun on a worker lands first, so that this newer one is the one kept.
    FinishWrite();
    auto count = mChanges;
    try {
        SettingsFile::Write(mPath, mPairs);
    } catch (const IoError& e) {
        // The game goes on from memory; the warning says why the next start lacks this save.
        Log::Warning(mLabel + " not saved: " + e.what());
        return false;
    }
    mSaved = count;
    return true;
}

bool PlayerPrefs::HasKey(std::string_view key) const { return mPairs.count(std::string(key)) != 0; }

bool PlayerPrefs::DeleteKey(std::string_view key) {
    if (!mPairs.erase(std::string(key))) return false;
    ++mChanges;
    return true;
}

void PlayerPrefs::DeleteAll() {
    if (!mPairs.empty()) ++mChanges;
    mPairs.clear();
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) const {
    auto it = mPairs.find(std::string(key));
    return it == mPairs.end() ? std::string(fallback) : it->second;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    // A new key counts as a change even with an empty text, so that it is saved.
    auto [it, added] = mPairs.try_emplace(std::string(key), value);
    if (!added) {
        if (it->second == value) return;
        it->second = value;
    }
    ++mChanges;
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) const {
    auto it = mPairs.find(std::string(key));
    if (it == mPairs.end()) return fallback;
    try {
        return ParseInt32(it->second);
    } catch (const Error&) {
        return fallback;
    }
}

void PlayerPrefs::SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }

float PlayerPrefs::GetFloat(std::string_view key, float fallback) const {
    auto it = mPairs.find(std::string(key));
    if (it == mPairs.end()) return fallback;
    try {
        return ParseFloat(it->second);
    } catch (const Error&) {
        return fallback;
    }
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { SetString(key, ShortestText(value)); }

}  // namespace sol
