// The saved state of the match: options, statistics, the match record, deck levels; the card
// face names and the feedback mail.
#include <gtest/gtest.h>
#include <unistd.h>

#include "MatchFixture.h"
#include "base/Log.h"
#include "engine/net/WebClient.h"
#include "engine/scene/RoutineRunner.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/util/JsonHelper.h"
#include "game/data/CFCardSkinInfo.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettingManager.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/match/StatisticsManager.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game::test {
namespace {

// With nothing stored, reading the options fills the singleton but leaves the store untouched; the
// key appears only once Set writes the whole record.
TEST(Options, FirstStartGivesTheDefaultsAndWritesNothing) {
    Match m;
    const auto& s = GameSettings::Instance();
    EXPECT_TRUE(s.isStandardSet && s.isOneCardSet && s.isAutoHintSet && s.isAutoTapMoveSet);
    EXPECT_EQ(s.visualPlayBackgroundSet, 11);
    EXPECT_EQ(s.countDeckTurn, 1);
    EXPECT_EQ(s.GuideFinishIds, "");
    EXPECT_FALSE(MatchSettings().HasSetting("GameSetting"));
    GameSettingManager::Instance().Set();
    const std::string saved = MatchSettings().GetString("GameSetting");
    // Both fields are written as empty strings, not left out, so the saved text keeps every key
    // even when it has no value.
    EXPECT_NE(saved.find("\"moves\":\"\",\"topScore\":\"\""), std::string::npos);
    // Comparing the tail of the text pins the field order as well as the value: isNoticeSet has to
    // stay the last field of the record.
    const std::string last = "\"isNoticeSet\":true}";
    EXPECT_EQ(saved.substr(saved.size() - last.size()), last);
}

TEST(Options, ABadRecordGivesTheDefaultsAndAnOddOrientationIsIgnored) {
    Match m;
    auto& s = GameSettings::Instance();
    auto& manager = GameSettingManager::Instance();
    MatchSettings().SetString("GameSetting", "not json");
    // Moved off its default first, so the true read below can only come from Get falling back to
    // the defaults.
    s.isStandardSet = false;
    manager.Get();
    EXPECT_TRUE(s.isStandardSet);
    GameSettingData d;
    // 7 is no valid orientation. Get keeps Auto for that one field and still takes the rest of the
    // record, which isHandSet shows.
    d.orientationType = 7;
    d.isHandSet = true;
    MatchSettings().SetString("GameSetting", ToJson(d));
    manager.Get();
    EXPECT_EQ(s.orientationType, OrientationType::Auto);
    EXPECT_TRUE(s.isHandSet);
}

TEST(Statistics, FirstStartSavesZeros) {
    Match m;
    auto& stats = StatisticsManager::Instance();
    EXPECT_EQ(stats.GetTotalPlayerGame(), 0);
    // The fallback "absent" tells a key stored as an empty string from a key never written;
    // getting "" proves that the first read saved it.
    EXPECT_EQ(MatchSettings().GetString("StatisticsGameAllKey", "absent"), "");
    const auto saved = FromJson<StatisticsData>(MatchSettings().GetString("StatisticsGameKey"));
    EXPECT_EQ(saved.winNoUndo, StatisticsData::Zeros());
}

TEST(Statistics, BrokenStoredStatisticsStartFromZeros) {
    Match m;
    // Each text breaks in its own way: this one lacks its closing brace and has a short array.
    MatchSettings().SetString("StatisticsGameKey", "{\"gamesPlayedData\":[1,2]");
    // Here a readable entry stands before the separator and garbage after it. The readable one is
    // not kept either: GameStats ends up empty.
    MatchSettings().SetString("StatisticsGameAllKey", "{\"moves\":3}|garbage");
    auto& stats = StatisticsManager::Instance();
    EXPECT_EQ(stats.GetTotalPlayerGame(), 0);
    EXPECT_TRUE(stats.GameStats().empty());
    // Counting must still work after the fallback, so the arrays have to be back at full size and
    // not left as short as the stored one.
    stats.UpdateStats(0, StatsType::gamesPlayed, 1);
    EXPECT_EQ(stats.GetTotalPlayerGame(), 1);
}

TEST(Statistics, AveragesExtremesAndTheScreenTexts) {
    Match m;
    auto& stats = StatisticsManager::Instance();
    auto& board = GameDataManager::Instance();
    // Three finished games with scores and times of 100, 200 and 300 and with 10, 20 and 30 moves.
    // The averages are 600 / 3 = 200, and the best move count is 10.
    for (int seconds : {100, 200, 300}) {
        stats.UpdateStats(0, StatsType::gamesPlayed, 1);
        board.SetStatsScoreAndTime(seconds, seconds, seconds / 10);
    }
    const auto& d = stats.Data();
    EXPECT_EQ(d.averageTime[0], 200);
    EXPECT_EQ(d.longestTime[0], 300);
    EXPECT_EQ(d.shortestTimeData[0], 100);
    EXPECT_EQ(d.avgScoreData[0], 200);
    using T = StaticType;
    using M = GameDrawModeType;
    // 100 seconds print as 01:40, and the average of 200 seconds as 03:20.
    EXPECT_EQ(stats.GetStaticValueWidthGameType(T::BestTime, true, M::Draw1), "01:40");
    EXPECT_EQ(stats.GetStaticValueWidthGameType(T::AvgTime, true, M::All), "03:20");
    EXPECT_EQ(stats.GetStaticValueWidthGameType(T::BestMove, true, M::All), "10");
    EXPECT_EQ(stats.GetStaticValueWidthGameType(T::WinWithOutUndo, true, M::All), "3");
    // Index 0 is draw one and index 1 draw three of the standard game, so the rates are 3 of 10
    // and 1 of 5. All adds the counts before dividing: 4 of 15 is 26.67 percent, cut to 26 and not
    // rounded, nor the mean of 30 and 20.
    stats.Data().gamesPlayedData = {10, 5, 0, 0, 0, 0};
    stats.Data().gamesWonData = {3, 1, 0, 0, 0, 0};
    EXPECT_EQ(stats.GetStaticValueWidthGameType(T::winPerson, true, M::Draw1), "30%");
    EXPECT_EQ(stats.GetStaticValueWidthGameType(T::winPerson, true, M::Draw3), "20%");
    EXPECT_EQ(stats.GetStaticValueWidthGameType(T::winPerson, true, M::All), "26%");
    // The other game type has no games played, and the rate must come out as 0% without dividing
    // by zero.
    EXPECT_EQ(stats.GetStaticValueWidthGameType(T::winPerson, false, M::All), "0%");
    // 3725 seconds are 62 minutes and 5 seconds; the minutes run on past 59 because the text has
    // no hours part.
    stats.Data().shortestTimeData[0] = 3725;
    EXPECT_EQ(stats.GetStaticValueWidthGameType(T::BestTime, true, M::Draw1), "62:05");
}

TEST(Statistics, TheDailyBestKeepsTheHighestScoreOfTheDay) {
    Match m;
    auto& stats = StatisticsManager::Instance();
    stats.SetDailyBestScore(300);
    stats.SetDailyBestScore(200);
    EXPECT_EQ(stats.GetDailyBestScore(), 300);
    // Moving the stored day into the past makes the saved 300 belong to another day, so the lower
    // 50 replaces it instead of losing to it.
    MatchSettings().SetString("WinDailyBestDay", "2001-01-01 10:00:00");
    stats.SetDailyBestScore(50);
    EXPECT_EQ(stats.GetDailyBestScore(), 50);
}

TEST(Scoreboard, StandardScoringNeverGoesBelowZeroVegasDoes) {
    Match m;
    auto& board = GameDataManager::Instance();
    auto& s = GameSettings::Instance();
    board.Score = 3;
    // 3 - 15 would be -12; standard scoring stops at 0.
    board.AddScore(-15);
    EXPECT_EQ(board.Score, 0);
    s.isStandardSet = false;
    s.isVegasSet = s.isCumulativeVegasSet = true;
    s.isOneCardSet = false;
    board.Score = 3;
    board.AddScore(-15);
    EXPECT_EQ(board.Score, -12);
    // The type is an index built from two choices: 1 for draw three plus 2 for Vegas. The per-type
    // statistics arrays use the same order.
    EXPECT_EQ(board.GetSolitaireType(), 3);
    // With only the cumulative flag left on, AddScore also carries the score into the running
    // total for draw three, -12 + 2 = -10, and the options are saved at once without a call to
    // Set.
    s.isVegasSet = false;
    board.AddScore(2);
    EXPECT_EQ(s.scoreComulativeVegasThree, -10);
    EXPECT_NE(MatchSettings().GetString("GameSetting").find("\"scoreComulativeVegasThree\":-10"), std::string::npos);
}

// Draw three is on here, so one stock tap moves three cards but leaves a single step in the
// record.
TEST(MatchRecord, StepsOfTapsDrawsAndRecyclesAndTheClearAfterAWin) {
    Match m("\t1\t" + DealA() + "\t1\t7\t\n");
    m.NewGame(false);
    auto& record = ContinueManager::Instance();
    m.Tap(1);
    m.TapStock();
    // A reference into the live record, not a copy, so it shows both taps made above.
    const auto& steps = record.Steps().dataCardResumes;
    ASSERT_EQ(steps.size(), 2u);
    // A card move records the card, the pile it went to and the pile it left, here column -105.
    EXPECT_EQ((std::vector<int>{steps[0].id, steps[0].bestPlaceId, steps[0].parentID}),
              (std::vector<int>{1, m.table.Find(1)->RootId, -105}));
    EXPECT_TRUE(steps[1].ShiftDeck());
    // For a stock step parentID holds no pile: it is 3, the number of cards this tap turned.
    EXPECT_EQ(steps[1].parentID, 3);
    record.SaveDataCardInMatch(false);
    const auto snapshot = Value::Parse(MatchSettings().GetString("DataInMatch"));
    const auto& groups = snapshot.AsMap().at("private_ad").AsList();
    // 13 groups are the seven columns, the four foundations, the stock and the waste. Readers rely
    // on their order: the first is column -105, and the last holds the three cards just drawn.
    ASSERT_EQ(groups.size(), 13u);
    EXPECT_EQ(groups[0].AsMap().at("id").AsInt(), -105);
    EXPECT_EQ(groups[12].AsMap().at("dataCardResumes").AsList().size(), 3u);
    EXPECT_EQ(JsonHelper::FromJson<DataCardResumeGroup>(MatchSettings().GetString("DataInMatch")), record.DataInMatch())
        << "the stored snapshot reads back as the piles it was written from";
    record.ClearAllDataCard(true);
    // Clearing overwrites the keys and does not remove them: the snapshot becomes an empty string,
    // while the step record becomes a valid record without steps.
    EXPECT_EQ(MatchSettings().GetString("DataInMatch", "absent"), "");
    EXPECT_EQ(MatchSettings().GetString("ClickCard"), "{\"id\":0,\"dataCardResumes\":[]}");
}

TEST(MatchRecord, AWandMoveShiftsTheSnapshotEntryAndAPileKeepsItsFirst25Cards) {
    Match m("\t1\t" + DealA() + "\t1\t7\t\n");
    m.NewGame(true);
    auto& record = ContinueManager::Instance();
    // Reads the stored snapshot afresh on each call, as card ids by pile id. A pile without cards
    // gets no map entry, so looking it up with [] gives an empty list.
    auto entries = [] {
        std::map<int, std::vector<int>> out;
        const auto snapshot = Value::Parse(MatchSettings().GetString("DataInMatch"));
        for (const auto& group : snapshot.AsMap().at("private_ad").AsList())
            for (const auto& entry : group.AsMap().at("dataCardResumes").AsList())
                out[group.AsMap().at("id").AsInt()].push_back(entry.AsMap().at("id").AsInt());
        return out;
    };
    // Only the stored entry of card 1 moves, from its column to foundation -101; the cards on the
    // table are not touched.
    record.InsertDataCardInMatch(1, -101);
    auto piles = entries();
    EXPECT_EQ(piles[-101], std::vector<int>{1});
    EXPECT_TRUE(piles[-105].empty());

    // 23 extra cards on the 7 dealt ones make 30, five more than a snapshot pile may hold. The cut
    // drops the cards added last: 25 - 7 = 18 of the new ones stay, ids 100 to 117.
    for (int id = 100; id < 123; ++id)
        m.table.piles[rules::COMMUNITY_PIVOT_IDS[6]].push_back({id, true});  // 30 cards
    record.SaveDataCardInMatch(false);
    piles = entries();
    ASSERT_EQ(piles[rules::COMMUNITY_PIVOT_IDS[6]].size(), ContinueManager::kSnapshotCards);
    EXPECT_EQ(piles[rules::COMMUNITY_PIVOT_IDS[6]].back(), 117);  // 7 dealt, then 100 to 117

    // The check edits the groups in place and drops repeated ids even when they are not
    // neighbours; the first of each stays, in the old order.
    std::vector<DataCardResumeGroup> groups{{-105, {{5}, {7}, {5}, {7}, {9}}}};
    record.CheckDataCardResumeGroup(groups);
    std::vector<int> kept;
    for (const auto& e : groups[0].dataCardResumes)
        kept.push_back(e.id);
    EXPECT_EQ(kept, (std::vector<int>{5, 7, 9}));
}

TEST(MatchRecord, VegasDealsTheStockThroughOnce) {
    Match m("\t1\t" + DealA() + "\t1\t7\t\n");
    auto& s = GameSettings::Instance();
    s.isStandardSet = false;
    s.isVegasSet = true;
    m.NewGame(true);
    s.countDeckTurn = 0;  // as the table sets it up
    // 52 cards less the 28 in the columns leave 24 in the stock, one a tap, so the next tap meets
    // an empty stock.
    for (int i = 0; i < 24; ++i)
        m.TapStock();
    const int moves = GameDataManager::Instance().Moves;
    m.TapStock();
    // The refused tap still counts the turn, but it costs no move, brings no card back and adds no
    // step.
    EXPECT_EQ(s.countDeckTurn, 1);
    EXPECT_EQ(GameDataManager::Instance().Moves, moves);
    EXPECT_TRUE(m.table.piles[rules::DECK_PIVOT].empty());
    EXPECT_EQ(ContinueManager::Instance().Steps().dataCardResumes.size(), 24u);
}

TEST(DeckLevels, TalliesCountersAndSolutions) {
    Match m;
    auto& c = m.c;
    DeckLevelData levels;
    EXPECT_FALSE(levels.SetLevel(2));
    EXPECT_FALSE(levels.SetLevel(2));
    // The same level has to come three times in a row before SetLevel answers true; the history
    // keeps one digit a call.
    EXPECT_TRUE(levels.SetLevel(2));
    EXPECT_EQ(levels.GetHistory(), "222");
    // Not a plain getter: each call hands out the next deck id, so an extra call would skip a
    // deck.
    EXPECT_EQ(c.GetNewUserBaseDeckId(), 1);
    EXPECT_EQ(c.GetNewUserBaseDeckId(), 2);
    EXPECT_EQ(c.GetLevelProgress(), 1);
    c.CountLevelProgress();
    EXPECT_EQ(c.GetLevelProgress(), 2);
    for (int i = 0; i < 4; ++i)
        c.TabWinDeck();
    EXPECT_TRUE(c.IsWinTooMuch());
    // A win in a calendar game must not count towards the deck wins, so the stored number stays 0.
    GameSettings::Instance().isCalendarGame = true;
    c.DeckLevelWin();
    EXPECT_EQ(MatchSettings().GetInt("DeckGameWinNum"), 0);
    // Commands are parted by * and their fields by a colon: state, card, target pile. A command
    // short of a field throws, so no half-read solution is returned.
    const auto steps = GameSolitaireService::SolutionCommandsParse("1:13:-105*1:14:-101");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1], rules::ContractCommand(rules::ContractCommand::State::Move, 14, -101));
    EXPECT_THROW(GameSolitaireService::SolutionCommandsParse("1:13"), ParseError);
}

TEST(CardFaces, NamesFollowTheSkinRow) {
    Match m;
    // NumSkin 2, MainSkin 4, JQKSkin 1, not classic; and a classic skin of ContentSkin 5.
    GameEntryBase::DataTable->GetDataTable<CFCardSkinInfo>()->ParseText(
        "\t90\t\t2\t4\t1\t0\t0\t0.4\t0.4\t0\n\t91\t\t1\t1\t0\t1\t5\t1\t1\t0\n\t92\t\t1\t6\t0\t0\t0\t1\t1\t0\n",
        nullptr);
    auto& c = m.c;
    // Suits and ranks count from 0 here while the names count ranks from 1, so rank 11 is Num-12,
    // the queen. The suffix is the skin number from the column for that part of the card.
    EXPECT_EQ(c.GetThemeNumImage(1, 11, 90), "Card-Red-Num-12-s2");
    EXPECT_EQ(c.GetThemeSuitIconImage(1, 90), "Card-Color-Hearts-s4");
    EXPECT_EQ(c.GetThemeSuitMainImage(1, 11, 90), "Card-Texture-QueenHearts-s1");
    EXPECT_EQ(c.GetThemeNumImage(2, 6, 90), "Card-Black-Num-07-s2");
    // A seven has no picture, so its main image is the plain suit icon, numbered by MainSkin.
    EXPECT_EQ(c.GetThemeSuitMainImage(2, 6, 90), "Card-Color-Clubs-s4");
    EXPECT_EQ(c.GetThemeSuitMainImage(0, 0, 91), "ui_bg_pukpaihuawen01_Spades-s5");
    // A king is a picture card, but JQKSkin is 0 in row 92, so it falls back to the suit icon of
    // MainSkin 6.
    EXPECT_EQ(c.GetThemeSuitMainImage(3, 12, 92), "Card-Color-Diamonds-s6");
    EXPECT_TRUE(c.IsCardImageOld(91));
    EXPECT_FALSE(c.IsCardImageOld(999));
    EXPECT_EQ(c.GetThemeIconScale(-1), GameEntryBase::DataTable->GetDataTable<CFCardSkinInfo>()->GetDataRow(3));
}

TEST(FeedbackMail, ShipsWithoutAccountAndNeverLogsThePassword) {
    Match m;
    std::vector<std::string> lines;
    // The sink writes into a local list, so it has to be removed before the test returns.
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    WebClient client;
    m.c.MailClient = &client;
    m.c.SendEmail("Solitaire feedback", "hello");  // nothing configured: nothing is sent
    EXPECT_EQ(client.Pending(), 0u);
    m.c.Mail = {
        "me@example.test", "s3cret-pass", "desk@example.test", "@example.test", {{"@example.test", "127.0.0.1"}}};
    // A line break in the subject would begin a new mail header, so the mail is dropped before it
    // is queued and Pending stays 0.
    m.c.SendEmail("Solitaire feedback\r\nBcc: x@y", "hello");  // a header of its own is refused
    EXPECT_EQ(client.Pending(), 0u);
    // The body holds a line with a lone dot, which ends the message text in SMTP. Unlike a
    // subject, a body may have line breaks, so this mail goes on to be sent.
    m.c.SendEmail("Solitaire feedback", "hello\r\n.\r\nQUIT");
    // Sending advances only in Poll. The loop waits at most 500 times 10 ms, about five seconds,
    // and ends early once nothing is pending.
    for (int i = 0; i < 500 && client.Pending() > 0; ++i) {
        client.Poll();
        usleep(10000);
    }
    Log::RemoveSink(sink);
    // The client is destroyed before the match, so the controller must not keep pointing at it.
    m.c.MailClient = nullptr;
    bool failed = false;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("s3cret-pass"), std::string::npos) << line;
        failed = failed || line.find(">>> 邮件发送失败") != std::string::npos;
    }
    EXPECT_TRUE(failed);  // no server listens: the send fails, and only the log says so
}

TEST(FeedbackMail, TheAccountComesFromTheConfiguration) {
    Match m;
    QXConfigComponent config;
    auto text = [&](const char* key, const char* value) {
        config.mCustomDic.Set(key, QXGroup(QXGroup::DataType::String, key, std::string(value)));
    };
    text("FeedbackMailSender", "me@example.test");
    text("FeedbackMailPassword", "pw");
    text("FeedbackMailRecipient", "desk@example.test");
    text("FeedbackMailDomain", "@example.test");
    // Pairs of sender domain and server are parted by &, and the two halves of a pair by a bar;
    // this text gives two map entries.
    text("FeedbackMailHosts", "@example.test|smtp.example.test&@other.test|mail.other.test");
    GameEntryBase::QXConfig = &config;
    m.c.LoadMailSettings();
    // The global points at a local object; left set, it would dangle for the tests that follow.
    GameEntryBase::QXConfig = nullptr;
    EXPECT_EQ(m.c.Mail.mSenderEmail, "me@example.test");
    EXPECT_EQ(m.c.Mail.mRecipientEmail, "desk@example.test");
    EXPECT_EQ(m.c.Mail.SMTP.at("@example.test"), "smtp.example.test");
    EXPECT_EQ(m.c.Mail.SMTP.size(), 2u);
}

TEST(MatchRecord, LoadDataStartsTheRecordAtTheEndOfTheFrame) {
    Match m;
    auto& record = ContinueManager::Instance();
    record.SetLoadSuccess(false);
    // A step from before the load: it must be gone once the load has run.
    record.AddDataStep(1, 2, 3, false, ContinueType::Default);
    RoutineRunner runner;
    // Start runs the routine only up to its wait for the end of the frame, so the record is not
    // yet marked as loaded; Resume with that phase finishes it.
    runner.Start(nullptr, record.LoadData());
    EXPECT_FALSE(record.loadSuccess());
    runner.Resume(RoutineRunner::Phase::EndOfFrame);
    EXPECT_TRUE(record.loadSuccess());
    EXPECT_TRUE(record.Steps().dataCardResumes.empty());
}

}  // namespace
}  // namespace sol::game::test
