// The game's table rows in both file forms, against the cell rules and against the committed
// tables as the content tool writes them.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Tables.h"
#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/PlatformSeam.h"
#include "framework/core/QXConfigComponent.h"
#include "game/data/CFActivityInfo.h"
#include "game/data/CFAnimationGroupInfo.h"
#include "game/data/CFAnimationInfo.h"
#include "game/data/CFBgEffectInfo.h"
#include "game/data/CFCardBackInfo.h"
#include "game/data/CFCardSkinInfo.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/data/CFChapterRole.h"
#include "game/data/CFDecksInfo.h"
#include "game/data/CFDifficultyInfo.h"
#include "game/data/CFEntityInfo.h"
#include "game/data/CFGiftInfo.h"
#include "game/data/CFLanguageInfo.h"
#include "game/data/CFReward.h"
#include "game/data/CFSceneInfo.h"
#include "game/data/CFShopInfo.h"
#include "game/data/CFSoundInfo.h"
#include "game/data/CFUIFormInfo.h"
#include "game/data/DataTableExtension.h"
#include "game/data/DataTables.h"
#include "services/datatable/DataTableComponent.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"

using namespace sol;
using namespace sol::game;

namespace {

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string and no error, so callers have to check for that themselves.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A table with a fixed name that can be declared without arguments, so a test can fill it directly
// and needs no DataTableComponent.
template <class T>
struct Table : DataTable<T> {
    Table() : DataTable<T>("test") {}
};

template <class T>
T ParseText(std::string_view line) {
    T row;
    // A rejected line is reported but does not stop the test: the row is returned as far as it was
    // filled, and later checks on it may fail as a consequence.
    EXPECT_TRUE(row.ParseDataRow(line, nullptr)) << line;
    return row;
}

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace

TEST(DataRows, TextTableSkipsHeadersBlankLinesAndTakesEveryLineEnd) {
    Table<CFSceneInfo> table;
    // The text mixes CRLF, LF and a lone CR, and its last row ends with the text itself. Cell 1
    // holds the id and the columns start at cell 3, so the words in cell 0 are not data.
    table.ParseText("# header\r\n#\tId\r\n\r\nmenu\t1\t\tMenu\t3\r\n\ngame\t2\t\t\"Game\"\t4\rthird\t3\t\tA\"b\"\t5",
                    nullptr);
    auto rows = table.GetAllDataRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->AssetName(), "Menu");
    EXPECT_EQ(rows[1]->AssetName(), "Game");  // quotes trimmed at both ends
    EXPECT_EQ(rows[2]->AssetName(), "A\"b");  // an inner quote stays, trailing ones go
    EXPECT_EQ(rows[2]->BackgroundMusicId(), 5);

    // The text is read as UTF-8 in both forms: a broken sequence becomes the replacement
    // character, as the binary form's text does.
    Table<CFSceneInfo> broken;
    broken.ParseText("n\t1\t\tMen\xffu\t3\n", nullptr);
    EXPECT_EQ(broken.GetDataRow(1)->AssetName(), "Men\xef\xbf\xbdu");
    Table<CFSceneInfo> binary;
    // The leading 9 counts the bytes of the record: id 1, text length 5 in bytes with the broken
    // one included, five text bytes, the integer 3, and one byte left over, which does not fail
    // the row.
    binary.ParseBytes({9, 1, 5, 'M', 'e', 'n', 0xFF, 'u', 3, 0}, nullptr);
    EXPECT_EQ(binary.GetDataRow(1)->AssetName(), "Men\xef\xbf\xbdu");
}

TEST(DataRows, RowsComeInFileOrderNotIdOrder) {
    Table<CFLanguageInfo> table;
    table.ParseText("x\t9\t\tGerman\tDeutsch\t1\nx\t2\t\tEnglish\tEnglish\t1\n", nullptr);
    auto rows = table.GetAllDataRows();
    ASSERT_EQ(rows.size(), 2u);
    // Id 9 stands first in the text and stays first in the list, while GetDataRow looks up by id,
    // not by position, and gives null for an id that is absent.
    EXPECT_EQ(rows[0]->Id(), 9);
    EXPECT_EQ(table.GetDataRow(2)->Name(), "English");
    EXPECT_EQ(table.GetDataRows([](const CFLanguageInfo& r) { return r.Language() == "German"; }).size(), 1u);
    EXPECT_EQ(table.GetDataRow(7), nullptr);
}

TEST(DataRows, CellRules) {
    // The second accepted line shows what a cell tolerates: blanks around numbers and truth
    // values, a leading plus, any letter case in FALSE, and cells beyond the last column.
    struct Case {
        const char* line;
        bool ok;
    };
    // SoundInfo: AssetName, Volume (real), Type, Priority, Loop (bool), AssetType.
    const Case cases[] = {
        {"n\t1\t\tclick\t0.5\t2\t0\ttrue\togg", true},
        {"n\t1\t\tclick\t 0.5 \t+2\t 0 \t FALSE \togg\textra\tcells", true},
        {"n\t1\t\tclick\t0.5\t2\t0\t1\togg", false},      // digits are no boolean
        {"n\t1\t\tclick\t0.5\t2\t0\ttrue", false},        // the last column missing
        {"n\t1\t\tclick\t5e-1\t2\t0\ttrue\togg", false},  // no exponent
        {"n\tx\t\tclick\t0.5\t2\t0\ttrue\togg", false},   // the id
        {"n\t1\t\tclick\t0.5\t2.5\t0\ttrue\togg", false},
    };
    for (const auto& c : cases) {
        // A fresh row for each line, so that no value from an earlier case can hide a column that
        // was not read.
        CFSoundInfo row;
        EXPECT_EQ(row.ParseDataRow(c.line, nullptr), c.ok) << c.line;
    }
    auto sound = ParseText<CFSoundInfo>("n\t1\t\tclick\t1,000.5\t2\t0\tTrue\togg");
    EXPECT_FLOAT_EQ(sound.Volume(), 1000.5f);  // ',' groups digits, '.' is the point, in any locale
    EXPECT_TRUE(sound.Loop());
    // A sign may also follow the number: "0.5-" reads as -0.5.
    EXPECT_FLOAT_EQ(ParseText<CFDifficultyInfo>("n\t1\t\t1\t2\t0.5-\t3\t4").Time(), -0.5f);
}

TEST(DataRows, ListCells) {
    // Both '|' and ',' separate items, here one in each list, and the next list mixes them in one
    // cell. An empty cell is fine for a text column such as TagString, but not for a list of
    // numbers, as the bad lines below show.
    auto shop = ParseText<CFShopInfo>("n\t3\t\t1\tad\t0\t100\t1|2\t100,3\t\t60");
    EXPECT_EQ(shop.AwardType(), (std::vector<int>{1, 2}));
    EXPECT_EQ(shop.AwardNums(), (std::vector<int>{100, 3}));
    EXPECT_EQ(shop.TagString(), "");
    auto group = ParseText<CFAnimationGroupInfo>("n\t1\t\t1|2,3\t0\t7\t0.5|1.5\t2");
    EXPECT_EQ(group.Value(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(group.Num(), (std::vector<int>{7}));
    EXPECT_EQ(group.Time(), (std::vector<float>{0.5f, 1.5f}));
    // A whole number written with a fraction of zero is accepted in an integer list: "5.0" gives
    // 5, while "1.5" below fails the row.
    EXPECT_EQ(ParseText<CFAnimationGroupInfo>("n\t1\t\t5.0\t0\t7\t1\t2").Value(), (std::vector<int>{5}));
    // Three ways to fail an integer list: an empty cell, a real fraction, and an empty item
    // between two separators.
    for (const char* bad : {"n\t1\t\t\t0\t7\t1\t2", "n\t1\t\t1.5\t0\t7\t1\t2", "n\t1\t\t1,,2\t0\t7\t1\t2"}) {
        CFAnimationGroupInfo row;
        EXPECT_FALSE(row.ParseDataRow(bad, nullptr)) << bad;
    }
}

TEST(DataRows, DealsTakeTheirTextFromCellTwo) {
    // Cell 2, left empty in the other rows here, carries the deal. ConditionType is split into a
    // list, whereas ConditionValue stays the text of its cell.
    auto deal = ParseText<CFDecksInfo>("0\t12\tdeal\t1\t1|2\t5");
    EXPECT_EQ(deal.Id(), 12);
    EXPECT_EQ(deal.Value(), "deal");
    EXPECT_EQ(deal.Type(), 1);
    EXPECT_EQ(deal.ConditionType(), (std::vector<int>{1, 2}));
    EXPECT_EQ(deal.ConditionValue(), "5");
    // The last two cells differ, so a swap of the two truth columns would show.
    auto form = ParseText<CFUIFormInfo>("n\t10000\t\tModules\tHome\tHomeForm\tFirst\tFalse\ttrue");
    EXPECT_FALSE(form.AllowMultiInstance());
    EXPECT_TRUE(form.PauseCoveredUIForm());
}

TEST(DataRows, ABadRowOrARepeatedIdFailsTheTable) {
    Table<CFEntityInfo> repeated;
    // Rows are not merged or replaced: the second row with id 1 makes the whole parse throw.
    EXPECT_THROW(repeated.ParseText("n\t1\t\ta\nn\t1\t\tb\n", nullptr), ParseError);
    Table<CFSceneInfo> bad;
    // The second row lacks its last column, and one such row is enough to throw, although the row
    // before it is good.
    EXPECT_THROW(bad.ParseText("n\t1\t\ta\t1\nn\t2\t\tb\n", nullptr), ParseError);
    // Only an empty line is skipped: one of blanks or tabs is a row, and it lacks its cells.
    for (const char* blank : {"n\t1\t\ta\t1\n  \n", "n\t1\t\ta\t1\n\t\t\n"}) {
        Table<CFSceneInfo> table;
        // Two blanks form a single cell, so there is no id at all; two tabs form three empty
        // cells, so the id is there but empty.
        EXPECT_THROW(table.ParseText(blank, nullptr), ParseError) << blank;
    }
}

TEST(DataRows, ActivityRewardPairs) {
    auto activity = ParseText<CFActivityInfo>(
        "n\t1\t\t1\t2026-01-01 00:00:00\t2026-02-01 00:00:00\ttop\tbtn\ticon\tgold\t0\t1|2\t3\t60\t120");
    // The last two cells become pairs of a number and a reward id, (6, 60) and (12, 120).
    // GetRewardId searches by the number, GetRewardIdAt by position from 0.
    EXPECT_EQ(activity.RewardIdCount(), 2);
    EXPECT_EQ(activity.GetRewardId(12), 120);
    EXPECT_EQ(activity.GetRewardIdAt(0), 60);
    try {
        activity.GetRewardId(7);
        // FAIL() returns from the test, so if nothing is thrown the checks further down do not
        // run.
        FAIL();
    } catch (const KeyError& e) {
        EXPECT_STREQ(e.what(), "GetRewardId with invalid id '7'.");
    }
    try {
        // With two pairs the positions are 0 and 1, so 2 is the first one out of range.
        activity.GetRewardIdAt(2);
        FAIL();
    } catch (const IndexError& e) {
        EXPECT_STREQ(e.what(), "GetRewardIdAt with invalid index '2'.");
    }
    // The binary form makes the pairs too.
    std::string text = ReadFile(std::string(SOLITAIRE_CONTENT_SOURCE) + "/tables/ActivityInfo.txt");
    const auto* schema = content::FindSchema("ActivityInfo");
    ASSERT_NE(schema, nullptr);
    Table<CFActivityInfo> binary;
    binary.ParseBytes(ToBytes(content::EncodeBinaryTable(*schema, content::ParseTextTable(*schema, text))), nullptr);
    // Without this check an empty table would pass, since the loop below would compare nothing.
    ASSERT_GT(binary.Count(), 0u);
    for (const auto* row : binary.GetAllDataRows())
        EXPECT_EQ(row->GetRewardId(6), row->RewardId6()) << row->Id();
}

TEST(DataRows, BinaryIntegersAndShortRecords) {
    // Id 300 is AC 02 and -1 is FF FF FF FF 0F; then the text "a" and the integer 7.
    Table<CFSceneInfo> table;
    // The first byte of each record is its length without itself: 5, then 8. Integers take seven
    // bits a byte, lowest first: 0xAC 0x02 is 44 + 2 * 128 = 300. For -1, four bytes give 28 set
    // bits and 0x0F the last four, 32 in all.
    table.ParseBytes({5, 0xAC, 0x02, 1, 'a', 7, 8, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 1, 'b', 0}, nullptr);
    ASSERT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.GetDataRow(300)->AssetName(), "a");
    EXPECT_EQ(table.GetDataRow(-1)->BackgroundMusicId(), 0);

    Table<CFSceneInfo> shortRecord;  // the record ends before its last column
    // The three bytes hold id 1 and the text "a", so nothing is left for the music id.
    EXPECT_THROW(shortRecord.ParseBytes({3, 1, 1, 'a'}, nullptr), ParseError);
    Table<CFSceneInfo> longInt;  // six bytes of integer
    // The length 9 is right for the bytes that follow, so it is the overlong integer that fails
    // and not the record's size.
    EXPECT_THROW(longInt.ParseBytes({9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 1, 'a', 1}, nullptr), ParseError);
    Table<CFSceneInfo> cut;  // the length says more than the file holds
    EXPECT_THROW(cut.ParseBytes({9, 1, 1, 'a'}, nullptr), ParseError);
    // A real is four little-endian bytes and a truth value one byte, any but 0 being true; a
    // list is the text of its cell.
    Table<CFSoundInfo> sound;
    // The bytes 00 00 00 3F are 0x3F000000, which is 0.5. The 0x02 after the two integers is the
    // truth value, so a test for exactly 1 would get Loop wrong.
    sound.ParseBytes({14, 4, 1, 'c', 0x00, 0x00, 0x00, 0x3F, 2, 0, 0x02, 3, 'o', 'g', 'g'}, nullptr);
    EXPECT_FLOAT_EQ(sound.GetDataRow(4)->Volume(), 0.5f);
    EXPECT_TRUE(sound.GetDataRow(4)->Loop());
    Table<CFAnimationGroupInfo> group;
    // Each list is a length byte and then its characters, split by the same rules as a text cell:
    // 5 for "1|2,3", 1 for "7", 3 for "0.5". The last four bytes are 0x40000000, the real 2.0.
    group.ParseBytes({18, 1, 5, '1', '|', '2', ',', '3', 0, 1, '7', 3, '0', '.', '5', 0x00, 0x00, 0x00, 0x40}, nullptr);
    EXPECT_EQ(group.GetDataRow(1)->Value(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(group.GetDataRow(1)->Time(), (std::vector<float>{0.5f}));
    EXPECT_FLOAT_EQ(group.GetDataRow(1)->Repeat(), 2.0f);
}

// Every committed table, read as text and as the binary form the content tool writes, gives
// the same rows.
template <class T>
void ExpectBothFormsEqual(const std::string& suffix) {
    // The checks below run for many tables, so each failure message needs the name of its table.
    SCOPED_TRACE(suffix);
    std::string text = ReadFile(std::string(SOLITAIRE_CONTENT_SOURCE) + "/tables/" + suffix + ".txt");
    // An empty text means that the file was not found or holds nothing. The ASSERT leaves only
    // this helper, so the tables after it are still compared.
    ASSERT_FALSE(text.empty());
    const auto* schema = content::FindSchema(suffix);
    ASSERT_NE(schema, nullptr);
    Table<T> fromText, fromBytes;
    fromText.ParseText(text, nullptr);
    fromBytes.ParseBytes(ToBytes(content::EncodeBinaryTable(*schema, content::ParseTextTable(*schema, text))), nullptr);
    auto a = fromText.GetAllDataRows();
    auto b = fromBytes.GetAllDataRows();
    // The loop indexes both lists by the first one's size, so unequal sizes must stop here.
    // Pairing by index also checks that both forms keep the same row order.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(*a[i] == *b[i]) << "row " << a[i]->Id();
}

TEST(DataRows, CommittedTablesGiveEqualRowsInBothForms) {
    // The row class and the file name are paired by hand, and the name also picks the schema. A
    // new table is not compared until it has a line here.
    ExpectBothFormsEqual<CFActivityInfo>("ActivityInfo");
    ExpectBothFormsEqual<CFAnimationGroupInfo>("AnimationGroupInfo");
    ExpectBothFormsEqual<CFAnimationInfo>("AnimationInfo");
    ExpectBothFormsEqual<CFBgEffectInfo>("BgEffectInfo");
    ExpectBothFormsEqual<CFCardBackInfo>("CardBackInfo");
    ExpectBothFormsEqual<CFCardSkinInfo>("CardSkinInfo");
    ExpectBothFormsEqual<CFChallengeDecksInfo>("ChallengeDecksInfo");
    ExpectBothFormsEqual<CFChapterRole>("ChapterRole");
    ExpectBothFormsEqual<CFDecksInfo>("DecksInfo");
    ExpectBothFormsEqual<CFDifficultyInfo>("DifficultyInfo");
    ExpectBothFormsEqual<CFEntityInfo>("EntityInfo");
    ExpectBothFormsEqual<CFGiftInfo>("GiftInfo");
    ExpectBothFormsEqual<CFLanguageInfo>("LanguageInfo");
    ExpectBothFormsEqual<CFReward>("Reward");
    ExpectBothFormsEqual<CFSceneInfo>("SceneInfo");
    ExpectBothFormsEqual<CFShopInfo>("ShopInfo");
    ExpectBothFormsEqual<CFSoundInfo>("SoundInfo");
    ExpectBothFormsEqual<CFUIFormInfo>("UIFormInfo");
}

TEST(DataRows, RowTypesAreFoundByTheirClassName) {
    EventComponent events;
    ResourceComponent resources(events);
    DataTableComponent tables(events, resources);
    // A row class is registered as prefix, suffix, a comma with a blank, and the last argument,
    // for example "Solitaire.CFDecksInfo, Solitaire". The lookups below must spell it exactly so.
    RegisterDataRows(tables, "Solitaire.CF", "Solitaire");
    for (auto suffix : CFDataTableNameList::DataTableNames)
        EXPECT_TRUE(tables.HasRowType("Solitaire.CF" + std::string(suffix) + ", Solitaire")) << suffix;
    EXPECT_TRUE(tables.HasRowType("Solitaire.CFChapterInfo, Solitaire"));
    EXPECT_NE(tables.CreateDataTable("Solitaire.CFDecksInfo, Solitaire", "Hard"), nullptr);
    // The table made from the class name as text is found again by its C++ type together with the
    // same table name.
    EXPECT_NE(tables.GetDataTable<CFDecksInfo>("Hard"), nullptr);
    EXPECT_EQ(tables.CreateDataTable("Solitaire.CFNothing, Solitaire", ""), nullptr);
    EXPECT_EQ(CFDataTableNameList::DataTableNames.front(), "ActivityInfo");  // loaded before the card pool fills
}

TEST(DataRows, TheLoaderMakesATableFromItsNameAndReportsWithTheCallersData) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("sol_tableload_" + std::to_string(::getpid()));
    fs::create_directories(root / "t");
    File::Write((root / "t/Scenes.txt").string(), "n\t1\t\tmenu\t3\n");
    // This row ends after one column, too few for the sound table that reads it below.
    File::Write((root / "t/Bad.txt").string(), "n\t1\t\tmenu\n");
    EventComponent events;
    ResourceComponent resources(events);
    resources.SetReadOnlyPath(root.string());
    DataTableComponent tables(events, resources);
    // Whatever the configured names, the game's loader finds a row class by its full name.
    RegisterDataRows(tables, "Elsewhere.X", "Other");
    std::vector<std::pair<std::string, const void*>> reports;
    // Builds a handler that notes which subscription delivered the event, the asset and the
    // caller's pointer. The inner lambda copies kind, since report has returned by the time events
    // arrive, and refers to reports, which must outlive the subscriptions' use.
    auto report = [&](const char* kind) {
        return [&reports, kind](const void*, GameEventArgs& args) {
            if (auto* ok = dynamic_cast<LoadDataTableSuccessEventArgs*>(&args))
                reports.emplace_back(std::string(kind) + " " + ok->DataTableAssetName, ok->UserData);
            if (auto* failed = dynamic_cast<LoadDataTableFailureEventArgs*>(&args))
                reports.emplace_back(std::string(kind) + " " + failed->DataTableAssetName, failed->UserData);
        };
    };
    events.Subscribe(LoadDataTableSuccessEventArgs::EventId(), EventHandler::Named(&reports, "ok", report("ok")));
    events.Subscribe(LoadDataTableFailureEventArgs::EventId(),
                     EventHandler::Named(&reports, "failed", report("failed")));

    // With the log gate open, the name of each row class looked up is written.
    struct Platform : PlatformSeam {
        bool IsDebug() override { return true; }
        void RecordCustomException(const std::string&, const std::string&, const std::string&) override {}
    } platform;
    QXConfigComponent config;
    // These globals point at locals of this test, so they are set back to null before the test
    // ends.
    GameEntryBase::QXConfig = &config;
    GameEntryBase::Platform = &platform;
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Only the address of this variable matters: it is the user data that has to come back with
    // each report.
    int caller = 0;
    DataTableExtension::LoadDataTable(tables, "SceneInfo", "t/Scenes.txt", &caller);
    // The part after '_' becomes the table's name, so the same file fills a second scene table
    // called "Hard".
    DataTableExtension::LoadDataTable(tables, "SceneInfo_Hard", "t/Scenes.txt", &caller);
    DataTableExtension::LoadDataTable(tables, "SoundInfo", "t/Bad.txt", &caller);
    // Ignored without a trace: no name, too many parts, no row class.
    DataTableExtension::LoadDataTable(tables, "", "t/Scenes.txt", &caller);
    DataTableExtension::LoadDataTable(tables, "Scene_Info_Hard", "t/Scenes.txt", &caller);
    DataTableExtension::LoadDataTable(tables, "Nothing", "t/Scenes.txt", &caller);
    Log::RemoveSink(sink);
    GameEntryBase::QXConfig = nullptr;
    GameEntryBase::Platform = nullptr;
    // The empty name and the three-part name are dropped before any lookup and leave no line.
    // "Nothing" is looked up, which gives the fourth line, and only then dropped.
    EXPECT_EQ(lines, (std::vector<std::string>{">> Solitaire.CFSceneInfo \n \n", ">> Solitaire.CFSceneInfo \n \n",
                                               ">> Solitaire.CFSoundInfo \n \n", ">> Solitaire.CFNothing \n \n"}));
    EXPECT_NE(tables.GetDataTable<CFSceneInfo>(), nullptr);
    EXPECT_EQ(tables.GetDataTable<CFSceneInfo>()->Count(), 0u) << "the read finishes at a later update";
    // Each round lets the resources advance first and the events after them, so that a finished
    // read can be reported to the subscribers.
    for (int i = 0; i < 3; ++i) {
        resources.Update();
        events.Update();
    }
    // Three of the six calls report, in the order they were made, and a failure carries the
    // caller's pointer just as a success does.
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, const void*>>{
                           {"ok t/Scenes.txt", &caller}, {"ok t/Scenes.txt", &caller}, {"failed t/Bad.txt", &caller}}));
    EXPECT_EQ(tables.GetDataTable<CFSceneInfo>()->GetDataRow(1)->AssetName(), "menu");
    EXPECT_EQ(tables.GetDataTable<CFSceneInfo>("Hard")->Count(), 1u);
    // The three-part name was not cut at its first '_' either, which would have made a table of
    // this name.
    EXPECT_EQ(tables.GetDataTable<CFSceneInfo>("Info_Hard"), nullptr);
    fs::remove_all(root);
}
