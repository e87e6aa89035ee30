#pragma once
/// UI forms: screens built from layouts and shown in groups. Each open form has a serial id; a
/// form instance runs OnInit once, then OnOpen at every opening. A closed form is kept for
/// reuse: opening its layout again recycles it and opens it inside the call, while a layout
/// never opened before opens after its load, at a later update. A form whose pictures are
/// still being read (an atlas that nothing showed before) waits for them, hidden and in the
/// order of the opens, rather than showing plain boxes in their place; after the updates set
/// by SetLoadFinisher it has the loads finished at once and opens. Closing a closed form
/// does nothing.
#include <chrono>
#include <deque>
#include <functional>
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

    /// How long an opening form waits for its pictures to come from their workers before
    /// they are waited for inside the frame: so many updates (half a second at 60 a second)
    /// and as long on the machine's clock, since a stepped clock may run ahead of the
    /// workers (a run that steps its clock as fast as it can passes hundreds of updates in a
    /// second); never more than kPictureWaitMostTicks updates, a minute at 60 a second, so
    /// that such a run still opens the form within a known number of frames.
    static constexpr int kPictureWaitTicks = 30, kPictureWaitMostTicks = 3600;
    static constexpr std::chrono::milliseconds kPictureWait{500};
    /// What finishes the loads due at once, waiting for their workers (the resources' own),
    /// and the updates a form waits before it is called: none where loads wait for their
    /// workers anyway, so that such a run opens its forms when it did without the wait.
    void SetLoadFinisher(std::function<void()> finish, int waitTicks = kPictureWaitTicks) {
        mFinishLoads = std::move(finish);
        mPictureWaitTicks = waitTicks;
    }

private:
    struct Pending {
        int serialId;
        std::string asset, group;
        bool pauseCovered;
        Value userData;
        /// Once built (or taken from the pool), the form waiting for its pictures.
        Handle<UIFormLogic> form;
        bool built = false, recycled = false;
        int waitedTicks = 0;
        std::optional<std::chrono::steady_clock::time_point> waitingSince;
    };
    struct Group {
        Handle<Object> object;
        int depth = 0;
        std::vector<Handle<UIFormLogic>> forms;  // bottom first
    };
    void Open(UIFormLogic& form, int serialId, const std::string& asset, const std::string& group, bool pauseCovered,
              const Value& userData);
    void Refresh(Group& group);
    /// Whether every picture the form would draw now is at hand: none of its shown images
    /// names a sprite that is still on its way. Asks for those that no one has asked for.
    static bool PicturesAtHand(UIFormLogic& form);
    /// Whether the form may open now: its pictures are at hand, or it has waited long enough
    /// for them and the loads due were finished.
    bool ReadyToOpen(Pending& pending, UIFormLogic& form);

    Object& mRoot;
    LayoutLibrary& mLayouts;
    EventComponent& mEvents;
    std::map<std::string, Group> mGroups;
    std::deque<Pending> mPending;
    std::vector<UIFormLogic*> mUpdating;
    std::multimap<std::string, Handle<UIFormLogic>> mPool;  // closed instances by asset
    int mSerial = 0;
    std::function<void()> mFinishLoads;
    int mPictureWaitTicks = kPictureWaitTicks;
};

}  // namespace sol
