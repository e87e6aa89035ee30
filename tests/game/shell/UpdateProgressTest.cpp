// The download progress of the resource update.
#include <gtest/gtest.h>

#include "game/shell/UpdateLengthData.h"
#include "game/shell/UpdateResourceEventArgs.h"

using namespace sol::game;

TEST(UpdateProgress, CountsFilesRestartsAndFailures) {
    UpdateLengthList list;
    EXPECT_FALSE(list.Start("a", 1000));  // a new file does not refresh
    EXPECT_FALSE(list.Start("b", 1000));
    auto p = list.Changed("a", 500);
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->Progress, 0.25f);
    EXPECT_EQ(p->Description, "Downloading...500 B/1.95 KB");
    p = list.Start("a", 1000);  // a repeat start drops its bytes
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->Progress, 0);
    EXPECT_FLOAT_EQ(list.Success("b", 1000)->Progress, 0.5f);
    EXPECT_FALSE(list.Failure("a", 3, 3));  // at the retry limit nothing changes here
    EXPECT_EQ(list.Entries().size(), 2u);
    EXPECT_FLOAT_EQ(list.Failure("a", 1, 3)->Progress, 1.0f);  // below it the file leaves the sums
    EXPECT_FALSE(list.Changed("nobody", 5));
}

TEST(UpdateProgress, TheOnlyFileFailingShowsZeroAndLargeSumsDoNotOverflow) {
    UpdateLengthList list;
    list.Start("only", 100);
    auto p = list.Failure("only", 0, 3);
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->Progress, 0);  // not 0 / 0
    EXPECT_EQ(p->Description, "Downloading...0 B/0 B");
    UpdateLengthList large;  // three files near 2 GiB each sum past 32 bits
    for (const char* name : {"x", "y", "z"})
        large.Start(name, 2000000000);
    large.Changed("x", 2000000000);
    EXPECT_NEAR(large.Changed("y", 1000000000)->Progress, 0.5f, 1e-6);
}

TEST(UpdateProgress, StartUpEventCarriesItsKindAndAction) {
    int ran = 0;
    auto args = UpdateResourceEventArgs::Create(UpdateResourceEventType::LoadResourceFinish, [&] { ++ran; });
    EXPECT_EQ(args->Id(), UpdateResourceEventArgs::EventId());
    EXPECT_EQ(args->EventType, UpdateResourceEventType::LoadResourceFinish);
    args->UserData();
    EXPECT_EQ(ran, 1);
}
