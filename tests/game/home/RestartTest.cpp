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
/// Names the shared data folder for the two runs; unset, their tests do nothing.
constexpr const char* kDataVariable = "SOLITAIRE_RESTART_DATA";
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

TEST(RestartRun, WinsTheFirstRoleAndQuits) {
    if (!SharedData()) GTEST_SKIP() << "run by Restart.KeepsTheWonRole";
    CollectionWorld world({540, 960}, "restart", SharedData());
    auto& home = world.OpenLayout(kHome).Need<HomeForm>();
    world.Wait(0.5f);
    // The win screen's claim, then the role dialog's stars, then the way back home.
    PlayerManager::Instance().AddAward({kWinGold});
    ChapterManager::Instance().AddChapterRoleStar(1, PlayerManager::FindRole(1)->NeedStar);
    home.BackHome("CongratulationsForm");
    const HomeView view = Look(world, home);
    ExpectWonFirstRole(view);
    File::Write((std::filesystem::path(SharedData()) / "date.txt").string(), view.firstDate);
    world.Framework().OnQuit();
}

TEST(RestartRun, StartsAgainOnTheWonRole) {
    if (!SharedData()) GTEST_SKIP() << "run by Restart.KeepsTheWonRole";
    CollectionWorld world({540, 960}, "restart", SharedData());
    auto& home = world.OpenLayout(kHome).Need<HomeForm>();
    const HomeView view = Look(world, home);
    ExpectWonFirstRole(view);
    EXPECT_EQ(view.firstDate, File::Read((std::filesystem::path(SharedData()) / "date.txt").string()));
    world.SavePng("home-restarted-540x960.png");
}

TEST(Restart, KeepsTheWonRole) {
    if (SharedData()) GTEST_SKIP();
    const auto data = std::filesystem::temp_directory_path() / ("restart_" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    auto run = [&](const std::string& test) {
        const std::string command = std::string(kDataVariable) + "='" + data.string() + "' '" + self +
                                    "' --gtest_filter=RestartRun." + test + " > '" + data.string() + "/" + test +
                                    ".log' 2>&1";
        return std::system(command.c_str());
    };
    EXPECT_EQ(run("WinsTheFirstRoleAndQuits"), 0)
        << File::TryRead(data.string() + "/WinsTheFirstRoleAndQuits.log").value_or("");
    EXPECT_EQ(run("StartsAgainOnTheWonRole"), 0)
        << File::TryRead(data.string() + "/StartsAgainOnTheWonRole.log").value_or("");
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace sol::game::test
