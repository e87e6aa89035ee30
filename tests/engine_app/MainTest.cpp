// The program's options and its failures: one clear line and a non-zero exit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Holds what one run of a shell command left behind.
struct Outcome {
    // Stays -1 when the pipe never opened, and is set to -1 when the shell was ended by a signal,
    // so 0 means a normal, successful exit.
    int exit = -1;
    std::string output;  // stdout and stderr together
};

// The text goes through the shell, so callers may put variables or `env` in front. The redirection
// is appended at the end and therefore covers the last command in the string.
Outcome RunCommand(const std::string& command) {
    Outcome out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    std::array<char, 256> buffer{};
    // A line longer than 255 characters arrives in several pieces; appending them joins it again.
    while (fgets(buffer.data(), buffer.size(), pipe))
        out.output += buffer.data();
    // pclose waits for the command and returns a wait status, from which the exit code still has
    // to be extracted.
    const int status = pclose(pipe);
    out.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// Counts newline characters, so an unfinished last line is not counted: "a\nb" gives 1.
int Lines(const std::string& text) {
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

/// A copy of the program in a folder of its own, with a content folder beside it or not.
fs::path PlaceProgram(bool withContent) {
    // The process id and the c or n suffix keep parallel runs and the two variants apart.
    const fs::path root =
        fs::path(testing::TempDir()) / ("main-" + std::to_string(getpid()) + (withContent ? "c" : "n"));
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    // A hard link where the folder allows it: the program is large, and a copy per run adds up.
    std::error_code linked;
    // With the error_code argument a refused link, for instance across file systems, is reported
    // in `linked` instead of thrown.
    fs::create_hard_link(SOLITAIRE_PROGRAM, root / "bin" / "solitaire", linked);
    if (linked) fs::copy_file(SOLITAIRE_PROGRAM, root / "bin" / "solitaire");
    if (withContent) fs::create_directories(root / "content");
    return root / "bin" / "solitaire";
}

TEST(Main, HelpAndVersionAnswerAndSucceed) {
    const Outcome help = RunCommand(std::string(SOLITAIRE_PROGRAM) + " --help");
    EXPECT_EQ(help.exit, 0);
    for (const char* option : {"--data-dir DIR", "--config FILE", "--size WxH", "--help", "--version"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    const Outcome version = RunCommand(std::string(SOLITAIRE_PROGRAM) + " --version");
    EXPECT_EQ(version.exit, 0);
    EXPECT_EQ(version.output, "solitaire 1.0.0\n");
}

TEST(Main, BadOptionsMissingContentAndNoDisplayFailInOneLine) {
    const fs::path placed = PlaceProgram(true);
    const fs::path bare = PlaceProgram(false);
    const std::string program = placed.string();
    // Two levels up from bin/solitaire is the run's own root, so whatever lands in data goes away
    // with it.
    const fs::path data = placed.parent_path().parent_path() / "data";
    const struct {
        std::string command;
        const char* says;
    } cases[] = {
        {program + " --frobnicate", "unknown option '--frobnicate'"},
        {program + " --size 12", "--size takes WIDTHxHEIGHT"},
        {program + " --size 0x960", "--size takes WIDTHxHEIGHT"},
        {program + " --size", "--size needs"},
        {program + " --data-dir", "--data-dir needs"},
        {program + " --data-dir " + data.string() + " --config /nonexistent/config.json",
         "cannot read the configuration"},
        {bare.string() + " --data-dir " + data.string(), "the content folder"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + program + " --data-dir " + data.string(),
         "solitaire: "},
    };
    for (const auto& c : cases) {
        const Outcome out = RunCommand(c.command);
        EXPECT_NE(out.exit, 0) << c.command;
        EXPECT_EQ(Lines(out.output), 1) << c.command << " said:\n" << out.output;
        EXPECT_NE(out.output.find(c.says), std::string::npos) << c.command << " said:\n" << out.output;
        // Searching backwards from position 0 can only match at the very start of the output.
        EXPECT_EQ(out.output.rfind("solitaire: ", 0), 0u) << out.output;
    }
    for (const fs::path& program : {placed, bare})
        fs::remove_all(program.parent_path().parent_path());
}

}  // namespace
