// The real program given a start configuration it cannot start with: it ends at once with
// one clear line and exit status 2, rather than resting on the splash or the loading screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "GameChecks.h"
#include "base/File.h"
#include "support/Programs.h"

namespace fs = std::filesystem;

namespace sol::e2e {
namespace {

using namespace sol::test;

// Compared only after WIFEXITED holds, since WEXITSTATUS has no meaning for a program that a
// signal ended.
constexpr int kBadConfiguration = 2;

// One row of the table: the text goes into the configuration file as it stands, so it need not be
// valid JSON (the last row breaks off after a colon). The expected piece is searched for anywhere
// in the output, so the wording around it may change without touching the row.
struct BadConfig {
    const char* json;
    /// A piece of the line the player is shown.
    const char* said;
};

// Runs the program once per row, one after another, and judges each run by its exit status and its
// captured output. A row that fails does not stop the rows after it.
TEST(StartConfig, ThatCannotBeUsedEndsTheProgramWithOneLineAndStatusTwo) {
    const std::vector<BadConfig> cases = {
        {R"({"Procedure":{"Entrance":"ProcedureNowhere"}})", "entrance procedure 'ProcedureNowhere' is unknown"},
        {R"({"Procedure":{"Entrance":"ProcedureMain"}})", "entrance procedure must be ProcedureLaunch"},
        {R"({"Procedure":{"Entrance":7}})", "Procedure.Entrance must be a text, not 7"},
        {R"({"Procedure":{"Available":["ProcedureLaunch","ProcedureSplash"]}})", "leave out ProcedureCheckVersion"},
        {R"({"Procedure":{"Available":["ProcedureLaunch","Procedure Splash"]}})",
         "unknown procedure 'Procedure Splash'"},
        {R"({"BuiltinData":"none"})", "BuiltinData must be an object, not \"none\""},
        {R"({"BuiltinData":{"BuildInfo":[1]}})", "BuiltinData.BuildInfo must be an object"},
        {R"({"BuiltinData":{"VersionInfo":"gone.json"}})", "BuiltinData.VersionInfo 'gone.json' names no file"},
        {R"({"LoadType":3})", "LoadType must be one of Text, Bytes, Json, OnlyTextInEditor, not 3"},
        {R"({"LoadType":"Binary"})", "LoadType must be one of"},
        {R"({"VersionName":1.5})", "VersionName must be a text"},
        {R"({"GameId":"one"})", "GameId must be a whole number"},
        {R"({"Resource":{"Mode":"Packaged"}})", "Resource.Mode must be one of Package, Updatable, Editor"},
        {R"({"Resource":{"UpdateRetryCount":"3"}})", "Resource.UpdateRetryCount must be a whole number"},
        {R"({"UIGroups":{"First":"top"}})", "UIGroups.First must be a whole number"},
        {R"({"SoundGroups":"Music"})", "SoundGroups must be a list of texts"},
        {R"({"netConfigs":["http://h/"]})", "netConfigs must be an object"},
        {R"([1,2])", "not a JSON object"},
        {"{\"Custom\":", "not a JSON object"},
    };
    const fs::path root = game::test::FreshFolder("config");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const BadConfig& c = cases[i];
        // The row's index goes into all three names, so row 3 uses config-3.json, output-3.txt and
        // data-3, and no run meets what an earlier one left behind.
        const fs::path config = root / ("config-" + std::to_string(i) + ".json");
        const fs::path output = root / ("output-" + std::to_string(i) + ".txt");
        const fs::path data = root / ("data-" + std::to_string(i));
        File::Write(config.string(), c.json);
        Launch launch;
        launch.args = {SOLITAIRE_PROGRAM, "--data-dir", data.string(), "--config",
                       config.string(),   "--size",     "405x720"};
        launch.env = HeadlessEnv();
        launch.output = output;
        const pid_t game = Spawn(launch);
        int status = 0;
        // The wait fills in status when the program ends. After a timeout it would still be 0,
        // which reads as a normal exit with 0, so the checks below are skipped for that row.
        if (!WaitFor([&] { return Ended(game, &status); }, std::chrono::seconds(30))) {
            ADD_FAILURE() << c.json << " left the program running";
            Stop(game, SIGKILL);
            continue;
        }
        const std::string said = ReadAll(output);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kBadConfiguration) << c.json << "\n" << said;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(said.rfind("solitaire: ", 0), 0u) << c.json << "\n" << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.json << "\n" << said;
        EXPECT_NE(said.find(config.string()), std::string::npos) << "names the file: " << said;
        // The first line break must also be the last character: "ab\n" has size 3 and its break at
        // 2. Empty output would pass here, as both sides wrap to npos, but the prefix check above
        // fails it.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }
    fs::remove_all(root);
}

// Nothing writes none.json, so the program is pointed at a path with no file behind it.
TEST(StartConfig, ThatCannotBeReadEndsTheProgramWithStatusTwo) {
    const fs::path root = game::test::FreshFolder("config-missing");
    const fs::path output = root / "output.txt";
    Launch launch;
    launch.args = {SOLITAIRE_PROGRAM, "--data-dir", (root / "data").string(), "--config",
                   (root / "none.json").string()};
    launch.env = HeadlessEnv();
    launch.output = output;
    const pid_t game = Spawn(launch);
    int status = 0;
    if (!WaitFor([&] { return Ended(game, &status); }, std::chrono::seconds(30))) {
        // Stopped before FAIL, which returns from the test at once and would leave the program
        // running.
        Stop(game, SIGKILL);
        FAIL() << "the program went on running";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kBadConfiguration) << ReadAll(output);
    EXPECT_NE(ReadAll(output).find("cannot read the configuration file"), std::string::npos) << ReadAll(output);
    fs::remove_all(root);
}

}  // namespace
}  // namespace sol::e2e
