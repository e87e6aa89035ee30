/*
 * Keeps texts by key and fills them from dictionary assets. ReadData only asks for a load; when
 * the asset arrives, its text goes through ParseData to the installed parser, which gets this
 * component to add its strings to. The outcome is then fired as an event, and a failed load and a
 * refused text end in the same failure event.
 */
#include "services/localization/LocalizationComponent.h"

#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"

namespace sol {

LocalizationComponent::LocalizationComponent(EventComponent& events, ResourceComponent& resources)
    : mEvents(events), mResources(resources) {}

bool LocalizationComponent::AddRawString(std::string_view key, std::string_view value) {
    if (mStrings.contains(key)) return false;
    mStrings.set(std::string(key), std::string(value));
    return true;
}

std::string LocalizationComponent::GetString(std::string_view key) const {
    auto it = mStrings.find(key);
    if (it == mStrings.end()) return "<NoKey>" + std::string(key);
    return it->second;
}

bool LocalizationComponent::ParseData(std::string_view text, const void* userData) {
    // With no parser set this is false, so a dictionary that loaded well still ends in the failure
    // event.
    return mParser && mParser->ParseData(*this, text, userData);
}

void LocalizationComponent::ReadData(const std::string& assetName, const void* userData) {
    auto fail = [this, assetName, userData](const std::string& error) {
        auto event = LoadDictionaryFailureEventArgs::Create();
        event->DictionaryAssetName = assetName;
        event->ErrorMessage = error;
        event->UserData = userData;
        mEvents.Fire(this, std::move(event));
    };
    mResources.LoadAsset<TextAsset>(
        assetName,
        [this, assetName, userData, fail](std::shared_ptr<TextAsset> asset) {
            if (!ParseData(asset->text, userData)) {
                fail("Parse dictionary failure.");
                return;
            }
            auto event = LoadDictionarySuccessEventArgs::Create();
            event->DictionaryAssetName = assetName;
            event->UserData = userData;
            mEvents.Fire(this, std::move(event));
        },
        fail);
}

}  // namespace sol
