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

// The typed reads answer the fallback for a stored text of the wrong shape, as the preferences
// do for a key of another type: one damaged or hand-edited value must not stop the game.
bool SettingHelper::GetBool(std::string_view name, bool fallback) const {
    auto text = GetText(name);
    if (!text) return fallback;
    try {
        return ParseInt64(*text) != 0;
    } catch (const Error&) {
        // A hand-edited "true" or "false" means what it says.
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

bool DefaultSettingHelper::Save() {
    // A write begun on a worker lands first, so that this newer one is the one kept.
    FinishWrite();
    return mFile.Save();
}

std::vector<std::string> DefaultSettingHelper::GetAllSettingNames() const {
    std::vector<std::string> names;
    for (auto& [name, value] : mFile.Pairs())
        names.push_back(name);
    return names;
}

std::optional<std::string> DefaultSettingHelper::GetText(std::string_view name) const {
    if (!mFile.HasKey(name)) return std::nullopt;
    return mFile.GetString(name);
}

std::optional<Value> DefaultSettingJsonHelper::GetObjectValue(std::string_view) const {
    throw StateError("ToObject(Type objectType, string json)");
}

bool PlayerPrefsSettingHelper::RemoveSetting(std::string_view name) { return mPrefs.DeleteKey(name); }

std::optional<std::string> PlayerPrefsSettingHelper::GetText(std::string_view name) const {
    if (!mPrefs.HasKey(name)) return std::nullopt;
    return mPrefs.GetString(name);
}

std::optional<Value> PlayerPrefsSettingJsonHelper::GetObjectValue(std::string_view) const {
    throw StateError("ToObject(Type objectType, string json)");
}

}  // namespace sol
