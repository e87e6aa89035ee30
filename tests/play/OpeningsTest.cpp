// Opening a screen as the program runs it: pictures come from their workers and go up over
// several frames, so that no one frame of an opening carries them all.
#include <gtest/gtest.h>

#include <vector>

#include "AsTheProgramRuns.h"
#include "engine/render/PictureLoader.h"
#include "game/forms/UIExtension.h"
#include "tour/play/HeadlessGame.h"

namespace sol::play::test {
namespace {

using game::UIExtension;
using game::UIFormId;

constexpr int kFirstTheme = 1;

// A theme's album shows ten photos: sent each with a budget of its own, those that their
// workers finished together went up in one frame, 11 MiB in it. A frame keeps to its budget,
// save one that sends a single picture larger than the budget.
TEST(Openings, AnAlbumOfPhotosSendsThemOverSeveralFramesEachWithinTheFramesBudget) {
    HeadlessGame game(AsTheProgramRuns());
    ASSERT_TRUE(game.RunToHome(kWorkerSeconds));
    game.Wait(1);
    std::vector<PictureLoader::FrameSends> sent;
    game.WatchPasses([&](auto) { sent.push_back(PictureLoader::Shared().SentThisFrame()); });
    ASSERT_TRUE(UIExtension::OpenUIForm(game.UI(), UIFormId::GiftThemePhotoForm, Value(kFirstTheme)));
    ASSERT_TRUE(
        game.Until([&] { return UIExtension::HasUIForm(game.UI(), UIFormId::GiftThemePhotoForm); }, kWorkerSeconds));
    game.Wait(2);
    game.WatchPasses({});

    int sending = 0;
    for (const auto& frame : sent) {
        sending += frame.bytes > 0 ? 1 : 0;
        if (frame.pictures > 1) {
            EXPECT_LE(frame.bytes, PictureLoader::kUploadBudgetBytes) << frame.pictures;
        }
    }
    EXPECT_GE(sending, 10) << "a photo a frame at most";
}

}  // namespace
}  // namespace sol::play::test
