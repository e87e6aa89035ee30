#pragma once
/// The platform side of the running game in one component: the game's platform component
/// with its bridge (the desktop stand-in for the platform side), the placeholder advertisement
/// overlays, and the online services: the server protocol, the network check, resource-group
/// updates, analytics, leaderboards and saved games.
///
/// It goes on the game entry's object, after the entry, whose wake registers the framework's
/// components: when it wakes it reads the registry, builds everything and registers the
/// platform component as GameEntryBase::Platform and GameEntry::Platform (and its analytics as
/// GameEntry::Analytics when the entry made none). Once a frame it hands platform messages on;
/// Escape is the back key, and minimising and restoring the window are the application going
/// to the background and coming back. The loading layer sends the start-up "properties"
/// request through the server protocol made here. Everything it made lives as long as it does.
#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/platform/PlatformComponent.h"

namespace sol {
class AdOverlays;
class AnalyticsBase;
class BridgeHost;
class GameEventArgs;
class CheckNetService;
struct DesktopBridgeConfig;
class PlatformInterface;
class CommandService;
class GPLeaderboardService;
class GPSaveGameService;
class LayoutLibrary;
class NetService;
class SceneAdOverlays;
class UpdateResourceService;
}  // namespace sol

namespace sol::game {

class GamePlatform : public Component {
public:
    /// Where the overlays go when no UI component is registered: the root of the form
    /// instances, which a banner shrinks.
    static constexpr std::string_view FormRootPath = "Builtin/UI/UI Form Instances";

    GamePlatform();
    ~GamePlatform() override;

    /// The running game's one instance, while it lives.
    static GamePlatform* Current() { return sCurrent; }
    /// Whether its wake built everything; the game goes on without a platform side that did not.
    bool Started() const { return mStarted; }

    /// Makes the bridge to the platform side from the desktop stand-in's settings and overlays.
    using BridgeMaker =
        std::function<std::unique_ptr<PlatformInterface>(BridgeHost&, DesktopBridgeConfig, AdOverlays*)>;
    /// A bridge in place of the desktop stand-in for the games started after this call, so that
    /// a test can see what the running game hands the platform side; empty for the stand-in.
    static void MakeBridgeWith(BridgeMaker maker) { sBridgeMaker = std::move(maker); }

    /// The layouts of the advertisement overlays when they are not the UI component's; set
    /// before the platform SDK starts. The back key's dialog is set on Platform() (SetServices).
    void SetLayouts(LayoutLibrary& layouts) { mLayouts = &layouts; }

    /// These and the services below throw StateError when the component could not start.
    PlatformComponent& Platform();
    AnalyticsBase& Analytics();
    /// The online services need the framework's web, event and resource components; without
    /// them these are not made and each throws StateError.
    NetService& Net();
    CommandService& Commands();
    CheckNetService& NetCheck();
    UpdateResourceService& Updates();
    GPLeaderboardService& Leaderboards();
    GPSaveGameService& SavedGames();
    /// The overlays; they are built when the platform SDK starts, when the start configuration
    /// asks for them.
    SceneAdOverlays* Overlays() { return mOverlays.get(); }
    /// Lets go of everything it made. The services hold the framework's components, and the
    /// framework goes with the entry, which wakes first and so is torn down first: the entry
    /// calls this before it lets the framework go. A second call does nothing.
    void Release();

protected:
    void Awake() override;
    void Update() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

private:
    PlatformEnvironment Environment();
    /// A dictionary was read (at the start or in another language): the stand-in store words
    /// its prices in it.
    void OnDictionaryLoaded(const void* sender, GameEventArgs& args);

    inline static GamePlatform* sCurrent = nullptr;
    inline static BridgeMaker sBridgeMaker;
    LayoutLibrary* mLayouts = nullptr;
    bool mStarted = false;

    std::unique_ptr<SceneAdOverlays> mOverlays;
    std::unique_ptr<NetService> mNet;
    std::unique_ptr<CommandService> mCommands;
    std::unique_ptr<CheckNetService> mNetCheck;
    std::unique_ptr<UpdateResourceService> mUpdates;
    std::unique_ptr<PlatformComponent> mPlatform;
    std::unique_ptr<AnalyticsBase> mAnalytics;
    std::unique_ptr<GPLeaderboardService> mLeaderboards;
    std::unique_ptr<GPSaveGameService> mSavedGames;
    ListenerId mBackKey;
};

}  // namespace sol::game
