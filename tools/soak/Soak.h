#pragma once
/// The soak: seeded taps, drags, buttons, wands, rotations and restarts thrown at the real
/// board, 0 to 15 frames apart, at 60, 30 and 20 frames a second, with the table checked after
/// every frame. A failure names the seed and the inputs that led to it.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace sol::soak {

struct SoakOptions {
    std::uint64_t seed = 1;
    int actions = 1000;
    std::filesystem::path content;
    /// Where the every-screen soak saves the screen as it stood at a failure; empty for none.
    std::filesystem::path picture;
};

struct SoakResult {
    bool ok = true;
    std::string failure;
    /// Every input thrown, in order, one line each.
    std::vector<std::string> inputs;
    int frames = 0;
    int wins = 0;
    /// Times the table came to rest and was checked as the player sees it.
    int settles = 0;
    /// The forms that were open at some point (every-screen soak).
    std::set<std::string> screens;
    /// Times the screen on top was left back to home (every-screen soak).
    int leaves = 0;
};

SoakResult RunSoak(const SoakOptions& options);

}  // namespace sol::soak
