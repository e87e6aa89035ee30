#pragma once
/// The framework's entry component and registry: the framework's components and the game's
/// shared components, filled once by the game's entry when it starts, so that any code reaches
/// them without a search. A registration never written reads as nothing. The owners keep the
/// components for the whole process; the registry only points at them. While the entry is
/// enabled it answers late atlas requests; when it is destroyed it shuts the framework down.
#include <functional>
#include <string>

#include "engine/render/AtlasLibrary.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "services/core/FrameworkComponents.h"
#include "services/localization/Language.h"

namespace sol {

class EventComponent;
class SettingComponent;
class ResourceComponent;
class DataTableComponent;
class LocalizationComponent;
class ProcedureComponent;
class DownloadComponent;
class FsmComponent;
class ObjectPoolComponent;
class SoundComponent;
class DataNodeComponent;
class BaseComponent;
class WebRequestComponent;
class DebuggerComponent;
class NetworkComponent;
class FrameworkConfigComponent;
class EntityComponent;
class SceneComponent;
class UIComponent;
class QXConfigComponent;
class PlatformSeam;
class HotfixComponentBase;

/// Nothing is left for a derived entry to supply, so the base may stand alone, with the same
/// registry and life cycle.
class GameEntryBase : public Component {
public:
    inline static bool IsDestroy = false;
    inline static BaseComponent* Base = nullptr;
    inline static DataNodeComponent* DataNode = nullptr;
    inline static DataTableComponent* DataTable = nullptr;
    inline static DebuggerComponent* Debugger = nullptr;
    inline static DownloadComponent* Download = nullptr;
    inline static EntityComponent* Entity = nullptr;
    inline static EventComponent* Event = nullptr;
    inline static FsmComponent* Fsm = nullptr;
    inline static LocalizationComponent* Localization = nullptr;
    inline static NetworkComponent* Network = nullptr;
    inline static ObjectPoolComponent* ObjectPool = nullptr;
    inline static ProcedureComponent* Procedure = nullptr;
    inline static ResourceComponent* Resource = nullptr;
    inline static SceneComponent* Scene = nullptr;
    inline static SettingComponent* Setting = nullptr;
    inline static SoundComponent* Sound = nullptr;
    inline static UIComponent* UI = nullptr;
    inline static WebRequestComponent* WebRequest = nullptr;
    inline static FrameworkConfigComponent* Config = nullptr;
    inline static PlatformSeam* Platform = nullptr;
    inline static QXConfigComponent* QXConfig = nullptr;
    /// The cameras and the form root's scaler live in the scene; the registry holds them by
    /// handle, so a destroyed one reads as absent.
    inline static Handle<Camera> UICamera;
    inline static Handle<Camera> MainCamera;
    inline static Handle<sol::CanvasScaler> CanvasScaler;
    inline static HotfixComponentBase* Hotfix = nullptr;

    /// Clears the first twenty registrations, Base through Platform.
    static void Init();
    /// Empties the image caches (restart and quit), then asks the framework to shut down.
    static void Shutdown(ShutdownType type);
    /// Sets the current language and reloads the dictionary "Default"; every open form hears
    /// "Language" once it has loaded.
    static void SetLanguage(Language language);

    /// The atlases of the running game, which the frame loop owns.
    inline static AtlasLibrary* Atlases = nullptr;
    /// The handler of late atlas requests, which the UI layer supplies.
    inline static AtlasLibrary::LateHandler ReplaceAtlasHandler;
    /// Empties the UI layer's image caches, which the UI layer supplies.
    inline static std::function<void()> CleanImageCaches;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

inline void GameEntryBase::Init() {
    // Base through Platform; QXConfig, the cameras, Hotfix and IsDestroy keep their values.
    Base = nullptr, DataNode = nullptr, DataTable = nullptr, Debugger = nullptr, Download = nullptr;
    Entity = nullptr, Event = nullptr, Fsm = nullptr, Localization = nullptr, Network = nullptr;
    ObjectPool = nullptr, Procedure = nullptr, Resource = nullptr, Scene = nullptr, Setting = nullptr;
    Sound = nullptr, UI = nullptr, WebRequest = nullptr, Config = nullptr, Platform = nullptr;
}

}  // namespace sol
