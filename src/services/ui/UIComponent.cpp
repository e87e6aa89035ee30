/*
 * Keeps screens in named groups and takes each through open, pause, refocus, close and reuse. An
 * open either takes a closed instance of the same asset from the pool and opens it inside the
 * call, or queues a request that Update later builds from its layout. Both paths end in Open,
 * which puts the form last in its group's list. That list is the shared state: its order is the
 * drawing order, and Refresh must follow a change to it so that sibling indices and depths agree.
 * Closing moves the instance from the list to the pool.
 */
#include "services/ui/UIComponent.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Log.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/ui/Image.h"
#include "services/event/EventComponent.h"
#include "services/ui/UIGroupHelperBase.h"

namespace sol {

// "Assets/GameMain/UI/Shop/ShopForm.xml" loses the prefix, then the folder "UI/", then the
// extension, leaving "Shop/ShopForm". A path with no folder below the prefix comes back whole.
std::string UIComponent::LayoutNameOf(const std::string& asset) {
    // Asset paths keep the resource folder's shape; layouts are found by the part below it.
    static constexpr std::string_view kAssets = "Assets/GameMain/";
    static constexpr std::string_view kExtension = ".xml";
    std::string_view name = asset;
    if (name.substr(0, kAssets.size()) != kAssets) return asset;
    name.remove_prefix(kAssets.size());
    const auto slash = name.find('/');
    if (slash == std::string_view::npos) return asset;
    name.remove_prefix(slash + 1);
    // The strict size comparison leaves a name that is nothing but the extension as it is, so the
    // result is not cut down to nothing.
    if (name.size() > kExtension.size() && name.substr(name.size() - kExtension.size()) == kExtension)
        name.remove_suffix(kExtension.size());
    return std::string(name);
}

UIComponent::UIComponent(Object& root, LayoutLibrary& layouts, EventComponent& events)
    : mRoot(root), mLayouts(layouts), mEvents(events) {}

// Calling this again for a known name keeps the group's object and forms and only sets the depth.
void UIComponent::AddUIGroup(const std::string& name, int depth) {
    auto& group = mGroups[name];
    if (!group.object) group.object = Hold(mRoot.CreateChild("UI Group - " + name));
    bool moved = group.depth != depth;
    group.depth = depth;
    // The helper hears the depth before the forms do, and hears it even when the value is
    // unchanged.
    if (auto* helper = group.object->Get<UIGroupHelperBase>()) helper->SetDepth(depth);
    // The open forms re-base their sorting orders on the group's new band.
    if (moved) Refresh(group);
}

int UIComponent::UIFormCount(const std::string& groupName) const {
    auto it = mGroups.find(groupName);
    return it == mGroups.end() ? 0 : static_cast<int>(it->second.forms.size());
}

int UIComponent::GroupDepth(const std::string& groupName) const {
    auto it = mGroups.find(groupName);
    return it == mGroups.end() ? 0 : it->second.depth;
}

int UIComponent::OpenUIForm(const std::string& asset, const std::string& groupName, int, bool pauseCovered,
                            const Value& userData) {
    // Checked before the serial id is taken, so a refused call uses up no number. Open and Update
    // can then look the group up with at().
    if (!HasUIGroup(groupName)) throw KeyError("no UI group " + groupName);
    int serialId = ++mSerial;
    auto pooled = mPool.find(asset);
    // Instances of one asset lie side by side in the multimap, so erasing an empty handle leads to
    // the next candidate or past the last of them.
    while (pooled != mPool.end() && pooled->first == asset && !pooled->second)
        pooled = mPool.erase(pooled);
    if (pooled != mPool.end() && pooled->first == asset) {
        UIFormLogic& form = *pooled->second;
        // The instance leaves the pool before its callbacks run; otherwise a callback that opens
        // the same asset could be given this very form.
        mPool.erase(pooled);
        Guarded("form recycle", [&] { form.OnRecycle(); });
        Open(form, serialId, asset, groupName, pauseCovered, userData);
        return serialId;
    }
    mPending.push_back(Pending{serialId, asset, groupName, pauseCovered, userData});
    return serialId;
}

void UIComponent::Open(UIFormLogic& form, int serialId, const std::string& asset, const std::string& groupName,
                       bool pauseCovered, const Value& userData) {
    auto& group = mGroups.at(groupName);
    form.mSerialId = serialId;
    form.mAssetName = asset;
    form.mGroupName = groupName;
    form.Owner().SetParent(*group.object, false);
    form.Owner().SetActive(true);
    // The new form is not in the list yet, so it does not pause itself. Forms paused earlier are
    // skipped and get no second OnPause.
    if (pauseCovered) {
        for (auto& covered : group.forms) {
            if (covered && !covered->mPaused) {
                covered->mPaused = true;
                Guarded("form pause", [&] { covered->OnPause(); });
            }
        }
    }
    group.forms.push_back(Hold(form));
    // The flag stays set while a form is pooled, so a reused form goes straight to OnOpen, and
    // OnInit sees the user data of the first opening only.
    if (!form.mInitialised) {
        form.mInitialised = true;
        Guarded("form init", [&] { form.OnInit(userData); });
    }
    form.mOpen = true;
    Guarded("form open", [&] { form.OnOpen(userData); });
    // Runs after OnOpen, so OnOpen comes before the form's OnDepthChanged for this opening.
    Refresh(group);
    auto event = OpenUIFormSuccessEventArgs::Create();
    event->UIForm = Hold(form);
    event->SerialId = serialId;
    event->UserData = userData;
    mEvents.Fire(this, std::move(event));
}

void UIComponent::Refresh(Group& group) {
    // Empty handles must go first: the loop below uses each form unchecked and numbers them
    // without gaps. With forms A, B, C, losing A moves B to 0 and C to 1.
    group.forms.erase(std::remove_if(group.forms.begin(), group.forms.end(), [](auto& f) { return !f; }),
                      group.forms.end());
    for (std::size_t i = 0; i < group.forms.size(); ++i) {
        auto& form = group.forms[i];
        form->Owner().SetSiblingIndex(static_cast<int>(i));
        Guarded("form depth", [&] { form->OnDepthChanged(group.depth, static_cast<int>(i)); });
    }
}

bool UIComponent::HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
bool UIComponent::HasUIForm(const std::string& asset) const { return GetUIForm(asset) != nullptr; }

bool UIComponent::IsLoadingUIForm(int serialId) const {
    return std::any_of(mPending.begin(), mPending.end(), [&](auto& p) { return p.serialId == serialId; });
}

bool UIComponent::IsLoadingUIForm(const std::string& asset) const {
    return std::any_of(mPending.begin(), mPending.end(), [&](auto& p) { return p.asset == asset; });
}

// Looks through open forms only; an id still pending or already closed gives null.
UIFormLogic* UIComponent::GetUIForm(int serialId) const {
    for (auto& [name, group] : mGroups) {
        for (auto& form : group.forms) {
            if (form && form->mSerialId == serialId) return form.Get();
        }
    }
    return nullptr;
}

// With several instances open, the first group by name wins, and within it the lowest form.
UIFormLogic* UIComponent::GetUIForm(const std::string& asset) const {
    auto forms = GetUIForms(asset);
    return forms.empty() ? nullptr : forms.front();
}

std::vector<UIFormLogic*> UIComponent::GetUIForms(const std::string& asset) const {
    std::vector<UIFormLogic*> out;
    for (auto& [name, group] : mGroups) {
        for (auto& form : group.forms) {
            if (form && form->mAssetName == asset) out.push_back(form.Get());
        }
    }
    return out;
}

std::vector<UIFormLogic*> UIComponent::GetAllLoadedUIForms() const {
    std::vector<UIFormLogic*> out;
    for (auto& [name, group] : mGroups) {
        for (auto& form : group.forms) {
            if (form) out.push_back(form.Get());
        }
    }
    return out;
}

void UIComponent::CloseUIForm(int serialId, const Value& userData) {
    auto pending = std::find_if(mPending.begin(), mPending.end(), [&](auto& p) { return p.serialId == serialId; });
    // Dropping the request here means that no form is built and neither the success nor the
    // failure event is fired for it.
    if (pending != mPending.end()) {
        mPending.erase(pending);
        return;
    }
    if (auto* form = GetUIForm(serialId)) CloseUIForm(*form, userData);
}

void UIComponent::CloseUIForm(UIFormLogic& form, const Value& userData) {
    // Keeps a form from entering the pool twice, where two later opens could both receive it.
    if (!form.mOpen) return;
    auto it = mGroups.find(form.mGroupName);
    if (it == mGroups.end()) return;
    auto& forms = it->second.forms;
    // Taken out before OnClose, so a lookup made from that callback no longer finds the form.
    forms.erase(std::remove(forms.begin(), forms.end(), Hold(form)), forms.end());
    form.mOpen = false;
    form.mPaused = false;
    Guarded("form close", [&] { form.OnClose(false, userData); });
    form.Owner().SetActive(false);
    // A pooled form keeps its objects but not their pictures: they bind again when it opens,
    // and meanwhile an atlas that only it showed can be released with the unused assets.
    for (Image* image : form.Owner().FindAllInChildren<Image>(true))
        image->Unbind();
    mPool.emplace(form.mAssetName, Hold(form));
    // Only the form now on top resumes. If C paused A and B, closing C resumes B, while A stays
    // paused until it is on top after a close.
    if (!forms.empty() && forms.back()->mPaused) {
        forms.back()->mPaused = false;
        Guarded("form resume", [&] { forms.back()->OnResume(); });
    }
    Refresh(it->second);
}

// Walks a copied list, because each close edits the group's own. Requests still pending are kept
// and open at a later update.
void UIComponent::CloseAllLoadedUIForms() {
    for (auto* form : GetAllLoadedUIForms())
        CloseUIForm(*form);
}

void UIComponent::RefocusUIForm(UIFormLogic& form, const Value& userData) {
    auto it = mGroups.find(form.mGroupName);
    if (it == mGroups.end() || !form.mOpen) return;
    auto& forms = it->second.forms;
    forms.erase(std::remove(forms.begin(), forms.end(), Hold(form)), forms.end());
    // The end of the list is the top: refocusing A in A, B, C gives B, C, A. The paused flag is
    // not touched.
    forms.push_back(Hold(form));
    Refresh(it->second);
    Guarded("form refocus", [&] { form.OnRefocus(userData); });
}

void UIComponent::Update(float elapseSeconds, float realElapseSeconds) {
    // The count is fixed up front, so opens requested by callbacks in this loop wait for the next
    // update. The emptiness test covers callbacks that cancel requests still in the queue.
    std::size_t count = mPending.size();
    for (std::size_t i = 0; i < count && !mPending.empty(); ++i) {
        Pending pending = std::move(mPending.front());
        mPending.pop_front();
        std::string error;
        UIFormLogic* form = nullptr;
        try {
            auto& group = mGroups.at(pending.group);
            // A layout known by the asset path itself (added so by a caller) is used as it is.
            std::string layout = LayoutNameOf(pending.asset);
            if (!mLayouts.Has(layout) && mLayouts.Has(pending.asset)) layout = pending.asset;
            Object& object = mLayouts.Instantiate(layout, *group.object);
            form = object.Get<UIFormLogic>();
            if (!form) {
                error = "the layout " + pending.asset + " has no form behaviour on its root";
                // Instantiate has already placed the object under the group, so it has to be
                // removed when it cannot serve as a form.
                object.Destroy();
            }
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Opening happens outside the try block, so only a failure to build the layout is reported
        // as a failure event.
        if (form) {
            Open(*form, pending.serialId, pending.asset, pending.group, pending.pauseCovered, pending.userData);
            continue;
        }
        auto event = OpenUIFormFailureEventArgs::Create();
        event->SerialId = pending.serialId;
        event->UIFormAssetName = pending.asset;
        event->UIGroupName = pending.group;
        event->PauseCoveredUIForm = pending.pauseCovered;
        event->ErrorMessage = error;
        event->UserData = pending.userData;
        mEvents.Fire(this, std::move(event));
    }
    // The forms are listed first, since an update may open or close forms; the list keeps its
    // room from frame to frame, so that a frame at rest allocates nothing.
    mUpdating.clear();
    for (auto& [name, group] : mGroups)
        for (auto& form : group.forms)
            if (form) mUpdating.push_back(form.Get());
    for (auto* form : mUpdating) {
        // The flag is read at the moment of the call, so a form paused by an earlier form's update
        // is skipped in the same frame.
        if (!form->mPaused) Guarded("form update", [&] { form->OnUpdate(elapseSeconds, realElapseSeconds); });
    }
}

}  // namespace sol
