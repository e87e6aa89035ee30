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
#include "services/datatable/DataTableComponent.h"

namespace sol::game {

void RegisterDataRows(DataTableComponent& component, std::string_view classPrefix, std::string_view assembly) {
    auto name = [&](std::string_view suffix) {
        return std::string(classPrefix) + std::string(suffix) + ", " + std::string(assembly);
    };
    component.RegisterRowType<CFActivityInfo>(name("ActivityInfo"));
    component.RegisterRowType<CFAnimationGroupInfo>(name("AnimationGroupInfo"));
    component.RegisterRowType<CFAnimationInfo>(name("AnimationInfo"));
    component.RegisterRowType<CFBgEffectInfo>(name("BgEffectInfo"));
    component.RegisterRowType<CFCardBackInfo>(name("CardBackInfo"));
    component.RegisterRowType<CFCardSkinInfo>(name("CardSkinInfo"));
    component.RegisterRowType<CFChallengeDecksInfo>(name("ChallengeDecksInfo"));
    component.RegisterRowType<CFChapterInfo>(name("ChapterInfo"));
    component.RegisterRowType<CFChapterRole>(name("ChapterRole"));
    component.RegisterRowType<CFDecksInfo>(name("DecksInfo"));
    component.RegisterRowType<CFDifficultyInfo>(name("DifficultyInfo"));
    component.RegisterRowType<CFEntityInfo>(name("EntityInfo"));
    component.RegisterRowType<CFGiftInfo>(name("GiftInfo"));
    component.RegisterRowType<CFLanguageInfo>(name("LanguageInfo"));
    component.RegisterRowType<CFReward>(name("Reward"));
    component.RegisterRowType<CFSceneInfo>(name("SceneInfo"));
    component.RegisterRowType<CFShopInfo>(name("ShopInfo"));
    component.RegisterRowType<CFSoundInfo>(name("SoundInfo"));
    component.RegisterRowType<CFUIFormInfo>(name("UIFormInfo"));
}

}  // namespace sol::game
