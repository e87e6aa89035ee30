/*
 * Moves on when one flag is set, either because the check found nothing to fetch or because the
 * group's update reported its end, with or without errors. The flag is polled in OnUpdate, so the
 * callbacks never switch the procedure themselves. Meanwhile the four resource events feed a list
 * of file lengths, and the progress it returns is drawn on the download screen, if there is one.
 */
#include "game/entry/procedures/ProcedureUpdateResource.h"

#include "base/Format.h"
#include "base/Log.h"
#include "engine/scene/Object.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXDebug.h"
#include "game/entry/UpdateResourceForm.h"
#include "game/entry/procedures/ProcedurePreload.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/resource/ResourceEvents.h"

namespace sol::game {
namespace {

void Debug(const std::string& line) { QXDebug::Log(line, QXDebug::blackTheme); }

/// Lengths of one file fit an int; a larger one would be a broken list, so it is clamped.
int Clamp(std::int64_t length) { return static_cast<int>(std::min<std::int64_t>(length, INT32_MAX)); }

template <class Args>
EventHandler Handler(ProcedureUpdateResource* self, void (ProcedureUpdateResource::*method)(const void*, Args&)) {
    return EventHandler::Of(self, method);
}

// Both directions go through Handler, so a subscription is removed with the same object and method
// it was made with.
template <class Args>
void Subscribe(bool on, ProcedureUpdateResource* self, void (ProcedureUpdateResource::*method)(const void*, Args&)) {
    auto& events = *GameEntryBase::Event;
    if (on)
        events.Subscribe(Args::EventId(), Handler(self, method));
    else
        events.Unsubscribe(Args::EventId(), Handler(self, method));
}

}  // namespace

// The state is reset and the events are subscribed before the check starts; a check that answers
// at once would otherwise have its result wiped or its first file events missed.
void ProcedureUpdateResource::OnEnter(ProcedureComponent&) {
    m_UpdateAllComplete = false;
    m_UpdateLengthData = {};
    m_UpdateResourceForm = {};
    int entry = ++mEntry;
    Subscribe(true, this, &ProcedureUpdateResource::OnStart);
    Subscribe(true, this, &ProcedureUpdateResource::OnChanged);
    Subscribe(true, this, &ProcedureUpdateResource::OnSuccess);
    Subscribe(true, this, &ProcedureUpdateResource::OnFailure);
    FireStartUp(UpdateResourceEventType::UpdateResource);
    GameEntryBase::Resource->CheckResources(
        [this, entry](int, int, int updateCount, std::int64_t totalLength, std::int64_t zipLength) {
            if (entry != mEntry) return;
            Debug(
                Format("Check resources complete, '{0}' resources need to update, zip length is '{1}', unzip "
                       "length is '{2}'.",
                       updateCount, zipLength, totalLength));
            // With a count of 0 the next update goes straight to the preload and no screen is
            // made; from 1 on, StartUpdate makes it.
            if (updateCount < 1)
                m_UpdateAllComplete = true;
            else
                StartUpdate();
        });
}

// The update runs even when Make gives no screen: the handle stays empty and Refresh then draws
// nothing.
void ProcedureUpdateResource::StartUpdate() {
    if (!m_UpdateResourceForm)
        if (UpdateResourceForm* form = UpdateResourceForm::Make())
            m_UpdateResourceForm = Handle<UpdateResourceForm>(form);
    Debug("Start update resource group 'Base' ...");
    int entry = mEntry;
    GameEntryBase::Resource->UpdateResources(kBaseGroup, [this, entry](const std::string& group, bool result) {
        if (entry != mEntry || group != kBaseGroup) return;
        if (result) Debug("Update resource group 'Base' complete with no errors.");
        // What failed stays as the package or an earlier update left it; the start goes on.
        m_UpdateAllComplete = true;
    });
}

void ProcedureUpdateResource::OnUpdate(ProcedureComponent& owner, float, float) {
    if (m_UpdateAllComplete) owner.ChangeState<ProcedurePreload>();
}

// Destroys the object that owns the form, not just the form, and then undoes each subscription of
// OnEnter.
void ProcedureUpdateResource::OnLeave(ProcedureComponent&, bool) {
    if (UpdateResourceForm* form = m_UpdateResourceForm.Get()) form->Owner().Destroy();
    m_UpdateResourceForm = {};
    Subscribe(false, this, &ProcedureUpdateResource::OnStart);
    Subscribe(false, this, &ProcedureUpdateResource::OnChanged);
    Subscribe(false, this, &ProcedureUpdateResource::OnSuccess);
    Subscribe(false, this, &ProcedureUpdateResource::OnFailure);
}

// An empty progress leaves the screen showing what it last showed.
void ProcedureUpdateResource::Refresh(const std::optional<UpdateProgress>& progress) {
    if (!progress) return;
    if (UpdateResourceForm* form = m_UpdateResourceForm.Get())
        form->SetProgress(progress->Progress, progress->Description);
}

void ProcedureUpdateResource::OnStart(const void*, ResourceUpdateStartEventArgs& args) {
    // A length of 3000000000 is passed on as 2147483647, where a plain cast to int could not keep
    // the value.
    Refresh(m_UpdateLengthData.Start(args.Name, Clamp(args.ZipLength)));
}

void ProcedureUpdateResource::OnChanged(const void*, ResourceUpdateChangedEventArgs& args) {
    Refresh(m_UpdateLengthData.Changed(args.Name, Clamp(args.CurrentLength)));
}

void ProcedureUpdateResource::OnSuccess(const void*, ResourceUpdateSuccessEventArgs& args) {
    Refresh(m_UpdateLengthData.Success(args.Name, Clamp(args.ZipLength)));
}

// A failure event does not end the procedure: it is logged and passed to the list with its retry
// count and limit, and only the completion callback in StartUpdate sets the flag.
void ProcedureUpdateResource::OnFailure(const void*, ResourceUpdateFailureEventArgs& args) {
    Log::Warning(Format("Update resource '{0}' failure from '{1}' with error message '{2}', retry count '{3}'.",
                        args.Name, args.DownloadUri, args.ErrorMessage, args.RetryCount));
    Refresh(m_UpdateLengthData.Failure(args.Name, args.RetryCount, args.TotalRetryCount));
}

}  // namespace sol::game
