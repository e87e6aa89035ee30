#pragma once
/// The player preferences: a small key-value store of texts, integers and floats in one file
/// beside the settings file. The settings file itself is one of these too, under its own name
/// in messages (DefaultSettingHelper keeps its settings in one).
#include <optional>
#include <string>
#include <string_view>

#include "services/setting/DurableStore.h"
#include "services/setting/SettingsFile.h"

namespace sol {

class PlayerPrefs : public DurableStore {
public:
    /// `label` names the file in messages ("player preferences", "settings file").
    explicit PlayerPrefs(std::string path, std::string label = "player preferences");

    /// Reads the file; a damaged one is set aside under another name, so that the next save
    /// cannot overwrite it, keeping what could be read, and the answer is false.
    bool Load();
    /// Atomic: the file holds the old store or the new one, whatever happens meanwhile.
    bool Save() override;

    bool HasKey(std::string_view key) const;
    /// Whether the key was there.
    bool DeleteKey(std::string_view key);
    void DeleteAll();
    /// The stored text, or `fallback` when the key is absent.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetString(std::string_view key, std::string_view value);
    /// A stored decimal integer; `fallback` when absent or not an integer.
    int GetInt(std::string_view key, int fallback = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float fallback = 0) const;
    void SetFloat(std::string_view key, float value);
    int Count() const { return static_cast<int>(mPairs.size()); }
    const SettingsFile::Pairs& Pairs() const { return mPairs; }
    const std::string& Path() const { return mPath; }

    /// The player preferences of the running game, installed by the host; StateError before.
    static PlayerPrefs& Current();
    static void Install(PlayerPrefs* prefs) { sCurrent = prefs; }

    std::uint64_t ChangeCount() const override { return mChanges; }
    std::uint64_t SavedCount() const override { return mSaved; }

    /// Public so that a store kept in one of these can be written on a worker as itself.
    std::optional<StoreSnapshot> Snapshot() const override {
        return StoreSnapshot{mPath, SettingsFile::Encode(mPairs), mChanges};
    }
    void MarkSaved(std::uint64_t count) override { mSaved = count; }

private:
    std::string mPath;
    std::string mLabel;
    SettingsFile::Pairs mPairs;
    std::uint64_t mChanges = 0;
    std::uint64_t mSaved = 0;
    inline static PlayerPrefs* sCurrent = nullptr;
};

}  // namespace sol
