#pragma once
/// The framework's callback-based operations as one-shot tasks that a routine can wait on:
///
///     auto task = AwaitableExtension::AwaitLoadAsset<TextAsset>(resources, name);
///     co_await task.Wait();
///     auto asset = task.Result();   // throws the load's error
///
/// Each task completes once, on the main thread, when its operation reports back.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Error.h"
#include "engine/scene/Routine.h"
#include "framework/entity/Entity.h"
#include "services/download/DownloadComponent.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/scene/SceneComponent.h"
#include "services/webrequest/WebRequestComponent.h"

namespace sol {

/// Raised by a task whose operation failed, with the framework's message.
class FrameworkError : public Error {
public:
    using Error::Error;
};

template <class T>
class Task {
public:
    Task() : mState(std::make_shared<State>()) {}
    bool IsCompleted() const { return mState->done; }
    bool IsFaulted() const { return mState->faulted; }
    /// The result; throws the task's error for a failed task (FrameworkError with the
    /// operation's message, unless it failed with an error of its own) and StateError for a
    /// pending one.
    const T& Result() const {
        if (!mState->done) throw StateError("the task has not completed");
        if (mState->faulted) {
            if (mState->exception) std::rethrow_exception(mState->exception);
            throw FrameworkError(mState->error);
        }
        return *mState->value;
    }
    /// What a routine awaits. Routines resume only at their steps, so the waiter goes on at its
    /// next step after completion, and a task that is done already still costs that one step.
    detail::RoutineAwait Wait() const {
        auto state = mState;
        return WaitUntil([state] { return state->done; });
    }
    void SetResult(T value) {
        if (mState->done) return;
        mState->value = std::move(value);
        mState->done = true;
    }
    void SetError(std::string message) {
        if (mState->done) return;
        mState->error = std::move(message);
        mState->faulted = true;
        mState->done = true;
    }
    /// Fails the task with this error, which Result then throws as it is.
    void SetException(std::exception_ptr error) {
        if (mState->done) return;
        mState->exception = std::move(error);
        mState->faulted = true;
        mState->done = true;
    }

private:
    struct State {
        bool done = false;
        bool faulted = false;
        std::optional<T> value;
        std::string error;
        std::exception_ptr exception;
    };
    std::shared_ptr<State> mState;
};

/// Each operation keeps its own task and completion key rather than one shared slot per kind,
/// so that a second operation started before the first ends cannot leave the first waiting.
class AwaitableExtension {
public:
    /// An asset loaded as T; the task fails with the load's message.
    template <class T>
    static Task<std::shared_ptr<T>> AwaitLoadAsset(ResourceComponent& resources, const std::string& assetName) {
        Task<std::shared_ptr<T>> task;
        resources.LoadAsset<T>(
            assetName, [task](std::shared_ptr<T> asset) mutable { task.SetResult(std::move(asset)); },
            [task](const std::string& error) mutable { task.SetError(error); });
        return task;
    }
    /// An asset loaded as Loaded and wanted as T (a base or the same type); an asset that is
    /// not a T fails the task with a CastError.
    template <class T, class Loaded>
    static Task<std::shared_ptr<T>> AwaitLoadAsset(ResourceComponent& resources, const std::string& assetName) {
        Task<std::shared_ptr<T>> task;
        resources.LoadAsset<Loaded>(
            assetName,
            [task, assetName](std::shared_ptr<Loaded> asset) mutable {
                if (auto wanted = std::dynamic_pointer_cast<T>(asset)) {
                    task.SetResult(std::move(wanted));
                } else {
                    task.SetException(std::make_exception_ptr(
                        CastError("invalid cast: asset " + assetName + " is not of the type asked for")));
                }
            },
            [task](const std::string& error) mutable { task.SetError(error); });
        return task;
    }
    /// The same load, its asset as an untyped object.
    template <class T>
    static Task<std::shared_ptr<void>> AwaitInternalLoadAsset(ResourceComponent& resources,
                                                              const std::string& assetName) {
        Task<std::shared_ptr<void>> task;
        resources.LoadAsset<T>(
            assetName, [task](std::shared_ptr<T> asset) mutable { task.SetResult(std::move(asset)); },
            [task](const std::string& error) mutable { task.SetError(error); });
        return task;
    }
    /// Loads a scene; true once it is built, a failed task with the scene's message otherwise.
    /// Only the events of this scene name end the wait.
    static Task<bool> AwaitLoadScene(SceneComponent& scenes, EventComponent& events, const std::string& sceneAssetName);
    /// The names one after another, each loaded after the one before it has finished; the first
    /// failure fails the whole task and the later names are not loaded.
    template <class T>
    static Task<std::vector<std::shared_ptr<T>>> AwaitLoadAssets(ResourceComponent& resources,
                                                                 std::vector<std::string> assetNames) {
        auto run = std::make_shared<Run<T>>();
        run->names = std::move(assetNames);
        LoadNext(resources, run);
        return run->task;
    }
    /// Shows an entity; the task completes with it once it is shown (at once here, as entities
    /// are built from layouts already loaded).
    static Task<Handle<Entity>> AwaitShowEntity(EntityComponent& entities, int entityId, const std::string& group,
                                                const EntityComponent::Maker& make, std::shared_ptr<EntityData> data) {
        Task<Handle<Entity>> task;
        try {
            task.SetResult(Hold(entities.ShowEntity(entityId, group, make, std::move(data))));
        } catch (const std::exception& e) {
            task.SetError(e.what());
        }
        return task;
    }
    /// A download; true when it ended well, a failed task with the message otherwise.
    static Task<bool> AwaitAddDownload(DownloadComponent& downloads, EventComponent& events,
                                       const std::string& downloadPath, const std::string& downloadUri);
    /// A web request; the answer's bytes, or a failed task with the message.
    static Task<std::string> AwaitAddWebRequest(WebRequestComponent& webRequests, EventComponent& events,
                                                const std::string& webRequestUri, const std::string& postData = {});

private:
    template <class T>
    struct Run {
        Task<std::vector<std::shared_ptr<T>>> task;
        std::vector<std::string> names;
        std::vector<std::shared_ptr<T>> results;
    };
    template <class T>
    static void LoadNext(ResourceComponent& resources, std::shared_ptr<Run<T>> run) {
        if (run->results.size() == run->names.size()) {
            run->task.SetResult(run->results);
            return;
        }
        resources.LoadAsset<T>(
            run->names[run->results.size()],
            [&resources, run](std::shared_ptr<T> asset) {
                run->results.push_back(std::move(asset));
                LoadNext(resources, run);
            },
            [run](const std::string& error) { run->task.SetError(error); });
    }
};

}  // namespace sol
