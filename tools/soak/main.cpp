// solitaire-soak --seed N --actions N [--content DIR]: plays the board by seeded random input
// and checks it after every frame. Exits 0 when every check held; otherwise prints the seed,
// the failure and the inputs that led to it, and exits 1.
#include <cstdlib>
#include <iostream>
#include <string>

#include "Soak.h"

int main(int argc, char** argv) {
    sol::soak::SoakOptions options;
    options.content = SOLITAIRE_BUILT_CONTENT;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--seed")
            options.seed = std::stoull(value);
        else if (name == "--actions")
            options.actions = std::stoi(value);
        else if (name == "--content")
            options.content = value;
        else {
            std::cerr << "usage: solitaire-soak --seed N --actions N [--content DIR]\n";
            return 2;
        }
    }
    const auto result = sol::soak::RunSoak(options);
    std::cout << "seed " << options.seed << ", " << options.actions << " actions, " << result.frames << " frames, "
              << result.wins << " wins\n";
    if (result.ok) return 0;
    std::cout << "FAILED: " << result.failure << "\ninputs:\n";
    for (const auto& line : result.inputs)
        std::cout << "  " << line << "\n";
    return 1;
}
