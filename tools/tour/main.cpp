// solitaire-tour: starts the real game headlessly, plays it to every screen and dialog, and
// writes one picture of each (named after its form) and a contact sheet of them all.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ContactSheet.h"
#include "base/OptionReader.h"
#include "engine/render/Pixels.h"
#include "game/entry/GameStart.h"
#include "tour/play/HeadlessGame.h"
#include "tour/play/ScreenTour.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: solitaire-tour --out DIR [--size WxH] [--language NAME]\n"
    "  --out DIR        where the pictures and contact-sheet.png are written\n"
    "  --size WxH       the window in pixels (default 540x960)\n"
    "  --language NAME  a language of the game, such as German (default: English)\n";
constexpr const char* kSheetName = "contact-sheet.png";

// Returns 2, which marks a run that ended before the tour began; a tour that ran with problems
// gives 1.
int Fail(const std::string& line) {
    std::fprintf(stderr, "solitaire-tour: %s\n", line.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out;
    sol::play::HeadlessOptions options;
    // No option changes this folder. It is checked only after the options are read, so --help
    // works without it.
    options.content = sol::game::ProgramContentFolder();
    sol::OptionReader reader;
    reader.Stop("--help");
    // Each handler returns an empty string when it takes the value, else the text of the error, as
    // --size does.
    reader.Value("--out", "a folder", [&](std::string_view dir) {
        out = fs::path(dir);
        return std::string();
    });
    reader.Value("--size", "a size such as 540x960", [&](std::string_view text) {
        auto size = sol::game::ParseWindowSize(text);
        if (!size) return std::string("--size takes WIDTHxHEIGHT in pixels, such as 540x960");
        options.size = *size;
        return std::string();
    });
    reader.Value("--language", "a name such as German", [&](std::string_view name) {
        options.language = std::string(name);
        return std::string();
    });
    const auto read = reader.Read(argc, argv);
    if (!read.error.empty()) return Fail(read.error);
    // Comes before the test for --out, so that --help can stand alone.
    if (read.stoppedAt == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (out.empty()) return Fail("--out DIR is required (try --help)");
    if (!fs::is_directory(options.content))
        return Fail("the content folder " + options.content.string() + " is missing");
    std::error_code error;
    // A folder that is already there is no error, and files in it with other names stay.
    fs::create_directories(out, error);
    if (error) return Fail("cannot make " + out.string() + ": " + error.message());

    std::vector<sol::tour::SheetEntry> sheet;
    std::vector<std::string> failures;
    try {
        sol::play::HeadlessGame game(options);
        sol::play::ScreenTour tour(game);
        // Runs while the form is still open, so the capture has to be taken here. The name becomes
        // the file name: MsgForm-GiveUp is saved as MsgForm-GiveUp.png. An entry joins the sheet
        // only after its picture is saved.
        failures = tour.Run([&](const std::string& name, sol::Object&) {
            const fs::path file = out / (name + ".png");
            game.Capture().SavePng(file);
            sheet.push_back({name, file});
            std::printf("%s\n", file.c_str());
        });
    } catch (const std::exception& e) {
        // The pictures taken before the exception are still in the sheet list, so a tour cut short
        // gets its contact sheet too.
        failures.push_back(std::string("the tour stopped: ") + e.what());
    }
    std::string sheetError;
    // With no pictures at all, no sheet is written.
    if (!sheet.empty() && !sol::tour::WriteContactSheet(sheet, out / kSheetName, sheetError))
        failures.push_back(sheetError);
    for (auto& line : failures)
        std::fprintf(stderr, "solitaire-tour: %s\n", line.c_str());
    // The two numbers are independent: one screen can add several problems, and one that did not
    // open adds a problem but no picture.
    std::printf("%zu screens, %zu problems\n", sheet.size(), failures.size());
    return failures.empty() ? 0 : 1;
}
