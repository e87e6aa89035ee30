#include <gtest/gtest.h>

#include "support/LogWatch.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    sol::test::InstallLogWatch();
    return RUN_ALL_TESTS();
}
