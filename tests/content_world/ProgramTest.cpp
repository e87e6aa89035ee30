#include <gtest/gtest.h>

#include <stdexcept>

#include "Program.h"

using content::RunProgram;

TEST(Program, FeedsInputAndReportsFailures) {
    EXPECT_NO_THROW(
        RunProgram({"dd", "of=/dev/null", "status=none"}, std::string(200000, 'x')));  // more than a pipe holds at once
    EXPECT_THROW(RunProgram({"false"}, ""), std::runtime_error);
    EXPECT_THROW(RunProgram({"no-such-program-of-ours"}, "data"), std::runtime_error);
    // A program that stops reading early is a failure, not a hang or a killed build.
    EXPECT_THROW(RunProgram({"dd", "of=/dev/null", "status=none", "bs=1", "count=1"}, std::string(1 << 22, 'x')),
                 std::runtime_error);
}
