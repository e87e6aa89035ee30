#pragma once
/// The smaller components of the application framework: the base (frame rate, game speed,
/// pause), the data-node tree, the debugger window switch, the framework's own configuration,
/// object pools, state machines, sound groups and the network channels.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Value.h"

namespace sol {

enum class ShutdownType { None = 0, Restart = 1, Quit = 2 };

class BaseComponent {
public:
    int FrameRate() const { return mFrameRate; }
    void SetFrameRate(int rate) { mFrameRate = rate; }
    /// Scales game time; 0 stops it.
    float GameSpeed() const { return mPaused ? 0 : mSpeed; }
    void SetGameSpeed(float speed) { mSpeed = speed; }
    void ResetNormalGameSpeed() { mSpeed = 1; }
    bool IsGamePaused() const { return mPaused; }
    void PauseGame() { mPaused = true; }
    void ResumeGame() { mPaused = false; }
    /// Whether content is read straight from its sources, with no resource updates.
    bool EditorResourceMode() const { return mEditorResourceMode; }
    void SetEditorResourceMode(bool on) { mEditorResourceMode = on; }
    /// Asks the host to shut down or restart; the host reads it after the frame.
    void Shutdown(ShutdownType type) { mShutdown = type; }
    ShutdownType RequestedShutdown() const { return mShutdown; }

private:
    int mFrameRate = 60;
    float mSpeed = 1;
    bool mPaused = false;
    bool mEditorResourceMode = false;
    ShutdownType mShutdown = ShutdownType::None;
};

/// Values under dotted paths ("play.needOffLine").
class DataNodeComponent {
public:
    void SetData(std::string_view path, Value value) { mNodes.set(std::string(path), std::move(value)); }
    const Value* GetData(std::string_view path) const {
        auto it = mNodes.find(path);
        return it == mNodes.end() ? nullptr : &it->second;
    }
    bool RemoveData(std::string_view path) { return mNodes.erase(path); }
    void Clear() { mNodes.clear(); }

private:
    OrderedMap<std::string, Value> mNodes;
};

class DebuggerComponent {
public:
    bool ActiveWindow() const { return mActive; }
    void SetActiveWindow(bool active) { mActive = active; }

private:
    bool mActive = false;
};

/// The framework's own configuration values.
class FrameworkConfigComponent {
public:
    void SetValue(std::string_view name, Value value) { mValues.set(std::string(name), std::move(value)); }
    const Value* GetValue(std::string_view name) const {
        auto it = mValues.find(name);
        return it == mValues.end() ? nullptr : &it->second;
    }
    bool HasConfig(std::string_view name) const { return GetValue(name) != nullptr; }
    bool RemoveConfig(std::string_view name) { return mValues.erase(name); }

private:
    OrderedMap<std::string, Value> mValues;
};

/// Network channels: none is used by the game; it is registered for completeness.
class NetworkComponent {};

/// State machines of other owners than the procedures: none is used by the game.
class FsmComponent {};

/// Pools of reusable objects by name.
class ObjectPoolComponent {
public:
    template <class T>
    class Pool {
    public:
        std::unique_ptr<T> Spawn() {
            if (mFree.empty()) return nullptr;
            auto item = std::move(mFree.back());
            mFree.pop_back();
            return item;
        }
        void Unspawn(std::unique_ptr<T> item) {
            if (item) mFree.push_back(std::move(item));
        }
        std::size_t Count() const { return mFree.size(); }

    private:
        std::vector<std::unique_ptr<T>> mFree;
    };
    /// The pool of T under a name; a name is per type, so one name can serve two types apart.
    template <class T>
    Pool<T>& GetPool(const std::string& name) {
        auto& slot = mPools[Key<T>(name)];
        if (!slot) slot = std::make_shared<Pool<T>>();
        return *std::static_pointer_cast<Pool<T>>(slot);
    }
    template <class T>
    bool HasPool(const std::string& name) const {
        return mPools.count(Key<T>(name)) != 0;
    }
    template <class T>
    bool DestroyPool(const std::string& name) {
        return mPools.erase(Key<T>(name)) != 0;
    }

private:
    template <class T>
    static std::string Key(const std::string& name) {
        return std::string(typeid(T).name()) + "/" + name;
    }
    std::map<std::string, std::shared_ptr<void>> mPools;
};

}  // namespace sol
