// The home screen on the shipped content: the chapter carousel, its cards' states, the way
// back after a role is won, the buttons' roads, and the screen drawn in a tall and a wide window.
#include <gtest/gtest.h>

#include "CollectionWorld.h"
#include "engine/anim/Clip.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/App.h"
#include "engine/host/HostEvent.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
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

TEST_F(Home, CardsBuiltAnewKeepTheirBlurredPictures) {
    Open();
    // Only the cards may hold the copies: the test keeps no hold on them.
    std::vector<std::weak_ptr<const Sprite>> before;
    for (HomeCell* cell : form->Cells())
        if (Blurred(*cell)) before.push_back(cell->Photo()->GetSprite());
    ASSERT_FALSE(before.empty());
    form->ShowHome();
    world->Wait(1);
    std::size_t same = 0;
    for (HomeCell* cell : form->Cells())
        for (const auto& copy : before)
            same += Blurred(*cell) && copy.lock() == cell->Photo()->GetSprite();
    EXPECT_EQ(same, before.size()) << "the same pictures were blurred again";
}

TEST_F(Home, ShowingHomeSavesTheSettingsWithoutWaitingForTheDisk) {
    Open();
    MatchSettings().SetString("HomeSaveProbe", "shown");
    form->ShowHome();
    // The write is under way on a worker: the store counts as saved only once the frame
    // thread has heard that it landed.
    auto& store = MatchSettings().Helper();
    EXPECT_TRUE(store.IsDirty()) << "the frame wrote the file itself";
    store.FinishWrite();
    EXPECT_FALSE(store.IsDirty());
    DefaultSettingHelper reread(dynamic_cast<DefaultSettingHelper&>(store).Path());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetString("HomeSaveProbe"), "shown");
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

TEST_F(Home, TheRoleCardsScaleWithTheFingerWhileItDragsAndTheReleaseSnapsToAPage) {
    Open();
    world->Wait(1.5f);  // the first snap to the current role has ended
    const auto cells = form->Cells();
    ASSERT_EQ(cells.size(), 4u);
    auto scale = [&](int card) { return cells[static_cast<std::size_t>(card)]->Owner().LocalScale().x; };
    EXPECT_EQ(scale(0), 1);
    EXPECT_FLOAT_EQ(scale(1), 0.8f);
    App& app = world->Drive().GetApp();
    auto pointer = [&](HostEventKind kind, Vec2 units) {
        HostEvent event;
        event.kind = kind;
        event.position = app.CanvasToScreen(units);
        world->Drive().Post(event);
        world->Step();
    };
    const Vec2 from = app.ScreenToCanvas(world->Drive().ScreenPoint("Canvas/HomeForm/Center/Scroll View"));
    pointer(HostEventKind::PointerDown, from);
    // The drag begins once the finger has moved past the threshold; the cards follow from there.
    const Vec2 begun = from - Vec2{20, 0};
    pointer(HostEventKind::PointerMove, begun);
    const struct {
        float pages;  // how far the finger has gone to the left, in cards
        float first, second;
    } cases[] = {{0.1f, 0.98f, 0.82f},  {0.25f, 0.95f, 0.85f}, {0.5f, 0.9f, 0.9f},
                 {0.75f, 0.85f, 0.95f}, {1.0f, 0.8f, 1.0f},    {0.75f, 0.85f, 0.95f}};
    for (const auto& c : cases) {
        pointer(HostEventKind::PointerMove, begun - Vec2{HomeForm::kPageStep * c.pages, 0});
        EXPECT_NEAR(scale(0), c.first, 1e-4f) << c.pages;
        EXPECT_NEAR(scale(1), c.second, 1e-4f) << c.pages;
        EXPECT_FLOAT_EQ(scale(2), 0.8f) << c.pages << ": the cards beyond stay back";
    }
    pointer(HostEventKind::PointerUp, begun - Vec2{HomeForm::kPageStep * 0.75f, 0});
    EXPECT_EQ(scale(1), 1) << "the card the drag headed for stands forward";
    EXPECT_EQ(form->CurIndex(), 1);
    EXPECT_TRUE(form->Owner().At("Center/Buttom/BtnBack").ActiveSelf());
    EXPECT_FALSE(form->Owner().At("Center/Buttom/BtnPlay").ActiveSelf());
    // Frame by frame the view glides to the page and stops within the snap's second.
    auto& view = form->Owner().At("Center/Scroll View").Need<ScrollView>();
    int frames = 0;
    while (std::abs(view.NormalizedPosition().x - 1.0f / 3) > 1e-4f && frames < 90) {
        world->Step();
        ++frames;
    }
    EXPECT_LT(frames, 61);
    const float middle = world->Drive().ScreenPoint("Canvas/HomeForm/Center/Scroll View").x;
    EXPECT_NEAR(world->Drive().ScreenPoint("Canvas/HomeForm/Center/Scroll View/Viewport/Content/Cell 2").x, middle, 1)
        << "the card comes to the middle of the view";
    world->SavePng("home-dragged-540x960.png");
    // Back steps one card: the card left shrinks as the one entered grows, over 0.3 s.
    form->OnBtnBack();
    world->Wait(0.15f);
    EXPECT_NEAR(scale(1), 0.9f, 0.02f);
    EXPECT_NEAR(scale(0), 0.9f, 0.02f);
    world->Wait(0.2f);
    EXPECT_FLOAT_EQ(scale(1), 0.8f);
    EXPECT_FLOAT_EQ(scale(0), 1);
    EXPECT_TRUE(form->Owner().At("Center/Buttom/BtnPlay").ActiveSelf());
}

TEST_F(Home, RolePhotosShowAtTheirOwnSizeGrownToFillTheirCards) {
    world = std::make_unique<CollectionWorld>(PixelSize{540, 960}, "home");
    world->missingRoles = {3};
    MatchSettings().SetInt("HomeCurRoleId", 2);
    form = &world->OpenLayout(kLayout).Need<HomeForm>();
    world->Wait(0.5f);
    const auto cells = form->Cells();
    ASSERT_EQ(cells.size(), 4u);
    const struct {
        int card;
        Vec2 size;
        float scale;
    } cases[] = {{0, {480, 720}, 1.3f}, {1, {480, 720}, 1.3f}, {2, {160, 240}, 2}, {3, {480, 720}, 1.3f}};
    for (const auto& c : cases) {
        Image& photo = *cells[static_cast<std::size_t>(c.card)]->Photo();
        EXPECT_EQ(photo.Rect().Size(), c.size) << c.card;
        EXPECT_FLOAT_EQ(photo.Owner().LocalScale().x, c.scale) << c.card;
        EXPECT_FLOAT_EQ(photo.Owner().LocalScale().y, c.scale) << c.card;
    }
    // Grown, a photo covers the card's window exactly: nothing stretched, no border left.
    const Vec2 window = cells[0]->Owner().At("Photo").Rect()->Size();
    EXPECT_NEAR(480 * 1.3f, window.x, 0.01f);
    EXPECT_NEAR(720 * 1.3f, window.y, 0.01f);
}

TEST_F(Home, ThePlayButtonHopsWhenHomeShowsAgainAndEveryTenSeconds) {
    Open();
    auto& player = form->Owner().At("Center/Buttom/BtnPlay/Image").Need<AnimationPlayer>();
    Object& label = player.Owner();
    // This world opens the screen by itself, so the test runs the form's update as the UI does.
    auto frame = [&] {
        form->OnUpdate(1.0f / 60, 1.0f / 60);
        world->Step();
    };
    // The hop plays through its frames and comes to rest at full size.
    auto hop = [&](const char* what) {
        ASSERT_TRUE(player.IsPlaying("BtnPlay")) << what;
        int frames = 0;
        float biggest = 0;
        while (player.IsPlaying("BtnPlay") && frames < 120) {
            frame();
            ++frames;
            biggest = std::max(biggest, label.LocalScale().x);
        }
        EXPECT_NEAR(frames, 0.55f * 60, 2) << what;
        EXPECT_GT(biggest, 1.05f) << what;
        EXPECT_EQ(label.LocalScale(), Vec3(1, 1, 1)) << what;
    };
    form->ShowHome();
    hop("showing home");
    // Ten seconds after the countdown restarted the hop comes again, and not before.
    int frames = 34;
    while (!player.IsPlaying("BtnPlay") && frames < 700) {
        frame();
        ++frames;
    }
    EXPECT_NEAR(frames, HomeForm::kPlayNudgePeriod * 60, 2);
    hop("the countdown");
}

// Home fits its picture and its pages to their rectangles' sizes; a tick in which nothing
// changed leaves every size as it was (home lies under the board for a whole deal), and a
// wider window still fits them.
TEST_F(Home, TicksInWhichNothingChangedWorkOutNoRectangleSize) {
    Open();
    world->Wait(2);
    Scene& scene = form->Owner().GetScene();
    const auto serial = scene.ChangeSerial();
    const auto sizes = scene.RectSizesWorkedOut();
    world->Step(60);
    ASSERT_EQ(scene.ChangeSerial(), serial) << "home is at rest";
    EXPECT_EQ(scene.RectSizesWorkedOut(), sizes);
}

TEST_F(Home, ReleasesTheAssetsNothingHoldsOnceTheCarouselIsLaidOut) {
    world = std::make_unique<CollectionWorld>(PixelSize{540, 960}, "home");
    std::vector<int> releasedAt;  // frames since the opening
    int frame = 0;
    GameEntryBase::Resource->AddAssetKeeper([&] {
        releasedAt.push_back(frame);
        return std::size_t{0};
    });
    form = &world->OpenLayout(kLayout).Need<HomeForm>();
    frame = 2;  // the opening took two frames
    while (frame < 60) {
        world->Step();
        ++frame;
    }
    // The cards are laid out 0.2 s after the build, the release follows 0.2 s later.
    ASSERT_EQ(releasedAt.size(), 1u);
    EXPECT_NEAR(releasedAt[0], 2 * HomeForm::kLayoutDelay * 60, 2);
    form->RefreshChapter();
    world->Wait(0.5f);
    EXPECT_EQ(releasedAt.size(), 2u) << "again after every build of the chapter";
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
