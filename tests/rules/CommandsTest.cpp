/*
 * Drives the command classes by hand and checks their order, guards and callbacks, from single
 * commands and pairs through the undo stack and the frame-paced player to the pool that hands
 * commands out. Small test commands append to a shared string, so the order of a run can be read
 * from text such as +a+b-b. The player, the pool and the links to the recorder and the undo stack
 * are shared by the whole process, so a test meets what an earlier one left there. A link or
 * callback that refers to a local variable must therefore be cleared before that variable dies.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/Log.h"
#include "rules/TableFixture.h"
#include "rules/commands/CommandLinks.h"
#include "rules/commands/CommandsManager.h"
#include "rules/commands/GamePoolManager.h"

namespace sol::rules {
namespace {

// Records what it is asked to do, to show the order in which trees run.
class Step : public CommandBase {
public:
    // The log is borrowed and must outlive the step. There is no guard against a second run, so
    // executing twice simply logs twice.
    Step(std::string name, std::string* log) : mName(std::move(name)), mLog(log) {}
    void execute() override {
        *mLog += "+" + mName;
        executed = true;
    }
    void unexecute() override {
        *mLog += "-" + mName;
        executed = false;
    }
    std::string toNameString() const override { return "Step"; }

private:
    std::string mName;
    std::string* mLog;
};

// With loaded set to false it plays a match that is still being restored; undone counts the undos
// reported to it.
class Recorder : public IMatchRecorder {
public:
    bool loadSuccess() const override { return loaded; }
    void UndoCardInMatch() override { ++undone; }
    bool loaded = true;
    int undone = 0;
};

GamePoolManager& Pool() { return GamePoolManager::Instance(); }

TEST(CommandsPair, TreesRunDepthFirstAndBackInReverse) {
    std::string log;
    Step k("K", &log), l("L", &log), m("M", &log);
    CommandsPair inner(&l, &m);
    // The left child runs before the right, so K comes first and then the inner pair's L and M;
    // undoing starts from M.
    CommandsPair tree(&k, &inner);
    tree.execute();
    EXPECT_TRUE(tree.isExecuted());
    tree.unexecute();
    EXPECT_EQ(log, "+K+L+M-M-L-K");
    log.clear();
    // A pair may lack its second command and then acts as the first alone.
    CommandsPair single(&k, nullptr);
    single.execute();
    single.unexecute();
    EXPECT_EQ(log, "+K-K");
}

TEST(ViewCommands, GuardedCommandsRefuseMisuse) {
    test::MemoryTable table;
    table.Deal(
        ParseDeal("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,"
                  "33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52"));
    // The target pile comes before the source: card 3 is dealt on top of column -106 and moves to
    // -105.
    MoveCardCommand move(&table, 3, -105, -106, true);
    move.execute();
    EXPECT_EQ(table.PileOf(3), -105);
    try {
        move.execute();
        FAIL();
    } catch (const StateError& e) {
        EXPECT_STREQ(e.what(), "Cant execute command already executed");
    }
    // Card 1 was dealt here and card 3 moved in; a third entry would mean that the refused run had
    // still touched the table.
    EXPECT_EQ(table.piles[-105].size(), 2u);
    // This command has never run, so its undo must throw before it reaches the table.
    FlyMagicWandCommand wand(&table, 3, -101);
    try {
        wand.unexecute();
        FAIL();
    } catch (const StateError& e) {
        EXPECT_STREQ(e.what(), "Cant undo command not executed yet");
    }
    EXPECT_TRUE(table.calls.empty());

    // While a saved match is restored the move marks itself run but leaves the table alone.
    Recorder recorder;
    recorder.loaded = false;
    CommandLinks::SetMatchRecorder(&recorder);
    MoveCardCommand restored(&table, 6, -105, -107, true);
    restored.execute();
    EXPECT_TRUE(restored.isExecuted());
    EXPECT_EQ(table.PileOf(6), -107);
    // The card is carried over by hand, as the restored move did not do it. The undo then has
    // something to bring back, and it does so although loaded is still false.
    table.piles[-107].pop_back();
    table.piles[-105].push_back({6, true});
    restored.unexecute();
    EXPECT_EQ(table.PileOf(6), -107);
    // The recorder is a local, so the link must not keep its address after the test.
    CommandLinks::SetMatchRecorder(nullptr);
}

TEST(ViewCommands, HintShakeTurnStockAndScore) {
    test::MemoryTable table;
    MoveHintCommand hint(&table, 3, 10);
    // A hint does not count as executed, so a second run passes where a move would throw.
    hint.execute();
    hint.execute();
    EXPECT_FALSE(hint.isExecuted());
    ShakeCardCommand shake(&table, 3);
    shake.execute();
    EXPECT_FALSE(shake.isExecuted());
    // The inner handler checks the message and throws again, so the outer check still sees the
    // exception's type.
    EXPECT_THROW(
        {
            try {
                shake.unexecute();
            } catch (const StateError& e) {
                EXPECT_STREQ(e.what(), "Shake can't be unexecuted!");
                throw;
            }
        },
        StateError);

    // The card starts closed and must be open after the run and its undo together, so this pair
    // does not bring back the starting state.
    table.piles[-105] = {{4, false}};
    TurnCardCommand turn(&table, 4, true);
    turn.execute();
    turn.unexecute();
    EXPECT_TRUE(table.piles[-105][0].open);

    // With false the command empties this pile, and its undo must return the one card.
    table.piles[-300] = {{30, true}};
    ShiftDeckCommand back(&table, false);
    back.execute();
    EXPECT_TRUE(table.piles[-300].empty());
    back.unexecute();
    EXPECT_EQ(table.piles[-300].size(), 1u);

    Solitaire solitaire(ParseDeal("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,"
                                  "30,31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52"),
                        {});
    test::ModelSide model(solitaire);
    ScoringCommand score(&model, -10);
    score.execute();
    EXPECT_EQ(model.score, -10);
    score.unexecute();
    EXPECT_EQ(model.score, 0);
    // Card 2 is dealt closed at the bottom of column 2. The command flips the card on each run and
    // has no guard, so two runs leave it closed again.
    TurnCardSolitCommand toggle(&model, 2);
    toggle.execute();
    toggle.execute();
    EXPECT_FALSE(solitaire.IsCardOpen(2));
}

TEST(CommandExecutor, KeepsUndoableStepsAndAWandClearsThem) {
    std::string log;
    Step a("a", &log), b("b", &log), c("c", &log);
    CommandExecutor executor;
    Recorder recorder;
    CommandLinks::SetMatchRecorder(&recorder);
    try {
        // Undoing with nothing stored throws, and the recorder must not hear of an undo that did
        // not happen.
        executor.Unexecute();
        FAIL();
    } catch (const StateError& e) {
        EXPECT_STREQ(e.what(), "no commands found");
    }
    EXPECT_EQ(recorder.undone, 0);
    // The flag says whether the step is kept for undo; with false it still runs.
    executor.Execute(&a, false);
    EXPECT_FALSE(executor.HasCommands());
    executor.Execute(&a, true);
    executor.Execute(&b, true);
    executor.Execute(&c, true);
    executor.Unexecute();
    // The first +a is the step that was not kept; the undo takes back the latest kept step, c.
    EXPECT_EQ(log, "+a+a+b+c-c");
    EXPECT_EQ(recorder.undone, 1);
    // This refills the stack to a, b and c, so that the skill command has something to clear.
    executor.Execute(&c, true);

    CommandLinks::SetUndoStack(&executor);
    test::MemoryTable table;
    Solitaire solitaire(ParseDeal("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,"
                                  "30,31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52"),
                        {});
    test::ModelSide model(solitaire);
    CommandBuilder builder(solitaire, &model, &table);
    executor.Execute(builder.CreateSkillCommand(), true);
    // Running the skill command drops the three older steps through the undo link, and the command
    // itself is stored afterwards, which leaves one.
    EXPECT_EQ(executor.Count(), 1u);
    CommandLinks::SetUndoStack(nullptr);
    CommandLinks::SetMatchRecorder(nullptr);
    Pool().ReleaseAllUsed();
}

TEST(CommandsManager, PlaysOneCommandEveryTenthFrameAndReportsTheEnd) {
    CommandsManager& player = CommandsManager::Instance();
    std::int64_t frame = 0;
    // The frame number comes from this local, so the test decides when a step is due.
    player.SetFrameCounter([&frame] { return frame; });
    std::string log;
    Step a("a", &log), b("b", &log), c("c", &log);
    int ran = 0, ended = 0;
    player.Reset();
    player.ExecuteList(
        {&a, &b}, [&ran] { ++ran; }, [&ended] { ++ended; });
    // Running on to frame 40 shows that the finished queue neither replays its commands nor
    // reports its end twice.
    for (frame = 0; frame <= 40; ++frame) {
        player.OnUpdate();
        if (frame == 9) {
            EXPECT_EQ(log, "+a");
        }
        if (frame == 19) {
            EXPECT_EQ(ended, 0);
        }
    }
    EXPECT_EQ(log, "+a+b");
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(ended, 1);

    // An empty list after a finished queue calls nothing.
    player.Reset();
    player.ExecuteList({}, nullptr, [&ended] { ++ended; });
    for (frame = 50; frame <= 70; ++frame)
        player.OnUpdate();
    EXPECT_EQ(ended, 1);

    // Paused, nothing runs; after Continue the next tenth frame does.
    player.ExecuteList({&c}, nullptr, nullptr);
    player.Pause();
    for (frame = 80; frame <= 100; ++frame)
        player.OnUpdate();
    EXPECT_EQ(log, "+a+b");
    player.Continue();
    for (frame = 101; frame <= 110; ++frame)
        player.OnUpdate();
    EXPECT_EQ(log, "+a+b+c");

    // A reset that interrupts a playing queue: the new end callback comes on the next step.
    player.Reset();
    int newEnd = 0;
    player.ExecuteList({}, nullptr, [&newEnd] { ++newEnd; });
    // This steps at once, although the counter stands at 111 and no tenth frame is due.
    player.UpdateNow();
    EXPECT_EQ(newEnd, 1);
    player.Reset();
    // The counter refers to a local variable, so the shared player must let go of it here.
    player.SetFrameCounter(nullptr);
}

TEST(CommandListExecutor, KeepsPlayedCommandsUntilResetAndRefusesAnEmptyStep) {
    std::string log;
    Step a("a", &log), b("b", &log);
    CommandListExecutor queue;
    try {
        queue.ExecuteNext();
        FAIL();
    } catch (const StateError& e) {
        EXPECT_STREQ(e.what(), "no next command");
    }
    queue.Add(&a);
    queue.ExecuteNext();
    // A played command stays in the list, and only those behind it count as next.
    EXPECT_FALSE(queue.HasNext());
    queue.Add(&b);  // behind the played one, which stays
    ASSERT_TRUE(queue.HasNext());
    queue.ExecuteNext();
    EXPECT_EQ(log, "+a+b");
    queue.Reset();
    EXPECT_FALSE(queue.HasNext());
}

TEST(CommandsManager, AListQueuedBehindAnotherTakesOverTheCallbacksAndUnpauses) {
    CommandsManager& player = CommandsManager::Instance();
    std::string log;
    Step a("a", &log), b("b", &log);
    int firstRan = 0, firstEnded = 0, secondRan = 0, secondEnded = 0;
    player.Reset();
    player.ExecuteList(
        {&a}, [&] { ++firstRan; }, [&] { ++firstEnded; });
    player.Pause();
    // No step has run yet, so a is still waiting and b lines up behind it.
    player.ExecuteList(
        {&b}, [&] { ++secondRan; }, [&] { ++secondEnded; });
    EXPECT_FALSE(player.IsPaused());
    for (int step = 0; step < 4; ++step)
        player.UpdateNow();
    EXPECT_EQ(log, "+a+b");
    // Callbacks belong to the player and not to a list: the second pair replaces the first and so
    // counts a as well as b, which makes two runs and one end.
    EXPECT_EQ(firstRan + firstEnded, 0);
    EXPECT_EQ(secondRan, 2);
    EXPECT_EQ(secondEnded, 1);
    // A reset keeps the pause.
    player.Pause();
    player.Reset();
    EXPECT_TRUE(player.IsPaused());
    // Without this the shared player would stay paused for whatever test runs next.
    player.Continue();
}

// Runs a function when executed: a command that re-enters the player or the stack.
class Reentrant : public CommandBase {
public:
    explicit Reentrant(std::function<void()> body) : mBody(std::move(body)) {}
    void execute() override {
        // The flag is set before the body, which may reset the very queue or stack that is running
        // this command.
        executed = true;
        mBody();
    }
    void unexecute() override {
        executed = false;
        mBody();
    }
    std::string toNameString() const override { return "Reentrant"; }

private:
    std::function<void()> mBody;
};

TEST(CommandsManager, ACommandThatQueuesANewListDoesNotSkipIt) {
    CommandsManager& player = CommandsManager::Instance();
    std::string log;
    Step next("next", &log);
    int ends = 0;
    Reentrant restart([&] {
        player.Reset();
        player.ExecuteList({&next}, nullptr, [&ends] { ++ends; });
    });
    player.Reset();
    player.ExecuteList({&restart}, nullptr, nullptr);
    // The first step runs restart, which swaps the list while it is being played; the second must
    // run next and the third report the end. A player that moved its position on after the command
    // returned would step over next.
    player.UpdateNow();
    player.UpdateNow();
    player.UpdateNow();
    EXPECT_EQ(log, "+next");
    EXPECT_EQ(ends, 1);
    player.Reset();
}

TEST(CommandExecutor, AnUndoThatReentersOrThrowsLeavesTheStackSound) {
    CommandExecutor executor;
    // The body empties the stack on the run and again on the undo. The run is stored after its
    // body, so the count is 1; the undo must not then remove an entry from a stack that is already
    // empty.
    Reentrant clears([&executor] { executor.Reset(); });
    executor.Execute(&clears, true);
    EXPECT_EQ(executor.Count(), 1u);
    executor.Unexecute();
    EXPECT_FALSE(executor.HasCommands());
    test::MemoryTable table;
    // A shake throws when undone, yet it must leave the stack, or each later undo would fail on it
    // again.
    ShakeCardCommand shake(&table, 3);
    executor.Execute(&shake, true);
    EXPECT_THROW(executor.Unexecute(), StateError);
    EXPECT_FALSE(executor.HasCommands());
}

TEST(GamePoolManager, ReusesCommandsAfterAReleaseOfAll) {
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Pool().ReleaseAllUsed();
    // Earlier tests may already have filled the pool, so the expectations start from the number
    // made so far.
    const std::size_t made = Pool().MadeCount("FoundtionMoveSolitCommand");
    test::ModelSide* noModel = nullptr;
    auto* first = Pool().GetFoundtionMoveSolitCommand(noModel, -101, -102);
    auto* second = Pool().GetFoundtionMoveSolitCommand(noModel, -103, -104);
    EXPECT_NE(first, second);
    // New commands are made only when no free one is left: from 0 or 1 the count rises to 2, and
    // from 5 it stays 5.
    EXPECT_EQ(Pool().MadeCount("FoundtionMoveSolitCommand"), std::max<std::size_t>(made, 2));
    if (made == 0) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), ">> GamePool new FoundtionMoveSolitCommand"), lines.end());
    }
    Pool().ReleaseAllUsed();
    EXPECT_EQ(Pool().InUseCount("FoundtionMoveSolitCommand"), 0);

    Solitaire solitaire(ParseDeal("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,"
                                  "30,31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52"),
                        {});
    solitaire.Move(1, -101);
    test::ModelSide model(solitaire);
    // A reused command must take on its new arguments: the Ace of Spades goes from -101 to -103,
    // which is holder 3 in the model, and the null model of the first use is gone.
    auto* reused = Pool().GetFoundtionMoveSolitCommand(&model, -101, -103);
    EXPECT_EQ(reused, first);
    reused->execute();
    EXPECT_EQ(solitaire.GetData().GetCountElementsInHolder(3), 1);
    Log::RemoveSink(sink);

    const Card card = Pool().GetCard(14, "9", 1, 1, true, true, false);
    Card expected(14, "9", 1, 1, true);
    expected.isMovedToCommunity = true;
    EXPECT_EQ(card, expected);
    Pool().ReleaseAllUsed();
}

TEST(GamePoolManager, ParksCardViewsById) {
    struct View : IPooledCardItem {
        explicit View(int id) : id(id) {}
        int Id() const override { return id; }
        void Park() override { ++parked; }
        int id;
        int parked = 0;
    };
    Pool().InitCardItems([](int id) { return std::make_shared<View>(id); });
    auto view = std::static_pointer_cast<View>(Pool().GetCardItem(14));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Id(), 14);
    // A view that is handed out is missing from the pool until it is released, so a second request
    // gets null, as does an unknown id.
    EXPECT_FALSE(Pool().GetCardItem(14));
    EXPECT_FALSE(Pool().GetCardItem(99));
    auto other = std::make_shared<View>(15);
    Pool().RelaseCardItem(other);  // 15 is still parked: nothing changes
    EXPECT_EQ(other->parked, 0);
    // This is the view that was handed out for 14, so it is parked once and the same object can be
    // fetched again.
    Pool().RelaseCardItem(view);
    EXPECT_EQ(view->parked, 1);
    EXPECT_EQ(Pool().GetCardItem(14), view);
}

}  // namespace
}  // namespace sol::rules
