#pragma once
/// A medium of the settings store. Every variant keeps each setting as a text: truth values
/// as "1" and "0" (read back true for any non-zero integer), integers in decimal, floats in the
/// invariant form, objects as the JSON text of their record.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Record.h"
#include "base/Value.h"
#include "services/setting/DurableStore.h"
#include "services/setting/PlayerPrefs.h"
#include "services/setting/SettingsFile.h"

namespace sol {

class SettingHelper : public DurableStore {
public:
    /// Reads the medium; false when it could not be read entirely (what was readable stays).
    virtual bool Load() = 0;
    /// The number of settings; -1 where the medium cannot tell.
    virtual int Count() const = 0;
    virtual std::vector<std::string> GetAllSettingNames() const = 0;
    /// Fills a caller's list (cleared first); throws ArgumentError "Results is invalid." for none.
    void GetAllSettingNames(std::vector<std::string>* results) const;
    virtual bool HasSetting(std::string_view name) const = 0;
    /// Whether the setting was there.
    virtual bool RemoveSetting(std::string_view name) = 0;
    virtual void RemoveAllSettings() = 0;
    virtual std::optional<std::string> GetText(std::string_view name) const = 0;
    virtual void SetText(std::string_view name, std::string_view value) = 0;

    bool GetBool(std::string_view name, bool fallback = false) const;
    void SetBool(std::string_view name, bool value) { SetText(name, value ? "1" : "0"); }
    int GetInt(std::string_view name, int fallback = 0) const;
    void SetInt(std::string_view name, int value) { SetText(name, std::to_string(value)); }
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetFloat(std::string_view name, float value);
    std::string GetString(std::string_view name, std::string_view fallback = {}) const;
    void SetString(std::string_view name, std::string_view value) { SetText(name, value); }

    /// The stored JSON of an object read as a record; nothing when absent. Bad JSON throws.
    template <class T>
    std::optional<T> GetObject(std::string_view name) const {
        auto text = GetText(name);
        if (!text) return std::nullopt;
        if (!UsesJsonMapper()) return FromJson<T>(*text);
        // The mapper variants once wrote field names; those members still read, and a public
        // name, where present, holds over them.
        Value tree = Value::Parse(*text);
        T item{};
        FromValue(tree, item);
        FromValue<JsonNames::Public>(tree, item);
        return item;
    }
    template <class T>
    T GetObject(std::string_view name, T fallback) const {
        auto value = GetObject<T>(name);
        return value ? std::move(*value) : std::move(fallback);
    }
    template <class T>
    void SetObject(std::string_view name, const T& value) {
        SetText(name, UsesJsonMapper() ? ToJson<JsonNames::Public>(value) : ToJson(value));
    }
    /// Whether objects are written in the JSON mapper's form (public names) rather than by
    /// field name.
    virtual bool UsesJsonMapper() const { return false; }
    /// The object read without its type, as a loose value. The mapper variants refuse this
    /// form, as their readers need the type.
    virtual std::optional<Value> GetObjectValue(std::string_view name) const;
};

/// The settings in one file in the persistent-data folder, "AppSettings.dat", kept as the
/// player preferences keep theirs.
class DefaultSettingHelper : public SettingHelper {
public:
    explicit DefaultSettingHelper(std::string path) : mFile(std::move(path), "settings file") {}
    /// A damaged file is set aside under another name so that the next save cannot overwrite
    /// it; what could be read stays in the store and the answer is false.
    bool Load() override { return mFile.Load(); }
    /// Atomic: the file holds the old store or the new one, whatever happens meanwhile.
    bool Save() override;
    int Count() const override { return mFile.Count(); }
    std::vector<std::string> GetAllSettingNames() const override;
    using SettingHelper::GetAllSettingNames;
    bool HasSetting(std::string_view name) const override { return mFile.HasKey(name); }
    bool RemoveSetting(std::string_view name) override { return mFile.DeleteKey(name); }
    void RemoveAllSettings() override { mFile.DeleteAll(); }
    std::optional<std::string> GetText(std::string_view name) const override;
    void SetText(std::string_view name, std::string_view value) override { mFile.SetString(name, value); }
    std::uint64_t ChangeCount() const override { return mFile.ChangeCount(); }
    std::uint64_t SavedCount() const override { return mFile.SavedCount(); }
    const std::string& Path() const { return mFile.Path(); }

protected:
    std::optional<StoreSnapshot> Snapshot() const override { return mFile.Snapshot(); }
    void MarkSaved(std::uint64_t count) override { mFile.MarkSaved(count); }

private:
    PlayerPrefs mFile;
};

/// The same file, objects written by the JSON mapper.
class DefaultSettingJsonHelper : public DefaultSettingHelper {
public:
    using DefaultSettingHelper::DefaultSettingHelper;
    bool UsesJsonMapper() const override { return true; }
    std::optional<Value> GetObjectValue(std::string_view name) const override;
};

/// The settings in the player preferences, one preference each.
class PlayerPrefsSettingHelper : public SettingHelper {
public:
    explicit PlayerPrefsSettingHelper(PlayerPrefs& prefs) : mPrefs(prefs) {}
    bool Load() override { return true; }
    /// False when the preferences file could not be written, so that a lost save is not
    /// reported as kept.
    bool Save() override { return mPrefs.Save(); }
    int Count() const override { return -1; }
    std::vector<std::string> GetAllSettingNames() const override { return {}; }
    using SettingHelper::GetAllSettingNames;
    bool HasSetting(std::string_view name) const override { return mPrefs.HasKey(name); }
    bool RemoveSetting(std::string_view name) override;
    void RemoveAllSettings() override { mPrefs.DeleteAll(); }
    std::optional<std::string> GetText(std::string_view name) const override;
    void SetText(std::string_view name, std::string_view value) override { mPrefs.SetString(name, value); }
    std::uint64_t ChangeCount() const override { return mPrefs.ChangeCount(); }
    std::uint64_t SavedCount() const override { return mPrefs.SavedCount(); }

private:
    PlayerPrefs& mPrefs;
};

/// The preferences, objects written by the JSON mapper.
class PlayerPrefsSettingJsonHelper : public PlayerPrefsSettingHelper {
public:
    using PlayerPrefsSettingHelper::PlayerPrefsSettingHelper;
    bool UsesJsonMapper() const override { return true; }
    std::optional<Value> GetObjectValue(std::string_view name) const override;
};

}  // namespace sol
