// The gift album on the shipped gifts: themes of a kind with their progress, a theme's cards
// by state, a drawn gift's game, and the viewer that leads back only for the gift just won.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"

#include "CollectionWorld.h"
#include "engine/ui/Text.h"
#include "game/collection/GiftAlbum.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"

namespace sol::game::test {
namespace {

constexpr int kGameForm = 10001, kShowForm = 20040, kThemeForm = 20039;

class GiftAlbum : public testing::Test {
protected:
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

TEST_F(GiftAlbum, ThemesCountEveryRowOfTheirThemeAndShowADotForADrawnGiftsGame) {
    auto& album = world->OpenLayout("Modules/GiftPhoto/Templates/GiftPhotoForm", Value(0)).Need<GiftPhotoForm>();
    ASSERT_EQ(album.Themes(), std::vector<int>{1}) << "an A player is offered the morning pictures";
    EXPECT_EQ(album.RowProgress(0), "2/11");
    EXPECT_TRUE(album.RowHasRed(0)) << "600001 waits for its game";
    world->SavePng("gifts-540x960.png");
    album.ChooseTab(2);
    ASSERT_EQ(album.Themes(), std::vector<int>{4});
    EXPECT_EQ(album.RowProgress(0), "0/11");
    EXPECT_FALSE(album.RowHasRed(0));
}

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
    EXPECT_EQ(PlayerManager::Instance().CurPassGameId(), 600001);
}

TEST_F(GiftAlbum, TheViewerKeepsTheRunningGiftGameAndReturnsOnlyForTheGiftWon) {
    auto& player = PlayerManager::Instance();
    player.CurPassGameId(600001);  // 600001's game is running
    auto& viewer =
        world->OpenLayout("Modules/GiftPhoto/Templates/GiftPhotoShowForm", Value(600002)).Need<GiftPhotoShowForm>();
    EXPECT_FALSE(viewer.ReturnsToTheme());
    EXPECT_EQ(player.CurPassGameId(), 600001) << "another gift's running game still unlocks it";
    viewer.OnBtnPin();
    EXPECT_EQ(MatchSettings().GetInt("GameGiftBgKey", 0), 600002);
    viewer.OnBtnPin();
    EXPECT_EQ(MatchSettings().GetInt("GameGiftBgKey", 0), 0);

    player.CurPassGameId(600002);  // its game was just won
    viewer.OnOpen(Value(600002));
    EXPECT_TRUE(viewer.ReturnsToTheme());
    EXPECT_EQ(player.CurPassGameId(), 0);
    world->Step(2);
    const Image& picture = viewer.Owner().At("Center/bg").Need<Image>();
    EXPECT_NE(picture.GetSprite(), nullptr);
    EXPECT_EQ(picture.GetColor().a, 1.0f) << "shown once the picture is in";
    world->SavePng("gift-viewer-540x960.png");
    viewer.OnBtnClose();
    ASSERT_TRUE(world->LastOpened(kThemeForm));
    EXPECT_EQ(world->LastOpened(kThemeForm)->userData.AsInt(), 1);
}

}  // namespace
}  // namespace sol::game::test
