#pragma once
/// The resource manager: where content is read from (the package's read-only folder, and the
/// read-write folder that updates fill), typed asset loads, the resource version list, groups
/// and updates over HTTP.
///
/// Every download is written beside its target, checked by length and SHA-256, and only then
/// moved into place, and the local list that records checked files is rewritten atomically
/// after each one, so an interrupted update leaves the old content whole and usable. Served
/// names that are absolute or contain ".." are refused.
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "services/download/HttpTransfer.h"
#include "services/resource/VersionList.h"

namespace sol {

class EventComponent;

enum class ResourceMode { Unspecified, Package, Updatable, UpdatableWhilePlaying, Editor };

/// A text or binary asset: the file's bytes, which a text asset reads as UTF-8.
struct TextAsset {
    std::string name;
    std::string text;
};

class ResourceComponent {
public:
    using CheckCallback = std::function<void(int movedCount, int removedCount, int updateCount,
                                             std::int64_t updateTotalLength, std::int64_t updateTotalZipLength)>;
    using GroupCallback = std::function<void(const std::string& groupName, bool result)>;
    enum class CheckVersionListResult { NeedUpdateVersionList, Updated };

    explicit ResourceComponent(EventComponent& events);
    ~ResourceComponent();

    void SetResourceMode(ResourceMode mode) { mMode = mode; }
    ResourceMode Mode() const { return mMode; }
    /// Setting a folder reads the lists kept there.
    void SetReadOnlyPath(std::string path);
    void SetReadWritePath(std::string path);
    const std::string& ReadOnlyPath() const { return mReadOnly; }
    const std::string& ReadWritePath() const { return mReadWrite; }
    void SetUpdatePrefixUri(std::string uri) { mUpdatePrefix = std::move(uri); }
    const std::string& UpdatePrefixUri() const { return mUpdatePrefix; }
    void SetCurrentVariant(std::string variant) { mVariant = std::move(variant); }
    const std::string& CurrentVariant() const { return mVariant; }
    /// Attempts per file before an update gives it up.
    void SetUpdateRetryCount(int count) { mRetryCount = count; }
    int UpdateRetryCount() const { return mRetryCount; }

    /// Teaches the loader how to make a T from a file. The optional prepare hears, at the
    /// start of an update, the file of every load of a T due in it, before any is made: it
    /// may start work on other threads that the makes then take, so that the loads due
    /// together are read side by side. The optional ready tells whether the make of a file
    /// would now go without waiting for that work; it may move the work on each time it is
    /// asked. It is asked only while loads do not wait for workers.
    template <class T>
    void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path, const std::string& assetName)> make,
                        std::function<void(const std::string& path)> prepare = nullptr,
                        std::function<bool(const std::string& path)> ready = nullptr) {
        mLoaders[typeid(T)] = [make = std::move(make)](const std::string& path, const std::string& name) {
            return std::static_pointer_cast<void>(make(path, name));
        };
        if (prepare)
            mPreparers[typeid(T)] = std::move(prepare);
        else
            mPreparers.erase(typeid(T));
        if (ready)
            mReadiness[typeid(T)] = std::move(ready);
        else
            mReadiness.erase(typeid(T));
    }
    /// Whether a load whose file is still being prepared on worker threads is made at once,
    /// waiting for that work inside the frame (the default: a run on a stepped clock then
    /// repeats exactly), or only at a later update, once its ready says the make will not
    /// wait (the game itself, so that no frame stalls on a picture). Either way loads finish
    /// in the order they were asked for.
    /// Loads that do not wait for workers also stop finishing in an update once they have
    /// taken this much of it; the first due always finishes.
    static constexpr std::chrono::milliseconds kLoadShareOfFrame{8};
    void SetLoadsWaitForWorkers(bool wait) { mLoadsWait = wait; }
    bool LoadsWaitForWorkers() const { return mLoadsWait; }
    /// Loads an asset by name. It never finishes inside this call: loads finish at later
    /// updates, in the order they were asked for (those due in one update may wait for a
    /// later one while they are not ready, see SetLoadsWaitForWorkers). A type without a loader, or a missing file,
    /// fails the load.
    template <class T>
    void LoadAsset(const std::string& assetName, std::function<void(std::shared_ptr<T>)> success,
                   std::function<void(const std::string& error)> failure) {
        mLoads.push_back(Load{assetName, typeid(T),
                              [success = std::move(success)](std::shared_ptr<void> asset) {
                                  if (success) success(std::static_pointer_cast<T>(asset));
                              },
                              std::move(failure)});
    }
    /// Something that keeps loaded assets for reuse. Asked to, it lets go of those that nothing
    /// else holds any more, and answers how many it let go.
    using AssetKeeper = std::function<std::size_t()>;
    void AddAssetKeeper(AssetKeeper keeper) { mKeepers.push_back(std::move(keeper)); }
    /// Releases the assets that nothing holds any more: every keeper lets go of its unused
    /// ones, whose memory and textures go with that last reference. Assets in use stay. The
    /// number released.
    std::size_t UnloadUnusedAssets();
    /// Whether an asset of that name can be found.
    bool HasAsset(const std::string& assetName) const;
    /// The file an asset name reads: the updated copy when one was checked, else the package's.
    std::string ResolvePath(const std::string& assetName) const;

    /// Package mode: reads the package's list; the callback runs at a later update.
    void InitResources(std::function<void()> complete);
    /// Whether the downloaded version list already is of that resource version.
    CheckVersionListResult CheckVersionList(int latestInternalResourceVersion) const;
    /// Downloads the version list from the update prefix and checks it by length and hash code.
    void UpdateVersionList(std::int64_t length, std::int32_t hashCode, std::int64_t zipLength, std::int32_t zipHashCode,
                           std::function<void(const std::string& uri)> success,
                           std::function<void(const std::string& uri, const std::string& error)> failure);
    /// Compares the version list with what is on the device; the callback runs at a later update.
    void CheckResources(CheckCallback complete);
    /// Brings a group (all files when empty) up to date, one file at a time, with per-file
    /// events and retries. A group that is complete already still reports success.
    void UpdateResources(const std::string& groupName, GroupCallback complete);
    bool HasResourceGroup(const std::string& groupName) const;
    /// Whether the version list names that file as one of the group's resources.
    bool IsResourceOfGroup(const std::string& assetName, const std::string& groupName) const;
    /// Whether every file of the group is on the device and checked.
    bool IsGroupReady(const std::string& groupName) const;

    /// Moves loads, transfers and callbacks on; the frame loop calls it once a frame.
    void Update();
    /// Finishes the loads asked for so far now, waiting inside the call for the work they
    /// need of other threads, as loads that wait for workers do. Called from inside a load's
    /// own callback it does nothing.
    void FinishDueLoads();

private:
    /// Prepares the loads asked for before this call and finishes those that are ready.
    void FinishLoads();
    bool mFinishing = false;
    struct Load {
        std::string name;
        std::type_index type;
        std::function<void(std::shared_ptr<void>)> success;
        std::function<void(const std::string&)> failure;
        bool prepared = false;
    };
    struct FileWork {
        ResourceEntry entry;
        std::string group;
        int retry = 0;
    };
    struct GroupWork {
        std::string group;
        GroupCallback complete;
        std::deque<FileWork> files;
        bool failed = false;
    };

    bool ReadyToMake(const Load& load) const;
    void ReadLists();
    std::vector<ResourceEntry> NeedingUpdate(const std::string& groupName) const;
    bool IsCurrent(const ResourceEntry& entry) const;
    void SaveLocalList();
    void StartNextFile();
    void FinishFile(bool ok, const std::string& error);
    void FinishGroup();
    std::string Uri(const std::string& name) const;

    EventComponent& mEvents;
    ResourceMode mMode = ResourceMode::Package;
    std::string mReadOnly = "content";
    std::string mReadWrite = ".";
    std::string mUpdatePrefix;
    std::string mVariant;
    int mRetryCount = 3;
    std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&, const std::string&)>> mLoaders;
    std::map<std::type_index, std::function<void(const std::string&)>> mPreparers;
    std::map<std::type_index, std::function<bool(const std::string&)>> mReadiness;
    bool mLoadsWait = true;
    std::vector<AssetKeeper> mKeepers;
    std::deque<Load> mLoads;
    std::vector<std::function<void()>> mDue;
    VersionList mServerList;
    VersionList mLocalList;
    VersionList mPackageList;
    std::deque<std::unique_ptr<GroupWork>> mWork;
    std::unique_ptr<GroupWork> mCurrent;
    std::unique_ptr<HttpTransfer> mTransfer;
    int mTransferId = 0;
    std::string mTransferPath;
};

}  // namespace sol
