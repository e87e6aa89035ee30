#pragma once
/// The localization dictionary of the current language: texts by key, read from dictionary
/// assets by a parser the game supplies, with success and failure events for each read.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "services/event/EventArgsOf.h"
#include "services/localization/Language.h"

namespace sol {

class EventComponent;
class ResourceComponent;
class LocalizationComponent;

/// Reads a dictionary text into the component; false when the text is refused.
class DictionaryParser {
public:
    virtual ~DictionaryParser() = default;
    virtual bool ParseData(LocalizationComponent& localization, std::string_view dictionaryString,
                           const void* userData) = 0;
};

struct LoadDictionarySuccessEventArgs : EventArgsOf<LoadDictionarySuccessEventArgs> {
    std::string DictionaryAssetName;
    float Duration = 0;
    const void* UserData = nullptr;
    void Clear() override { *this = LoadDictionarySuccessEventArgs(); }
};

struct LoadDictionaryFailureEventArgs : EventArgsOf<LoadDictionaryFailureEventArgs> {
    std::string DictionaryAssetName;
    std::string ErrorMessage;
    const void* UserData = nullptr;
    void Clear() override { *this = LoadDictionaryFailureEventArgs(); }
};

class LocalizationComponent {
public:
    LocalizationComponent(EventComponent& events, ResourceComponent& resources);

    Language GetLanguage() const { return mLanguage; }
    void SetLanguage(Language language) {
        mLanguage = language;
        if (mLanguageListener) mLanguageListener(language);
    }
    /// Hears every SetLanguage, before any text of the language is read (the text shaper
    /// breaks lines by the language's rules).
    void SetLanguageListener(std::function<void(Language)> listener) { mLanguageListener = std::move(listener); }
    /// The device's language, as the host reports it.
    Language SystemLanguage() const { return mSystemLanguage; }
    void SetSystemLanguage(Language language) { mSystemLanguage = language; }
    void SetParser(std::unique_ptr<DictionaryParser> parser) { mParser = std::move(parser); }

    /// False when the key is there already.
    bool AddRawString(std::string_view key, std::string_view value);
    bool HasRawString(std::string_view key) const { return mStrings.contains(key); }
    void RemoveAllRawStrings() { mStrings.clear(); }
    /// The text of a key, or "<NoKey>" and the key when it is absent.
    std::string GetString(std::string_view key) const;

    /// Reads a dictionary asset at a later update and fires the success or failure event.
    void ReadData(const std::string& dictionaryAssetName, const void* userData = nullptr);
    /// Parses a dictionary text now.
    bool ParseData(std::string_view dictionaryString, const void* userData = nullptr);

private:
    EventComponent& mEvents;
    ResourceComponent& mResources;
    Language mLanguage = Language::English;
    Language mSystemLanguage = Language::English;
    std::unique_ptr<DictionaryParser> mParser;
    std::function<void(Language)> mLanguageListener;
    OrderedMap<std::string, std::string> mStrings;
};

}  // namespace sol
