// The two wands, and what the controller refuses or keeps while one plays.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/SettingsStore.h"
#include "support/LogWatch.h"

namespace sol::game::test {
namespace {

constexpr int kRow = 5000;

/// Deal A as the chapter deal in play.
void DealA(Match& m) {
    MatchSettings().SetInt("DeckId", kRow);
    m.NewGame(true);
}

Match* MakeA() {
    static Match m("\t" + std::to_string(kRow) + "\t" + test::DealA() + "\t1\t7\t\n");
    return &m;
}

/// "" when the model piles and the views agree card for card (the stock aside).
std::string Mismatch(Match& m) {
    const auto& holder = m.c.MainSolitaire()->GetData().Holder();
    auto compare = [&](const rules::Conteiner& pile) -> std::string {
        const auto& views = m.table.piles[pile.Id()];
        if (views.size() != pile.Element().size()) return "pile " + std::to_string(pile.Id());
        for (size_t i = 0; i < views.size(); ++i)
            if (views[i].id != pile.Element()[i].id || views[i].open != pile.Element()[i].isOpened)
                return "pile " + std::to_string(pile.Id());
        return "";
    };
    for (size_t p = 1; p < holder.size(); ++p)
        if (auto d = compare(holder[p]); !d.empty()) return d;
    return "";
}

TEST(MagicWand, FliesTheNextAceAloneFromUnderItsCover) {
    Match& m = *MakeA();
    DealA(m);
    m.Tap(1);
    const int movesBefore = GameDataManager::Instance().Moves;
    m.c.OnMagicWandPressed(false, {});
    EXPECT_TRUE(m.c.mUsingSkill);
    EXPECT_EQ(m.services.magicWands, 1);
    m.RunCommands();
    ASSERT_EQ(m.table.pendingPick.first, 14);
    m.table.FinishWandAnimation();
    m.RunCommands();
    EXPECT_FALSE(m.c.mUsingSkill);
    const auto ace = m.table.Find(14);
    ASSERT_TRUE(ace);
    EXPECT_TRUE(rules::IsFoundationId(ace->RootId));
    EXPECT_TRUE(ace->isOppened);
    // 15 stays in its column, now on the face-down 13.
    EXPECT_EQ(m.table.Find(15)->PreId, 13);
    EXPECT_EQ(Mismatch(m), "");
    EXPECT_EQ(GameDataManager::Instance().Moves, movesBefore + 1);
    EXPECT_TRUE(GameDataManager::Instance().IsUseMagicWand);
    // The wand leaves only its marker: the tap before it can no longer be undone.
    EXPECT_EQ(m.c.Excutor().Count(), 1u);
    const auto& steps = ContinueManager::Instance().Steps().dataCardResumes;
    EXPECT_EQ(steps.back().type, static_cast<int>(ContinueType::UseSkill));
}

TEST(MagicWand, RefusesEveryOtherActionWhileItPlays) {
    Match& m = *MakeA();
    DealA(m);
    m.c.OnMagicWandPressed(false, {});
    const std::string table = m.table.Describe();
    const int moves = GameDataManager::Instance().Moves;
    const size_t undo = m.c.Excutor().Count();
    m.Tap(6);
    m.TapStock();
    m.c.OnUndoPressed();
    m.c.AutoCompleteGame();
    m.c.OnDropCard(6, 5, {-101, -102, 3}, nullptr);
    EXPECT_EQ(m.table.Describe(), table);
    EXPECT_EQ(GameDataManager::Instance().Moves, moves);
    EXPECT_EQ(m.c.Excutor().Count(), undo);
    EXPECT_EQ(m.c.GameState, PlayState::Start);
    EXPECT_EQ(m.table.calls.back(), "Fly 6");  // the dropped card flew back to its place
}

TEST(MagicWand, LeavingDuringItClearsTheWandAndDropsItsPick) {
    Match& m = *MakeA();
    DealA(m);
    m.c.OnMagicWandPressed(false, {});
    m.RunCommands();
    ASSERT_NE(m.table.pendingPick.first, 0);
    m.c.OnRestartPressed();
    EXPECT_FALSE(m.c.mUsingSkill);
    m.table.FinishDeal();
    const std::string dealt = m.table.Describe();
    m.table.FinishWandAnimation();  // the wand's animation ends after the table was left
    m.RunCommands();
    EXPECT_EQ(m.table.Describe(), dealt);
    m.Tap(1);  // and the new table plays
    EXPECT_TRUE(rules::IsFoundationId(m.table.Find(1)->RootId));
}

TEST(MagicWand, WithNoneOwnedOpensTheOffer) {
    Match& m = *MakeA();
    DealA(m);
    m.services.magicWands = 0;
    m.c.OnMagicWandPressed(false, {});
    EXPECT_FALSE(m.c.mUsingSkill);
    EXPECT_EQ(m.services.forms, std::vector<std::string>{"20004 0"});
}

TEST(RefreshWand, ShufflesThroughTheTableViewAndEmptiesTheUndoHistory) {
    Match& m = *MakeA();
    DealA(m);
    m.Tap(1);
    m.c.OnRefreshWandPressed();
    EXPECT_TRUE(m.c.mUsingSkill);
    m.RunCommands();
    EXPECT_EQ(m.table.calls.back(), "FlyFreshWand");
    m.c.Change2Card(13, 30);  // one swap of the shuffle: both keep their places and faces
    EXPECT_EQ(m.table.Find(30)->RootId, -109);
    EXPECT_FALSE(m.table.Find(30)->isOppened);
    EXPECT_EQ(Mismatch(m), "");
    m.c.OnRefreshWandFinished();
    EXPECT_FALSE(m.c.mUsingSkill);
    EXPECT_EQ(m.c.Excutor().Count(), 1u);
    EXPECT_EQ(m.services.refreshWands, 1);
}

TEST(Undo, AShiftBetweenFoundationsLeavesTheRecordOfTheMoveBefore) {
    Match& m = *MakeA();
    DealA(m);
    m.Tap(1);
    const int home = m.table.Find(1)->RootId;
    m.Tap(1);  // the only card of a foundation moves on to the next empty one
    EXPECT_NE(m.table.Find(1)->RootId, home);
    auto& steps = ContinueManager::Instance().Steps().dataCardResumes;
    ASSERT_EQ(steps.size(), 1u);
    m.c.OnUndoPressed();
    EXPECT_EQ(m.table.Find(1)->RootId, home);
    EXPECT_EQ(steps.size(), 1u);
    m.c.OnUndoPressed();
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(m.table.Find(1)->RootId, -105);
}

TEST(NoMoves, ACardTurningUpCountsAsOpen) {
    Match& m = *MakeA();
    DealA(m);
    // Turn every tableau card up in the model and the view but keep one view mid-flip.
    for (int column : rules::COMMUNITY_PIVOT_IDS)
        for (auto& card : m.table.piles[column])
            if (!card.open) {
                m.c.MainSolitaire()->TurnCard(card.id);
                card.open = true;
            }
    m.table.flippingUp.insert(22);
    EXPECT_FALSE(m.table.IsTableCardsAllOpened());
    EXPECT_TRUE(m.c.IsTableCardsAllOpened());
}

TEST(Hint, ShowsTheFirstMoveAndChangesNothing) {
    Match& m = *MakeA();
    DealA(m);
    const std::string dealt = m.table.Describe();
    m.c.CheckHint();
    ASSERT_FALSE(m.c.HintList.empty());
    const auto first = m.c.HintList.front();
    m.c.OnHintsPressed(true);
    m.RunCommands();
    EXPECT_EQ(m.table.calls.back(), "Hint " + std::to_string(first.IdFrom()) + " " + std::to_string(first.IdTo()));
    EXPECT_EQ(m.table.Describe(), dealt);
    EXPECT_EQ(GameDataManager::Instance().Moves, 0);
}

TEST(NoMoves, TheOfferNamesTheWandThatCanHelpUnlessSwitchedOff) {
    Match& m = *MakeA();
    DealA(m);
    m.c.IsShowCanNoMove = false;
    m.c.ShowCanNotMove();
    EXPECT_FALSE(m.c.IsCanNotMove);
    EXPECT_TRUE(m.services.forms.empty());
    m.c.IsShowCanNoMove = true;
    m.c.ShowCanNotMove();
    EXPECT_TRUE(m.c.IsCanNotMove);
    EXPECT_EQ(m.services.forms, std::vector<std::string>{"20004 0"});
    m.c.OnRestartPressed();  // a restart clears the mark
    EXPECT_FALSE(m.c.IsCanNotMove);
}

TEST(RefreshWand, WithEveryTableauCardOpenItIsRefusedAndKept) {
    Match& m = *MakeA();
    DealA(m);
    for (int column : rules::COMMUNITY_PIVOT_IDS)
        for (auto& card : m.table.piles[column])
            card.open = true;
    m.c.OnRefreshWandPressed();
    EXPECT_EQ(m.services.forms, std::vector<std::string>{"10003"});
    EXPECT_EQ(m.services.refreshWands, 2);
    EXPECT_FALSE(m.c.mUsingSkill);
}

TEST(MagicWand, BoughtInTheOfferItFliesFromThePictureFirst) {
    Match& m = *MakeA();
    DealA(m);
    m.c.OnMagicWandPressed(true, {100, 200, 0});
    ASSERT_TRUE(m.form.pendingFly);
    m.RunCommands();
    EXPECT_EQ(m.table.pendingPick.first, 0);  // nothing plays before the picture arrives
    auto arrive = m.form.pendingFly;
    arrive();
    m.RunCommands();
    EXPECT_EQ(m.table.pendingPick.first, 1);
    // A picture that arrives after the table was left starts nothing.
    m.c.OnMagicWandPressed(true, {});
    m.c.OnRestartPressed();
    m.table.pendingPick = {0, 0};
    m.form.pendingFly();
    m.RunCommands();
    EXPECT_EQ(m.table.pendingPick.first, 0);
}

}  // namespace
}  // namespace sol::game::test
