// The gift album on the shipped gifts: themes of a kind with their progress, a theme's cards
// by state, a drawn gift's game, and the viewer that leads back only for the gift just won.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"

#include "CollectionWorld.h"
#include "base/File.h"
#include "engine/ui/Text.h"
#include "game/collection/DeviceGallery.h"
#include "game/collection/GiftAlbum.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"

namespace sol::game::test {
namespace {

// Each test opens one gift screen in a fresh world, calls the form's click handlers directly and
// reads the outcome back from three places: the forms the world recorded, the last message and the
// player's saved state. The fixture leaves gift 600001 drawn but not played and 600002 drawn and
// played, and the expected progress and card states rest on that. Forms that a screen asks for are
// only recorded, so a test that needs the next screen opens its layout itself. Screens that play
// out before moving on need time stepped before the record is read.
constexpr int kGameForm = 10001, kShowForm = 20040, kThemeForm = 20039;

class GiftAlbum : public testing::Test {
protected:
    // The world is built before the player is touched. With 600001 only drawn, 600002 drawn and
    // played and 600003 left undrawn, each of the three card states has a gift.
    void SetUp() override {
        world = std::make_unique<CollectionWorld>(PixelSize{540, 960}, "gifts");
        auto& player = PlayerManager::Instance();
        player.AddDrawGiftCacheData(600001);
        player.AddDrawGiftCacheData(600002);
        player.SaveDrawCacheData();
        player.SetGiftPlayedById(600002);
    }
    std::unique_ptr<CollectionWorld> world;
};

// Both drawn gifts count towards theme 1, played or not, hence 2 of its 11 rows. Theme 4 on tab 2
// has nothing drawn, so it shows 0/11 and no dot.
TEST_F(GiftAlbum, ThemesCountEveryRowOfTheirThemeAndShowADotForADrawnGiftsGame) {
    auto& album = world->OpenLayout("Modules/GiftPhoto/Templates/GiftPhotoForm", Value(0)).Need<GiftPhotoForm>();
    // An assertion that stops the test, since the checks below read row 0, which exists only if
    // the theme is listed.
    ASSERT_EQ(album.Themes(), std::vector<int>{1}) << "an A player is offered the morning pictures";
    EXPECT_EQ(album.RowProgress(0), "2/11");
    EXPECT_TRUE(album.RowHasRed(0)) << "600001 waits for its game";
    world->SavePng("gifts-540x960.png");
    album.ChooseTab(2);
    ASSERT_EQ(album.Themes(), std::vector<int>{4});
    EXPECT_EQ(album.RowProgress(0), "0/11");
    EXPECT_FALSE(album.RowHasRed(0));
}

TEST_F(GiftAlbum, AThemesNumberTakesTheColourOfItsTab) {
    auto& album = world->OpenLayout("Modules/GiftPhoto/Templates/GiftPhotoForm", Value(0)).Need<GiftPhotoForm>();
    const struct {
        int tab;
        Color colour;
    } cases[] = {
        {0, Color::Hex(0x691777)}, {1, Color::Hex(0x7d195a)}, {2, Color::Hex(0x7e220f)}, {0, Color::Hex(0x691777)}};
    // Tab 0 comes again at the end, so a colour that is set once and not restored on returning to
    // a tab would fail. Row 0 is looked up anew for each tab, which keeps the test independent of
    // whether the list reuses its rows.
    for (const auto& c : cases) {
        album.ChooseTab(c.tab);
        world->Step(2);
        Object& level = album.Owner().At("Center/List/Row0/Level");
        EXPECT_EQ(level.Need<Text>().Value(), "1") << c.tab;
        EXPECT_EQ(level.Need<Text>().GetColor(), c.colour) << c.tab;
    }
}

// One click for each state: 600003 is locked and only gives a message, 600002 opens the viewer
// with its id, and 600001 starts its game.
TEST_F(GiftAlbum, ADrawnGiftStartsItsGameAndAnUnlockedOneOpensTheViewer) {
    auto& theme =
        world->OpenLayout("Modules/GiftPhoto/Templates/GiftThemePhotoForm", Value(1)).Need<GiftThemePhotoForm>();
    EXPECT_EQ(theme.Gifts().size(), 11u);
    EXPECT_EQ(GiftThemePhotoForm::StateOf(600003), GiftThemePhotoForm::CardState::Locked);
    world->SavePng("gift-theme-540x960.png");
    theme.OnCardClick(600003);
    EXPECT_EQ(world->LastMessage(), world->Text("GiftPhotoShow.NotGet"));
    theme.OnCardClick(600002);
    ASSERT_TRUE(world->LastOpened(kShowForm));
    EXPECT_EQ(world->LastOpened(kShowForm)->userData.AsInt(), 600002);
    theme.OnCardClick(600001);
    EXPECT_TRUE(world->LastOpened(kGameForm));
    EXPECT_EQ(PlayerManager::Instance().GamePlayType(), 2);
    // The gift's id is left as the running game, which is what the viewer later compares with the
    // gift it shows.
    EXPECT_EQ(PlayerManager::Instance().CurPassGameId(), 600001);
}

TEST_F(GiftAlbum, TheViewerKeepsTheRunningGiftGameAndReturnsOnlyForTheGiftWon) {
    auto& player = PlayerManager::Instance();
    player.CurPassGameId(600001);  // 600001's game is running
    auto& viewer =
        world->OpenLayout("Modules/GiftPhoto/Templates/GiftPhotoShowForm", Value(600002)).Need<GiftPhotoShowForm>();
    EXPECT_FALSE(viewer.ReturnsToTheme());
    EXPECT_EQ(player.CurPassGameId(), 600001) << "another gift's running game still unlocks it";
    // Pinning is a toggle: the first press stores the gift's id as the background, the second
    // stores 0, meaning none.
    viewer.OnBtnPin();
    EXPECT_EQ(MatchSettings().GetInt("GameGiftBgKey", 0), 600002);
    viewer.OnBtnPin();
    EXPECT_EQ(MatchSettings().GetInt("GameGiftBgKey", 0), 0);

    player.CurPassGameId(600002);  // its game was just won
    // The same viewer is opened again, so the answer from its first opening must not stick. This
    // time the running id equals the shown gift, so the viewer returns to the theme and sets the
    // id back to 0.
    viewer.OnOpen(Value(600002));
    EXPECT_TRUE(viewer.ReturnsToTheme());
    EXPECT_EQ(player.CurPassGameId(), 0);
    // OnOpen was called directly, without OpenLayout's wait for the open clip, so the test waits
    // for it here.
    world->Wait(CollectionWorld::kOpenClipSeconds);
    const Image& picture = viewer.Owner().At("Center/bg").Need<Image>();
    EXPECT_NE(picture.GetSprite(), nullptr);
    EXPECT_EQ(picture.GetColor().a, 1.0f) << "shown once the picture is in";
    world->SavePng("gift-viewer-540x960.png");
    viewer.OnBtnClose();
    EXPECT_FALSE(world->LastOpened(kThemeForm)) << "the viewer plays out first";
    // 0.3 seconds is 18 frames, enough for the viewer to play out and ask for the theme form.
    world->Wait(0.3f);
    ASSERT_TRUE(world->LastOpened(kThemeForm));
    EXPECT_EQ(world->LastOpened(kThemeForm)->userData.AsInt(), 1);
}

TEST_F(GiftAlbum, AVideoGiftPlaysAndSavingItWritesTheAssetsExactBytes) {
    constexpr int kVideoGift = 800001;
    // The permission is set before the viewer saves anything, because saving depends on it.
    DeviceGallery::SetPermission(GalleryMedia::Video, GalleryPermission::Granted);
    auto& viewer =
        world->OpenLayout("Modules/GiftPhoto/Templates/GiftPhotoShowForm", Value(kVideoGift)).Need<GiftPhotoShowForm>();
    Object& play = viewer.Owner().At("Center/BP/BtnPlay");
    EXPECT_TRUE(play.ActiveSelf());
    EXPECT_FALSE(viewer.Owner().At("Center/Have/BtnPin").ActiveSelf()) << "only pictures become the background";
    viewer.OnBtnPlay();
    EXPECT_FALSE(play.ActiveSelf());
    EXPECT_TRUE(viewer.Owner().At("Center/VedioObj").ActiveSelf());
    // The cover stays over the video until its player has it ready.
    EXPECT_TRUE(viewer.Owner().At("Center/mask").ActiveSelf());
    world->SavePng("gift-video-540x960.png");

    viewer.OnBtnSave();
    world->Step(3);
    // Iterating a folder that does not exist throws, so it is tested first; a missing folder then
    // shows up as a count of 0 in the assertion below.
    std::vector<std::filesystem::path> files;
    const auto folder = world->DataFolder() / "Videos" / "CorvanVideo";
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    // rfind with position 0 tests for a prefix only; the rest of the name is left open.
    EXPECT_EQ(files[0].filename().string().rfind("CorvaneVideo_waters_01_", 0), 0u) << files[0];
    const std::string asset = std::string(SOLITAIRE_BUILT_CONTENT) +
                              "/Assets/GameMain/QXResources/Modules/Common/SpritesGift/Video/waters_01.bytes";
    EXPECT_EQ(File::Read(files[0].string()), File::Read(asset));
    EXPECT_EQ(world->LastMessage(), world->Text("Game.PhotoSaved"));
}

}  // namespace
}  // namespace sol::game::test
