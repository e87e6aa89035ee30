// The loader that keeps the raw text of table assets, on a stepped clock.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "base/File.h"
#include "engine/scene/Timers.h"
#include "framework/core/GameEntryBase.h"
#include "game/data/DataTableManager.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"

using namespace sol;
using namespace sol::game;
namespace fs = std::filesystem;

TEST(DataTableManager, KeepsTheTextOfEveryNamedTableAndPollsUntilAllAreIn) {
    const fs::path root = fs::temp_directory_path() / ("sol_tabletext_" + std::to_string(::getpid()));
    // The loader is given bare table names and finds them as .txt files in this folder below the
    // read-only path.
    const fs::path tables = root / "Assets/GameMain/DataTables/Txt";
    fs::create_directories(tables);
    File::Write((tables / "SoundInfo.txt").string(), "n\t1\t\tclick\n");
    File::Write((tables / "SceneInfo.txt").string(), "n\t2\t\tmenu\t1\n");

    EventComponent events;
    ResourceComponent resources(events);
    resources.SetReadOnlyPath(root.string());
    Timers timers;
    GameEntryBase::Resource = &resources;
    auto& manager = DataTableManager::Instance();
    manager.GameTimers = &timers;
    float now = 0;
    // One frame of 1/60 second. Resources advance before the timers, so a poll in the same frame
    // can already see a load that has just finished.
    auto frame = [&] {
        now += 1.0f / 60;
        resources.Update();
        timers.Tick(now, now);
    };

    // The names are separated by '|', and each gets a flag that starts as false.
    manager.InitDataTable("SoundInfo|SceneInfo");
    EXPECT_EQ(manager.LoadedFlags(), (std::map<std::string, bool>{{"SceneInfo", false}, {"SoundInfo", false}}));
    EXPECT_TRUE(manager.DataTables().empty()) << "loads never finish inside the call";
    // Twelve frames are 0.2 seconds of the stepped clock, enough for both loads and for the poll
    // that notices them.
    for (int i = 0; i < 12; ++i)
        frame();
    ASSERT_EQ(manager.DataTables().size(), 2u);
    EXPECT_EQ(manager.DataTables().at("SoundInfo")->text, "n\t1\t\tclick\n");
    EXPECT_EQ(manager.DataTables().at("SceneInfo")->text, "n\t2\t\tmenu\t1\n");
    EXPECT_FALSE(manager.IsPolling()) << "the poll stops once every table is in";

    // A table that fails to load leaves its flag false, and the poll goes on; the flags start
    // anew, while the texts kept before stay.
    manager.InitDataTable("SoundInfo|Missing");
    for (int i = 0; i < 30; ++i)
        frame();
    // SceneInfo is gone from the flags because the second call did not name it, yet its text is
    // still among the two kept.
    EXPECT_EQ(manager.LoadedFlags(), (std::map<std::string, bool>{{"Missing", false}, {"SoundInfo", true}}));
    EXPECT_TRUE(manager.IsPolling());
    EXPECT_EQ(manager.DataTables().size(), 2u);
    EXPECT_EQ(timers.Count(), 1u) << "one timer polls";

    // The manager is a single instance that outlives this test and is still polling, so it must
    // let go of the local timers before they are destroyed.
    manager.GameTimers = nullptr;
    GameEntryBase::Resource = nullptr;
    fs::remove_all(root);
}
