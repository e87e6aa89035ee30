#pragma once
/// The game's data tables: the list the preload reads, in its order, and the registration of
/// every row type under its class name so that a table can be made from its suffix.
#include <array>
#include <string>
#include <string_view>

namespace sol {
class DataTableComponent;
}

namespace sol::game {

/// The eighteen tables loaded at start, by suffix ("DecksInfo" is the table of CFDecksInfo).
/// ChapterInfo has a row type but is not loaded.
struct CFDataTableNameList {
    static constexpr std::array<std::string_view, 18> DataTableNames = {
        "ActivityInfo", "AnimationGroupInfo", "AnimationInfo", "BgEffectInfo", "CardBackInfo",
        "CardSkinInfo", "ChallengeDecksInfo", "ChapterRole",   "DecksInfo",    "DifficultyInfo",
        "EntityInfo",   "GiftInfo",           "LanguageInfo",  "Reward",       "SceneInfo",
        "ShopInfo",     "SoundInfo",          "UIFormInfo"};
};

/// Registers the nineteen row types under their full names ("Solitaire.CF<suffix>"), which the
/// game's loader looks up, and as "<classPrefix><suffix>, <assembly>", the name the framework's
/// loader builds from the configuration (classPrefix is "<name space>.<file prefix>").
void RegisterDataRows(DataTableComponent& component, std::string_view classPrefix, std::string_view assembly);

}  // namespace sol::game
