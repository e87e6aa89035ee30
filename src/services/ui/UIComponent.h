#pragma once
/// UI forms: screens built from layouts and shown in groups. Each open form has a serial id; a
/// form instance runs OnInit once, then OnOpen at every opening. A closed form is kept for
/// reuse: opening its layout again recycles it and opens it inside the call, while a layout
/// never opened before opens after its load, at a later update. Closing a closed form does
/// nothing.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "services/event/EventArgsOf.h"

namespace sol {

class EventComponent;
class LayoutLibrary;
class UIComponent;

/// The behaviour of a form, on the root object of its layout.
class UIFormLogic : public Component {
public:
    int SerialId() const { return mSerialId; }
    const std::string& UIFormAssetName() const { return mAssetName; }
    const std::string& UIGroupName() const { return mGroupName; }
    bool IsOpen() const { return mOpen; }

    virtual void OnInit(const Value& userData) { (void)userData; }
    virtual void OnOpen(const Value& userData) { (void)userData; }
    virtual void OnClose(bool isShutdown, const Value& userData) { (void)isShutdown, (void)userData; }
    /// A closed instance is taken from the pool for a new open, just before its OnOpen. The
    /// framework keeps nothing of a form's own to reset, so here it does nothing.
    virtual void OnRecycle() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(const Value& userData) { (void)userData; }
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {
        (void)elapseSeconds, (void)realElapseSeconds;
    }
    /// The form's depth changed: its group's depth and its place within the group.
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) { (void)uiGroupDepth, (void)depthInUIGroup; }

private:
    friend class UIComponent;
    int mSerialId = 0;
    std::string mAssetName;
    std::string mGroupName;
    bool mOpen = false;
    bool mInitialised = false;
    bool mPaused = false;
};

struct OpenUIFormSuccessEventArgs : EventArgsOf<OpenUIFormSuccessEventArgs> {
    Handle<UIFormLogic> UIForm;
    int SerialId = 0;
    Value UserData;
    void Clear() override { *this = OpenUIFormSuccessEventArgs(); }
};

struct OpenUIFormFailureEventArgs : EventArgsOf<OpenUIFormFailureEventArgs> {
    int SerialId = 0;
    std::string UIFormAssetName, UIGroupName, ErrorMessage;
    bool PauseCoveredUIForm = false;
    Value UserData;
    void Clear() override { *this = OpenUIFormFailureEventArgs(); }
};

class UIComponent {
public:
    /// The layout a form's asset path names: "Assets/GameMain/<resources>/Modules/Home/
    /// Templates/HomeForm.xml" is the layout "Modules/Home/Templates/HomeForm". A name that is
    /// not such a path is a layout name already.
    static std::string LayoutNameOf(const std::string& uiFormAssetName);

    UIComponent(Object& root, LayoutLibrary& layouts, EventComponent& events);
    /// The root of the form instances, and the layouts forms are built from.
    Object& Root() const { return mRoot; }
    LayoutLibrary& Layouts() const { return mLayouts; }

    /// A group of forms drawn at a depth; its object lives under the form root.
    void AddUIGroup(const std::string& name, int depth);
    bool HasUIGroup(const std::string& name) const { return mGroups.count(name) != 0; }
    /// The forms open in a group, bottom first; 0 for a missing group.
    int UIFormCount(const std::string& groupName) const;
    int GroupDepth(const std::string& groupName) const;

    /// Opens the layout as a form in a group; the serial id. Throws KeyError for a missing group.
    int OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority,
                   bool pauseCoveredUIForm, const Value& userData = {});
    bool HasUIForm(int serialId) const;
    bool HasUIForm(const std::string& uiFormAssetName) const;
    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(const std::string& uiFormAssetName) const;
    UIFormLogic* GetUIForm(int serialId) const;
    UIFormLogic* GetUIForm(const std::string& uiFormAssetName) const;
    std::vector<UIFormLogic*> GetUIForms(const std::string& uiFormAssetName) const;
    std::vector<UIFormLogic*> GetAllLoadedUIForms() const;
    /// Closing a form that is not open, or a serial id still loading, does nothing but drop
    /// the pending open.
    void CloseUIForm(int serialId, const Value& userData = {});
    void CloseUIForm(UIFormLogic& form, const Value& userData = {});
    void CloseAllLoadedUIForms();
    /// Brings a form to the top of its group.
    void RefocusUIForm(UIFormLogic& form, const Value& userData = {});

    /// Finishes pending opens (in request order) and updates the open forms.
    void Update(float elapseSeconds, float realElapseSeconds);

private:
    struct Pending {
        int serialId;
        std::string asset, group;
        bool pauseCovered;
        Value userData;
    };
    struct Group {
        Handle<Object> object;
        int depth = 0;
        std::vector<Handle<UIFormLogic>> forms;  // bottom first
    };
    void Open(UIFormLogic& form, int serialId, const std::string& asset, const std::string& group, bool pauseCovered,
              const Value& userData);
    void Refresh(Group& group);

    Object& mRoot;
    LayoutLibrary& mLayouts;
    EventComponent& mEvents;
    std::map<std::string, Group> mGroups;
    std::deque<Pending> mPending;
    std::vector<UIFormLogic*> mUpdating;
    std::multimap<std::string, Handle<UIFormLogic>> mPool;  // closed instances by asset
    int mSerial = 0;
};

}  // namespace sol
