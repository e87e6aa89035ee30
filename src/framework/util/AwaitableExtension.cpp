/*
 * Turns operations that report through events into tasks. Each method subscribes a success and a
 * failure handler, starts the operation and returns the pending task; the first event that matches
 * removes both handlers and completes the task. The handlers share their state through shared
 * pointers, which outlive the call, but hold the event component by reference, so it must outlive
 * the wait.
 */
#include "framework/util/AwaitableExtension.h"

namespace sol {

Task<bool> AwaitableExtension::AwaitAddDownload(DownloadComponent& downloads, EventComponent& events,
                                                const std::string& path, const std::string& uri) {
    Task<bool> task;
    // Shared because the handlers are built before the download has its number; they read the
    // number through this pointer when an event arrives.
    auto serial = std::make_shared<int>(0);
    // Only the address matters: with the name "ok" or "fail" it identifies a handler. As finish
    // holds the token, no other pending wait can get the same address.
    auto token = std::make_shared<int>(0);
    auto finish = [&events, serial, token, task](bool ok, const std::string& error) mutable {
        // The handler is given without a function here, as the token and name are what identify it
        // for removal.
        events.Unsubscribe(DownloadSuccessEventArgs::EventId(), EventHandler::Named(token.get(), "ok", {}));
        events.Unsubscribe(DownloadFailureEventArgs::EventId(), EventHandler::Named(token.get(), "fail", {}));
        if (ok) {
            task.SetResult(true);
        } else {
            // A failure is never the result false: it is an error, which Result() throws.
            task.SetError(error);
        }
    };
    events.Subscribe(DownloadSuccessEventArgs::EventId(),
                     EventHandler::Named(token.get(), "ok", [serial, finish](const void*, GameEventArgs& e) mutable {
                         // Events of other downloads arrive here too and are passed over by their
                         // number. The cast relies on the event id subscribed to.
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

Task<bool> AwaitableExtension::AwaitLoadScene(SceneComponent& scenes, EventComponent& events,
                                              const std::string& sceneAssetName) {
    // Scene events are matched by asset name, not by a number, so two waits for the same scene
    // answer to the same event.
    Task<bool> task;
    auto token = std::make_shared<int>(0);
    auto finish = [&events, token, task](bool ok, const std::string& error) mutable {
        events.Unsubscribe(LoadSceneSuccessEventArgs::EventId(), EventHandler::Named(token.get(), "ok", {}));
        events.Unsubscribe(LoadSceneFailureEventArgs::EventId(), EventHandler::Named(token.get(), "fail", {}));
        if (ok) {
            task.SetResult(true);
        } else {
            task.SetError(error);
        }
    };
    events.Subscribe(
        LoadSceneSuccessEventArgs::EventId(),
        EventHandler::Named(token.get(), "ok", [sceneAssetName, finish](const void*, GameEventArgs& e) mutable {
            if (static_cast<LoadSceneSuccessEventArgs&>(e).SceneAssetName == sceneAssetName) finish(true, {});
        }));
    events.Subscribe(
        LoadSceneFailureEventArgs::EventId(),
        EventHandler::Named(token.get(), "fail", [sceneAssetName, finish](const void*, GameEventArgs& e) mutable {
            auto& failure = static_cast<LoadSceneFailureEventArgs&>(e);
            if (failure.SceneAssetName == sceneAssetName) finish(false, failure.ErrorMessage);
        }));
    // Started only after both subscriptions, so that a report raised during the call itself finds
    // its handlers.
    scenes.LoadScene(sceneAssetName);
    return task;
}

Task<std::string> AwaitableExtension::AwaitAddWebRequest(WebRequestComponent& webRequests, EventComponent& events,
                                                         const std::string& uri, const std::string& postData) {
    Task<std::string> task;
    auto serial = std::make_shared<int>(0);
    auto token = std::make_shared<int>(0);
    // The text has two roles: the answer's bytes on success, the error message on failure.
    auto finish = [&events, token, task](bool ok, const std::string& text) mutable {
        events.Unsubscribe(WebRequestSuccessEventArgs::EventId(), EventHandler::Named(token.get(), "ok", {}));
        events.Unsubscribe(WebRequestFailureEventArgs::EventId(), EventHandler::Named(token.get(), "fail", {}));
        if (ok) {
            // The task keeps its own copy, so the answer stays readable after the event's
            // arguments are gone.
            task.SetResult(text);
        } else {
            task.SetError(text);
        }
    };
    events.Subscribe(WebRequestSuccessEventArgs::EventId(),
                     EventHandler::Named(token.get(), "ok", [serial, finish](const void*, GameEventArgs& e) mutable {
                         auto& answer = static_cast<WebRequestSuccessEventArgs&>(e);
                         if (answer.SerialId == *serial) finish(true, answer.WebResponseBytes);
                     }));
    events.Subscribe(WebRequestFailureEventArgs::EventId(),
                     EventHandler::Named(token.get(), "fail", [serial, finish](const void*, GameEventArgs& e) mutable {
                         auto& failure = static_cast<WebRequestFailureEventArgs&>(e);
                         if (failure.SerialId == *serial) finish(false, failure.ErrorMessage);
                     }));
    *serial = webRequests.AddWebRequest(uri, postData);
    return task;
}

}  // namespace sol
