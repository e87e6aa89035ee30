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
    void ResetNormalGameSpeed() { mSpeed = 1; }
    bool IsGamePaused() const { return mPaused; }
    void PauseGame() { mPaused = true; }
    void ResumeGame() { mPaused = false; }
    /// Whether content is read straight from its sources, with no resource updates.
    bool EditorResourceMode() const { return mEditorResourceMode; }
    void SetEditorResourceMode(bool on) { mEditorResourceMode = on; }
    /// Records a request to shut down or restart. Nothing in the game makes one, and the
    /// desktop host, which ends when its window closes, does not read it.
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

/// The framework's own configuration: nothing in the game reads or writes it; it is
/// registered for completeness.
class FrameworkConfigComponent {};

/// Network channels: none is used by the game; it is registered for completeness.
class NetworkComponent {};

/// State machines of other owners than the procedures: none is used by the game.
class FsmComponent {};

/// Pools of objects by name: the game pools its records itself, so nothing uses these; it
/// is registered for completeness.
class ObjectPoolComponent {};

}  // namespace sol
