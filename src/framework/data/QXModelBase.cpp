/*
 * Keeps a list of text pairs in step with an index from key to list position, and writes the list
 * to the settings store. The typed getters and setters convert to and from text and end in the
 * text GetValue and SetValue, which add absent keys and save. Only the list is a stored field, so
 * the index is rebuilt whenever a store is loaded or replaced. Build records are also read here.
 */
#include "framework/data/QXModelBase.h"

#include <memory>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Number.h"
#include "base/Text.h"
#include "framework/core/GameEntryBase.h"
#include "services/setting/SettingComponent.h"

namespace sol {
namespace {

std::unique_ptr<QXDictionaryData>& Slot() {
    static std::unique_ptr<QXDictionaryData> slot;
    return slot;
}

SettingComponent& Setting() {
    if (!GameEntryBase::Setting) throw StateError("the settings component is not registered");
    return *GameEntryBase::Setting;
}

}  // namespace

QXDictionaryData& QXDictionaryData::Instance() {
    auto& slot = Slot();
    if (!slot) {
        auto stored = Setting().GetObject<QXDictionaryData>(SaveDataKey);
        slot = std::make_unique<QXDictionaryData>(stored ? std::move(*stored) : QXDictionaryData());
        // The loaded object brings only mList, so lookups would miss its keys until the index is
        // built.
        slot->IntDictionaryData();
    }
    return *slot;
}

// Destroys the previous store, so a reference taken earlier from Instance must not be used
// afterwards.
void QXDictionaryData::SetInstance(QXDictionaryData data) {
    Slot() = std::make_unique<QXDictionaryData>(std::move(data));
    Slot()->IntDictionaryData();
}

bool QXDictionaryData::Exists() { return Slot() != nullptr; }

// Keys a, b, a give a at 0 and b at 1; the third entry stays in the list but is never looked up.
void QXDictionaryData::IntDictionaryData() {
    mDictionary.clear();
    for (std::size_t i = 0; i < mList.size(); ++i) {
        // A stored list that repeats a key (written before repeats were refused) keeps the first.
        if (!mDictionary.contains(mList[i].mKey)) mDictionary.set(mList[i].mKey, i);
    }
}

// The pointer aims into mList, so a later append may invalidate it.
const QXDictionary* QXDictionaryData::GetDictionary(std::string_view key) const {
    auto it = mDictionary.find(key);
    return it == mDictionary.end() ? nullptr : &mList[it->second];
}

void QXDictionaryData::Append(std::string_view key, std::string_view value) {
    mList.push_back(QXDictionary{std::string(key), std::string(value)});
    mDictionary.set(std::string(key), mList.size() - 1);
}

std::string QXDictionaryData::GetValue(std::string_view key, std::string_view value) {
    if (!GetDictionary(key)) {
        Append(key, value);
        SaveData();
    }
    return GetDictionary(key)->mValue;
}

void QXDictionaryData::SetValue(std::string_view key, std::string_view value) {
    if (!GetDictionary(key)) {
        Append(key, value);
        SaveData();
    }
    mList[mDictionary.at(key)].mValue = std::string(value);
    SaveData();
}

int QXDictionaryData::GetInt(std::string_view key, int value) {
    return ParseInt32(GetValue(key, std::to_string(value)));
}

std::int64_t QXDictionaryData::GetLong(std::string_view key, std::int64_t value) {
    return ParseInt64(GetValue(key, std::to_string(value)));
}

bool QXDictionaryData::GetBool(std::string_view key, bool value) {
    // A stored integer above zero reads as true: "2" is true, "0" and "-3" are false.
    return ParseInt32(GetValue(key, value ? "1" : "0")) > 0;
}

float QXDictionaryData::GetFloat(std::string_view key, float value) {
    return ParseFloat(GetValue(key, FormatArg(value).ToString()));
}

void QXDictionaryData::SetValue(std::string_view key, int value, bool isAdd) {
    // With "5" stored, adding 3 stores "8"; an absent key counts from 0.
    if (isAdd) value += GetInt(key, 0);
    SetValue(key, std::string_view(std::to_string(value)));
}

void QXDictionaryData::SetValue(std::string_view key, float value) {
    SetValue(key, std::string_view(FormatArg(value).ToString()));
}

void QXDictionaryData::SetValue(std::string_view key, std::int64_t value) {
    SetValue(key, std::string_view(std::to_string(value)));
}

void QXDictionaryData::SetValue(std::string_view key, bool value) {
    SetValue(key, std::string_view(value ? "1" : "0"));
}

void QXDictionaryData::SetList(std::string_view key, const std::vector<std::string>& list) {
    SetValue(key, std::string_view(Utf8::Join(list, ",")));
}

void QXDictionaryData::AddData(const QXDictionary& data, bool isSave) {
    if (GetDictionary(data.mKey)) throw KeyError("An item with the same key has already been added. Key: " + data.mKey);
    Append(data.mKey, data.mValue);
    // Without isSave the entry lives only in memory until a later save writes the whole list.
    if (isSave) SaveData();
}

void QXDictionaryData::SaveData() { Setting().SetObject(SaveDataKey, *this); }

void QXDictionaryData::CleanAllData() {
    mList.clear();
    mDictionary.clear();
    SaveData();
}

BuildInfo BuildInfo::Read(std::string_view json) {
    Value tree = Value::Parse(json);
    BuildInfo info;
    // The order decides the winner, because the second read overwrites the first: GameVersion "1"
    // with mGameVersion "2" leaves "2".
    FromValue<JsonNames::Public>(tree, info);
    FromValue(tree, info);
    return info;
}

}  // namespace sol
