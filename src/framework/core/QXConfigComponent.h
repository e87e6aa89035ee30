#pragma once
/// The start-scene configuration: channel, load type, versions, game id, debug switches and
/// three tables of named values (server addresses, the custom table, the advertisement table).
/// Set once at start and read at run time. It also loads the localization dictionary and
/// announces the new language.
#include <any>
#include <string>
#include <string_view>

#include "base/Vec.h"
#include "engine/scene/Component.h"
#include "framework/data/SerializableContainers.h"
#include "services/event/GameEventArgs.h"

namespace sol {

enum class QXLoadType { Text = 0, Bytes = 1, OnlyTextInEditor = 2, Json = 3 };

/// A typed entry of the configuration tables. Engine objects (font, sprite, scene object) are
/// held without their type: a sprite as the engine's shared sprite, a font as the family name
/// that text widgets take.
class QXGroup {
public:
    enum class DataType { String = 0, Font = 1, Sprite = 2, Int = 3, Bool = 4, Vector3 = 5, Float = 6, GamObject = 7 };

    QXGroup() = default;
    /// Sets the type (clearing the typed values), tooltip and name, then stores `data` by type.
    /// A font or sprite of another kind is left out; a number, truth value or vector of another
    /// kind throws CastError.
    QXGroup(DataType type, std::string name, const std::any& data, std::string tooltip = {});

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    DataType Type() const { return m_Type; }
    /// Resets font, sprite, scene object, int, bool, vector and float; keeps text, name,
    /// tooltip and status.
    void SetType(DataType type);
    const std::string& Tooltip() const { return m_Tooltip; }
    void SetTooltip(std::string tooltip) { m_Tooltip = std::move(tooltip); }
    const std::any& Font() const { return mFontValue; }
    void SetFont(std::any value) { mFontValue = std::move(value); }
    const std::any& Sprite() const { return mSpriteValue; }
    void SetSprite(std::any value) { mSpriteValue = std::move(value); }
    const std::string& StrValue() const { return mStrValue; }
    void SetStrValue(std::string value) { mStrValue = std::move(value); }
    int Int() const { return mIntValue; }
    void SetInt(int value) { mIntValue = value; }
    bool Bool() const { return mBoolValue; }
    void SetBool(bool value) { mBoolValue = value; }
    Vec3 Vector3() const { return mVec3Value; }
    void SetVector3(Vec3 value) { mVec3Value = value; }
    float Float() const { return mFloatValue; }
    void SetFloat(float value) { mFloatValue = value; }
    const std::any& GamObject() const { return mGameObjcet; }
    void SetGamObject(std::any value) { mGameObjcet = std::move(value); }
    int DataStatus() const { return mDataStatus; }
    void SetDataStatus(int value) { mDataStatus = value; }
    bool operator==(const QXGroup& other) const {
        return m_Name == other.m_Name && m_Type == other.m_Type && mStrValue == other.mStrValue &&
               mIntValue == other.mIntValue && mBoolValue == other.mBoolValue && mVec3Value == other.mVec3Value &&
               mFloatValue == other.mFloatValue;
    }

private:
    std::string m_Name;
    DataType m_Type = DataType::String;
    std::string m_Tooltip;
    std::any mFontValue;
    std::any mSpriteValue;
    std::string mStrValue;
    int mIntValue = 0;
    bool mBoolValue = false;
    Vec3 mVec3Value;
    float mFloatValue = 0;
    std::any mGameObjcet;
    int mDataStatus = 0;
};

class QXGroupDictionary : public QXSerializableDictionary<std::string, QXGroup> {};

class QXConfigComponent : public Component {
public:
    QXConfigComponent();

    /// True only for a present key whose entry's truth value is set.
    bool CustomBool(std::string_view key) const;
    std::string CustomStr(std::string_view key) const;
    std::any CustomObject(std::string_view key) const;
    /// These require the key: a missing one throws KeyError.
    Vec3 CustomVec3(std::string_view key) const;
    std::any CustomSprite(std::string_view key) const;
    std::any CustomFont(std::string_view key) const;
    int CustomInt(std::string_view key) const;
    float CustomFloat(std::string_view key) const;
    bool AdConfigBool(std::string_view key) const;
    std::string AdConfigStr(std::string_view key) const;
    std::any AdConfigObject(std::string_view key) const;
    Vec3 AdConfigVec3(std::string_view key) const;
    std::any AdConfigSprite(std::string_view key) const;
    std::any AdConfigFont(std::string_view key) const;
    int AdConfigInt(std::string_view key) const;
    float AdConfigFloat(std::string_view key) const;

    QXStringDictionary& NetConfigs() { return netConfigs; }
    QXStringDictionary& AbTestDic() { return mAbTestDic; }
    QXStringDictionary& QrConfigs() { return mQrConfigs; }
    QXGroupDictionary& CustomDic() { return mCustomDic; }
    QXGroupDictionary& AdConfigDic() { return mAdConfigDic; }
    QXStringDictionary& TestDeviceIds() { return mTestDeviceIds; }

    /// The resource folder of every asset path: the custom text "CustomQXResources", cached
    /// once it is not empty.
    const std::string& Resources();
    /// Bytes in place of the editor-only text form.
    QXLoadType GetLoadType() const { return LoadType == QXLoadType::OnlyTextInEditor ? QXLoadType::Bytes : LoadType; }
    /// The device's identifier, as the host reports it.
    const std::string& DeviceUniqueIdentifier() const { return mDeviceId; }
    /// How the host reports the device's identifier; nothing else changes it.
    void SetReportedDeviceId(std::string id) { mDeviceId = std::move(id); }
    /// Stores into the debug device id (the default text when that is empty); the device's
    /// identifier stays what the host reported.
    void SetDeviceUniqueIdentifier(std::string value);
    const std::string& OpenIdUniqueIdentifier() const { return DebugOpenId; }
    void SetOpenIdUniqueIdentifier(std::string value) { DebugOpenId = std::move(value); }
    bool IsGM() const { return CustomBool("IsGM"); }
    bool IsDebug() const { return CustomBool("isDebug"); }
    bool IsLogLocalWriter() const { return CustomBool("LogLocalWriter"); }
    /// False until this and the platform component are registered; then the platform's debug
    /// answer, else "ShowNetLog".
    bool IsShowNetLog() const;

    /// Empties the dictionary and reads the dictionary asset of that name for the current
    /// language; on success posts "Language" on the UI channel in a later frame. A second call
    /// while one is pending is refused (StateError), and the pending one then reads the
    /// language that is current when it ends.
    void LoadDictionary(std::string_view dictionaryName);

    QXStringDictionary netConfigs;
    QXStringDictionary mAbTestDic;
    QXStringDictionary mQrConfigs;
    QXGroupDictionary mCustomDic;
    std::string _Resources;
    QXGroupDictionary mAdConfigDic;
    std::string ChannelName = "default";
    QXLoadType LoadType = QXLoadType::OnlyTextInEditor;
    int DataVersion = 1;
    int CodeVersion = 1;
    std::string VersionName = "1.0.0";
    int GameId = 1;
    bool IsDebugTestUrl = false;
    bool IsDebugDeviceID = false;
    std::string DebugDeviceUniqueID = "DebugDeviceUniqueID";
    bool IsDebugOpenId = false;
    std::string DebugOpenId = "123456";
    QXStringDictionary mTestDeviceIds;

private:
    std::string mDeviceId;
    std::string mDictionaryName;
    std::string mDictionaryAsset;
    void ReadDictionary();
    /// When the language changed since the read began, starts it again for the new one.
    bool ReadAgainIfLanguageMoved();

protected:
    /// Registers itself as the configuration of the run, as the framework's components do.
    void Awake() override;
    void OnDestroy() override;
    void OnLoadDictionarySuccess(const void* sender, GameEventArgs& args);
    void OnLoadDictionaryFailure(const void* sender, GameEventArgs& args);
    void Unsubscribe();
};

}  // namespace sol
