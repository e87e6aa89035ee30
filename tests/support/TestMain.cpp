#include <gtest/gtest.h>

#include "support/LogWatch.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    sol::test::InstallLogWatch();
    return RUN_ALL_TESTS();
}

// The GL driver and the font configuration keep a few allocations until the process ends.
// They are not ours; a test that loads the driver pins it so that its frames can be named.
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libfontconfig\n"; }
