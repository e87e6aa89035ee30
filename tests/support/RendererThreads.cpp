#include "support/RendererThreads.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace sol::test {
namespace {

// Mesa's software renderer names the threads it rasterises on so.
constexpr const char* kThreadName = "llvmpipe-";

struct Census {
    RendererThreadCount count;
    bool asleep = true;
};

Census Take() {
    Census census;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || name.rfind(kThreadName, 0) != 0) continue;
        ++census.count.threads;
        // The state follows the name in parentheses, which may hold spaces.
        std::ifstream stat(task.path() / "stat");
        const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'S') census.asleep = false;
        std::ifstream status(task.path() / "status");
        for (std::string row; std::getline(status, row);) {
            std::istringstream fields(row);
            std::string key;
            std::int64_t value = 0;
            fields >> key >> value;
            if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:")
                census.count.switches += value;
        }
    }
    return census;
}

}  // namespace

RendererThreadCount RendererThreadsAtRest() {
    // All asleep means all wait for work: a pass holds its threads at a barrier only while one
    // of them still runs. Two such counts in a row that agree rule out one caught mid-way.
    Census last = Take();
    for (int look = 0; look < 100000; ++look) {
        std::this_thread::yield();
        const Census now = Take();
        if (now.asleep && last.asleep && now.count.switches == last.count.switches) return now.count;
        last = now;
    }
    return last.count;
}

}  // namespace sol::test
