#pragma once
/// Single-file downloads with events for their success and failure. A file is
/// written beside its target and moved into place only when the transfer ended well, so a cut
/// download never leaves a partial file under the target's name.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "services/download/HttpTransfer.h"
#include "services/event/EventArgsOf.h"

namespace sol {

class EventComponent;

struct DownloadSuccessEventArgs : EventArgsOf<DownloadSuccessEventArgs> {
    int SerialId = 0;
    std::string DownloadPath, DownloadUri;
    std::int64_t CurrentLength = 0;
    const void* UserData = nullptr;
    void Clear() override { *this = DownloadSuccessEventArgs(); }
};

struct DownloadFailureEventArgs : EventArgsOf<DownloadFailureEventArgs> {
    int SerialId = 0;
    std::string DownloadPath, DownloadUri, ErrorMessage;
    const void* UserData = nullptr;
    void Clear() override { *this = DownloadFailureEventArgs(); }
};

class DownloadComponent {
public:
    explicit DownloadComponent(EventComponent& events);
    ~DownloadComponent();

    /// Starts a download to `downloadPath`; the serial id names it in the events.
    int AddDownload(const std::string& downloadPath, const std::string& downloadUri, const void* userData = nullptr);
    /// Moves the transfers on; the frame loop calls it once a frame.
    void Update();

private:
    struct Job {
        std::string path, uri;
        const void* userData = nullptr;
        int transfer = 0;
    };
    void Finish(int serialId, bool ok, const std::string& error);

    EventComponent& mEvents;
    HttpTransfer mTransfer;
    std::map<int, Job> mJobs;
    int mNext = 1;
};

}  // namespace sol
