/*
 * Runs group updates through a single slot and turns events into reports. A request adds a record,
 * and Start hands its name to the updater; file events then find their file or group by name and
 * report to its callbacks. The updater's completion is fired again as an event of the service's
 * own, which OnGroupComplete matches by record before it reports the result, frees the slot and
 * starts the next group. The file handlers are attached by a request into an empty queue and
 * dropped when it drains, while the completion handler stays as long as a given-up update may
 * still end.
 */
#include "framework/online/UpdateResourceService.h"

#include <algorithm>

#include "base/Log.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/resource/ResourceEvents.h"

namespace sol {

/// A group's completion, queued behind the file events the manager fired before it, so that
/// the group's last progress is heard before its success.
struct ResourceGroupCompleteEventArgs : EventArgsOf<ResourceGroupCompleteEventArgs> {
    std::string GroupName;
    bool Success = false;
    // Weak, so a waiting completion does not keep a dropped record alive; lock() then gives null
    // and the completion matches no group.
    std::weak_ptr<ResDownloadData> Record;
    void Clear() override { *this = ResourceGroupCompleteEventArgs(); }
};

void ResDownloadData::Report(CallBackStatus status, std::int64_t current, std::int64_t total,
                             const std::string& name) const {
    // A callback may cancel others of the group, so the reports go to a copy.
    auto callBacks = CallBack;
    // A callback cancelled during this loop is still in the copy and hears this report, but not
    // the next one.
    for (auto& [id, callBack] : callBacks) {
        if (callBack) callBack(status, current, total, name);
    }
}

// The lambda keeps a reference to the resource component, which must therefore outlive the
// service.
UpdateResourceService::UpdateResourceService(EventComponent& events, ResourceComponent& resources)
    : UpdateResourceService(events, [&resources](const std::string& group, auto complete) {
          resources.UpdateResources(group, std::move(complete));
      }) {}

UpdateResourceService::UpdateResourceService(EventComponent& events, Updater updater)
    : mEvents(events), mUpdater(std::move(updater)) {}

// The flag goes down first, so an updater callback that arrives later returns before it touches
// this object. The handlers are bound to this object too and must be removed before it goes.
UpdateResourceService::~UpdateResourceService() {
    *mAlive = false;
    Unsubscribe();
    HearCompletions(false);
}

void UpdateResourceService::HearCompletions(bool hear) {
    // Makes repeated calls harmless: the handler is attached at most once and removed only if
    // attached.
    if (hear == mHearsCompletions) return;
    mHearsCompletions = hear;
    auto handler = EventHandler::Of(this, &UpdateResourceService::OnQueuedComplete);
    if (hear) {
        mEvents.Subscribe(ResourceGroupCompleteEventArgs::EventId(), handler);
    } else {
        mEvents.Unsubscribe(ResourceGroupCompleteEventArgs::EventId(), handler);
    }
}

void UpdateResourceService::HearCompletionsWhileNeeded() {
    // The end of an update given up is still awaited after the queue has emptied.
    HearCompletions(!mDownloadDatas.empty() || !mGivenUp.empty());
}

void UpdateResourceService::Subscribe() {
    if (mSubscribed) return;
    mSubscribed = true;
    mEvents.Subscribe(ResourceUpdateStartEventArgs::EventId(), EventHandler::Of(this, &UpdateResourceService::OnStart));
    mEvents.Subscribe(ResourceUpdateChangedEventArgs::EventId(),
                      EventHandler::Of(this, &UpdateResourceService::OnChanged));
    mEvents.Subscribe(ResourceUpdateSuccessEventArgs::EventId(),
                      EventHandler::Of(this, &UpdateResourceService::OnSuccess));
    mEvents.Subscribe(ResourceUpdateFailureEventArgs::EventId(),
                      EventHandler::Of(this, &UpdateResourceService::OnFailure));
}

void UpdateResourceService::Unsubscribe() {
    if (!mSubscribed) return;
    mSubscribed = false;
    mEvents.Unsubscribe(ResourceUpdateStartEventArgs::EventId(),
                        EventHandler::Of(this, &UpdateResourceService::OnStart));
    mEvents.Unsubscribe(ResourceUpdateChangedEventArgs::EventId(),
                        EventHandler::Of(this, &UpdateResourceService::OnChanged));
    mEvents.Unsubscribe(ResourceUpdateSuccessEventArgs::EventId(),
                        EventHandler::Of(this, &UpdateResourceService::OnSuccess));
    mEvents.Unsubscribe(ResourceUpdateFailureEventArgs::EventId(),
                        EventHandler::Of(this, &UpdateResourceService::OnFailure));
}

int UpdateResourceService::UpdateResources(const std::string& groupName, ResourceReport callBack, int priority,
                                           ResourceReport secondCallBack) {
    // An empty queue begins a new run, so lengths and file records of the last run are dropped.
    // Given-up groups are kept, because their completions may still be on the way.
    if (mDownloadDatas.empty()) {
        Subscribe();
        HearCompletions(true);
        mTotalLength = mCurLength = 0;
        mCurUpdateGroupName.clear();
        mUpdateData.clear();
    }
    // The callbacks passed with a repeated request are not added, hence the 0. A new priority
    // matters only while the group waits; it does not interrupt or restart a running update.
    if (auto queued = Find(groupName)) {
        queued->Priority = priority;
        Log::Info("Resources: The resource " + groupName + " is already in the Resources download queue");
        return 0;
    }
    auto group = std::make_shared<ResDownloadData>();
    group->GroupName = groupName;
    group->Priority = priority;
    int id = 0;
    // Both callbacks share one number, so a single CancelCallBack removes the pair. Numbers start
    // at 1, which leaves 0 to mean that there is nothing to cancel.
    if (callBack || secondCallBack) id = mNextCallBackId++;
    if (callBack) group->CallBack.emplace_back(id, std::move(callBack));
    if (secondCallBack) group->CallBack.emplace_back(id, std::move(secondCallBack));
    mDownloadDatas.push_back(group);
    Start(group, "");
    return id;
}

void UpdateResourceService::CancelCallBack(const std::string& groupName, int callBackId) {
    auto group = Find(groupName);
    if (!group || callBackId == 0) return;
    std::erase_if(group->CallBack, [&](const auto& entry) { return entry.first == callBackId; });
}

// Cuts four characters by count and does not look for a dot: "ui/hero.dat" gives the piece
// "hero.dat" and then "hero". A piece of four characters or fewer gives an empty name.
std::string UpdateResourceService::GetGroupName(const std::string& path) {
    auto slash = path.rfind('/');
    std::string piece = slash == std::string::npos ? path : path.substr(slash + 1);
    constexpr std::size_t ExtensionLength = 4;
    std::string name = piece.size() > ExtensionLength ? piece.substr(0, piece.size() - ExtensionLength) : "";
    Log::Info("Resources: groupName=" + name);
    return name;
}

void UpdateResourceService::DoDestroy() {
    // Emptied on the records themselves, since another holder of the shared pointer could
    // otherwise still report through them. The callback counter is not reset, so an old number
    // never matches a later callback.
    for (auto& group : mDownloadDatas)
        group->CallBack.clear();
    mDownloadDatas.clear();
    mUpdateData.clear();
    mGivenUp.clear();
    mCurUpdateGroupName.clear();
    mTotalLength = mCurLength = mDownLoadCount = 0;
    mDownLoadTatolCount = 1;
    Unsubscribe();
    HearCompletions(false);
}

std::shared_ptr<ResDownloadData> UpdateResourceService::Find(const std::string& groupName) const {
    auto it = std::find_if(mDownloadDatas.begin(), mDownloadDatas.end(),
                           [&](const auto& group) { return group->GroupName == groupName; });
    return it == mDownloadDatas.end() ? nullptr : *it;
}

bool UpdateResourceService::GivenUp(const std::string& groupName) const {
    return std::any_of(mGivenUp.begin(), mGivenUp.end(),
                       [&](const auto& group) { return group->GroupName == groupName; });
}

// The pointer leads into mUpdateData and is good only until that vector grows or shrinks. Null
// means that no file of this name is recorded.
UpdateData* UpdateResourceService::FindFile(const std::string& name) {
    auto it = std::find_if(mUpdateData.begin(), mUpdateData.end(), [&](auto& file) { return file.PathName == name; });
    return it == mUpdateData.end() ? nullptr : &*it;
}

void UpdateResourceService::Start(const std::shared_ptr<ResDownloadData>& group, const std::string& previous) {
    // Null arrives from StartNext when no group is waiting. The slot is taken before the updater
    // is called, so a request made during that call sees a count of 1 and waits.
    if (!group || group->IsDownload || mDownLoadCount >= mDownLoadTatolCount) return;
    ++mDownLoadCount;
    group->HoldsSlot = true;
    if (previous.empty()) {
        Log::Info("Resources: start downloading " + group->GroupName);
    } else {
        Log::Info("Resources: successfully downloaded " + previous + ", starting to download " + group->GroupName);
    }
    group->IsDownload = true;
    std::weak_ptr<bool> alive = mAlive;
    std::weak_ptr<ResDownloadData> record = group;
    mUpdater(group->GroupName, [this, alive, record](const std::string& name, bool success) {
        auto living = alive.lock();
        if (!living || !*living) return;
        // The manager calls back at once but queues its file events; the completion waits
        // behind them.
        auto args = ResourceGroupCompleteEventArgs::Create();
        args->GroupName = name;
        args->Success = success;
        args->Record = record;
        mEvents.Fire(this, std::move(args));
    });
}

void UpdateResourceService::StartNext(const std::string& previous) {
    std::shared_ptr<ResDownloadData> next;
    for (auto& group : mDownloadDatas) {
        // Strictly greater, so equal priorities keep request order: with A at 1, B at 5 and C at 5
        // waiting, B starts first.
        if (!group->IsDownload && (!next || group->Priority > next->Priority)) next = group;
    }
    Start(next, previous);
}

// Callers pass a pointer of their own, not an element of mDownloadDatas, because the erase at the
// end would shift that element under the reference. A group that never started holds no slot and
// leaves the count alone.
void UpdateResourceService::Release(const std::shared_ptr<ResDownloadData>& group) {
    if (group->HoldsSlot) {
        group->HoldsSlot = false;
        --mDownLoadCount;
    }
    for (auto& file : mUpdateData) {
        if (file.DownloadData == group) file.DownloadData = nullptr;
    }
    std::erase(mDownloadDatas, group);
}

void UpdateResourceService::OnStart(const void*, ResourceUpdateStartEventArgs& args) {
    if (auto* known = FindFile(args.Name)) {
        Log::Warning("Resources: update '" + args.Name + "' is invalid.");
        known->Length = 0;
    }
    Log::Info("Resources: update " + args.GroupName + " start.");
    mCurLength = 0;
    mTotalLength = args.ZipLength;
    // A file of a given-up update is recorded without a group, so its progress reaches no callback
    // even when the same group is queued again.
    auto group = GivenUp(args.GroupName) ? nullptr : Find(args.GroupName);
    mUpdateData.push_back(UpdateData{args.Name, group, args.GroupName, 0, args.ZipLength});
    if (group) group->Report(CallBackStatus::CALL_START, 0, args.ZipLength, args.Name);
}

void UpdateResourceService::OnChanged(const void*, ResourceUpdateChangedEventArgs& args) {
    auto* file = FindFile(args.Name);
    if (!file) return;
    file->Length = args.CurrentLength;
    mCurLength = args.CurrentLength;
    if (file->DownloadData)
        file->DownloadData->Report(CallBackStatus::CALL_UPDATE, mCurLength, mTotalLength, args.Name);
}

// Only records the file's full length; callbacks hear of success once, for the whole group, from
// OnGroupComplete.
void UpdateResourceService::OnSuccess(const void*, ResourceUpdateSuccessEventArgs& args) {
    Log::Info("Resources: Update '" + args.Name + "' success.");
    if (auto* file = FindFile(args.Name)) {
        file->Length = args.ZipLength;
        Log::Info("Resources: Success=" + args.GroupName + "=" + std::to_string(args.ZipLength));
    }
}

void UpdateResourceService::OnFailure(const void*, ResourceUpdateFailureEventArgs& args) {
    auto group = Find(args.GroupName);
    if (!group || GivenUp(args.GroupName)) return;
    Log::Info("Resources: Update '" + args.Name + "' failure from '" + args.DownloadUri + "' with error message '" +
              args.ErrorMessage + "', retry count '" + std::to_string(args.RetryCount) + "'.");
    // With a total of 3, a failure at count 2 reports CALL_FALIED and keeps the group, while one
    // at count 3 gives it up.
    if (args.RetryCount < args.TotalRetryCount) {
        // The manager tries the file again: the group keeps its slot, so no second group
        // starts beside it.
        group->Report(CallBackStatus::CALL_FALIED, mCurLength, mTotalLength, group->GroupName);
    } else {
        // Given up: the group leaves without a report of its own. The next one starts here,
        // since the manager's later completion of a group given up is ignored and nothing else
        // would start the rest of the queue.
        mGivenUp.push_back(group);
        // Must come before StartNext, since Start returns without doing anything while the slot is
        // taken.
        Release(group);
        if (mDownloadDatas.empty()) {
            Unsubscribe();
        } else {
            StartNext(args.GroupName);
        }
    }
    // Done on both paths, and searched for only now because the steps above may have changed the
    // list. A start event for a retry then adds a fresh record.
    if (auto it = std::find_if(mUpdateData.begin(), mUpdateData.end(),
                               [&](auto& file) { return file.PathName == args.Name; });
        it != mUpdateData.end()) {
        Log::Info("Resources: mUpdateData Remove " + args.Name);
        mUpdateData.erase(it);
    }
}

void UpdateResourceService::OnQueuedComplete(const void* sender, ResourceGroupCompleteEventArgs& args) {
    if (sender == this) OnGroupComplete(args.GroupName, args.Record.lock(), args.Success);
}

void UpdateResourceService::OnGroupComplete(const std::string& groupName,
                                            const std::shared_ptr<ResDownloadData>& started, bool success) {
    // Matched by the record that started, not by name: the late completion of a group given
    // up must not end the same group asked for again since.
    if (started && std::erase(mGivenUp, started) > 0) {
        // The records of its files go with it, so that none stands for a file of a later update.
        std::erase_if(mUpdateData,
                      [&](const UpdateData& file) { return file.GroupName == groupName && !file.DownloadData; });
    }
    auto group = Find(groupName);
    // Suppose a group is given up and asked for again: the old completion carries the old record,
    // Find returns the new one, and the new update runs on.
    if (!group || group != started) {
        HearCompletionsWhileNeeded();
        return;
    }
    Log::Info("Resources: update " + groupName + " complete.");
    mCurUpdateGroupName.clear();
    if (success) {
        Log::Info("Resources: successfully downloaded assets " + groupName + " without any errors");
        // Sent while the group is still queued, so a callback that requests another group joins
        // this run and StartNext below can pick it up. The lengths are those of the latest file
        // events, not sums over the group.
        group->Report(CallBackStatus::CALL_SUCCESS, mCurLength, mTotalLength, groupName);
    } else {
        group->Report(CallBackStatus::CALL_FALIED, mCurLength, mTotalLength, groupName);
        Log::Info("Resources: successfully downloaded assets " + groupName + " with errors");
    }
    Release(group);
    if (!mDownloadDatas.empty()) {
        StartNext(groupName);
    } else {
        Unsubscribe();
        mUpdateData.clear();
    }
    HearCompletionsWhileNeeded();
}

}  // namespace sol
