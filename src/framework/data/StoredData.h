#pragma once
/// Player data kept between runs: records stored as JSON in the player preferences (Data),
/// integer and text arrays in the preferences, and lists of records with ids stored as one
/// object in the settings store.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Error.h"
#include "base/Record.h"
#include "engine/scene/Component.h"
#include "framework/core/GameEntryBase.h"
#include "services/pool/ReferencePool.h"
#include "services/setting/PlayerPrefs.h"
#include "services/setting/SettingComponent.h"

namespace sol {

class IData {
public:
    virtual ~IData() = default;
    virtual void Save() = 0;
};

/// The registry of loaded records.
class DataManager {
public:
    static DataManager& Instance() {
        static DataManager manager;
        return manager;
    }
    std::vector<IData*>& datas() { return m_Datas; }

private:
    std::vector<IData*> m_Datas;
};

/// One record of type T (T derives from Data<T>, is a record with Fields(), and names its
/// preference key with a static `kName`), read from the player preferences on first use.
template <class T>
class Data : public IData {
public:
    /// The loaded record; a stored text that is not JSON for T throws, leaving the fresh record
    /// loaded but not registered.
    static T& Instance() {
        if (m_Instance) return *m_Instance;
        m_Instance = std::make_unique<T>();
        std::string text = PlayerPrefs::Current().GetString(T::kName);
        if (!text.empty()) *m_Instance = FromJson<T>(text);
        DataManager::Instance().datas().push_back(m_Instance.get());
        return *m_Instance;
    }
    /// Forgets the loaded record; the next Instance reads the text last saved.
    static void Reset() {
        auto& list = DataManager::Instance().datas();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == m_Instance.get()) {
                list.erase(it);
                break;
            }
        }
        m_Instance.reset();
    }
    std::string_view name() const { return T::kName; }
    /// Writes the loaded record of T as compact JSON under its name.
    void Save() override {
        // With no record loaded there is nothing to write, and the stored text is kept.
        if (m_Instance) PlayerPrefs::Current().SetString(T::kName, ToJson(*m_Instance));
    }

protected:
    // Only a record type of its own is made; the base stands for no record.
    Data() = default;

private:
    inline static std::unique_ptr<T> m_Instance;
};

/// Placed on a scene object: saves every loaded record, then the settings store, each time the
/// game goes to the background, whether or not anything changed.
class GamePlayerData : public Component {
protected:
    void OnPause(bool paused) override;

private:
    void SavePlayerData();
};

class PlayerPrefsExtension {
public:
    static bool SetIntArray(std::string_view key, const std::vector<int>& array);
    static std::vector<int> GetIntArray(std::string_view key);
    static std::vector<int> GetIntArray(std::string_view key, int defaultValue, int defaultSize);
    static std::vector<int> GetIntArrayDefaultInts(std::string_view key, const std::vector<int>& defaults,
                                                   int defaultSize);
    static bool SetStringArray(std::string_view key, char separator, const std::vector<std::string>& array);
    static bool SetStringArray(std::string_view key, const std::vector<std::string>& array) {
        return SetStringArray(key, '\n', array);
    }
    static std::vector<std::string> GetStringArray(std::string_view key, char separator);
    static std::vector<std::string> GetStringArray(std::string_view key) { return GetStringArray(key, '\n'); }
    static std::vector<std::string> GetStringArray(std::string_view key, char separator, std::string_view defaultValue,
                                                   int defaultSize);
    static std::vector<std::string> GetStringArray(std::string_view key, std::string_view defaultValue,
                                                   int defaultSize) {
        return GetStringArray(key, '\n', defaultValue, defaultSize);
    }
};

/// A record with an id, kept in a QXDataDictionary.
template <class TKey>
class QXDataBase : public Reference {
public:
    TKey Id{};
    bool IsAcquire = false;
    void Clear() override {}  // a bare record keeps nothing to reset

protected:
    // Only a record type of its own is stored.
    QXDataBase() = default;
};

/// A list of records stored as one object in the settings store, indexed by id in memory.
/// TValue is a record type (with Fields()) derived from QXDataBase<TKey>; a record added under
/// an id indexed already replaces the indexed one, so list and index stay in step.
template <class TKey, class TValue>
class QXDataDictionary {
public:
    explicit QXDataDictionary(std::string settingName) : mSettingName(std::move(settingName)) {
        // Without a settings store there is nothing to read; SaveData refuses then.
        if (!mSettingName.empty() && GameEntryBase::Setting) {
            if (auto stored = GameEntryBase::Setting->GetObject<std::vector<std::optional<TValue>>>(mSettingName)) {
                // The stored list is kept as it stands, so that the next save puts back all of
                // it: a null keeps its place without an index entry, and of two records under
                // one id the later is indexed.
                for (auto& record : *stored) {
                    mValue.push_back(record ? std::make_shared<TValue>(std::move(*record)) : nullptr);
                    if (mValue.back()) mListDic[mValue.back()->Id] = mValue.back();
                }
            }
        }
    }
    int Count() const { return static_cast<int>(mValue.size()); }
    void Add(std::shared_ptr<TValue> record) {
        // Refused before it is appended, so that the list never gains an element the index lacks.
        if (!record) throw ArgumentError("Object reference not set to an instance of an object.");
        auto it = mListDic.find(record->Id);
        if (it != mListDic.end()) Remove(it->second);
        mValue.push_back(record);
        mListDic[record->Id] = record;
    }
    /// Takes its own hold on the record: the one handed in may be the index entry that this
    /// erases, and the list's the last other hold on it.
    void Remove(std::shared_ptr<TValue> record) {
        // Refused before anything changes: a null has no id to unindex.
        if (!record) throw ArgumentError("Object reference not set to an instance of an object.");
        for (auto it = mValue.begin(); it != mValue.end(); ++it) {
            if (*it == record) {
                mValue.erase(it);
                break;
            }
        }
        // Another record under the same id stays indexed: it is still in the list. When the
        // indexed one goes, the latest left under its id (a stored list may hold two) takes
        // its place.
        auto found = mListDic.find(record->Id);
        if (found == mListDic.end() || found->second != record) return;
        mListDic.erase(found);
        for (auto it = mValue.rbegin(); it != mValue.rend(); ++it) {
            if (*it && (*it)->Id == record->Id) {
                mListDic[record->Id] = *it;
                break;
            }
        }
    }
    bool ContainsKey(const TKey& id) const { return mListDic.count(id) != 0; }
    /// The record itself, which the caller may hold and hand back to Remove. Throws KeyError
    /// for an id that is not indexed.
    std::shared_ptr<TValue> operator[](const TKey& id) const {
        auto it = mListDic.find(id);
        if (it == mListDic.end()) throw KeyError("The given key was not present in the dictionary.");
        return it->second;
    }
    /// Puts the list into the settings store; the store's next save writes it.
    void SaveData() {
        if (!GameEntryBase::Setting) throw StateError("the settings component is not registered");
        std::vector<std::optional<TValue>> records;
        for (auto& record : mValue)
            records.push_back(record ? std::optional<TValue>(*record) : std::nullopt);
        GameEntryBase::Setting->SetObject(mSettingName, records);
    }
    /// Drops every record, first clearing each when isRecycle. Callers may still hold a record
    /// they added, so it is cleared in place rather than handed to the reference pool.
    void CleanAlData(bool isRecycle) {
        if (isRecycle) {
            for (auto& record : mValue)
                if (record) record->Clear();
        }
        mValue.clear();
        mListDic.clear();
    }

private:
    std::vector<std::shared_ptr<TValue>> mValue;
    std::map<TKey, std::shared_ptr<TValue>> mListDic;
    std::string mSettingName;
};

}  // namespace sol
