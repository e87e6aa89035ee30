/*
 * Runs the registered tests in a process prepared beforehand.
 */
#include <gtest/gtest.h>

#include "support/LogWatch.h"
#include "support/TestProcess.h"

int main(int argc, char** argv) {
    // Must precede any SDL initialisation, which reads the driver variables set here.
    sol::test::PrepareTestProcess();
    ::testing::InitGoogleTest(&argc, argv);
    sol::test::InstallLogWatch();
    return RUN_ALL_TESTS();
}
