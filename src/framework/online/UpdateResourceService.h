#pragma once
/// The queue of resource-group updates: groups wait in request order and run one at a time
/// through the resource manager, the highest priority next; the manager's per-file events
/// become progress, success and failure reports for each group's callbacks. There is one, made
/// by the game's platform component with the event and resource components it listens to.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/PlatformTypes.h"

namespace sol {

class EventComponent;
class GameEventArgs;
class ResourceComponent;
struct ResourceUpdateStartEventArgs;
struct ResourceUpdateChangedEventArgs;
struct ResourceUpdateSuccessEventArgs;
struct ResourceUpdateFailureEventArgs;
struct ResourceGroupCompleteEventArgs;

/// A report: CALL_START and CALL_UPDATE name the file, CALL_SUCCESS and CALL_FALIED the group.
using ResourceReport =
    std::function<void(CallBackStatus status, std::int64_t current, std::int64_t total, const std::string& name)>;

/// One queued group. Shared rather than pooled, so that a record is never reused for another
/// group while a file or a completion still points at it.
struct ResDownloadData {
    std::string GroupName;
    /// Its update is running.
    bool IsDownload = false;
    /// Higher starts first.
    int Priority = 0;
    /// Every report goes to each of them, with the number that CancelCallBack takes.
    std::vector<std::pair<int, ResourceReport>> CallBack;
    /// The group holds the one running slot.
    bool HoldsSlot = false;

    void Report(CallBackStatus status, std::int64_t current, std::int64_t total, const std::string& name) const;
};

/// One resource file whose update started in this run of the queue.
struct UpdateData {
    std::string PathName;
    /// Its group while the group is queued; unlinked when the group leaves, so that late
    /// progress of a file never reaches another group.
    std::shared_ptr<ResDownloadData> DownloadData;
    std::string GroupName;
    /// Bytes, as wide as the manager's events carry them.
    std::int64_t Length = 0;
    std::int64_t TotalLength = 0;
};

class UpdateResourceService {
public:
    /// Starts a group's update and later calls back with its name and whether it succeeded;
    /// the service acts on that call at the next event update, after the file events before it.
    using Updater = std::function<void(const std::string& group, std::function<void(const std::string&, bool)>)>;

    /// Updates through the resource manager.
    UpdateResourceService(EventComponent& events, ResourceComponent& resources);
    UpdateResourceService(EventComponent& events, Updater updater);
    ~UpdateResourceService();
    UpdateResourceService(const UpdateResourceService&) = delete;
    UpdateResourceService& operator=(const UpdateResourceService&) = delete;

    /// Queues a group; a group already queued only takes the new priority. The number names
    /// the callbacks for CancelCallBack (0 when none was added).
    int UpdateResources(const std::string& groupName, ResourceReport callBack, int priority,
                        ResourceReport secondCallBack = nullptr);
    void CancelCallBack(const std::string& groupName, int callBackId);
    /// The last "/" piece of a resource path without its four-character extension.
    static std::string GetGroupName(const std::string& path);
    /// Forgets the queue and stops listening, so that the next request subscribes once, afresh.
    void DoDestroy();

    const std::vector<std::shared_ptr<ResDownloadData>>& Queue() const { return mDownloadDatas; }
    std::int64_t RunningCount() const { return mDownLoadCount; }

private:
    /// The four handlers of the manager's file events, while the queue holds a group.
    void Subscribe();
    void Unsubscribe();
    /// The handler of the service's own completions, while one may still come.
    void HearCompletions(bool hear);
    void HearCompletionsWhileNeeded();
    void Start(const std::shared_ptr<ResDownloadData>& group, const std::string& previous);
    void StartNext(const std::string& previous);
    /// Takes the group out of the queue: its slot is freed once and its files are unlinked.
    void Release(const std::shared_ptr<ResDownloadData>& group);
    std::shared_ptr<ResDownloadData> Find(const std::string& groupName) const;
    /// Whether the manager is still at an update of this group that was given up.
    bool GivenUp(const std::string& groupName) const;
    UpdateData* FindFile(const std::string& name);

    void OnStart(const void* sender, ResourceUpdateStartEventArgs& args);
    void OnChanged(const void* sender, ResourceUpdateChangedEventArgs& args);
    void OnSuccess(const void* sender, ResourceUpdateSuccessEventArgs& args);
    void OnFailure(const void* sender, ResourceUpdateFailureEventArgs& args);
    void OnQueuedComplete(const void* sender, ResourceGroupCompleteEventArgs& args);
    void OnGroupComplete(const std::string& groupName, const std::shared_ptr<ResDownloadData>& started, bool success);

    EventComponent& mEvents;
    Updater mUpdater;
    bool mSubscribed = false;
    bool mHearsCompletions = false;
    std::vector<std::shared_ptr<ResDownloadData>> mDownloadDatas;
    std::vector<UpdateData> mUpdateData;
    /// Groups given up while the manager still updates their other files. Their file events
    /// and completion come before any later update of the same group, and belong to no one.
    std::vector<std::shared_ptr<ResDownloadData>> mGivenUp;
    std::string mCurUpdateGroupName;
    std::int64_t mTotalLength = 0;
    std::int64_t mCurLength = 0;
    std::int64_t mDownLoadCount = 0;
    std::int64_t mDownLoadTatolCount = 1;
    int mNextCallBackId = 1;
    /// Cleared when the service goes, so that a late completion finds nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace sol
