#pragma once
/// The base of every data-table row and of every JSON record exchanged with the platform side
/// and the server; the persisted text dictionary; the build and version records.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Record.h"
#include "framework/core/ClassFactory.h"
#include "services/datatable/DataRowBase.h"

namespace sol {

class QXModelBase : public DataRowBase {
public:
    /// Every row and record answers its m_Id, so the base answers it for them.
    int Id() const override { return m_Id; }
    int ErrorCode = 0;

    /// The record as JSON by its field names (T is the record's own type).
    template <class T>
    static std::string Serialization(const T& record) {
        return ToJson(record);
    }
    /// The record as JSON by its public names.
    template <class T>
    static std::string Serialization2(const T& record) {
        return ToJson<JsonNames::Public>(record);
    }
    /// A new T read by its public names.
    template <class T>
    static T Create(std::string_view dataStr) {
        return ClassFactory::GetClassByJsonMapper<T>(dataStr);
    }
    /// A new T read by its field names.
    template <class T>
    static T Deserialization(std::string_view value) {
        return ClassFactory::GetClassByName<T>(value);
    }

protected:
    int m_Id = 0;
};

/// One stored entry. Its members are public, so writers set them directly; Key and Value read.
struct QXDictionary {
    std::string mKey;
    std::string mValue;
    const std::string& Key() const { return mKey; }
    const std::string& Value() const { return mValue; }
    static constexpr auto Fields() {
        return std::tuple{Field{"mKey", &QXDictionary::mKey}, Field{"mValue", &QXDictionary::mValue}};
    }
};

/// A small persistent dictionary of texts, kept in the settings store under "QXDictionaryData".
/// Every write puts the whole store into the settings store at once.
class QXDictionaryData {
public:
    static constexpr std::string_view SaveDataKey = "QXDictionaryData";

    /// The single store, read from the settings store on first use (or made empty). Using it
    /// before the settings component is registered throws StateError.
    static QXDictionaryData& Instance();
    /// Replaces the store (tests and a fresh start).
    static void SetInstance(QXDictionaryData data);
    static bool Exists();

    void IntDictionaryData();
    const QXDictionary* GetDictionary(std::string_view key) const;
    /// The stored text; an absent key is first stored with `value`, so that later reads agree.
    std::string GetValue(std::string_view key, std::string_view value);
    void SetValue(std::string_view key, std::string_view value);
    /// A text literal would otherwise pick the bool overload and be stored as "1".
    void SetValue(std::string_view key, const char* value) { SetValue(key, std::string_view(value)); }
    /// Throws ParseError when the stored text is not a decimal integer.
    int GetInt(std::string_view key, int value);
    std::int64_t GetLong(std::string_view key, std::int64_t value);
    bool GetBool(std::string_view key, bool value);
    float GetFloat(std::string_view key, float value);
    void SetValue(std::string_view key, int value, bool isAdd);
    void SetValue(std::string_view key, float value);
    void SetValue(std::string_view key, std::int64_t value);
    void SetValue(std::string_view key, bool value);
    void SetList(std::string_view key, const std::vector<std::string>& lsit);
    /// A key already present is refused with KeyError before anything is appended, so the
    /// stored list never holds a key twice.
    void AddData(const QXDictionary& data, bool isSave);
    void SaveData();
    void CleanAllData();

    std::vector<QXDictionary> mList;
    static constexpr auto Fields() { return std::tuple{Field{"mList", &QXDictionaryData::mList}}; }

private:
    void Append(std::string_view key, std::string_view value);
    OrderedMap<std::string, std::size_t> mDictionary;
};

/// The build record of the package and of the version file. It reads both wire spellings: the
/// field names ("mGameVersion") and the public names ("GameVersion").
struct BuildInfo {
    std::string mGameVersion;
    int mInternalGameVersion = 0;
    std::string mNewVersion;
    std::string mResourceVersionName;
    std::string mCheckVersionUrl;
    std::string mCheckVersionIosUrl;
    std::string mCheckVersionAndroidUrl;
    std::string mStandaloneAppUrl;
    std::string mIosAppUrl;
    int mStronger = 0;
    int mShenhe = 0;
    std::string mAndroidAppUrl;
    std::string mEND_OF_JSON;

    static constexpr auto Fields() {
        return std::tuple{Field{"mGameVersion", &BuildInfo::mGameVersion},
                          Field{"mInternalGameVersion", &BuildInfo::mInternalGameVersion},
                          Field{"mNewVersion", &BuildInfo::mNewVersion},
                          Field{"mResourceVersionName", &BuildInfo::mResourceVersionName},
                          Field{"mCheckVersionUrl", &BuildInfo::mCheckVersionUrl},
                          Field{"mCheckVersionIosUrl", &BuildInfo::mCheckVersionIosUrl},
                          Field{"mCheckVersionAndroidUrl", &BuildInfo::mCheckVersionAndroidUrl},
                          Field{"mStandaloneAppUrl", &BuildInfo::mStandaloneAppUrl},
                          Field{"mIosAppUrl", &BuildInfo::mIosAppUrl},
                          Field{"mStronger", &BuildInfo::mStronger},
                          Field{"mShenhe", &BuildInfo::mShenhe},
                          Field{"mAndroidAppUrl", &BuildInfo::mAndroidAppUrl},
                          Field{"mEND_OF_JSON", &BuildInfo::mEND_OF_JSON}};
    }
    static constexpr auto MapperFields() {
        return std::tuple{Field{"GameVersion", &BuildInfo::mGameVersion},
                          Field{"InternalGameVersion", &BuildInfo::mInternalGameVersion},
                          Field{"NewVersion", &BuildInfo::mNewVersion},
                          Field{"ResourceVersionName", &BuildInfo::mResourceVersionName},
                          Field{"CheckVersionUrl", &BuildInfo::mCheckVersionUrl},
                          Field{"CheckVersionIosUrl", &BuildInfo::mCheckVersionIosUrl},
                          Field{"CheckVersionAndroidUrl", &BuildInfo::mCheckVersionAndroidUrl},
                          Field{"StandaloneAppUrl", &BuildInfo::mStandaloneAppUrl},
                          Field{"IosAppUrl", &BuildInfo::mIosAppUrl},
                          Field{"Stronger", &BuildInfo::mStronger},
                          Field{"Shenhe", &BuildInfo::mShenhe},
                          Field{"AndroidAppUrl", &BuildInfo::mAndroidAppUrl}};
    }
    /// A record from JSON in either spelling; where both appear, the field name wins.
    static BuildInfo Read(std::string_view json);
};

/// The version record of the check address and of the package.
struct VersionInfo {
    bool ForceGameUpdate = false;
    std::string LatestGameVersion;
    std::string InternalGameVersion;
    int InternalResourceVersion = 0;
    std::string GameUpdateUrl;
    std::string GameUpdateTestUrl;
    std::int64_t VersionListLength = 0;
    std::int32_t VersionListHashCode = 0;
    std::int64_t VersionListZipLength = 0;
    std::int32_t VersionListZipHashCode = 0;
    static constexpr auto Fields() {
        return std::tuple{Field{"ForceGameUpdate", &VersionInfo::ForceGameUpdate},
                          Field{"LatestGameVersion", &VersionInfo::LatestGameVersion},
                          Field{"InternalGameVersion", &VersionInfo::InternalGameVersion},
                          Field{"InternalResourceVersion", &VersionInfo::InternalResourceVersion},
                          Field{"GameUpdateUrl", &VersionInfo::GameUpdateUrl},
                          Field{"GameUpdateTestUrl", &VersionInfo::GameUpdateTestUrl},
                          Field{"VersionListLength", &VersionInfo::VersionListLength},
                          Field{"VersionListHashCode", &VersionInfo::VersionListHashCode},
                          Field{"VersionListZipLength", &VersionInfo::VersionListZipLength},
                          Field{"VersionListZipHashCode", &VersionInfo::VersionListZipHashCode}};
    }
};

enum class QualityLevelType : std::uint8_t {
    Fastest = 0,
    Fast = 1,
    Simple = 2,
    Good = 3,
    Beautiful = 4,
    Fantastic = 5
};

struct DeviceModel {
    std::string m_DeviceName;
    std::string m_ModelName;
    QualityLevelType m_QualityLevel = QualityLevelType::Fastest;
    const std::string& DeviceName() const { return m_DeviceName; }
    const std::string& ModelName() const { return m_ModelName; }
    QualityLevelType QualityLevel() const { return m_QualityLevel; }
    static constexpr auto Fields() {
        return std::tuple{Field{"m_DeviceName", &DeviceModel::m_DeviceName},
                          Field{"m_ModelName", &DeviceModel::m_ModelName},
                          Field{"m_QualityLevel", &DeviceModel::m_QualityLevel}};
    }
};

}  // namespace sol
