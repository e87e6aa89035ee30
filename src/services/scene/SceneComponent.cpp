/*
 * Queues scene loads and builds them in order at the next Update, each under the scene root. Every
 * request taken from the queue ends in one event, success or failure, that carries the caller's
 * userData back. What was built is kept by name as a handle, which the queries and UnloadScene
 * consult.
 */
#include "services/scene/SceneComponent.h"

#include <algorithm>

#include "engine/scene/LayoutLibrary.h"
#include "services/event/EventComponent.h"
#include "services/ui/UIComponent.h"

namespace sol {

SceneComponent::SceneComponent(Object& root, LayoutLibrary& layouts, EventComponent& events)
    : mRoot(root), mLayouts(layouts), mEvents(events) {}

void SceneComponent::LoadScene(const std::string& name, int, const void* userData) {
    mPending.push_back(Pending{name, userData});
}

bool SceneComponent::UnloadScene(const std::string& name) {
    auto it = mLoaded.find(name);
    if (it == mLoaded.end()) return false;
    // The object may be gone already; the entry is still dropped and the answer is still true.
    if (auto* object = it->second.Get()) object->Destroy();
    mLoaded.erase(it);
    return true;
}

bool SceneComponent::SceneIsLoaded(const std::string& name) const {
    auto it = mLoaded.find(name);
    // An entry whose handle has become empty counts as not loaded, so the same name can be loaded
    // again.
    return it != mLoaded.end() && it->second;
}

bool SceneComponent::SceneIsLoading(const std::string& name) const {
    return std::any_of(mPending.begin(), mPending.end(), [&](auto& p) { return p.name == name; });
}

std::vector<std::string> SceneComponent::GetLoadedSceneAssetNames() const {
    std::vector<std::string> names;
    for (auto& [name, object] : mLoaded) {
        if (object) names.push_back(name);
    }
    return names;
}

void SceneComponent::Update() {
    // Moving a queue away allocates a fresh one in its place, so a frame with no load leaves it be.
    if (mPending.empty()) return;
    // The batch is taken out first, so a LoadScene made while it runs waits for the next Update
    // instead of changing the deque being walked.
    auto pending = std::move(mPending);
    mPending.clear();
    for (auto& load : pending) {
        std::string error;
        // Checked per request: of two requests for one name in a batch, the second fails once the
        // first is built.
        if (SceneIsLoaded(load.name)) {
            error = "the scene " + load.name + " is loaded already";
        } else {
            try {
                // An asset path names its layout by the part below the resource folder.
                std::string layout = UIComponent::LayoutNameOf(load.name);
                // The full name is used as the layout name only when the shortened one is unknown.
                if (!mLayouts.Has(layout) && mLayouts.Has(load.name)) layout = load.name;
                // The right side runs first, so a throw adds no entry.
                mLoaded[load.name] = Hold(mLayouts.Instantiate(layout, mRoot));
            } catch (const std::exception& e) {
                error = e.what();
            }
        }
        if (error.empty()) {
            auto event = LoadSceneSuccessEventArgs::Create();
            event->SceneAssetName = load.name;
            event->UserData = load.userData;
            mEvents.Fire(this, std::move(event));
        } else {
            auto event = LoadSceneFailureEventArgs::Create();
            event->SceneAssetName = load.name;
            event->ErrorMessage = error;
            event->UserData = load.userData;
            mEvents.Fire(this, std::move(event));
        }
    }
}

}  // namespace sol
