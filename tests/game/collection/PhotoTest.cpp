// The animals' album, the viewer with its pin and save, and gallery saving on the shipped
// pictures: the files written, the messages told after the write, names from the tables
// refused when they hold a folder, and the B content of video and staged roles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "CollectionWorld.h"
#include "base/File.h"
#include "engine/render/Pixels.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIUtils.h"
#include "game/collection/DeviceGallery.h"
#include "game/collection/DownloadManager.h"
#include "game/collection/PhotoShopForm.h"
#include "game/collection/PhotoShowForm.h"
#include "game/collection/ScreenshotForm.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"

namespace sol::game::test {
namespace {

namespace fs = std::filesystem;
// Opens the album, the viewer and the screenshot form in a private data folder, then checks what
// is shown, what is remembered and which files were written. Saving a picture takes two stages:
// the save asks for the screenshot form, and the file and its message come only once that form has
// been opened and a few frames have run. The world merely records the request, so a fixture helper
// opens the form with the recorded data. Gallery permission and the download manager are reached
// without going through the world, so a test sets the state it relies on.
constexpr const char* kShop = "Modules/Photo/Templates/PhotoShopForm";
constexpr const char* kShow = "Modules/Photo/Templates/PhotoShowForm";
constexpr const char* kShot = "Modules/Photo/Templates/ScreenshotForm";
constexpr int kShotForm = 20033, kShowForm = 20029;

// A folder that was never created gives an empty list, where iterating it would throw. The order
// of the entries is unspecified, so the tests use the first file only after asserting that there
// is exactly one.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
    return files;
}

class Photos : public testing::Test {
protected:
    void SetUp() override { world = std::make_unique<CollectionWorld>(PixelSize{540, 960}, "photos"); }
    std::string Progress(Object& root) { return root.At("Content/Progress").Need<Text>().Value(); }
    /// Opens the screenshot form the last save asked for.
    ScreenshotForm& ShowScreenshot() {
        // ASSERT cannot be used in a function that returns a reference, since it returns without a
        // value. A missing request is therefore noted as a failure, and the form opens with an
        // empty value instead of reading an empty optional.
        const auto shot = world->LastOpened(kShotForm);
        EXPECT_TRUE(shot);
        auto& form = world->OpenLayout(kShot, shot ? shot->userData : Value()).Need<ScreenshotForm>();
        // Gives the form three frames to load its picture and write the file.
        world->Step(3);
        return form;
    }
    std::unique_ptr<CollectionWorld> world;
};

// Chapters hold four roles, so role 9 falls in chapter 3 with roles 9 to 12. With role 10 current,
// only 9 is collected: 1/4.
TEST_F(Photos, TheAlbumShowsEachChaptersProgressAndOnlyCollectedRolesOpenTheViewer) {
    MatchSettings().SetInt("HomeCurRoleId", 10);
    Object& root = world->OpenLayout(kShop, Value(9));
    auto& album = root.Need<PhotoShopForm>();
    EXPECT_EQ(album.TabCount(), 6);
    EXPECT_EQ(album.CurChapterId(), 3);
    EXPECT_EQ(Progress(root), "1/4");
    auto cells = album.Cells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_TRUE(cells[0]->mHaveT->ActiveSelf());
    EXPECT_TRUE(cells[1]->mImgPlay->ActiveSelf()) << "role 10 is being collected";
    EXPECT_TRUE(cells[2]->mImgUnLockBox->ActiveSelf());
    world->SavePng("album-540x960.png");

    album.OnCellClick(9);
    ASSERT_TRUE(world->LastOpened(kShowForm));
    EXPECT_EQ(world->LastOpened(kShowForm)->userData.AsInt(), 9);
    album.OnCellClick(10);
    EXPECT_EQ(world->LastMessage(), world->Text("Game.KeepPlaying"));
    // Forgets the requests made by the clicks above, so that an empty record proves the locked
    // role asked for nothing, not even a message.
    world->opened.clear();
    album.OnCellClick(11);
    EXPECT_TRUE(world->opened.empty()) << "a locked role only shakes its lock";

    // Tabs count from 0 and chapters from 1. Tab 0 holds roles 1 to 4, all below the current role
    // 10; tab 4 holds roles 17 to 20, none of them reached.
    album.OnToggelChoose(0);
    EXPECT_EQ(Progress(root), "4/4");
    album.OnToggelChoose(4);
    EXPECT_EQ(Progress(root), "0/4");
    // Opening again leaves one tab per chapter.
    album.OnOpen(Value(1));
    EXPECT_EQ(album.TabCount(), 6);
    EXPECT_EQ(album.CurChapterId(), 1);
}

TEST(AlbumTabs, EveryChapterIsReachedByDraggingTheStripAndTappingItsTab) {
    // A player sees the first tabs; the strip moves under the finger to the others, and a tap
    // on the last one shows the last chapter, upright and wide.
    for (const PixelSize size : {PixelSize{540, 960}, PixelSize{1280, 720}}) {
        CollectionWorld world(size, "album-tabs");
        MatchSettings().SetInt("HomeCurRoleId", 1);
        Object& root = world.OpenLayout(kShop, Value(1));
        auto& album = root.Need<PhotoShopForm>();
        ASSERT_EQ(album.TabCount(), 6);
        const std::string last = root.Path() + "/Content/Tabs/Strip/Tab5";
        auto& driver = world.Drive();
        // Taken once, since the mask stays put while the strip moves beneath it. Corners 0 and 2
        // are opposite ones and supply the left and right edges.
        auto mask = root.At("Content/Tabs").Rect()->WorldCorners();
        auto within = [&] {
            const Vec3 tab = root.At("Content/Tabs/Strip/Tab5").WorldPosition();
            return tab.x > mask[0].x && tab.x < mask[2].x;
        };
        EXPECT_FALSE(within()) << size.width << ": the sixth tab starts out of view";
        // Drags only until the tab's centre is inside the mask, four times at most, so a strip
        // that does not move fails the assertion below instead of looping forever.
        for (int i = 0; i < 4 && !within(); ++i) {
            driver.Drag(root.Path() + "/Content/Tabs/Strip/Tab2", {-400, 0});
            // Half a second for the strip to come to rest before its position is read again.
            world.Wait(0.5f);
        }
        ASSERT_TRUE(within()) << size.width << ": dragging brings the sixth tab into view";
        EXPECT_EQ(album.CurChapterId(), 1) << "a drag is not a tap";
        driver.Tap(last);
        world.Step(2);
        EXPECT_EQ(album.CurChapterId(), 6) << size.width;
    }
}

// Three presses of the pin run through set, cleared and set again; each stores the role's id or 0
// and tells a matching message.
TEST_F(Photos, PinningTogglesTheTableBackgroundAndSavingTheFirstRoleWritesAPng) {
    MatchSettings().SetInt("HomeCurRoleId", 3);
    auto& viewer = world->OpenLayout(kShow, Value(1)).Need<PhotoShowForm>();
    EXPECT_FALSE(viewer.Owner().At("Center/Have/BtnSave/imgAd").ActiveSelf()) << "role 1 saves freely";
    viewer.OnBtnPin();
    EXPECT_EQ(MatchSettings().GetInt("GameBgKey", 0), 1);
    EXPECT_EQ(world->LastMessage(), world->Text("Game.SetBackGround"));
    EXPECT_EQ(viewer.Owner().At("Center/Have/BtnPin/Text").Need<Text>().Value(), world->Text("Game.UodoBackGround"));
    world->Step(6);
    world->SavePng("viewer-540x960.png");
    viewer.OnBtnPin();
    EXPECT_EQ(MatchSettings().GetInt("GameBgKey", 0), 0);
    EXPECT_EQ(world->LastMessage(), world->Text("Game.AutoBackGround"));
    viewer.OnBtnPin();

    // Clearing the record also drops the pin's message, without which the check for an empty last
    // message could not hold. It also ensures that the screenshot request found next comes from
    // this save.
    world->opened.clear();
    viewer.OnBtnSave();
    EXPECT_EQ(world->LastMessage(), "") << "nothing is told before the file is written";
    auto& shot = ShowScreenshot();
    EXPECT_TRUE(shot.Written());
    const auto files = FilesIn(world->DataFolder() / "Pictures" / "Vestany");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().rfind("Vestan_1_", 0), 0u) << files[0];
    EXPECT_EQ(files[0].extension(), ".png");
    const Pixels written = Pixels::Load(files[0]);
    // The file has the size 720 x 1280 although the window is 540 x 960, so it is not a capture of
    // the window.
    EXPECT_EQ(written.width, 720);
    EXPECT_EQ(written.height, 1280);
    EXPECT_EQ(world->LastMessage(), world->Text("Game.PhotoSaved"));
    world->SavePng("screenshot-540x960.png");
    world->Wait(ScreenshotForm::kCloseAt + 0.1f);
}

TEST_F(Photos, APictureThatCannotBeLoadedLeavesNoBlankBox) {
    // A picture not on the device (a pack not fetched yet): the frame behind shows, not white.
    auto& shot = world->OpenLayout(kShot, Value()).Need<ScreenshotForm>();
    world->Step(2);
    // An image without a sprite would be drawn as a plain box in its colour, so alpha 0 is what
    // keeps it out of sight.
    EXPECT_EQ(shot.Owner().At("bg").Need<Image>().GetColor().a, 0.0f);
    EXPECT_FALSE(shot.Owner().At("bg/Frame").ActiveSelf());
    auto& viewer = world->OpenLayout(kShow, Value(999)).Need<PhotoShowForm>();
    world->Step(2);
    EXPECT_EQ(viewer.Owner().At("Center/Frame/Girl").Need<Image>().GetColor().a, 0.0f);
}

TEST_F(Photos, TheViewerOpenedForAnotherRoleLetsGoOfTheFullPictureItShowedBefore) {
    // A closed viewer is kept for its next opening with the picture it showed last: that
    // costs one full picture, never one for each role looked at. The game's own loaders,
    // which hand out a picture again while something holds it.
    UIUtils::RegisterLoaders(world->Framework().Resource());
    auto& viewer = world->OpenLayout(kShow, Value(2)).Need<PhotoShowForm>();
    const Image& girl = viewer.Owner().At("Center/Frame/Girl").Need<Image>();
    // Reads the sprite anew at each call and returns null if there is none. The pointer returned
    // is a temporary, so the test itself does not keep a texture alive between statements.
    auto shown = [&girl]() -> std::shared_ptr<Texture> {
        auto sprite = girl.GetSprite();
        return sprite ? sprite->texture : nullptr;
    };
    world->Step(3);
    ASSERT_TRUE(shown());
    EXPECT_NE(shown()->Name().find("forest_deer"), std::string::npos) << shown()->Name();
    EXPECT_EQ(shown()->PictureSize().height, 1280) << "the full picture, not the small photo";
    // A weak pointer watches the first texture without holding it. It expires only when the last
    // owner has let go, so any leftover reference in the viewer or a loader fails the check at the
    // end.
    const std::weak_ptr<Texture> before = shown();
    viewer.OnOpen(Value(3));
    world->Step(3);
    ASSERT_TRUE(shown());
    EXPECT_NE(shown()->Name().find("forest_owl"), std::string::npos) << shown()->Name();
    EXPECT_TRUE(before.expired()) << "the second role's picture is still held";
}

TEST_F(Photos, ADeniedPermissionSavesNothingAndTheSecondRoleCostsAnAdvertisement) {
    DeviceGallery::SetPermission(GalleryMedia::Image, GalleryPermission::Denied);
    DownloadManager::Instance().SaveToPhoto(1);
    EXPECT_EQ(world->LastMessage(), world->Text("Game.SavePhotoPermision"));
    EXPECT_FALSE(world->LastOpened(kShotForm));
    // Granted again, so that the second half meets the advertisement check and not the permission
    // refusal.
    DeviceGallery::SetPermission(GalleryMedia::Image, GalleryPermission::Granted);

    MatchSettings().SetInt("HomeCurRoleId", 3);
    auto& viewer = world->OpenLayout(kShow, Value(2)).Need<PhotoShowForm>();
    EXPECT_TRUE(viewer.Owner().At("Center/Have/BtnSave/imgAd").ActiveSelf());
    viewer.OnBtnSave();
    EXPECT_EQ(world->LastMessage(), world->Text("Ad.NoAds")) << "no advertisement is set up on the desktop";
    // With no advertisement shown, role 2 is not marked as watched and does not enter the list,
    // which holds role 1's entry alone.
    EXPECT_FALSE(DownloadManager::Instance().HaveWatchAd(2));
    EXPECT_EQ(DownloadManager::Instance().History().WatchList, std::vector<std::string>{"Vestan_1_"});
}

TEST_F(Photos, NamesWithAFolderPartAreRefused) {
    const Pixels dot = Pixels::Make(2, 2, {1, 0, 0, 1});
    EXPECT_FALSE(DeviceGallery::SavePicture(dot, "Vestany", "../escape"));
    EXPECT_FALSE(DeviceGallery::SavePicture(dot, "Vestany", "a/b"));
    EXPECT_FALSE(DeviceGallery::SaveVideo({}, "CorvanVideo", "..\\up.mp4"));
    // Had the name been followed, ../escape would have led from Pictures/Vestany up to
    // Pictures/escape.png, so that is where the test looks.
    EXPECT_FALSE(fs::exists(world->DataFolder() / "Pictures" / "escape.png"));
    // The same picture and folder with a plain name succeed, which shows that the refusals above
    // were due to the names.
    EXPECT_TRUE(DeviceGallery::SavePicture(dot, "Vestany", "plain"));
    EXPECT_TRUE(fs::exists(world->DataFolder() / "Pictures" / "Vestany" / "plain.png"));
}

TEST_F(Photos, ABPlayerSeesTheVideoRoleAndTheStagedRoleAndSavesTheVideosExactBytes) {
    PlayerManager::Instance().SingularAttributionConfig("Network");
    MatchSettings().SetInt("HomeCurRoleId", 4);
    auto& viewer = world->OpenLayout(kShow, Value(3)).Need<PhotoShowForm>();
    EXPECT_TRUE(viewer.ShowsVideo());
    // Reopening the viewer for role 2 must drop the video state left by role 3 and choose the
    // staged picture instead.
    viewer.OnOpen(Value(2));
    EXPECT_FALSE(viewer.ShowsVideo());
    EXPECT_NE(viewer.PicturePath().find("forest_deer_c.jpg"), std::string::npos) << viewer.PicturePath();

    // Marks role 3's advertisement as watched beforehand; none can be shown here, and the save
    // would otherwise stop there.
    DownloadManager::Instance().SetHaveWatchAd(3);
    DownloadManager::Instance().SaveToPhoto(3);
    world->Step(3);
    const auto shot = world->LastOpened(kShotForm);
    ASSERT_TRUE(shot);
    // A video is saved by the manager itself, so the screenshot form is told not to write its
    // picture as well.
    EXPECT_FALSE(shot->userData.At("SaveImage").AsBool()) << "the small photo is only shown";
    const auto files = FilesIn(world->DataFolder() / "Videos" / "CorvanVideo");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().rfind("CorvaneVideo_forest_owl_", 0), 0u) << files[0];
    const std::string asset = std::string(SOLITAIRE_BUILT_CONTENT) +
                              "/Assets/GameMain/QXResources/Modules/Common/SpritesBg/forest_owl_video.bytes";
    // Compares whole contents, so a video that was cut short or converted on the way would fail.
    EXPECT_EQ(File::Read(files[0].string()), File::Read(asset));
    EXPECT_EQ(world->LastMessage(), world->Text("Game.PhotoSaved"));
}

}  // namespace
}  // namespace sol::game::test
