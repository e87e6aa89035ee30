#pragma once
/// The game without its shell, as the soak and the tests of the table, the board and the
/// match stand it up: the stores (settings in a folder of their own, events, resources and
/// the shipped data tables) registered where the game looks for them, the controller wired
/// to them, and, over a window, the shell's texts, atlases, form groups and per-frame pump.
/// One set-up, so that every harness plays the same game.
#include <filesystem>
#include <memory>
#include <string>

#include "base/Vec.h"
#include "engine/render/Pixels.h"

namespace sol {
class App;
class Object;
class EventComponent;
class ResourceComponent;
class DataTableComponent;
class LocalizationComponent;
class SettingComponent;
class UIComponent;
}  // namespace sol

namespace sol::game {
class CardTable;
class GameSolitaireService;
}  // namespace sol::game

namespace sol::soak {

class GameStores {
public:
    /// name: the temporary folder's prefix; tables: the folder of the table sources;
    /// deckRows: the deck table's rows instead of the shipped ones, when given.
    GameStores(const std::string& name, const std::filesystem::path& tables, const std::string& deckRows = {});
    virtual ~GameStores();
    GameStores(const GameStores&) = delete;
    GameStores& operator=(const GameStores&) = delete;

    SettingComponent& Settings() const { return *mSettings; }
    EventComponent& Events() const { return *mEvents; }
    ResourceComponent& Resources() const { return *mResources; }
    DataTableComponent& Tables() const { return *mTables; }
    game::GameSolitaireService& Controller() const;
    /// Adds this deal (card ids joined by ",") as a deck row and makes it the unfinished deal
    /// that the next game continues.
    void UseDeal(int id, const std::string& deal, const std::string& tasks = "7", const std::string& values = "");

private:
    std::filesystem::path mDir;
    std::unique_ptr<SettingComponent> mSettings;
    std::unique_ptr<EventComponent> mEvents;
    std::unique_ptr<ResourceComponent> mResources;
    std::unique_ptr<DataTableComponent> mTables;
};

class GameStage : public GameStores {
public:
    /// The stores, and the shell over the app's scene: components registered, the atlases of
    /// the built content, English texts, a canvas of the window's size with the form groups
    /// and the pump that runs the shell's services each frame.
    GameStage(App& app, const std::string& name, const std::filesystem::path& builtContent,
              const std::filesystem::path& sourceContent, PixelSize size);
    ~GameStage() override;

    Object& Canvas() const { return *mCanvas; }
    UIComponent& Ui() const { return *mUi; }

private:
    std::unique_ptr<LocalizationComponent> mLocalization;
    std::unique_ptr<UIComponent> mUi;
    Object* mCanvas = nullptr;
};

/// "" when the table is sound: each card in exactly one pile, links that follow child order,
/// foundations in order, and the model holding the view's piles in its order (and, with
/// faces, its faces); otherwise the first fault found.
std::string TableFault(const game::CardTable& table, const game::GameSolitaireService& controller, bool faces);

}  // namespace sol::soak
