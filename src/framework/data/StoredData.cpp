#include "framework/data/StoredData.h"

#include "base/Error.h"
#include "base/Number.h"
#include "base/Text.h"

namespace sol {

void GamePlayerData::OnPause(bool paused) {
    // Coming back from the background writes nothing.
    if (paused) SavePlayerData();
}

void GamePlayerData::SavePlayerData() {
    for (auto* data : DataManager::Instance().datas())
        data->Save();
    if (GameEntryBase::Setting) GameEntryBase::Setting->Save();
}

bool PlayerPrefsExtension::SetIntArray(std::string_view key, const std::vector<int>& array) {
    std::vector<std::string> parts;
    for (int v : array)
        parts.push_back(std::to_string(v));
    try {
        PlayerPrefs::Current().SetString(key, Utf8::Join(parts, "|"));
        return !array.empty();
    } catch (const Error&) {
        // A failed write answers false and leaves the key holding the empty text, so that no
        // part of an older array is read back as this one.
        try {
            PlayerPrefs::Current().SetString(key, "");
        } catch (const Error&) {
            // The preferences are out of reach altogether: there is no key to leave.
        }
        return false;
    }
}

std::vector<int> PlayerPrefsExtension::GetIntArray(std::string_view key) {
    auto& prefs = PlayerPrefs::Current();
    std::vector<int> out;
    if (!prefs.HasKey(key)) return out;
    std::string text = prefs.GetString(key);
    if (text.empty()) return out;
    for (auto& piece : Utf8::Split(text, '|'))
        out.push_back(ParseInt32(piece));
    return out;
}

std::vector<int> PlayerPrefsExtension::GetIntArray(std::string_view key, int defaultValue, int defaultSize) {
    if (PlayerPrefs::Current().HasKey(key)) return GetIntArray(key);
    return std::vector<int>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaultValue);
}

std::vector<int> PlayerPrefsExtension::GetIntArrayDefaultInts(std::string_view key, const std::vector<int>& defaults,
                                                              int defaultSize) {
    if (PlayerPrefs::Current().HasKey(key)) return GetIntArray(key);
    auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaults.size());
    return std::vector<int>(defaults.begin(), defaults.begin() + static_cast<std::ptrdiff_t>(n));
}

bool PlayerPrefsExtension::SetStringArray(std::string_view key, char separator, const std::vector<std::string>& array) {
    if (array.empty()) return false;
    try {
        PlayerPrefs::Current().SetString(key, Utf8::Join(array, std::string(1, separator)));
    } catch (const Error&) {
        return false;  // the key keeps what it held
    }
    return true;
}

std::vector<std::string> PlayerPrefsExtension::GetStringArray(std::string_view key, char separator) {
    auto& prefs = PlayerPrefs::Current();
    if (!prefs.HasKey(key)) return {};
    std::string text = prefs.GetString(key);
    if (text.empty()) return {};
    return Utf8::Split(text, separator);
}

std::vector<std::string> PlayerPrefsExtension::GetStringArray(std::string_view key, char separator,
                                                              std::string_view defaultValue, int defaultSize) {
    if (PlayerPrefs::Current().HasKey(key)) return GetStringArray(key, separator);
    return std::vector<std::string>(static_cast<std::size_t>(std::max(defaultSize, 0)), std::string(defaultValue));
}

}  // namespace sol
