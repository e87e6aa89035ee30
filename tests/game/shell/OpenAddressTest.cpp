// Opening a server-given address: one argument, no shell, http(s) only.
#include <gtest/gtest.h>

#include "game/shell/OpenAddress.h"

using sol::game::OpenAddress;

// Checks which addresses are accepted and how the program that opens them is started. Open is
// given a launcher that records its arguments, so no browser appears, while SpawnDetached runs
// real programs and its result is checked.
TEST(OpenAddress, OnlyPlainWebAddressesAreOpenedAsOneArgument) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/app?id=1&x=2", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"", false},
    };
    for (auto& [url, openable] : cases) {
        std::vector<std::vector<std::string>> launched;
        // This launcher always reports success, so a false result means that Open itself turned
        // the address down.
        bool opened = OpenAddress::Open(url, [&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        EXPECT_EQ(opened, openable) << url;
        ASSERT_EQ(launched.size(), openable ? 1u : 0u) << url;
        if (openable) {
            // The address stays one unchanged argument, with its "?" and "&" and the upper-case
            // scheme as given.
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
        }
    }
}

TEST(OpenAddress, SpawnsWithNoShell) {
    // A shell would expand this; spawned directly, "true" just receives it as an argument.
    EXPECT_TRUE(OpenAddress::SpawnDetached({"true", "$(exit 1); false"}));
    // This program starts but exits with a failure, so a successful start alone is not enough for
    // true.
    EXPECT_FALSE(OpenAddress::SpawnDetached({"false"}));
    EXPECT_FALSE(OpenAddress::SpawnDetached({"/no/such/program"}));
}
