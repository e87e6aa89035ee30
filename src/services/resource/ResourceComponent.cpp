/*
 * Turns asset names into files, finishes queued loads and brings the read-write folder up to the
 * server's list. Loads, group updates and check results are queued, and Update moves them on.
 * Three lists steer the updates: what the package holds, what the server offers, and what was
 * downloaded and checked. A group's files pass one by one through StartNextFile and FinishFile,
 * which lead to each other until none is left and FinishGroup reports. The server list has to be
 * in place before CheckResources or UpdateResources, since both compare against it.
 */
#include "services/resource/ResourceComponent.h"

#include "base/Crypto.h"
#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceEvents.h"

namespace sol {
namespace {

constexpr const char* kServerListName = "GameResourceVersion.json";
constexpr const char* kLocalListName = "GameResourceList.json";
constexpr const char* kPartSuffix = ".download";

// A missing or unreadable list reads as an empty one, so a first run starts with nothing recorded
// instead of failing.
VersionList ReadList(const std::string& path) {
    auto text = File::TryRead(path);
    if (!text) return {};
    try {
        return FromJson<VersionList>(*text);
    } catch (const Error& e) {
        Log::Warning("resource list " + path + " unreadable: " + e.what());
        return {};
    }
}

std::string FileSha256(const std::string& path) {
    auto text = File::TryRead(path);
    return text ? Crypto::Hex(Crypto::Sha256(*text)) : std::string();
}

// Digests are compared without regard to case. Only the ASCII letters change, which is enough for
// hex digits. FinishFile lowers just the listed digest, so it counts on Crypto::Hex writing lower
// case.
std::string Lower(std::string text) {
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

ResourceComponent::ResourceComponent(EventComponent& events) : mEvents(events) {
    RegisterLoader<TextAsset>([](const std::string& path, const std::string& name) {
        auto text = File::TryRead(path);
        // Throwing is how a loader reports failure: FinishLoads catches it and hands the message
        // to the load's failure callback.
        if (!text) throw IoError("cannot read " + path);
        return std::make_shared<TextAsset>(TextAsset{name, std::move(*text)});
    });
}

ResourceComponent::~ResourceComponent() = default;

void ResourceComponent::SetReadOnlyPath(std::string path) {
    mReadOnly = std::move(path);
    ReadLists();
}

void ResourceComponent::SetReadWritePath(std::string path) {
    mReadWrite = std::move(path);
    ReadLists();
}

// The package list and the server list share a file name and differ only by folder. Either path
// setter reads all three again, which replaces the lists in memory with what is on disk.
void ResourceComponent::ReadLists() {
    mPackageList = ReadList(mReadOnly + "/" + kServerListName);
    mServerList = ReadList(mReadWrite + "/" + kServerListName);
    mLocalList = ReadList(mReadWrite + "/" + kLocalListName);
}

std::string ResourceComponent::ResolvePath(const std::string& assetName) const {
    if (mMode != ResourceMode::Editor && IsSafeResourceName(assetName)) {
        std::string updated = mReadWrite + "/" + assetName;
        // An updated copy counts only when the local list records it and the file is there. A file
        // that merely lies in the read-write folder is passed over for the package's.
        if (mLocalList.Find(assetName) && File::Exists(updated)) return updated;
    }
    return mReadOnly + "/" + assetName;
}

std::size_t ResourceComponent::UnloadUnusedAssets() {
    std::size_t released = 0;
    for (const auto& keeper : mKeepers)
        released += keeper();
    return released;
}

bool ResourceComponent::HasAsset(const std::string& assetName) const { return File::Exists(ResolvePath(assetName)); }

void ResourceComponent::InitResources(std::function<void()> complete) {
    ReadLists();
    mDue.push_back(std::move(complete));
}

ResourceComponent::CheckVersionListResult ResourceComponent::CheckVersionList(int latest) const {
    bool have = File::Exists(mReadWrite + "/" + kServerListName);
    // The versions must be equal: a downloaded list of version 12 also needs an update when the
    // latest is said to be 11.
    return have && mServerList.InternalResourceVersion == latest ? CheckVersionListResult::Updated
                                                                 : CheckVersionListResult::NeedUpdateVersionList;
}

std::string ResourceComponent::Uri(const std::string& name) const {
    std::string prefix = mUpdatePrefix;
    // Trailing slashes go, so that a prefix ending in "/res//" and the name "a.bin" join as
    // "/res/a.bin".
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    return prefix + "/" + name;
}

void ResourceComponent::UpdateVersionList(std::int64_t length, std::int32_t hashCode, std::int64_t, std::int32_t,
                                          std::function<void(const std::string&)> success,
                                          std::function<void(const std::string&, const std::string&)> failure) {
    if (!mTransfer) mTransfer = std::make_unique<HttpTransfer>();
    std::string uri = Uri(kServerListName);
    std::string target = mReadWrite + "/" + kServerListName;
    std::string part = target + kPartSuffix;
    File::CreateDirectories(mReadWrite);
    HttpTransfer::Callbacks callbacks;
    // Everything but this is captured by value, because the transfer ends after UpdateVersionList
    // has returned. A part file that cannot be read counts as 0 bytes and so fails the length
    // check unless 0 was expected.
    callbacks.finished = [this, uri, target, part, length, hashCode, success, failure](bool ok, std::string error) {
        if (ok) {
            auto text = File::TryRead(part).value_or("");
            if (static_cast<std::int64_t>(text.size()) != length) {
                ok = false;
                error = "version list has " + std::to_string(text.size()) + " bytes, not " + std::to_string(length);
            } else if (VersionListHashCode(text) != hashCode) {
                ok = false;
                error = "version list hash does not match";
            }
        }
        if (ok) {
            try {
                // The old list stays in place and in memory until the new one has passed both
                // checks. A failed rename is reported like a failed download.
                File::Rename(part, target);
                mServerList = ReadList(target);
            } catch (const IoError& e) {
                ok = false;
                error = e.what();
            }
        }
        if (!ok) {
            File::Remove(part);
            if (failure) failure(uri, error);
            return;
        }
        if (success) success(uri);
    };
    mTransfer->Start(uri, part, std::move(callbacks));
}

// Compares records, not contents: no file is hashed here. A downloaded file must also still exist,
// while for a packaged one the package list's entry is enough. Either match will do.
bool ResourceComponent::IsCurrent(const ResourceEntry& entry) const {
    std::string sha = Lower(entry.Sha256);
    if (auto* local = mLocalList.Find(entry.Name)) {
        if (Lower(local->Sha256) == sha && local->Length == entry.Length && File::Exists(mReadWrite + "/" + entry.Name))
            return true;
    }
    if (auto* packaged = mPackageList.Find(entry.Name)) {
        if (Lower(packaged->Sha256) == sha && packaged->Length == entry.Length) return true;
    }
    return false;
}

std::vector<ResourceEntry> ResourceComponent::NeedingUpdate(const std::string& groupName) const {
    std::vector<ResourceEntry> out;
    for (auto& entry : mServerList.Resources) {
        // Entries without a variant apply to every variant. With "hd" current, entries marked "hd"
        // or unmarked are considered and those marked "sd" are skipped.
        if (!entry.Variant.empty() && entry.Variant != mVariant) continue;
        if (!entry.InGroup(groupName) || IsCurrent(entry)) continue;
        out.push_back(entry);
    }
    return out;
}

void ResourceComponent::CheckResources(CheckCallback complete) {
    int removed = 0;
    std::vector<ResourceEntry> kept;
    for (auto& local : mLocalList.Resources) {
        if (mServerList.Find(local.Name)) {
            kept.push_back(local);
            continue;
        }
        // Files the current version no longer lists are removed, but never outside the folder.
        if (IsSafeResourceName(local.Name)) File::Remove(mReadWrite + "/" + local.Name);
        // Counts dropped records, including one whose name was refused and whose file was
        // therefore left alone. With a, b and c recorded and only a and c on the server's list, b
        // goes and the count is 1.
        ++removed;
    }
    if (removed) {
        mLocalList.Resources = std::move(kept);
        SaveLocalList();
    }
    auto needed = NeedingUpdate({});
    std::int64_t total = 0;
    for (auto& entry : needed)
        total += entry.Length;
    int count = static_cast<int>(needed.size());
    // No files are moved, so the first number is 0, and the one length an entry has serves for
    // both totals: two files of 100 and 250 bytes give a count of 2 and 350 twice.
    mDue.push_back([complete, removed, count, total] {
        if (complete) complete(0, removed, count, total, total);
    });
}

bool ResourceComponent::HasResourceGroup(const std::string& groupName) const {
    // The empty name means all files, so it is a group even when both lists are empty.
    // UpdateResources with it then has nothing to fetch and reports success.
    if (groupName.empty()) return true;
    for (auto& entry : mServerList.Resources) {
        if (entry.InGroup(groupName)) return true;
    }
    for (auto& entry : mPackageList.Resources) {
        if (entry.InGroup(groupName)) return true;
    }
    return false;
}

bool ResourceComponent::IsResourceOfGroup(const std::string& assetName, const std::string& groupName) const {
    for (const VersionList* list : {&mServerList, &mPackageList}) {
        const ResourceEntry* entry = list->Find(assetName);
        if (entry && entry->InGroup(groupName)) return true;
    }
    return false;
}

bool ResourceComponent::IsGroupReady(const std::string& groupName) const {
    return HasResourceGroup(groupName) && NeedingUpdate(groupName).empty();
}

void ResourceComponent::UpdateResources(const std::string& groupName, GroupCallback complete) {
    auto work = std::make_unique<GroupWork>();
    work->group = groupName;
    work->complete = std::move(complete);
    if (!HasResourceGroup(groupName)) {
        Log::Warning("no resource group '" + groupName + "' in the version list");
        // The unknown group is still queued, without files, so its callback runs in its turn with
        // false instead of inside this call.
        work->failed = true;
    } else {
        // The files are chosen now, not when the group's turn comes, so a version list that
        // arrives in between does not change them.
        for (auto& entry : NeedingUpdate(groupName))
            work->files.push_back(FileWork{entry, groupName});
    }
    mWork.push_back(std::move(work));
}

void ResourceComponent::SaveLocalList() {
    File::CreateDirectories(mReadWrite);
    File::WriteAtomic(mReadWrite + "/" + kLocalListName, ToJson(mLocalList));
}

// Starts one transfer and returns; the loop goes round again only past refused names. With no
// files left the group is finished, which is also how a group queued empty ends.
void ResourceComponent::StartNextFile() {
    while (mCurrent && !mCurrent->files.empty()) {
        auto& file = mCurrent->files.front();
        if (!IsSafeResourceName(file.entry.Name)) {
            auto event = ResourceUpdateFailureEventArgs::Create();
            event->Name = file.entry.Name;
            event->GroupName = mCurrent->group;
            event->DownloadUri = Uri(file.entry.Name);
            // The count is set to the limit at once, since another attempt could not make the name
            // acceptable. Listeners see the file as given up.
            event->RetryCount = event->TotalRetryCount = mRetryCount;
            event->ErrorMessage = "refused resource name '" + file.entry.Name + "'";
            mEvents.Fire(this, std::move(event));
            mCurrent->failed = true;
            mCurrent->files.pop_front();
            continue;
        }
        std::string target = mReadWrite + "/" + file.entry.Name;
        mTransferPath = target + kPartSuffix;
        try {
            File::CreateDirectories(File::Parent(target));
        } catch (const IoError& e) {
            // FinishFile goes on to the next attempt or file itself and may drop the entry that
            // file refers to, so nothing may use it after this call.
            FinishFile(false, e.what());
            return;
        }
        auto start = ResourceUpdateStartEventArgs::Create();
        start->Name = file.entry.Name;
        start->GroupName = mCurrent->group;
        start->DownloadPath = target;
        start->DownloadUri = Uri(file.entry.Name);
        start->ZipLength = file.entry.Length;
        start->RetryCount = file.retry;
        mEvents.Fire(this, std::move(start));
        HttpTransfer::Callbacks callbacks;
        // Copies for the progress callback, which runs later and must not depend on the queue
        // entry.
        std::string name = file.entry.Name, group = mCurrent->group, uri = Uri(file.entry.Name);
        std::int64_t length = file.entry.Length;
        callbacks.progress = [this, name, group, uri, target, length](std::int64_t current) {
            auto changed = ResourceUpdateChangedEventArgs::Create();
            changed->Name = name;
            changed->GroupName = group;
            changed->DownloadPath = target;
            changed->DownloadUri = uri;
            changed->CurrentLength = current;
            changed->ZipLength = length;
            mEvents.Fire(this, std::move(changed));
        };
        callbacks.finished = [this](bool ok, const std::string& error) { FinishFile(ok, error); };
        if (!mTransfer) mTransfer = std::make_unique<HttpTransfer>();
        mTransferId = mTransfer->Start(uri, mTransferPath, std::move(callbacks));
        return;
    }
    if (mCurrent) FinishGroup();
}

// Needs a current group with the file at the front of its queue. It settles that one attempt and
// then calls StartNextFile, whatever the result.
void ResourceComponent::FinishFile(bool ok, const std::string& transferError) {
    auto& file = mCurrent->files.front();
    std::string error = transferError;
    std::string target = mReadWrite + "/" + file.entry.Name;
    if (ok) {
        // The size is compared first, which spares reading and hashing a file that was cut short.
        auto size = File::Size(mTransferPath).value_or(0);
        if (static_cast<std::int64_t>(size) != file.entry.Length) {
            ok = false;
            error = "received " + std::to_string(size) + " bytes, expected " + std::to_string(file.entry.Length);
        } else if (FileSha256(mTransferPath) != Lower(file.entry.Sha256)) {
            ok = false;
            error = "SHA-256 does not match the version list";
        }
    }
    if (ok) {
        try {
            // The file moves into place before the list is saved. A stop between the two leaves a
            // file with an old record or none, so the next comparison asks for it again.
            File::Rename(mTransferPath, target);
            std::vector<ResourceEntry> others;
            for (auto& local : mLocalList.Resources) {
                // Any older record of the name is left out, so the new one replaces it: with a and
                // b recorded, updating a gives b, then the new a.
                if (local.Name != file.entry.Name) others.push_back(local);
            }
            others.push_back(file.entry);
            mLocalList.Resources = std::move(others);
            SaveLocalList();
        } catch (const IoError& e) {
            ok = false;
            error = e.what();
        }
    }
    if (ok) {
        auto success = ResourceUpdateSuccessEventArgs::Create();
        success->Name = file.entry.Name;
        success->GroupName = mCurrent->group;
        success->DownloadPath = target;
        success->DownloadUri = Uri(file.entry.Name);
        success->Length = success->ZipLength = file.entry.Length;
        mEvents.Fire(this, std::move(success));
        // Dropped only after the event is filled, because file refers to this entry.
        mCurrent->files.pop_front();
    } else {
        // The part file is already gone when the rename worked but saving the list failed, or when
        // its folder could not be made.
        if (File::Exists(mTransferPath)) File::Remove(mTransferPath);
        ++file.retry;
        auto failure = ResourceUpdateFailureEventArgs::Create();
        failure->Name = file.entry.Name;
        failure->GroupName = mCurrent->group;
        failure->DownloadUri = Uri(file.entry.Name);
        failure->RetryCount = file.retry;
        failure->TotalRetryCount = mRetryCount;
        failure->ErrorMessage = error;
        mEvents.Fire(this, std::move(failure));
        // Until the limit is reached the file stays at the front and StartNextFile tries it again.
        // With a limit of 3, the failures report 1, 2 and 3, and after the third the file is
        // dropped. The group then counts as failed, but its other files are still fetched.
        if (file.retry >= mRetryCount) {
            mCurrent->failed = true;
            mCurrent->files.pop_front();
        }
    }
    StartNextFile();
}

void ResourceComponent::FinishGroup() {
    // Taken out of mCurrent first, so the callback finds no group under way and the next one can
    // start.
    auto done = std::move(mCurrent);
    bool result = !done->failed;
    Guarded("resource group", [&] {
        if (done->complete) done->complete(done->group, result);
    });
}

bool ResourceComponent::ReadyToMake(const Load& load) const {
    auto ready = mReadiness.find(load.type);
    // A type without a check, or a missing file, counts as ready. The load then reaches
    // FinishLoads, which makes it or reports the error, instead of holding up the queue.
    if (ready == mReadiness.end()) return true;
    const std::string path = ResolvePath(load.name);
    if (!File::Exists(path)) return true;
    // A readiness check that throws leaves the error to the make, which reports it.
    bool answer = true;
    Guarded("asset ready", [&] { answer = ready->second(path); });
    return answer;
}

void ResourceComponent::Update() {
    // Most ticks have no load and no callback due: they touch neither list's contents.
    if (!mLoads.empty()) FinishLoads();
    if (!mDue.empty()) {
        // The list is emptied before the callbacks run, so one that queues another callback has it
        // run at the next update.
        auto due = std::move(mDue);
        mDue.clear();
        for (auto& callback : due)
            Guarded("resource callback", [&] { callback(); });
    }
    if (mTransfer) mTransfer->Poll();
    // Groups run one at a time, in the order they were asked for.
    if (!mCurrent && !mWork.empty()) {
        mCurrent = std::move(mWork.front());
        mWork.pop_front();
        StartNextFile();
    }
}

void ResourceComponent::FinishDueLoads() {
    // A nested run would take loads that the outer loop has already counted, and the outer loop
    // would then reach for the front of an empty queue.
    if (mFinishing) return;
    const bool wait = mLoadsWait;
    mLoadsWait = true;
    FinishLoads();
    mLoadsWait = wait;
}

void ResourceComponent::FinishLoads() {
    mFinishing = true;
    // Clears the flag on every way out, an exception included; otherwise FinishDueLoads would do
    // nothing until a later update had cleared it.
    struct Done {
        bool& finishing;
        ~Done() { finishing = false; }
    } done{mFinishing};
    // Only the loads asked for before this update finish in it; later ones wait a frame.
    std::size_t count = mLoads.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (mLoads[i].prepared) continue;
        // Marked before the prepare runs, so a load left over for later updates is prepared once,
        // even if that prepare throws.
        mLoads[i].prepared = true;
        auto prepare = mPreparers.find(mLoads[i].type);
        if (prepare == mPreparers.end()) continue;
        std::string path = ResolvePath(mLoads[i].name);
        if (File::Exists(path)) Guarded("asset prepare", [&] { prepare->second(path); });
    }
    // A frame that does not wait for workers does not take every load due at once either:
    // once the makes and their callbacks (an upload, a blurred copy) have had their share of
    // it, the rest finish at the next update, still in order.
    const auto began = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < count; ++i) {
        // The first load is exempt, so the queue moves on in each update where it is ready. If a
        // make and its callback take 5 ms, the second starts at 5 ms, the third would start at 10,
        // and so two finish.
        if (!mLoadsWait && i > 0 && std::chrono::steady_clock::now() - began > kLoadShareOfFrame) break;
        // Stops instead of skipping ahead: a later load that is ready waits behind this one, which
        // keeps the order.
        if (!mLoadsWait && !ReadyToMake(mLoads.front())) break;
        Load load = std::move(mLoads.front());
        // Off the queue before its callbacks run, so these may ask for more loads.
        mLoads.pop_front();
        std::shared_ptr<void> asset;
        std::string error;
        auto loader = mLoaders.find(load.type);
        if (loader == mLoaders.end()) {
            error = "no loader for the asset type of " + load.name;
        } else {
            std::string path = ResolvePath(load.name);
            if (!File::Exists(path)) {
                error = "asset not found: " + load.name;
            } else {
                try {
                    asset = loader->second(path, load.name);
                } catch (const std::exception& e) {
                    error = e.what();
                }
            }
        }
        // The callbacks run outside the loader's try block, so a success callback that throws does
        // not set off the failure callback as well.
        Guarded("asset load", [&] {
            if (asset) {
                if (load.success) load.success(asset);
            } else if (load.failure) {
                load.failure(error);
            }
        });
    }
}

}  // namespace sol
