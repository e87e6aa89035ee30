#include <gtest/gtest.h>

#include "base/Record.h"
#include "base/Value.h"

namespace sol {
namespace {

struct Inner {
    std::string Name;
    float Scale = 1;
    static constexpr auto Fields() { return std::tuple{Field{"Name", &Inner::Name}, Field{"Scale", &Inner::Scale}}; }
};

struct Outer {
    std::int64_t Id = 0;
    bool Open = false;
    std::vector<Inner> Items;
    std::string Note = "kept";
    static constexpr auto Fields() {
        return std::tuple{Field{"Id", &Outer::Id}, Field{"Open", &Outer::Open}, Field{"Items", &Outer::Items},
                          Field{"Note", &Outer::Note}};
    }
};

TEST(Record, WritesFieldsInOrderWithExactIntegersAndShortestFloats) {
    Outer outer{9007199254740993, true, {{"a", 0.1f}}, "n"};
    EXPECT_EQ(ToJson(outer), R"({"Id":9007199254740993,"Open":true,"Items":[{"Name":"a","Scale":0.1}],"Note":"n"})");
}

TEST(Record, MissingMembersKeepDefaultsAndWrongKindsThrow) {
    auto outer = FromJson<Outer>(R"({"Id":5,"Items":[{"Name":"x"}]})");
    EXPECT_EQ(outer.Id, 5);
    EXPECT_EQ(outer.Note, "kept");
    ASSERT_EQ(outer.Items.size(), 1u);
    EXPECT_EQ(outer.Items[0].Scale, 1.0f);
    EXPECT_THROW(FromJson<Outer>(R"({"Id":"five"})"), CastError);
    EXPECT_THROW(FromJson<Outer>("{broken"), ParseError);
}

TEST(Value, MapsKeepInsertionOrderAndLookupsAreChecked) {
    Value v;
    v["b"] = 1;
    v["a"] = 2;
    v["b"] = 3;
    EXPECT_EQ(v.Dump(), R"({"b":3,"a":2})");
    EXPECT_THROW(v.At("c"), KeyError);
    EXPECT_THROW(Value::MakeList().At(0), IndexError);
    EXPECT_EQ(v.Find("c"), nullptr);
}

TEST(Value, UnsignedNumbersBeyondTheSignedRangeDoNotTurnNegative) {
    const std::uint64_t big = 18'000'000'000'000'000'000ULL;
    Value made(big);
    EXPECT_EQ(made.GetKind(), Value::Kind::Float);
    EXPECT_GT(made.AsFloat(), 0);
    EXPECT_EQ(made.Dump(), Value::Parse("18000000000000000000").Dump()) << "made and parsed agree";
    EXPECT_EQ(Value(std::uint64_t{42}).AsInt(), 42);
}

}  // namespace
}  // namespace sol
