// What a won and claimed role leaves on the device survives a restart: the test runs this
// program twice more over one data folder, once to win the first role and quit, once to start
// again and look at home.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "CollectionWorld.h"
#include "base/File.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/HomeCell.h"
#include "game/home/HomeForm.h"
#include "game/match/SettingsStore.h"
#include "game/profile/ChapterManager.h"
#include "game/profile/PlayerManager.h"

namespace sol::game::test {
namespace {

constexpr const char* kHome = "Modules/Home/Templates/HomeForm";
/// Name the shared data folder of the two runs and which run this process is.
constexpr const char* kDataVariable = "SOLITAIRE_RESTART_DATA";
constexpr const char* kPhaseVariable = "SOLITAIRE_RESTART_PHASE";
/// The gold a won deal pays at its claim.
constexpr const char* kWinGold = "1:20";

const char* SharedData() { return std::getenv(kDataVariable); }

struct HomeView {
    int gold = 0, role = 0;
    std::vector<HomeCellState> states;
    bool firstSharp = false;
    std::string firstDate;
};

HomeView Look(CollectionWorld& world, HomeForm& home) {
    world.Wait(0.5f);
    HomeView view;
    view.gold = PlayerManager::Instance().Gold();
    view.role = MatchSettings().GetInt("HomeCurRoleId", 1);
    for (auto* cell : home.Cells())
        view.states.push_back(cell->State());
    if (home.Cells().empty()) return view;
    auto* first = home.Cells().front();
    auto sprite = first->Photo() ? first->Photo()->GetSprite() : nullptr;
    view.firstSharp = sprite && sprite->name.rfind("xxx", 0) != 0;
    const Text* date = first->mUnLockTimeText ? first->mUnLockTimeText->FindInChildren<Text>() : nullptr;
    view.firstDate = date ? date->Value() : "";
    EXPECT_EQ(home.Owner().At("Top/Gold/Text").Need<Text>().Value(), std::to_string(view.gold));
    return view;
}

void ExpectWonFirstRole(const HomeView& view) {
    EXPECT_EQ(view.gold, 20);
    EXPECT_EQ(view.role, 2);
    ASSERT_EQ(view.states.size(), 4u);
    EXPECT_EQ(view.states[0], HomeCellState::Collected);
    EXPECT_EQ(view.states[1], HomeCellState::Current);
    EXPECT_EQ(view.states[2], HomeCellState::Locked);
    EXPECT_TRUE(view.firstSharp);
    EXPECT_EQ(std::count(view.firstDate.begin(), view.firstDate.end(), '.'), 2) << view.firstDate;
}

/// The first run: win the first role, claim it and quit.
void WinTheFirstRoleAndQuit(const std::filesystem::path& data) {
    CollectionWorld world({540, 960}, "restart", data.string());
    auto& home = world.OpenLayout(kHome).Need<HomeForm>();
    world.Wait(0.5f);
    // The win screen's claim, then the role dialog's stars, then the way back home.
    PlayerManager::Instance().AddAward({kWinGold});
    ChapterManager::Instance().AddChapterRoleStar(1, PlayerManager::FindRole(1)->NeedStar);
    home.BackHome("CongratulationsForm");
    const HomeView view = Look(world, home);
    ExpectWonFirstRole(view);
    File::Write((data / "date.txt").string(), view.firstDate);
    world.Framework().OnQuit();
}

/// The second run: start again on the same folder and look at home.
void StartAgainOnTheWonRole(const std::filesystem::path& data) {
    CollectionWorld world({540, 960}, "restart", data.string());
    auto& home = world.OpenLayout(kHome).Need<HomeForm>();
    const HomeView view = Look(world, home);
    ExpectWonFirstRole(view);
    EXPECT_EQ(view.firstDate, File::Read((data / "date.txt").string()));
    world.SavePng("home-restarted-540x960.png");
}

// The test runs this program twice more, each time as this same test with a run named in the
// environment, since one process can start the game only once.
TEST(Restart, KeepsTheWonRole) {
    if (const char* phase = std::getenv(kPhaseVariable)) {
        const std::filesystem::path data = SharedData();
        if (std::string(phase) == "win")
            WinTheFirstRoleAndQuit(data);
        else
            StartAgainOnTheWonRole(data);
        return;
    }
    const auto data = std::filesystem::temp_directory_path() / ("restart_" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    auto run = [&](const std::string& phase) {
        const std::string command = std::string(kDataVariable) + "='" + data.string() + "' " + kPhaseVariable + "=" +
                                    phase + " '" + self + "' --gtest_filter=Restart.KeepsTheWonRole > '" +
                                    data.string() + "/" + phase + ".log' 2>&1";
        return std::system(command.c_str());
    };
    EXPECT_EQ(run("win"), 0) << File::TryRead(data.string() + "/win.log").value_or("");
    EXPECT_EQ(run("again"), 0) << File::TryRead(data.string() + "/again.log").value_or("");
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace sol::game::test
