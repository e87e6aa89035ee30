/*
 * Each request becomes a job under a serial id plus an HttpTransfer that writes to a side file.
 * The finished callback carries that id back to Finish, which takes the job out of the map,
 * renames or removes the side file and queues one event. Transfers end only inside Update, so no
 * event is fired while AddDownload runs.
 */
#include "services/download/DownloadComponent.h"

#include "base/Error.h"
#include "base/File.h"
#include "services/event/EventComponent.h"

namespace sol {
namespace {
constexpr const char* kPartSuffix = ".download";
}

DownloadComponent::DownloadComponent(EventComponent& events) : mEvents(events) {}
DownloadComponent::~DownloadComponent() = default;

int DownloadComponent::AddDownload(const std::string& path, const std::string& uri, const void* userData) {
    int id = mNext++;
    mJobs[id] = Job{path, uri, userData};
    std::string part = path + kPartSuffix;
    try {
        auto folder = File::Parent(path);
        if (!folder.empty()) File::CreateDirectories(folder);
    } catch (const IoError&) {
        // The transfer reports the failure when it cannot open its file.
    }
    HttpTransfer::Callbacks callbacks;
    callbacks.finished = [this, id](bool ok, const std::string& error) { Finish(id, ok, error); };
    // Start never runs a callback itself, so the job is still in the map here; had Finish erased
    // it already, this index would insert an empty job.
    mJobs[id].transfer = mTransfer.Start(uri, part, std::move(callbacks));
    return id;
}

void DownloadComponent::Finish(int serialId, bool ok, const std::string& transferError) {
    auto it = mJobs.find(serialId);
    if (it == mJobs.end()) return;
    Job job = it->second;
    mJobs.erase(it);
    std::string part = job.path + kPartSuffix;
    std::string error = transferError;
    if (ok) {
        try {
            // HttpTransfer closes the file before it reports the end, so the rename acts on a
            // closed, flushed file.
            File::Rename(part, job.path);
        } catch (const IoError& e) {
            ok = false;
            error = e.what();
        }
    }
    if (!ok) {
        // A failed rename comes through here as well as a failed transfer.
        if (File::Exists(part)) File::Remove(part);
        auto event = DownloadFailureEventArgs::Create();
        event->SerialId = serialId, event->DownloadPath = job.path, event->DownloadUri = job.uri;
        event->ErrorMessage = error, event->UserData = job.userData;
        mEvents.Fire(this, std::move(event));
        return;
    }
    auto event = DownloadSuccessEventArgs::Create();
    event->SerialId = serialId, event->DownloadPath = job.path, event->DownloadUri = job.uri;
    event->CurrentLength = static_cast<std::int64_t>(File::Size(job.path).value_or(0)), event->UserData = job.userData;
    mEvents.Fire(this, std::move(event));
}

void DownloadComponent::Update() { mTransfer.Poll(); }

}  // namespace sol
