// solitaire-content: builds the asset tree from content/.
#include <chrono>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "Builder.h"
#include "StepList.h"

namespace {

// Goes to standard output for --help and to the error stream after a bad argument. The defaults
// named here are set in main and in VersionSettings, so a change there has to be repeated in this
// text.
constexpr const char* kUsage =
    "usage: solitaire-content [options]\n"
    "  --source DIR            the content sources (default: content/ of this checkout)\n"
    "  --out DIR               the built tree (default: build/content)\n"
    "  --cache DIR             intermediate files (default: <out>/../content-cache)\n"
    "  -j N                    jobs at once (default: one per core)\n"
    "  --quiet                 no progress lines\n"
    "  --game-version X.Y.Z    the application version the resources belong to (default 1.0.0)\n"
    "  --resource-version N    the resource version (default 1)\n"
    "  --update-url URL        the update root the version record names\n"
    "  --update-root DIR       also write a tree any static web server can serve\n"
    "  --package DIR           also write a package of the built tree\n"
    "  --leave-out G[,G...]    resource groups the package leaves out\n";

// Empty items are dropped and repeats collapse: "a,,b,a" gives a and b. Spaces are kept as part of
// a name.
std::set<std::string> SplitList(const std::string& text) {
    std::set<std::string> items;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        if (!item.empty()) items.insert(item);
    }
    return items;
}

}  // namespace

// Returns 0 after a build or --help, 1 when building or copying fails, and 2 when the arguments
// are wrong.
int main(int argc, char** argv) {
    content::BuildOptions options;
    content::VersionSettings settings;
    options.source = SOLITAIRE_CONTENT_SOURCE;
    options.out = "build/content";
    std::filesystem::path updateRoot, package;
    std::set<std::string> leaveOut;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            // Takes the next argument and moves the loop's index with it, so the value is not read
            // as an option afterwards. It does not look at the value: "--out --quiet" uses
            // "--quiet" as the folder.
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
                return argv[++i];
            };
            if (arg == "--help" || arg == "-h") {
                std::cout << kUsage;
                return 0;
            } else if (arg == "--source") {
                options.source = value();
            } else if (arg == "--out") {
                options.out = value();
            } else if (arg == "--cache") {
                options.cache = value();
            } else if (arg == "-j") {
                // Text that does not start with a number makes stoi throw, which ends in the
                // handler below like any other bad argument.
                options.threads = std::stoi(value());
            } else if (arg == "--quiet") {
                options.quiet = true;
            } else if (arg == "--game-version") {
                settings.gameVersion = value();
            } else if (arg == "--resource-version") {
                settings.resourceVersion = std::stoi(value());
            } else if (arg == "--update-url") {
                settings.updateUrl = value();
            } else if (arg == "--update-root") {
                updateRoot = value();
            } else if (arg == "--package") {
                package = value();
            } else if (arg == "--leave-out") {
                leaveOut = SplitList(value());
            } else {
                throw std::invalid_argument("unknown option " + arg);
            }
        }
        // The returned name is not used. Checking here reports a malformed version with the usage
        // text, before any building, instead of when the update root is written.
        content::ResourceVersionName(settings.gameVersion, settings.resourceVersion);  // checks the version
    } catch (const std::exception& error) {
        std::cerr << "solitaire-content: " << error.what() << "\n" << kUsage;
        return 2;
    }
    // Tested after the loop, so the two options may come in either order.
    if (!leaveOut.empty() && package.empty()) {
        std::cerr << "solitaire-content: --leave-out needs --package\n";
        return 2;
    }
    // Depends on the final output folder, so it has to wait until all options are read:
    // "build/content" gives "build/content-cache".
    if (options.cache.empty()) options.cache = options.out.parent_path() / "content-cache";

    const auto start = std::chrono::steady_clock::now();
    try {
        content::Builder builder(options, std::cout);
        // The run must finish first, because both copies below read the version list from the
        // output folder. The package is made from the built tree too, not from the update root.
        builder.Run(content::MakeSteps(settings));
        if (!updateRoot.empty()) content::WriteUpdateRoot(options.out, updateRoot, settings);
        if (!package.empty()) content::WritePackage(options.out, package, leaveOut);
    } catch (const std::exception& error) {
        std::cerr << "solitaire-content: " << error.what() << "\n";
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!options.quiet) std::cout << "content: done in " << seconds << " s\n";
    return 0;
}

// Under the leak checker: the font configuration that SVG text loads stays for the life of the
// process by design, and is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
