/*
 * Drives the shop's daily reward, product lists, payments and award texts, and the limit on video
 * views, against a fixture that supplies settings, clock and wand counters. Results are read back
 * partly from the manager's single instance and partly from the stored settings. The video rows
 * work on copies: Refresh loads the stored count and end time, and CountView and Tick change them
 * and write back. The view count is one setting shared by the rows, while each end time has a key
 * ending in its row's number.
 */
#include <gtest/gtest.h>

#include <limits>

#include "RemoteFixture.h"
#include "game/analytics/DayTicks.h"
#include "game/shop/ShopPayManager.h"
#include "game/shop/ShopVideoLimit.h"

namespace sol::game::test {
namespace {

struct Shop : ::testing::Test {
    RemoteFixture f;
    ShopPayManager& shop = ShopPayManager::Instance();
};

// Puts an empty entry ahead of the products, so n ids give n + 1 entries, the first id sits at
// index 1, and lookups have to step over an entry without a value.
QXPayList Products(QXPayType type, std::vector<int> ids) {
    QXPayList list;
    list.mValue.emplace_back(std::nullopt);
    for (int id : ids) {
        QXPayData entry;
        entry.mPayId = id;
        entry.mType = type;
        entry.mPrice = "$" + std::to_string(id);
        list.mValue.emplace_back(entry);
    }
    return list;
}

TEST_F(Shop, TheDailyWandComesOnTheSecondCallOfTheFirstDayThenOncePerDay) {
    // With no day stored, the first call grants nothing and stores yesterday; the second finds
    // yesterday and grants the wand; the third finds today and changes nothing.
    shop.CheckDailyReward();
    EXPECT_EQ(f.magicWands, 0);
    EXPECT_EQ(f.Settings().GetString("DailyRewardDay"), TicksText(f.localNow.AddTicks(-kTicksPerDay)));
    shop.CheckDailyReward();
    shop.CheckDailyReward();
    EXPECT_EQ(f.magicWands, 1);
    EXPECT_EQ(f.forms, std::vector<std::string>{"20022 [0,0]"});

    // The same day and month of an earlier year counts as today.
    f.Settings().SetString("DailyRewardDay", TicksText(DateTime(2025, 3, 5, 23, 0, 0)));
    // The stored day is 5 March, so this holds only while the fixture's local clock also stands on
    // a 5 March.
    shop.CheckDailyReward();
    EXPECT_EQ(f.magicWands, 1);
}

TEST_F(Shop, AnUnreadableRewardDayReadsAsNone) {
    f.Settings().SetString("DailyRewardDay", "not ticks");
    shop.CheckDailyReward();
    EXPECT_EQ(f.magicWands, 0);
    EXPECT_EQ(f.Settings().GetString("DailyRewardDay"), TicksText(f.localNow.AddTicks(-kTicksPerDay)));
}

TEST_F(Shop, ProductListsFillTheListOfTheirKind) {
    EXPECT_EQ(shop.FindProduct(1), nullptr);
    shop.ReceiveProductList(Products(QXPayType::InApp, {1, 3}));
    shop.ReceiveProductList(Products(QXPayType::Sku, {9}));
    shop.ReceiveProductList(Products(QXPayType::NotConsumable, {5}));
    // An empty list must leave the filled ones alone: product 3 is still found after it.
    shop.ReceiveProductList(QXPayList{});
    ASSERT_NE(shop.FindProduct(3), nullptr);
    EXPECT_EQ(shop.FindProduct(3)->mPrice, "$3");
    EXPECT_EQ(shop.FindProduct(9), nullptr);
    EXPECT_EQ(shop.FindProduct(5), nullptr);
    ASSERT_TRUE(shop.MySubPayList);
    EXPECT_EQ(shop.MySubPayList->mValue.back()->mPayId, 9);
}

TEST_F(Shop, RemovingAdvertisementsIsStoredAndReadBack) {
    shop.LoadNoAd();
    EXPECT_FALSE(shop.IsNoAd);
    f.Settings().SetInt("PayNoAd", 2);
    shop.LoadNoAd();
    EXPECT_FALSE(shop.IsNoAd);
    shop.SetNoAdBought();
    EXPECT_EQ(f.Settings().GetInt("PayNoAd"), 1);
    // The flag in memory is cleared so that the true below has to come from the stored 1.
    shop.IsNoAd = false;
    shop.LoadNoAd();
    EXPECT_TRUE(shop.IsNoAd);
    EXPECT_TRUE(shop.IsSubNoAd());
}

TEST_F(Shop, ASubscriptionPaymentGrantsTheDayAndRecordsThePurchase) {
    shop.MySubPayList = Products(QXPayType::Sku, {4, 6});
    shop.PaySuccess(6);
    EXPECT_EQ(f.refreshWands, 2);
    EXPECT_EQ(f.magicWands, 2);
    EXPECT_EQ(f.Settings().GetString("SubRewardDay2"), TicksText(f.localNow));
    const auto& entries = shop.MySubPayList->mValue;
    ASSERT_EQ(entries.size(), 3u);
    // Index 0 is the empty entry, so product 4 sits at 1 and the paid product 6 at 2.
    EXPECT_EQ(entries[2]->mStatus, CallBackStatus::CALL_SUCCESS);
    EXPECT_EQ(entries[2]->mPurchaseTime, f.nowMillis);
    EXPECT_EQ(entries[1]->mPurchaseTime, 0);

    QXPayData added;
    added.mPayId = 8;
    shop.AddMySub(added);
    added.mPrice = "again";
    // Entries are matched by mPayId: the first call grows the list from 3 to 4, the second
    // replaces entry 8 and the size stays 4.
    shop.AddMySub(added);
    EXPECT_EQ(shop.MySubPayList->mValue.size(), 4u);
    EXPECT_EQ(shop.MySubPayList->mValue.back()->mPrice, "again");
    EXPECT_EQ(ShopPayManager::DiffDays(DateTime(2026, 2, 27), DateTime(2026, 3, 2, 12, 0, 0)), 3);
}

TEST(ShopAwards, AwardTextsPairTypesWithAmountsAndGoldSaturates) {
    EXPECT_EQ(ShopPayManager::AwardTexts({1, 2}, {500, 3}), (std::vector<std::string>{"1:500", "2:3"}));
    EXPECT_THROW(ShopPayManager::AwardTexts({1, 2}, {500}), IndexError);
    // The ad removal row pays nothing, so it has no award to show.
    EXPECT_TRUE(ShopPayManager::AwardTexts({0}, {0}).empty());
    EXPECT_EQ(ShopPayManager::AwardTexts({1, 2, 3}, {500, 0, 2}), (std::vector<std::string>{"1:500", "3:2"}));
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The sums 10 + max and -10 + min overflow even 64 bits, so the clamp cannot rely on forming
    // the plain sum first.
    struct Case {
        int gold;
        std::int64_t amount;
        int expected;
    };
    for (auto c :
         {Case{130, -100, 30}, Case{kMax - 5, 10, kMax}, Case{10, std::numeric_limits<std::int64_t>::max(), kMax},
          Case{-10, std::numeric_limits<std::int64_t>::min(), kMin}, Case{0, 0, 0}}) {
        EXPECT_EQ(AddGoldSaturating(c.gold, c.amount), c.expected) << c.gold << " + " << c.amount;
    }
}

TEST_F(Shop, TheFifthVideoStartsACoolDownThatEndsInTheSecondOfItsEndTime) {
    const std::int64_t start = 1'800'000'000;
    ShopVideoLimit row(2, 3600.4f);
    EXPECT_FALSE(row.Refresh(start));
    EXPECT_FALSE(row.CountView(start));
    EXPECT_EQ(f.Settings().GetInt("ShopBuyAdCd2"), start + 3600);
    for (int i = 2; i <= 4; ++i)
        EXPECT_FALSE(row.CountView(start + i));
    EXPECT_TRUE(row.CountView(start + 10));
    EXPECT_TRUE(row.IsCding());
    // The fifth view moves the end time to 600 seconds after itself, start + 10 + 600 = start +
    // 610, in place of the start + 3600 set by the first view.
    EXPECT_EQ(row.Remaining(start + 10), 600);
    EXPECT_EQ(f.Settings().GetInt("HourAdFreeTimes"), 5);

    // Across a restart: a fresh row reads the stored state.
    ShopVideoLimit again(2, 3600.4f);
    EXPECT_TRUE(again.Refresh(start + 609));
    EXPECT_EQ(again.Remaining(start + 609), 1);
    EXPECT_FALSE(again.Tick(start + 609));
    // Redrawn in the very second of the end time, the row is free again.
    EXPECT_FALSE(again.Refresh(start + 610));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(f.Settings().GetInt("HourAdFreeTimes", -1), 0);
    EXPECT_EQ(f.Settings().GetInt("ShopBuyAdCd2", -1), 0);
}

TEST_F(Shop, TheCoolDownTickResetsTheSharedCount) {
    ShopVideoLimit row(1, 60);
    row.Refresh(100);
    for (int i = 0; i < 5; ++i)
        row.CountView(100);
    EXPECT_FALSE(row.Tick(699));
    EXPECT_TRUE(row.Tick(700));
    EXPECT_FALSE(row.IsCding());
    EXPECT_EQ(f.Settings().GetInt("HourAdFreeTimes", -1), 0);
}

TEST_F(Shop, ACountBeyondTheLimitStillCoolsDownAndResets) {
    f.Settings().SetInt("HourAdFreeTimes", 7);
    f.Settings().SetInt("ShopBuyAdCd3", 500);
    ShopVideoLimit row(3, 60);
    // The count is tested as five or more, so a stored 7 still cools down until its end time of
    // 500.
    EXPECT_TRUE(row.Refresh(499));
    EXPECT_FALSE(row.Refresh(500));
    EXPECT_EQ(f.Settings().GetInt("HourAdFreeTimes", -1), 0);
}

TEST_F(Shop, RowsShareTheCountFromTheirOwnCopies) {
    ShopVideoLimit first(1, 60), second(2, 60);
    first.Refresh(100);
    second.Refresh(100);
    for (int i = 0; i < 3; ++i)
        second.CountView(100);
    // The first row's copy was read before the three views.
    first.CountView(100);
    // The first row still held 0, so its view wrote 1 over the stored 3.
    EXPECT_EQ(f.Settings().GetInt("HourAdFreeTimes"), 1);

    // The second row takes the fifth view while the first has no end time of its own left:
    // the first row's redraw, earlier in table order, resets the shared count.
    second.Refresh(100);
    // The refresh reread that 1, so three views make 2, 3 and 4, and the next one is the fifth.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(second.CountView(100));
    EXPECT_TRUE(second.CountView(100));
    f.Settings().SetInt("ShopBuyAdCd1", 0);
    EXPECT_FALSE(first.Refresh(101));
    // The second row's own end time, 700, is still ahead, but the count it now reads is 0, so it
    // does not cool down.
    EXPECT_FALSE(second.Refresh(101));
}

}  // namespace
}  // namespace sol::game::test
