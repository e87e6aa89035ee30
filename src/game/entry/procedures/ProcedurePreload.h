#pragma once
/// Loads once what the game needs before its first screen: the card template that fills the
/// pool of card views, the common atlases, the data tables, two screen templates and the full
/// dictionary of the current language. Every tracked item is pending until its load reports
/// back; when none is, the main procedure follows and the loading layer finishes.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "game/entry/procedures/GameProcedure.h"

namespace sol {
struct LoadDataTableSuccessEventArgs;
struct LoadDataTableFailureEventArgs;
struct LoadDictionarySuccessEventArgs;
struct LoadDictionaryFailureEventArgs;
}  // namespace sol

namespace sol::game {

struct CFPreloadingData {
    static constexpr std::array<std::string_view, 3> PreloadingAtlas = {"Common_Common", "Common_Menu", "Game_Pokers"};
    static constexpr std::array<std::string_view, 0> PreloadingEntitys = {};
    static constexpr std::array<std::string_view, 2> PreloadingForms = {"GameSolitaireForm", "PhotoShopForm"};
};

struct QXAtlasNameList {
    static constexpr std::array<std::string_view, 8> AtlasNames = {"Common_Activity", "Common_Common", "Common_Menu",
                                                                   "Common_Setting",  "Game_Pokers",   "Home_Home",
                                                                   "Photo_Cucoloris", "Photo_Ui"};
};

class ProcedurePreload : public GameProcedure {
public:
    /// The card template, from the fixed resource folder whatever the configuration says.
    static constexpr std::string_view kCardTemplate = "Card Item Original";
    static constexpr std::string_view kCardTemplateFolder = "QXResources";

    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureComponent& owner) override;
    void OnUpdate(ProcedureComponent& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureComponent& owner, bool isShutdown) override;

    const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }
    /// The asset name of the card template.
    static std::string CardTemplateAsset();
    /// Has the pages of the preloaded atlases prepared on worker threads from now on, so
    /// that the preload, a few frames later, only uploads them. Needs the resource manager.
    static void PrefetchAtlases();

private:
    void LoadCardTemplate();
    void LoadTable(std::string_view name);
    void LoadDictionary();
    void RetryAfterFailure(std::function<void()> retry);
    void OnTableSuccess(const void* sender, LoadDataTableSuccessEventArgs& args);
    void OnTableFailure(const void* sender, LoadDataTableFailureEventArgs& args);
    void OnDictionarySuccess(const void* sender, LoadDictionarySuccessEventArgs& args);
    void OnDictionaryFailure(const void* sender, LoadDictionaryFailureEventArgs& args);

    std::map<std::string, bool> m_LoadedFlag;
    /// The card template's layout once it has loaded.
    std::string mCardLayout;
    /// Loads asked for on an earlier entry report into nothing.
    int mEntry = 0;
};

}  // namespace sol::game
