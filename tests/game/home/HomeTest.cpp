// The home screen on the shipped content: the chapter carousel, its cards' states, the way
// back after a role is won, the buttons' roads, and the screen drawn in a tall and a wide window.
#include <gtest/gtest.h>

#include "CollectionWorld.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/ui/UIUtils.h"
#include "game/home/HomeCell.h"
#include "game/home/HomeForm.h"
#include "game/match/SettingsStore.h"
#include "game/profile/ChapterManager.h"
#include "game/profile/PlayerManager.h"
#include "services/resource/ResourceComponent.h"

namespace sol::game::test {
namespace {

constexpr const char* kLayout = "Modules/Home/Templates/HomeForm";
constexpr int kGameForm = 10001, kPhotoShop = 20028, kUpdateRes = 20031, kFeatureUnlock = 20035, kLottery = 20036;

class Home : public testing::Test {
protected:
    void Open(PixelSize size = {540, 960}) {
        world = std::make_unique<CollectionWorld>(size, "home");
        Object& root = world->OpenLayout(kLayout);
        form = &root.Need<HomeForm>();
        world->Wait(0.5f);
    }
    /// Wins the current role the way the role dialog does and comes back home.
    void WinCurrentRole() {
        const int role = MatchSettings().GetInt("HomeCurRoleId", 1);
        ChapterManager::Instance().AddChapterRoleStar(role, PlayerManager::FindRole(role)->NeedStar);
        form->BackHome("CongratulationsForm");
        world->Wait(0.5f);
    }
    static bool Blurred(HomeCell& cell) {
        auto sprite = cell.Photo()->GetSprite();
        return sprite && sprite->name.rfind("xxx", 0) == 0;
    }
    std::unique_ptr<CollectionWorld> world;
    HomeForm* form = nullptr;
};

TEST_F(Home, AFreshStartShowsTheFirstRoleBlurredWithPlayAndTheRestLocked) {
    Open();
    const auto cells = form->Cells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0]->State(), HomeCellState::Current);
    EXPECT_TRUE(Blurred(*cells[0]));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(cells[i]->State(), HomeCellState::Locked) << i;
        EXPECT_TRUE(cells[i]->mLockObj->ActiveSelf());
    }
    EXPECT_EQ(cells[0]->mProgressText->Need<Text>().Value(), "Level 1");
    EXPECT_TRUE(form->Owner().At("Center/Buttom/BtnPlay").ActiveSelf());
    EXPECT_EQ(form->Owner().At("Top/Gold/Text").Need<Text>().Value(), "0");
    EXPECT_EQ(form->Owner().At("Center/Title/Name").Need<Text>().Value(), world->Text("Home.Habitat1"));
    world->SavePng("home-fresh-540x960.png");
}

TEST_F(Home, AWonRoleIsDatedAndSharpTheNextIsCurrentAndAReturnRefreshesInPlace) {
    Open();
    const int layouts = form->LayoutCount();
    WinCurrentRole();
    EXPECT_EQ(MatchSettings().GetInt("HomeCurRoleId", 1), 2);
    EXPECT_EQ(form->LayoutCount(), layouts) << "a role of the same chapter refreshes two cards, no rebuild";
    const auto cells = form->Cells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0]->State(), HomeCellState::Collected);
    EXPECT_FALSE(Blurred(*cells[0]));
    const std::string date = cells[0]->mUnLockTimeText->FindInChildren<Text>()->Value();
    EXPECT_EQ(std::count(date.begin(), date.end(), '.'), 2) << date;
    EXPECT_EQ(cells[1]->State(), HomeCellState::Current);
    EXPECT_EQ(form->CurIndex(), 1);
    // Tapping the collected card opens its photo screen; the locked one says why it is locked.
    form->OnCellClick(0);
    ASSERT_TRUE(world->LastOpened(kPhotoShop));
    EXPECT_EQ(world->LastOpened(kPhotoShop)->userData.AsInt(), 1);
    form->OnCellClick(3);
    EXPECT_EQ(world->LastMessage(), world->Text("Game.unLockPreRole"));
    world->SavePng("home-won-540x960.png");
}

TEST_F(Home, HoldsTheRolesSharpPictureSoTheTableFindsItUploaded) {
    world = std::make_unique<CollectionWorld>(PixelSize{540, 960}, "home");
    UIUtils::RegisterLoaders(*GameEntryBase::Resource);  // the game's, which share a picture still held
    form = &world->OpenLayout(kLayout).Need<HomeForm>();
    world->Wait(0.5f);
    const auto& held = form->SharpPicture();
    ASSERT_TRUE(held);
    EXPECT_NE(form->Owner().At("bg").Need<Image>().GetSprite()->texture, held) << "home shows the blurred copy";
    std::shared_ptr<Texture> table;
    const std::string picture = PlayerManager::Instance().GetPicBg(1, "");
    GameEntryBase::Resource->LoadAsset<Texture>(picture, [&](std::shared_ptr<Texture> t) { table = std::move(t); }, {});
    world->Wait(0.1f);
    EXPECT_EQ(table, held);
    EXPECT_FALSE(PictureLoader::Shared().IsPending(GameEntryBase::Resource->ResolvePath(picture)))
        << "a picture still held is not read again ahead of its load";
}

TEST_F(Home, TwoBuildsWithinTheDelayLayTheCardsOutOnce) {
    Open();
    const int layouts = form->LayoutCount();
    form->RefreshChapter();
    world->Step(3);
    form->RefreshChapter();
    world->Wait(0.5f);
    EXPECT_EQ(form->LayoutCount(), layouts + 1);
    EXPECT_EQ(form->Cells().size(), 4u);
    EXPECT_EQ(form->Owner().At("Center/Scroll View/Viewport/Content").ChildCount(), 4u);
}

TEST_F(Home, TheLotteryOpensFromRoleFiveAndTheFeatureUnlockAtTheFirstLockLevel) {
    Open();
    for (int i = 0; i < 3; ++i)
        WinCurrentRole();
    EXPECT_EQ(form->RoleId(), 4);
    auto idle = [&] {
        const auto* track = form->Owner().At("Center/Buttom/BtnPassion/Idle").Need<SkeletonAnimation>().Current(0);
        return track ? track->animation : std::string("none");
    };
    EXPECT_EQ(idle(), "Idle_2") << "the locked lottery rests";
    form->OnBtnThemeActivity();
    EXPECT_EQ(world->LastMessage(), "Unlocks at level 5");
    EXPECT_FALSE(world->LastOpened(kFeatureUnlock));
    WinCurrentRole();  // the chapter's last role: the next chapter is built
    EXPECT_EQ(form->RoleId(), 5);
    EXPECT_TRUE(world->LastOpened(kFeatureUnlock)) << "5 is the first lock level";
    EXPECT_EQ(idle(), "Idle_1");
    world->Wait(0.3f);  // the first spark at its brightest
    world->SavePng("home-lottery-open-540x960.png");
    ASSERT_EQ(form->Cells().size(), 4u);
    EXPECT_EQ(form->Cells()[0]->RoleId(), 5);
    EXPECT_EQ(form->Owner().At("Center/Title/Name").Need<Text>().Value(), world->Text("Home.Habitat2"));
    form->OnBtnThemeActivity();
    EXPECT_TRUE(world->LastOpened(kLottery));
    EXPECT_FALSE(form->IsVisible());
}

TEST_F(Home, PlayDealsWithThePictureHereAndAsksForThePackWithout) {
    Open();
    form->OnBtnPlay();
    EXPECT_TRUE(world->LastOpened(kGameForm));
    EXPECT_EQ(PlayerManager::Instance().GamePlayType(), 1);
    form->ShowHome();
    world->Wait(0.5f);
    EXPECT_TRUE(form->IsVisible());

    WinCurrentRole();
    WinCurrentRole();
    world->missingRoles = {3};
    form->RefreshChapter();
    world->Wait(0.5f);
    EXPECT_EQ(form->Cells()[2]->mTextUnlock->Need<Text>().Value(), world->Text("Game.CheckNet"));
    world->opened.clear();
    form->OnBtnPlay();
    EXPECT_FALSE(world->LastOpened(kGameForm));
    const auto panel = world->LastOpened(kUpdateRes);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->userData.IsList());
    EXPECT_EQ(panel->userData.At(0).AsText(), "Role03");
    const auto record = PlayerManager::Instance().GetDownLoadCacheData("Role03");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->state, 1);
}

TEST_F(Home, AfterTheLastRoleTheWholePictureShowsAndOpensTheLastRole) {
    Open();
    auto& chapters = ChapterManager::Instance();
    for (int role = 1; role <= 24; ++role)
        chapters.AddChapterRoleStar(role, PlayerManager::FindRole(role)->NeedStar);
    EXPECT_EQ(MatchSettings().GetInt("HomeCurRoleId", 1), 24);
    form->ShowHome();
    world->Wait(0.5f);
    EXPECT_TRUE(form->IsFullPicture());
    EXPECT_FALSE(form->Owner().At("Center/Scroll View").ActiveSelf());
    EXPECT_TRUE(form->Owner().At("Center/FullImage").ActiveSelf());
    EXPECT_TRUE(form->Owner().At("Center/Buttom/BtnPlay").ActiveSelf());
    world->SavePng("home-complete-540x960.png");
    world->Drive().Tap("Canvas/HomeForm/Center/FullImage");
    const auto photo = world->LastOpened(kPhotoShop);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->userData.AsInt(), 24);

    // Play goes on past the last role: a won deal still pays its gold at the claim, the role
    // dialog's stars change nothing, and home keeps the whole picture.
    world->opened.clear();
    form->OnBtnPlay();
    EXPECT_TRUE(world->LastOpened(kGameForm));
    const int gold = PlayerManager::Instance().Gold();
    PlayerManager::Instance().AddAward({"1:20"});
    WinCurrentRole();
    EXPECT_EQ(PlayerManager::Instance().Gold(), gold + 20);
    EXPECT_EQ(form->Owner().At("Top/Gold/Text").Need<Text>().Value(), std::to_string(gold + 20));
    EXPECT_EQ(MatchSettings().GetInt("HomeCurRoleId", 1), 24);
    EXPECT_TRUE(form->IsFullPicture());
    EXPECT_TRUE(form->Owner().At("Center/FullImage").ActiveSelf());
}

TEST_F(Home, AStoredRoleBeyondTheTableIsClampedAndStoredBack) {
    world = std::make_unique<CollectionWorld>(PixelSize{540, 960}, "home");
    MatchSettings().SetInt("HomeCurRoleId", 99);
    Object& root = world->OpenLayout(kLayout);
    EXPECT_EQ(root.Need<HomeForm>().RoleId(), 24);
    EXPECT_EQ(MatchSettings().GetInt("HomeCurRoleId", 1), 24);
}

TEST_F(Home, StaysWholeInAWideWindow) {
    Open({1280, 720});
    for (const char* path : {"Top/Gold", "Top/BtnSeting", "Center/Buttom/BtnPlay", "Center/Buttom/BtnPassion",
                             "Center/Buttom/BtnAlbum", "Top/BtnCalendar"}) {
        const Vec2 at = world->Drive().ScreenPoint(std::string("Canvas/HomeForm/") + path);
        EXPECT_TRUE(at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720) << path;
    }
    world->SavePng("home-fresh-1280x720.png");
}

}  // namespace
}  // namespace sol::game::test
