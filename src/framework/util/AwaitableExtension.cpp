#include "framework/util/AwaitableExtension.h"

namespace sol {

Task<bool> AwaitableExtension::AwaitAddDownload(DownloadComponent& downloads, EventComponent& events,
                                                const std::string& path, const std::string& uri) {
    Task<bool> task;
    auto serial = std::make_shared<int>(0);
    auto token = std::make_shared<int>(0);
    auto finish = [&events, serial, token, task](bool ok, const std::string& error) mutable {
        events.Unsubscribe(DownloadSuccessEventArgs::EventId(), EventHandler::Named(token.get(), "ok", {}));
        events.Unsubscribe(DownloadFailureEventArgs::EventId(), EventHandler::Named(token.get(), "fail", {}));
        if (ok) {
            task.SetResult(true);
        } else {
            task.SetError(error);
        }
    };
    events.Subscribe(DownloadSuccessEventArgs::EventId(),
                     EventHandler::Named(token.get(), "ok", [serial, finish](const void*, GameEventArgs& e) mutable {
                         if (static_cast<DownloadSuccessEventArgs&>(e).SerialId == *serial) finish(true, {});
                     }));
    events.Subscribe(DownloadFailureEventArgs::EventId(),
                     EventHandler::Named(token.get(), "fail", [serial, finish](const void*, GameEventArgs& e) mutable {
                         auto& failure = static_cast<DownloadFailureEventArgs&>(e);
                         if (failure.SerialId == *serial) finish(false, failure.ErrorMessage);
                     }));
    *serial = downloads.AddDownload(path, uri);
    return task;
}

}  // namespace sol
