#pragma once
/// The game's entry: the one component on the start scene that makes the application
/// framework and the game's shared components, registers them where every subsystem reaches
/// them, and drives them from the frame loop. It starts the procedures on its first frame,
/// pauses the audio while the application is paused and writes the quit time at quit.
///
/// The program hands it a GameHost (SetHost) before the start scene opens.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "game/entry/GameHost.h"
#include "game/forms/UIFormId.h"

namespace sol {
class AnalyticsBase;
class ApplicationFramework;
class EntityComponent;
class PlatformComponentBase;
class SceneComponent;
class UIComponent;
}  // namespace sol

namespace sol::game {

class BuiltinDataComponent;
class BuiltinDataComponentGame;
class HotfixComponent;
class MatchServices;
class PlatformComponent;

class GameEntry : public GameEntryBase {
public:
    /// The scene objects the entry looks for below its own.
    static constexpr std::string_view kUICameraPath = "UI/UICamera";
    static constexpr std::string_view kFormRootPath = "UI/UI Form Instances";
    static constexpr std::string_view kCardPoolPath = "Card Pool";
    /// Frames per second the game asks of the frame loop.
    static constexpr int kFrameRate = 60;

    static void SetHost(GameHost host);
    /// Why the entry could not start (another process holds the data folder ...), or empty.
    static const std::string& StartError() { return sStartError; }
    static const GameHost& Host() { return sHost; }

    /// The game's components, alive from the entry's wake until it is destroyed. Only the
    /// entry and the platform side, each as it wakes, write them; everything else reads them.
    inline static PlatformComponent* Platform = nullptr;
    inline static QXConfigComponent* QXConfig = nullptr;
    inline static HotfixComponent* Hotfix = nullptr;
    inline static BuiltinDataComponentGame* BuiltinDataGame = nullptr;
    inline static BuiltinDataComponent* BuiltinData = nullptr;
    inline static AnalyticsBase* Analytics = nullptr;
    /// The object under which forms and the start-up dialogs are shown.
    inline static Object* FormRoot = nullptr;
    /// The hidden parent of the card views that wait in the pool.
    inline static Object* CardPool = nullptr;
    /// The object under which entities are shown.
    inline static Object* EntityRoot = nullptr;
    /// The game controller's view of the rest of the game.
    inline static MatchServices* Services = nullptr;

    /// A screen template's layout, checked at the next update: success with the layout name,
    /// or failure with a message. It never finishes inside this call.
    static void LoadTemplate(const std::string& assetName, std::function<void(const std::string& layout)> success,
                             std::function<void(const std::string& error)> failure);
    /// Opens a form by its id through the game's form table; the serial id, or nothing.
    static std::optional<int> OpenUIForm(int formId, const Value& userData = {});
    /// Whether the device reports internet reachability.
    static bool InternetReachable();

    GameEntry();
    ~GameEntry() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    void MakeFramework();
    void GatherGameComponents();
    void GatherPlatform();
    void AddProcedures();
    void RunTemplateLoads();

    inline static GameHost sHost;
    inline static std::string sStartError;
    struct Owned;
    std::unique_ptr<Owned> mOwned;
};

}  // namespace sol::game
