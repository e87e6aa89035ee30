/*
 * Checks that OrderedMap finds keys by hash, keeps insertion order and stays consistent as it
 * grows, shrinks, is copied and is cleared. One test counts key comparisons to show that lookups
 * do not scan. The other compares the map's keys with a plain vector holding the expected order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace sol {
namespace {

/// A key that counts how often it is compared, to tell a hashed lookup from a scan.
struct CountedKey {
    int id = 0;
    // Shared by all keys, so a test has to reset it before it measures.
    static inline long compares = 0;
    bool operator==(const CountedKey& other) const {
        ++compares;
        return id == other.id;
    }
};

}  // namespace
}  // namespace sol

// A std::hash specialisation cannot be declared inside sol, so the namespaces close above and
// reopen below. It must also come before the first map that uses CountedKey.
template <>
struct std::hash<sol::CountedKey> {
    std::size_t operator()(const sol::CountedKey& key) const { return std::hash<int>{}(key.id); }
};

namespace sol {
namespace {

std::vector<std::string> Keys(const OrderedMap<std::string, int>& map) {
    std::vector<std::string> out;
    for (auto& [key, value] : map)
        out.push_back(key);
    return out;
}

TEST(OrderedMap, LookupsInALargeMapCompareAFewKeysNotAll) {
    constexpr int kCount = 10'000;
    OrderedMap<CountedKey, int> map;
    CountedKey::compares = 0;
    for (int i = 0; i < kCount; ++i)
        map[CountedKey{i}] = i;
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(map.find(CountedKey{i})->second, i);
    // With this miss there are 20,001 operations, and the limit of 40,000 comparisons leaves each
    // just under two on average.
    EXPECT_FALSE(map.contains(CountedKey{kCount}));
    // A scan would compare about kCount * kCount / 2 times.
    EXPECT_LT(CountedKey::compares, 4L * kCount);
}

TEST(OrderedMap, OrderAndLookupsHoldThroughGrowthErasesCopiesAndClears) {
    OrderedMap<std::string, int> map;
    std::vector<std::string> expected;
    for (int i = 0; i < 1000; ++i) {
        // 7 and 1000 share no factor, so the 1000 keys are all different and come unsorted: 0, 7,
        // 14 and so on. Key "14" is thus the third one added.
        map[std::to_string(i * 7 % 1000)] = i;
        expected.push_back(std::to_string(i * 7 % 1000));
    }
    map.set("14", -1);
    EXPECT_EQ(Keys(map), expected) << "a replaced key keeps its place";
    EXPECT_EQ(map.at(std::string_view("14")), -1);

    // Erase down through the size where the map stops hashing, and grow again.
    for (int i = 0; i < 1000; i += 2) {
        ASSERT_TRUE(map.erase(expected[i]));
        ASSERT_FALSE(map.contains(expected[i]));
    }
    std::vector<std::string> left;
    for (int i = 1; i < 1000; i += 2)
        left.push_back(expected[i]);
    EXPECT_EQ(Keys(map), left);
    for (auto& key : left)
        ASSERT_TRUE(map.contains(key)) << key;
    while (map.size() > 3)
        map.erase(std::string(map.begin()->first));
    // Three entries are left at this point, so "new" lands at index 3 and the 40 keys after it
    // bring the map to 44.
    map["new"] = 5;
    for (int i = 0; i < 40; ++i)
        map["more" + std::to_string(i)] = i;
    EXPECT_EQ(map.find("more39")->second, 39);
    EXPECT_EQ(Keys(map)[3], "new");
    EXPECT_FALSE(map.erase("absent"));

    const OrderedMap<std::string, int> copy = map;
    EXPECT_EQ(copy, map);
    EXPECT_EQ(copy.at("more20"), 20);
    map["more20"] = 0;
    EXPECT_EQ(copy.at("more20"), 20) << "a copy has its own index and items";
    OrderedMap<std::string, int> assigned;
    assigned = copy;
    EXPECT_EQ(assigned.find("new")->second, 5);
    map.clear();
    EXPECT_FALSE(map.contains("new"));
    map["again"] = 1;
    EXPECT_EQ(Keys(map), std::vector<std::string>{"again"});
    EXPECT_THROW(map.at("gone"), KeyError);
}

}  // namespace
}  // namespace sol
