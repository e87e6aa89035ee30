#pragma once
/// The settings store of the game: typed values and records under text names, in memory, made
/// durable by Save. The medium is one of the SettingHelper variants.
#include <memory>

#include "services/setting/SettingHelper.h"

namespace sol {

class SettingComponent {
public:
    explicit SettingComponent(std::unique_ptr<SettingHelper> helper) : mHelper(std::move(helper)) {}

    bool Load() { return mHelper->Load(); }
    bool Save() { return mHelper->Save(); }
    /// Writes the store without holding up the frame: from a snapshot on a worker thread
    /// when the medium gives snapshots (it counts as saved once the write has landed), else
    /// in place. Pause and quit wait for such a write.
    void SaveInBackground() {
        if (!mHelper->BeginSave()) mHelper->Save();
    }
    int Count() const { return mHelper->Count(); }
    std::vector<std::string> GetAllSettingNames() const { return mHelper->GetAllSettingNames(); }
    void GetAllSettingNames(std::vector<std::string>* results) const { mHelper->GetAllSettingNames(results); }
    bool HasSetting(std::string_view name) const { return mHelper->HasSetting(name); }
    bool RemoveSetting(std::string_view name) { return mHelper->RemoveSetting(name); }
    void RemoveAllSettings() { mHelper->RemoveAllSettings(); }

    bool GetBool(std::string_view name, bool fallback = false) const { return mHelper->GetBool(name, fallback); }
    void SetBool(std::string_view name, bool value) { mHelper->SetBool(name, value); }
    int GetInt(std::string_view name, int fallback = 0) const { return mHelper->GetInt(name, fallback); }
    void SetInt(std::string_view name, int value) { mHelper->SetInt(name, value); }
    float GetFloat(std::string_view name, float fallback = 0) const { return mHelper->GetFloat(name, fallback); }
    void SetFloat(std::string_view name, float value) { mHelper->SetFloat(name, value); }
    std::string GetString(std::string_view name, std::string_view fallback = {}) const {
        return mHelper->GetString(name, fallback);
    }
    void SetString(std::string_view name, std::string_view value) { mHelper->SetString(name, value); }
    template <class T>
    std::optional<T> GetObject(std::string_view name) const {
        return mHelper->GetObject<T>(name);
    }
    template <class T>
    T GetObject(std::string_view name, T fallback) const {
        return mHelper->GetObject<T>(name, std::move(fallback));
    }
    template <class T>
    void SetObject(std::string_view name, const T& value) {
        mHelper->SetObject(name, value);
    }
    std::optional<Value> GetObjectValue(std::string_view name) const { return mHelper->GetObjectValue(name); }

    SettingHelper& Helper() { return *mHelper; }

private:
    std::unique_ptr<SettingHelper> mHelper;
};

}  // namespace sol
