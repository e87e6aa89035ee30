/*
 * Answers typed reads from the custom and advertisement tables, and runs the loading of the
 * localization dictionary. Reads of a truth value, text or object fall back to a default when the
 * key is missing, while the other reads throw. A dictionary load subscribes two handlers, starts
 * the read and ends in one of them. If the language changed meanwhile, the handler starts another
 * read instead of finishing, and the subscriptions stay until a read matches the current language.
 */
#include "framework/core/QXConfigComponent.h"

#include "base/Error.h"
#include "base/Format.h"
#include "engine/ui/Sprite.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/PlatformSeam.h"
#include "framework/core/QXConstant.h"
#include "framework/core/QXDebug.h"
#include "framework/core/QXNotification.h"
#include "framework/util/AssetUtility.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"

namespace sol {
namespace {

// Null stands for a missing key. The pointer leads into the table itself, so it is for immediate
// use, not for keeping across changes to the table.
const QXGroup* Entry(const QXGroupDictionary& table, std::string_view key) {
    std::string name(key);
    return table.ContainsKey(name) ? &table.At(name) : nullptr;
}

const QXGroup& Required(const QXGroupDictionary& table, std::string_view key) {
    auto* entry = Entry(table, key);
    if (!entry) throw KeyError("The given key '" + std::string(key) + "' was not present in the dictionary.");
    return *entry;
}

// The reads that answer a default for a missing key, the same for both tables.
bool BoolOf(const QXGroupDictionary& table, std::string_view key) {
    auto* entry = Entry(table, key);
    // The entry's kind is not checked: a String entry answers false unless SetBool was called on
    // it.
    return entry && entry->Bool();
}
std::string StrOf(const QXGroupDictionary& table, std::string_view key) {
    auto* entry = Entry(table, key);
    return entry ? entry->StrValue() : std::string();
}
std::any ObjectOf(const QXGroupDictionary& table, std::string_view key) {
    auto* entry = Entry(table, key);
    return entry ? entry->GamObject() : std::any();
}

/// The value an entry of a typed kind holds; a value of another kind, or none, is a cast error.
template <class T>
T Held(const std::any& data, const char* kind) {
    // The match is on the exact type, with no conversion: for a Float entry, both the int 3 and
    // the double 3.0 throw, and only 3.0f is taken.
    if (auto* value = std::any_cast<T>(&data)) return *value;
    throw CastError(std::string("a configuration entry of kind ") + kind + " was given a value of another kind");
}

}  // namespace

QXGroup::QXGroup(DataType type, std::string name, const std::any& data, std::string tooltip) {
    // Must come before the switch, because it clears the very fields that the switch fills.
    SetType(type);
    m_Tooltip = std::move(tooltip);
    m_Name = std::move(name);
    switch (type) {
        // The casts take pointers, so a mismatch gives null and the next type is tried. A value of
        // a type not listed leaves the text empty.
        case DataType::String:
            // The text form of whatever was given, as the text formatter writes it.
            if (auto* text = std::any_cast<std::string>(&data))
                mStrValue = *text;
            else if (auto* chars = std::any_cast<const char*>(&data))
                mStrValue = *chars;
            else if (auto* i = std::any_cast<int>(&data))
                mStrValue = Format("{0}", *i);
            else if (auto* l = std::any_cast<long long>(&data))
                mStrValue = Format("{0}", *l);
            else if (auto* b = std::any_cast<bool>(&data))
                mStrValue = Format("{0}", *b);
            else if (auto* f = std::any_cast<float>(&data))
                mStrValue = Format("{0}", *f);
            else if (auto* d = std::any_cast<double>(&data))
                mStrValue = Format("{0}", *d);
            break;
        case DataType::Font:
            // Only a std::string counts as a family name; a plain character literal is left out.
            if (data.type() == typeid(std::string)) mFontValue = data;
            break;
        case DataType::Sprite:
            // The pointer must be to a const sprite, as std::any does not convert from a non-const
            // one. The sol:: prefix is needed because the Sprite member hides the type's name
            // here.
            if (data.type() == typeid(std::shared_ptr<const sol::Sprite>)) mSpriteValue = data;
            break;
        case DataType::Int: mIntValue = Held<int>(data, "Int"); break;
        case DataType::Bool: mBoolValue = Held<bool>(data, "Bool"); break;
        case DataType::Vector3: mVec3Value = Held<Vec3>(data, "Vector3"); break;
        case DataType::Float: mFloatValue = Held<float>(data, "Float"); break;
        case DataType::GamObject: mGameObjcet = data; break;
    }
}

void QXGroup::SetType(DataType type) {
    // Only the type changes here, with no conversion: an Int entry holding 5 that becomes a Float
    // reads 0 until it is set again.
    m_Type = type;
    mFontValue.reset();
    mSpriteValue.reset();
    mGameObjcet.reset();
    mIntValue = 0;
    mBoolValue = false;
    mVec3Value = {};
    mFloatValue = 0;
}

QXConfigComponent::QXConfigComponent() = default;

void QXConfigComponent::Awake() {
    // The first component to wake keeps the registration; a later one does not replace it.
    if (!GameEntryBase::QXConfig) GameEntryBase::QXConfig = this;
}

// Only the registered component clears the entry, so destroying a second one leaves the first in
// place.
void QXConfigComponent::OnDestroy() {
    // The log gate asks for the configuration at every line, so a destroyed one must read as gone.
    if (GameEntryBase::QXConfig == this) GameEntryBase::QXConfig = nullptr;
}

bool QXConfigComponent::CustomBool(std::string_view key) const { return BoolOf(mCustomDic, key); }
std::string QXConfigComponent::CustomStr(std::string_view key) const { return StrOf(mCustomDic, key); }
std::any QXConfigComponent::CustomObject(std::string_view key) const { return ObjectOf(mCustomDic, key); }
// From here on a missing key throws, but the entry's kind is still not checked: CustomInt on a
// String entry gives its int field, normally 0.
Vec3 QXConfigComponent::CustomVec3(std::string_view key) const { return Required(mCustomDic, key).Vector3(); }
std::any QXConfigComponent::CustomSprite(std::string_view key) const { return Required(mCustomDic, key).Sprite(); }
std::any QXConfigComponent::CustomFont(std::string_view key) const { return Required(mCustomDic, key).Font(); }
int QXConfigComponent::CustomInt(std::string_view key) const { return Required(mCustomDic, key).Int(); }
float QXConfigComponent::CustomFloat(std::string_view key) const { return Required(mCustomDic, key).Float(); }

// The advertisement table follows the same split between defaults and required keys.
bool QXConfigComponent::AdConfigBool(std::string_view key) const { return BoolOf(mAdConfigDic, key); }
std::string QXConfigComponent::AdConfigStr(std::string_view key) const { return StrOf(mAdConfigDic, key); }
std::any QXConfigComponent::AdConfigObject(std::string_view key) const { return ObjectOf(mAdConfigDic, key); }
Vec3 QXConfigComponent::AdConfigVec3(std::string_view key) const { return Required(mAdConfigDic, key).Vector3(); }
std::any QXConfigComponent::AdConfigSprite(std::string_view key) const { return Required(mAdConfigDic, key).Sprite(); }
std::any QXConfigComponent::AdConfigFont(std::string_view key) const { return Required(mAdConfigDic, key).Font(); }
int QXConfigComponent::AdConfigInt(std::string_view key) const { return Required(mAdConfigDic, key).Int(); }
float QXConfigComponent::AdConfigFloat(std::string_view key) const { return Required(mAdConfigDic, key).Float(); }

const std::string& QXConfigComponent::Resources() {
    // An empty answer is looked up again at the next call, so asking before the table is filled
    // does no harm. Once a text is found, later edits to the entry are not seen.
    if (_Resources.empty()) _Resources = CustomStr("CustomQXResources");
    return _Resources;
}

void QXConfigComponent::SetDeviceUniqueIdentifier(std::string value) {
    DebugDeviceUniqueID = DebugDeviceUniqueID.empty() ? "DebugDeviceUniqueID" : std::move(value);
}

bool QXConfigComponent::IsShowNetLog() const {
    // IsAlive is asked before IsDebug, so a destroyed platform component is not queried for its
    // build.
    if (!GameEntryBase::QXConfig || !GameEntryBase::Platform || !GameEntryBase::Platform->IsAlive()) return false;
    // A debug build shows the log whatever the table says.
    if (GameEntryBase::Platform->IsDebug()) return true;
    return CustomBool("ShowNetLog");
}

// Localization and Event must both be registered before this is called, as neither pointer is
// checked.
void QXConfigComponent::LoadDictionary(std::string_view dictionaryName) {
    auto& localization = *GameEntryBase::Localization;
    auto& events = *GameEntryBase::Event;
    localization.RemoveAllRawStrings();
    // A second load while one is pending is refused here, as the event service allows each
    // handler once; the pending load goes on, and reads again if the language has moved.
    events.Subscribe(LoadDictionarySuccessEventArgs::EventId(),
                     EventHandler::Of(this, &QXConfigComponent::OnLoadDictionarySuccess));
    events.Subscribe(LoadDictionaryFailureEventArgs::EventId(),
                     EventHandler::Of(this, &QXConfigComponent::OnLoadDictionaryFailure));
    // Set only after both subscriptions succeed: a refused call throws earlier, so the pending
    // load keeps its own name for a repeated read.
    mDictionaryName = std::string(dictionaryName);
    ReadDictionary();
}

void QXConfigComponent::ReadDictionary() {
    // The path is kept because it records which language this read was for;
    // ReadAgainIfLanguageMoved compares against it.
    mDictionaryAsset = AssetUtility::GetDictionaryAsset(mDictionaryName, QXLoadType::Json);
    QXDebug::Log(mDictionaryAsset, "FFCC00");
    // Passing this as user data lets the handlers tell this load's events from those of others.
    GameEntryBase::Localization->ReadData(mDictionaryAsset, this);
}

// Builds the path again and compares. If the read began in language A and B is current now, the
// paths differ, so B's file is read. A change to B and back to A gives the same path and needs no
// second read.
bool QXConfigComponent::ReadAgainIfLanguageMoved() {
    // A language chosen while the load was under way was refused, yet the texts must be in it,
    // and each language has a file of its own: the one just read holds none of its texts.
    if (AssetUtility::GetDictionaryAsset(mDictionaryName, QXLoadType::Json) == mDictionaryAsset) return false;
    // Drops the texts of the file just read, which would otherwise mix with those of the new
    // language.
    GameEntryBase::Localization->RemoveAllRawStrings();
    ReadDictionary();
    return true;
}

void QXConfigComponent::OnLoadDictionarySuccess(const void*, GameEventArgs& args) {
    auto& event = static_cast<LoadDictionarySuccessEventArgs&>(args);
    // Every subscriber hears the event, so a dictionary read started by other code with its own
    // user data is ignored here.
    if (event.UserData != this) return;
    // Returns before the notification, so forms are not told of a language whose texts are still
    // loading, and before Unsubscribe, as the new read needs both handlers.
    if (ReadAgainIfLanguageMoved()) return;
    QXNotification::Push(this, QXConstant::Notification::EID_UI_BASE, QXConstant::Notification::LANGUAGE);
    // Frees the handlers, so that the next LoadDictionary can subscribe them.
    Unsubscribe();
    QXDebug::Info("Load dictionary '" + mDictionaryAsset + "' OK.", "3CE310");
}

void QXConfigComponent::OnLoadDictionaryFailure(const void*, GameEventArgs& args) {
    auto& event = static_cast<LoadDictionaryFailureEventArgs&>(args);
    if (event.UserData != this) return;
    // A failure for the old language does not matter once another is chosen, so the new file is
    // tried before anything is reported. A final failure posts no language notification.
    if (ReadAgainIfLanguageMoved()) return;
    Unsubscribe();
    QXDebug::Error("Can not load dictionary '" + mDictionaryAsset + "' from '" + mDictionaryAsset +
                   "' with error message '" + event.ErrorMessage + "'.");
}

// Both handlers go together, whichever event ended the load; one left behind would make the next
// LoadDictionary be refused.
void QXConfigComponent::Unsubscribe() {
    auto& events = *GameEntryBase::Event;
    events.Unsubscribe(LoadDictionarySuccessEventArgs::EventId(),
                       EventHandler::Of(this, &QXConfigComponent::OnLoadDictionarySuccess));
    events.Unsubscribe(LoadDictionaryFailureEventArgs::EventId(),
                       EventHandler::Of(this, &QXConfigComponent::OnLoadDictionaryFailure));
}

}  // namespace sol
