#pragma once
/// Scene loading: a scene asset is a layout built under the scene root at a later update, and
/// unloaded by destroying what it built. Success and failure are events.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "services/event/EventArgsOf.h"

namespace sol {

class EventComponent;
class LayoutLibrary;

struct LoadSceneSuccessEventArgs : EventArgsOf<LoadSceneSuccessEventArgs> {
    std::string SceneAssetName;
    const void* UserData = nullptr;
    void Clear() override { *this = LoadSceneSuccessEventArgs(); }
};

struct LoadSceneFailureEventArgs : EventArgsOf<LoadSceneFailureEventArgs> {
    std::string SceneAssetName, ErrorMessage;
    const void* UserData = nullptr;
    void Clear() override { *this = LoadSceneFailureEventArgs(); }
};

class SceneComponent {
public:
    SceneComponent(Object& root, LayoutLibrary& layouts, EventComponent& events);
    /// Builds the scene at a later update; a scene loaded already fails.
    void LoadScene(const std::string& sceneAssetName, int priority = 0, const void* userData = nullptr);
    bool UnloadScene(const std::string& sceneAssetName);
    bool SceneIsLoaded(const std::string& sceneAssetName) const;
    bool SceneIsLoading(const std::string& sceneAssetName) const;
    std::vector<std::string> GetLoadedSceneAssetNames() const;
    void Update();

private:
    struct Pending {
        std::string name;
        const void* userData;
    };
    Object& mRoot;
    LayoutLibrary& mLayouts;
    EventComponent& mEvents;
    std::deque<Pending> mPending;
    std::map<std::string, Handle<Object>> mLoaded;
};

}  // namespace sol
