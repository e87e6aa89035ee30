// Builds the scenes and sounds alone into a folder, for drawing and listening while they are
// made: content-world-dev <content folder> <out folder> <cache folder> [threads].
#include <chrono>
#include <iostream>

#include "MiniBuild.h"
#include "ScenesStep.h"
#include "SoundsStep.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: content-world-dev <content> <out> <cache> [threads]\n";
        return 2;
    }
    std::vector<std::unique_ptr<content::Step>> steps;
    steps.push_back(content::MakeScenesStep());
    steps.push_back(content::MakeSoundsStep());
    content::test::MiniBuild build(argv[1], argv[2], argv[3]);
    auto start = std::chrono::steady_clock::now();
    try {
        int ran = build.Run(steps, argc > 4 ? std::atoi(argv[4]) : 8);
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << ran << " jobs in " << seconds << " s\n";
    } catch (const std::exception& error) {
        std::cerr << "failed: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
