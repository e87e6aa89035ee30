// Frames drawn in part, where the draw list changed since the frame before, and frames that left
// unshaded what later opaque pictures hide, against the same frames drawn whole with every
// fragment shaded: over a tour of every screen and dialog, and over a deal played with moves,
// a hint, undos and the idle cues of the board. Every pixel must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiSystem.h"
#include "game/cards/CardTable.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSolitaireService.h"
#include "tour/play/HeadlessGame.h"
#include "tour/play/ScreenTour.h"
#include "tour/play/SolutionPlay.h"

namespace sol::play::test {
namespace {

using game::UIExtension;
using game::UIFormId;

/// A window of the phone's shape whose pixels are not the canvas's units, so that the
/// rectangles redrawn fall between units.
HeadlessOptions Options() {
    HeadlessOptions options;
    options.content = SOLITAIRE_BUILT_CONTENT;
    options.size = {405, 720};
    return options;
}

/// After every pass that drew a frame in part or left something unshaded under an opaque
/// picture, draws its list again whole, shading everything, into a target of its own and
/// compares the two.
class WholeCheck {
public:
    explicit WholeCheck(HeadlessGame& game) : mGame(game) {
        game.GetApp().GetRenderer().CountHidden(true);
        game.WatchPasses([this](auto) { Check(); });
    }
    ~WholeCheck() {
        mGame.WatchPasses({});
        mGame.GetApp().GetRenderer().CountHidden(false);
    }
    int FramesInPart() const { return mInPart; }
    /// Frames whose opaque pictures hid something.
    int FramesCovered() const { return mCovered; }
    int FramesDiffering() const { return mDiffering; }
    const std::string& FirstDifference() const { return mFirst; }

private:
    void Check() {
        App& app = mGame.GetApp();
        if (app.FramesDrawn() == mSeen) return;
        mSeen = app.FramesDrawn();
        Renderer& renderer = app.GetRenderer();
        const DrawStats stats = renderer.LastStats();
        // Drawn whole with everything shaded: the measure itself.
        if (stats.parts == 0 && stats.opaqueCovers == 0) return;
        if (stats.parts > 0) ++mInPart;
        if (stats.opaqueCovers > 0) ++mCovered;
        RenderTarget& frame = renderer.Frame();
        if (!mWhole || mWhole->Size() != frame.Size()) mWhole = RenderTarget::Make(frame.Size());
        const Pixels part = frame.Read();
        renderer.LeaveHiddenUnshaded(false);
        renderer.Draw(UiSystem::Of(app.GetScene()).Commands(), renderer.FrameWorld(), *mWhole, renderer.FrameClear());
        renderer.LeaveHiddenUnshaded(true);
        const Pixels whole = mWhole->Read();
        if (part.rgba == whole.rgba) return;
        ++mDiffering;
        if (!mFirst.empty()) return;
        int count = 0, at = -1;
        for (std::size_t i = 0; i < part.rgba.size(); i += 4)
            if (!std::equal(&part.rgba[i], &part.rgba[i] + 4, &whole.rgba[i])) {
                ++count;
                if (at < 0) at = static_cast<int>(i / 4);
            }
        mFirst = "frame " + std::to_string(mSeen) + " in " + std::to_string(stats.parts) +
                 " parts: " + std::to_string(count) + " pixels differ, the first at (" +
                 std::to_string(at % part.width) + ", " + std::to_string(at / part.width) + ")";
        part.SavePng(testing::TempDir() + "drawn-in-part.png", true);
        whole.SavePng(testing::TempDir() + "drawn-whole.png", true);
    }

    HeadlessGame& mGame;
    std::shared_ptr<RenderTarget> mWhole;
    std::uint64_t mSeen = 0;
    int mInPart = 0, mCovered = 0, mDiffering = 0;
    std::string mFirst;
};

TEST(DrawnInPart, EveryFrameOfTheScreenTourDrawnInPartEqualsItDrawnWhole) {
    HeadlessGame game(Options());
    WholeCheck check(game);
    ScreenTour tour(game);
    const auto failures = tour.Run([](const std::string&, Object&) {});
    EXPECT_GT(check.FramesInPart(), 100) << "dialogs open and close over screens at rest";
    EXPECT_GT(check.FramesCovered(), 100) << "screens lie over opaque photos and panels";
    EXPECT_EQ(check.FramesDiffering(), 0) << check.FirstDifference();
}

/// A deal played from home with moves, a hint and undos, then left alone while the board cues
/// the hint button and flies the hint's card; watch is set up once home shows.
template <class Watch>
void PlayADeal(HeadlessGame& game, std::unique_ptr<Watch>& watch) {
    ASSERT_TRUE(game.RunToHome());
    watch = std::make_unique<Watch>(game);
    auto* home = UIExtension::GetUIForm(game.UI(), UIFormId::HomeForm);
    ASSERT_NE(home, nullptr);
    game.Tap(home->Owner().At("Center/Buttom/BtnPlay"));
    auto& controller = game::GameSolitaireService::Instance();
    ASSERT_TRUE(game.Until([&] { return controller.GameState == game::PlayState::Start; }, 10));
    game.Wait(1);
    // The first deal's how-to opens by itself; it goes the way a player sends it.
    for (int id = static_cast<int>(UIFormId::GameMenuForm); id <= static_cast<int>(UIFormId::PhotoMenuForm); ++id)
        if (UIExtension::HasUIForm(game.UI(), id)) UIExtension::CloseUIForm(game.UI(), static_cast<UIFormId>(id));
    game.Wait(1);
    auto* board = UIExtension::GetUIForm(game.UI(), UIFormId::GameSolitaireForm);
    ASSERT_NE(board, nullptr);
    game.Tap(board->Owner().At("Bottom/Buttons/BtnHint"));
    game.Wait(2);
    game::CardTable* table = game::CardTable::Current();
    ASSERT_NE(table, nullptr);
    auto steps = SolveDealInPlay();
    ASSERT_GE(steps.size(), 6u);
    steps.resize(6);
    ControllerHands hands([&]() -> std::string {
        return game.Until([&] { return !table->IsBusy(); }, 10) ? "" : "the table did not come to rest";
    });
    EXPECT_EQ(PlaySteps(steps, *table, hands), "");
    for (int i = 0; i < 2; ++i) {
        game.Tap(board->Owner().At("Bottom/Buttons/BtnUndo"));
        game.Wait(1);
    }
    // Left alone, the board cues the hint button and then flies the hint's card.
    game.Wait(14);
}

TEST(DrawnInPart, EveryFrameOfADealWithMovesAHintAndUndosDrawnInPartEqualsItDrawnWhole) {
    HeadlessGame game(Options());
    std::unique_ptr<WholeCheck> check;
    PlayADeal(game, check);
    ASSERT_TRUE(check);
    EXPECT_GT(check->FramesInPart(), 300);
    // Frames that redraw a sixteenth of the window or more write covers: the deal, the moves
    // and the hint's flight, not the small cues between them.
    EXPECT_GT(check->FramesCovered(), 50);
    EXPECT_EQ(check->FramesDiffering(), 0) << check->FirstDifference();
}

TEST(DrawnInPart, TheDealsFlyingCardsLeaveUnshadedMostOfWhatTheyHideOfOneAnother) {
    HeadlessGame game(Options());
    ASSERT_TRUE(game.RunToHome());
    Renderer& renderer = game.GetApp().GetRenderer();
    renderer.CountHidden(true);
    // The frames of the deal, from the tap on Play until the table is ready for play.
    long long reached = 0, hidden = 0;
    int frames = 0, mostCovers = 0;
    std::uint64_t seen = game.GetApp().FramesDrawn();
    game.WatchPasses([&](auto) {
        if (game.GetApp().FramesDrawn() == seen) return;
        seen = game.GetApp().FramesDrawn();
        const DrawStats& stats = renderer.LastStats();
        if (stats.opaqueCovers < 8) return;  // not the cards' flight
        ++frames;
        mostCovers = std::max(mostCovers, stats.opaqueCovers);
        reached += stats.pixelsReached;
        hidden += stats.pixelsHidden;
    });
    auto* home = UIExtension::GetUIForm(game.UI(), UIFormId::HomeForm);
    ASSERT_NE(home, nullptr);
    game.Tap(home->Owner().At("Center/Buttom/BtnPlay"));
    auto& controller = game::GameSolitaireService::Instance();
    ASSERT_TRUE(game.Until(
        [&] {
            return UIExtension::HasUIForm(game.UI(), UIFormId::GameSolitaireForm) &&
                   controller.GameState == game::PlayState::Start;
        },
        10));
    game.WatchPasses({});
    EXPECT_GT(frames, 20);
    EXPECT_GE(mostCovers, 12) << "most of the flying cards hide some of the ones before them";
    // Of what the deal's commands reach, the photo of the table included, the part under a later
    // card is not shaded.
    EXPECT_GT(hidden, reached / 3) << hidden << " of " << reached;
}

/// After every pass whose draw list followed the moves of a few graphics instead of a walk
/// over the tree, builds the list anew by a walk and compares the two.
class WalkCheck {
public:
    explicit WalkCheck(HeadlessGame& game) : mGame(game) {
        game.WatchPasses([this](auto) { Check(); });
    }
    ~WalkCheck() { mGame.WatchPasses({}); }
    int FramesFollowed() const { return mFollowed; }
    int FramesDiffering() const { return mDiffering; }
    /// Where each command's vertices are, and its clip.
    static std::vector<std::vector<float>> Drawn(const DrawCommands& commands) {
        std::vector<std::vector<float>> out;
        for (const DrawCommand& command : commands) {
            std::vector<float>& row = out.emplace_back();
            for (const Vertex& v : command.mesh->vertices)
                row.insert(row.end(), {v.position.x, v.position.y, v.color.a});
            if (command.clip) row.insert(row.end(), {command.clip->x, command.clip->y, command.clip->width});
        }
        return out;
    }

private:
    void Check() {
        App& app = mGame.GetApp();
        UiSystem& ui = UiSystem::Of(app.GetScene());
        const bool changed = app.FramesChanged() != mChanged, walked = ui.Walks() != mWalks;
        mChanged = app.FramesChanged();
        if (changed && !walked) {
            ++mFollowed;
            const auto followed = Drawn(ui.Commands());
            ui.Collect(app.GetScene());
            if (followed != Drawn(ui.Commands())) ++mDiffering;
        }
        mWalks = ui.Walks();
    }

    HeadlessGame& mGame;
    std::uint64_t mChanged = 0, mWalks = 0;
    int mFollowed = 0, mDiffering = 0;
};

TEST(DrawnInPart, EveryFrameOfADealWhoseListFollowedItsMovesHoldsTheListAWalkBuilds) {
    HeadlessGame game(Options());
    std::unique_ptr<WalkCheck> check;
    PlayADeal(game, check);
    ASSERT_TRUE(check);
    EXPECT_GT(check->FramesFollowed(), 20) << "the hint button's cue hops without a walk";
    EXPECT_EQ(check->FramesDiffering(), 0);
}

/// After every pass whose draw list was built by a walk, which passes over subtrees it found
/// hidden before, builds it again by a walk through everything and compares the two.
class HiddenCheck {
public:
    explicit HiddenCheck(HeadlessGame& game) : mGame(game) {
        game.WatchPasses([this](auto) { Check(); });
    }
    ~HiddenCheck() { mGame.WatchPasses({}); }
    int FramesWalked() const { return mWalked; }
    int FramesDiffering() const { return mDiffering; }
    /// The objects the walks looked at, against those a walk through everything looks at.
    double ShareWalked() const { return mEverything ? static_cast<double>(mPassing) / mEverything : 1; }

private:
    void Check() {
        UiSystem& ui = UiSystem::Of(mGame.GetApp().GetScene());
        if (ui.Walks() != mWalks) {
            ++mWalked;
            const auto built = WalkCheck::Drawn(ui.Commands());
            const std::uint64_t objects = ui.ObjectsWalked();
            ui.CollectEverything(mGame.GetApp().GetScene());
            mEverything += ui.ObjectsWalked() - objects;
            mPassing += objects - mObjects;
            if (built != WalkCheck::Drawn(ui.Commands())) ++mDiffering;
        }
        mWalks = ui.Walks();
        mObjects = ui.ObjectsWalked();
    }

    HeadlessGame& mGame;
    std::uint64_t mWalks = 0, mObjects = 0, mPassing = 0, mEverything = 0;
    int mWalked = 0, mDiffering = 0;
};

TEST(DrawnInPart, EveryListOfADealBuiltPassingOverHiddenSubtreesEqualsAWalkThroughEverything) {
    HeadlessGame game(Options());
    std::unique_ptr<HiddenCheck> check;
    PlayADeal(game, check);
    ASSERT_TRUE(check);
    EXPECT_GT(check->FramesWalked(), 300);
    EXPECT_EQ(check->FramesDiffering(), 0);
    // Home fades out behind the board and stays, and the cards wait unseen to be dealt.
    EXPECT_LT(check->ShareWalked(), 0.8) << check->FramesWalked() << " walks";
}

}  // namespace
}  // namespace sol::play::test
