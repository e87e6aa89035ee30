#pragma once
/// Catches a hang: a thread that ends the process when no frame has begun for a while,
/// printing the seed and the last inputs first, since the stuck loop itself can say nothing.
#include <cstdint>
#include <string>

namespace sol::soak {

class Watchdog {
public:
    /// Starts watching; a second start only sets a new seed and limit.
    static void Start(std::uint64_t seed, double seconds);
    /// A frame begins.
    static void Beat();
    /// An input was thrown; the last ones are printed on a hang.
    static void Note(const std::string& line);
};

}  // namespace sol::soak
