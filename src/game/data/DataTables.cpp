/*
 * Fills the data-table component with the row classes that tables are made of. One call to
 * RegisterDataRows goes through the classes, and the Register template enters each of them twice,
 * so a lookup by either form of name reaches the same type. No table is loaded and no state is
 * kept here, so the call has to come before the first table is asked for by name.
 */
#include "game/data/DataTables.h"

#include "game/data/CFActivityInfo.h"
#include "game/data/CFAnimationGroupInfo.h"
#include "game/data/CFAnimationInfo.h"
#include "game/data/CFBgEffectInfo.h"
#include "game/data/CFCardBackInfo.h"
#include "game/data/CFCardSkinInfo.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/data/CFChapterInfo.h"
#include "game/data/CFChapterRole.h"
#include "game/data/CFDecksInfo.h"
#include "game/data/CFDifficultyInfo.h"
#include "game/data/CFEntityInfo.h"
#include "game/data/CFGiftInfo.h"
#include "game/data/CFLanguageInfo.h"
#include "game/data/CFReward.h"
#include "game/data/CFSceneInfo.h"
#include "game/data/CFShopInfo.h"
#include "game/data/CFSoundInfo.h"
#include "game/data/CFUIFormInfo.h"
#include "game/data/DataTableExtension.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {

namespace {

// Each row class answers to two names: its full name, by which the game's loader finds it,
// and the name qualified with the configured name space and container, which the framework's
// loader builds.
template <class T>
void Register(DataTableComponent& component, std::string_view suffix, std::string_view classPrefix,
              std::string_view assembly) {
    // The suffix is the class name without its "CF", which the prefix constant supplies:
    // "DecksInfo" is entered as "Solitaire.CFDecksInfo".
    component.RegisterRowType<T>(std::string(DataTableExtension::DataRowClassPrefixName) + std::string(suffix));
    // Prefix and suffix are joined with nothing between them, so classPrefix must end in the file
    // prefix. With "Solitaire.CF" and an assembly "Game" the key is "Solitaire.CFDecksInfo, Game";
    // the comma and the single space belong to it.
    component.RegisterRowType<T>(std::string(classPrefix) + std::string(suffix) + ", " + std::string(assembly));
}

}  // namespace

void RegisterDataRows(DataTableComponent& component, std::string_view classPrefix, std::string_view assembly) {
    // Class and suffix are paired by hand and the compiler does not compare them. A wrong pair
    // would build a table from another class's columns.
    Register<CFActivityInfo>(component, "ActivityInfo", classPrefix, assembly);
    Register<CFAnimationGroupInfo>(component, "AnimationGroupInfo", classPrefix, assembly);
    Register<CFAnimationInfo>(component, "AnimationInfo", classPrefix, assembly);
    Register<CFBgEffectInfo>(component, "BgEffectInfo", classPrefix, assembly);
    Register<CFCardBackInfo>(component, "CardBackInfo", classPrefix, assembly);
    Register<CFCardSkinInfo>(component, "CardSkinInfo", classPrefix, assembly);
    Register<CFChallengeDecksInfo>(component, "ChallengeDecksInfo", classPrefix, assembly);
    Register<CFChapterInfo>(component, "ChapterInfo", classPrefix, assembly);
    Register<CFChapterRole>(component, "ChapterRole", classPrefix, assembly);
    Register<CFDecksInfo>(component, "DecksInfo", classPrefix, assembly);
    Register<CFDifficultyInfo>(component, "DifficultyInfo", classPrefix, assembly);
    Register<CFEntityInfo>(component, "EntityInfo", classPrefix, assembly);
    Register<CFGiftInfo>(component, "GiftInfo", classPrefix, assembly);
    Register<CFLanguageInfo>(component, "LanguageInfo", classPrefix, assembly);
    Register<CFReward>(component, "Reward", classPrefix, assembly);
    Register<CFSceneInfo>(component, "SceneInfo", classPrefix, assembly);
    Register<CFShopInfo>(component, "ShopInfo", classPrefix, assembly);
    Register<CFSoundInfo>(component, "SoundInfo", classPrefix, assembly);
    Register<CFUIFormInfo>(component, "UIFormInfo", classPrefix, assembly);
}

}  // namespace sol::game
