#include "base/OptionReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sol {
namespace {

/// A reader shaped like the programs': --help stops, --out takes a folder, --count takes a
/// number and refuses anything else.
struct Reading {
    std::vector<std::string> taken;
    OptionReader reader;
    Reading() {
        reader.Stop("--help");
        reader.Value("--out", "a folder", [this](std::string_view v) {
            taken.push_back("out=" + std::string(v));
            return std::string();
        });
        reader.Value("--count", "a number", [this](std::string_view v) {
            if (v.find_first_not_of("0123456789") != std::string_view::npos)
                return "--count takes a whole number, not '" + std::string(v) + "'";
            taken.push_back("count=" + std::string(v));
            return std::string();
        });
    }
    OptionReader::Outcome Read(std::vector<const char*> words) {
        words.insert(words.begin(), "program");
        return reader.Read(static_cast<int>(words.size()), words.data());
    }
};

TEST(OptionReader, TakesValuesInOrderAndStopsAtASwitch) {
    Reading r;
    auto all = r.Read({"--out", "pictures", "--count", "3", "--out", "again"});
    EXPECT_EQ(all.error, "");
    EXPECT_EQ(all.stoppedAt, "");
    EXPECT_EQ(r.taken, (std::vector<std::string>{"out=pictures", "count=3", "out=again"}));

    // What follows a stopping switch is not read, not even a fault.
    Reading s;
    auto help = s.Read({"--out", "x", "--help", "--bogus", "--count"});
    EXPECT_EQ(help.stoppedAt, "--help");
    EXPECT_EQ(help.error, "");
    EXPECT_EQ(s.taken, (std::vector<std::string>{"out=x"}));

    EXPECT_EQ(Reading().Read({}).error, "");
}

TEST(OptionReader, TheFirstFaultEndsTheReadingWithOneLine) {
    struct Case {
        std::vector<const char*> words;
        const char* error;
        std::size_t takenBefore;
    };
    const Case cases[] = {
        {{"--bogus", "--out", "x"}, "unknown option '--bogus' (try --help)", 0},
        {{"pictures"}, "unknown option 'pictures' (try --help)", 0},
        {{"--out"}, "--out needs a folder", 0},
        {{"--out", ""}, "--out needs a folder", 0},
        {{"--out", "x", "--count"}, "--count needs a number", 1},
        {{"--count", "3a", "--out", "x"}, "--count takes a whole number, not '3a'", 0},
        // A value is taken as it stands, even when it looks like an option.
        {{"--out", "--count", "--help"}, "", 1},
    };
    for (const auto& c : cases) {
        Reading r;
        auto outcome = r.Read(c.words);
        EXPECT_EQ(outcome.error, c.error) << c.words.front();
        EXPECT_EQ(r.taken.size(), c.takenBefore) << c.words.front();
    }
}

}  // namespace
}  // namespace sol
