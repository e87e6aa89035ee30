#include "game/shell/OpenAddress.h"

#include <spawn.h>
#include <sys/wait.h>

#include "base/Log.h"

extern char** environ;

namespace sol::game {
namespace {

constexpr std::string_view kDesktopOpener = "xdg-open";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool OpenAddress::IsOpenableOnDesktop(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;  // a host is required
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool OpenAddress::SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The opener hands the address to the browser and ends soon; reap it so it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool OpenAddress::Open(std::string_view url, const Launcher& launcher) {
    if (!IsOpenableOnDesktop(url)) {
        Log::Warning("the update address is not an http(s) address and is not opened");
        return false;
    }
    std::vector<std::string> argv{std::string(kDesktopOpener), std::string(url)};
    return launcher ? launcher(argv) : SpawnDetached(argv);
}

}  // namespace sol::game
