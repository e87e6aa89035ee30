#pragma once
/// The registry of the framework's components and the game's shared components, filled once by
/// the game's entry when it starts, so that any code reaches them without a search. A
/// registration never written reads as nothing. The entry owns the components for the whole
/// process; the registry only points at them.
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

class GameEntryBase {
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
    inline static HotfixComponentBase* Hotfix = nullptr;

    /// Clears the first twenty registrations, Base through Platform.
    static void Init();
};

inline void GameEntryBase::Init() {
    Base = nullptr, DataNode = nullptr, DataTable = nullptr, Debugger = nullptr, Download = nullptr;
    Entity = nullptr, Event = nullptr, Fsm = nullptr, Localization = nullptr, Network = nullptr;
    ObjectPool = nullptr, Procedure = nullptr, Resource = nullptr, Scene = nullptr, Setting = nullptr;
    Sound = nullptr, UI = nullptr, WebRequest = nullptr, Config = nullptr, Platform = nullptr;
}

}  // namespace sol
