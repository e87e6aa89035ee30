#include "services/setting/SettingHelper.h"

#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Number.h"

namespace sol {

void SettingHelper::GetAllSettingNames(std::vector<std::string>* results) const {
    if (!results) throw ArgumentError("Results is invalid.");
    results->clear();
    for (auto& name : GetAllSettingNames())
        results->push_back(name);
}

bool SettingHelper::GetBool(std::string_view name, bool fallback) const {
    auto text = GetText(name);
    if (!text) return fallback;
    try {
        return ParseInt64(*text) != 0;
    } catch (const Error&) {
        try {
            return ParseBool(*text);
        } catch (const Error&) {
            return fallback;
        }
    }
}

int SettingHelper::GetInt(std::string_view name, int fallback) const {
    auto text = GetText(name);
    if (!text) return fallback;
    try {
        return ParseInt32(*text);
    } catch (const Error&) {
        return fallback;
    }
}

float SettingHelper::GetFloat(std::string_view name, float fallback) const {
    auto text = GetText(name);
    if (!text) return fallback;
    try {
        return ParseFloat(*text);
    } catch (const Error&) {
        return fallback;
    }
}

void SettingHelper::SetFloat(std::string_view name, float value) { SetText(name, ShortestText(value)); }

std::string SettingHelper::GetString(std::string_view name, std::string_view fallback) const {
    auto text = GetText(name);
    return text ? *text : std::string(fallback);
}

std::optional<Value> SettingHelper::GetObjectValue(std::string_view name) const {
    auto text = GetText(name);
    if (!text) return std::nullopt;
    return Value::Parse(*text);
}

bool DefaultSettingHelper::Load() {
    SettingsFile::Pairs pairs;
    auto result = SettingsFile::Read(mPath, pairs);
    mPairs = std::move(pairs);
    mChanges = mSaved = 0;
    if (result != SettingsFile::ReadResult::Damaged) return true;
    try {
        auto aside = SettingsFile::SetAside(mPath);
        Log::Warning("settings file " + mPath + " was damaged; kept " + std::to_string(mPairs.size()) +
                     " settings and moved the file to " + aside);
    } catch (const IoError& e) {
        Log::Warning(std::string("damaged settings file left in place: ") + e.what());
    }
    // What was read differs from what is on disk now, so the next save writes it back.
    ++mChanges;
    return false;
}

bool DefaultSettingHelper::Save() {
    // A write begun on a worker lands first, so that this newer one is the one kept.
    FinishWrite();
    auto count = mChanges;
    try {
        SettingsFile::Write(mPath, mPairs);
    } catch (const IoError& e) {
        Log::Warning(std::string("settings not saved: ") + e.what());
        return false;
    }
    mSaved = count;
    return true;
}

std::vector<std::string> DefaultSettingHelper::GetAllSettingNames() const {
    std::vector<std::string> names;
    for (auto& [name, value] : mPairs)
        names.push_back(name);
    return names;
}

bool DefaultSettingHelper::HasSetting(std::string_view name) const { return mPairs.count(std::string(name)) != 0; }

bool DefaultSettingHelper::RemoveSetting(std::string_view name) {
    if (!mPairs.erase(std::string(name))) return false;
    ++mChanges;
    return true;
}

void DefaultSettingHelper::RemoveAllSettings() {
    if (!mPairs.empty()) ++mChanges;
    mPairs.clear();
}

std::optional<std::string> DefaultSettingHelper::GetText(std::string_view name) const {
    auto it = mPairs.find(std::string(name));
    if (it == mPairs.end()) return std::nullopt;
    return it->second;
}

void DefaultSettingHelper::SetText(std::string_view name, std::string_view value) {
    auto [it, added] = mPairs.try_emplace(std::string(name), value);
    if (!added) {
        if (it->second == value) return;
        it->second = value;
    }
    ++mChanges;
}

std::optional<Value> DefaultSettingJsonHelper::GetObjectValue(std::string_view) const {
    throw StateError("ToObject(Type objectType, string json)");
}

bool PlayerPrefsSettingHelper::RemoveSetting(std::string_view name) {
    if (!mPrefs.HasKey(name)) return false;
    mPrefs.DeleteKey(name);
    return true;
}

std::optional<std::string> PlayerPrefsSettingHelper::GetText(std::string_view name) const {
    if (!mPrefs.HasKey(name)) return std::nullopt;
    return mPrefs.GetString(name);
}

std::optional<Value> PlayerPrefsSettingJsonHelper::GetObjectValue(std::string_view) const {
    throw StateError("ToObject(Type objectType, string json)");
}

}  // namespace sol
