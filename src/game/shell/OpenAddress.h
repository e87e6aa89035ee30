#pragma once
/// Opens an address that a server handed us (the forced-update page) in the desktop's browser.
/// The address is never given to a shell: it goes to the opener as one argument, and only an
/// http or https address with no spaces or control characters is opened at all.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sol::game {

class OpenAddress {
public:
    /// Starts a program with these arguments (the first is the program), with no shell.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static bool IsOpenableOnDesktop(std::string_view url);
    /// False, and nothing started, for an address that is not openable; otherwise the
    /// launcher's answer. The default launcher spawns the desktop's opener.
    static bool Open(std::string_view url, const Launcher& launcher = {});
    static bool SpawnDetached(const std::vector<std::string>& argv);
};

}  // namespace sol::game
