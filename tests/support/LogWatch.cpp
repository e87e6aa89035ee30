/*
 * Collects error log lines as they are written and judges them when a test ends. A log sink and
 * the tests' declarations fill one shared state under a mutex, and a GoogleTest listener empties
 * it as each test starts and compares the two lists at its end.
 */
#include "support/LogWatch.h"

#include <gtest/gtest.h>

#include <mutex>

#include "base/Log.h"

namespace sol::test {
namespace {

struct WatchState {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<std::string> expected;
};

WatchState& State() {
    static WatchState state;
    return state;
}

class Listener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        std::lock_guard lock(State().mutex);
        State().lines.clear();
        State().expected.clear();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // Works on copies, so the mutex is not held while failures are reported.
        std::vector<std::string> lines, expected;
        {
            std::lock_guard lock(State().mutex);
            lines = State().lines;
            expected = State().expected;
        }
        // Matching is by substring and uses nothing up: one expected fragment excuses every line
        // that contains it, and one line can satisfy several fragments.
        for (auto& line : lines) {
            bool known = false;
            for (auto& fragment : expected)
                known = known || line.find(fragment) != std::string::npos;
            if (!known) ADD_FAILURE() << "unexpected error log line: " << line;
        }
        for (auto& fragment : expected) {
            bool seen = false;
            for (auto& line : lines)
                seen = seen || line.find(fragment) != std::string::npos;
            if (!seen) ADD_FAILURE() << "expected an error log line containing: " << fragment;
        }
    }
};

}  // namespace

void ExpectErrorLog(std::string_view fragment) {
    std::lock_guard lock(State().mutex);
    State().expected.emplace_back(fragment);
}

const std::vector<std::string>& ErrorLines() { return State().lines; }

void InstallLogWatch() {
    Log::AddSink([](LogLevel level, std::string_view line) {
        // Warnings and lower levels never fail a test.
        if (level != LogLevel::Error) return;
        std::lock_guard lock(State().mutex);
        State().lines.emplace_back(line);
    });
    ::testing::UnitTest::GetInstance()->listeners().Append(new Listener);
}

}  // namespace sol::test
