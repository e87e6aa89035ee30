/*
 * Checks the JSON Value type and the records mapped onto it by their Fields() lists. Records are
 * written with ToJson and read with FromJson, which is held to the same nesting limit as
 * Value::Parse. The Value tests cover member order, checked lookups, integers too large for 64
 * signed bits and the depth limit in both directions.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Record.h"
#include "base/Value.h"

namespace sol {
namespace {

struct Inner {
    std::string Name;
    float Scale = 1;
    // Ties each JSON name to a member. The order of this list is the order in which the members
    // are written.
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
    // The Id is 2^53 + 1, which a double cannot hold, so passing through one would change its last
    // digit. The float must come out as 0.1, without the extra digits it would show as a double.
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
    // Above the signed maximum of about 9.22e18, so a plain cast to a signed integer would turn it
    // negative.
    const std::uint64_t big = 18'000'000'000'000'000'000ULL;
    Value made(big);
    EXPECT_EQ(made.GetKind(), Value::Kind::Float);
    EXPECT_GT(made.AsFloat(), 0);
    EXPECT_EQ(made.Dump(), Value::Parse("18000000000000000000").Dump()) << "made and parsed agree";
    EXPECT_EQ(Value(std::uint64_t{42}).AsInt(), 42);
}

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

/// Lists and maps nested `depth` levels, alternating when `mixed`, around a number.
std::string Nested(std::size_t depth, bool mixed = false) {
    // Closers are collected in opening order and reversed at the end, which works because each is
    // a single character. Mixed depth 2 collects ]} and so ends in }].
    std::string open, close;
    for (std::size_t i = 0; i < depth; ++i) {
        bool map = mixed && i % 2 == 1;
        open += map ? R"({"k":)" : "[";
        close += map ? "}" : "]";
    }
    return open + "1" + std::string(close.rbegin(), close.rend());
}

TEST(Value, TextsNestedBeyondTheLimitFailToParseAsBadJson) {
    const std::size_t limit = Value::kMaxDepth;
    const std::string cases[] = {
        Nested(100'000),
        Nested(100'000, true),
        Repeat(R"({"a":)", 100'000) + "1" + Repeat("}", 100'000),
        Repeat("[", 100'000),  // never closed: refused at the limit, not at the end
        Nested(limit + 1),
        R"({"PlayerInfo":)" + Nested(20'000) + "}",
    };
    for (const auto& text : cases) {
        EXPECT_THROW(Value::Parse(text), ParseError) << text.substr(0, 40);
        EXPECT_THROW(FromJson<Outer>(text), ParseError) << "records read through the same parser";
    }

    // The limit is inclusive: this depth must parse, and one level more is refused above.
    const Value deepest = Value::Parse(Nested(limit, true));
    EXPECT_EQ(Value::Parse(deepest.Dump()), deepest) << "what reads at the limit writes and reads back";
    EXPECT_EQ(Value::Parse(deepest.Dump(1)), deepest);
}

TEST(Value, ValuesMadeDeeperThanTheLimitFailToWrite) {
    Value deep = 1;
    // Wraps the number in one list more than the limit. No parser is involved, so Dump has to
    // notice the depth itself.
    for (std::size_t i = 0; i < Value::kMaxDepth + 1; ++i) {
        Value outer = Value::MakeList();
        outer.Push(std::move(deep));
        deep = std::move(outer);
    }
    EXPECT_THROW(deep.Dump(), ParseError);
}

TEST(Value, DuplicateMembersKeepTheFirstPlaceAndTheLastValue) {
    const Value v = Value::Parse(R"({"a":1,"b":2,"a":[3]})");
    EXPECT_EQ(v.Dump(), R"({"a":[3],"b":2})");
    // This is 2^64 - 1, which does not fit a signed 64-bit integer and is therefore kept as a
    // float.
    EXPECT_EQ(Value::Parse("18446744073709551615").GetKind(), Value::Kind::Float);
    EXPECT_THROW(Value::Parse("[1] 2"), ParseError);
    EXPECT_THROW(Value::Parse(""), ParseError);
}

}  // namespace
}  // namespace sol
