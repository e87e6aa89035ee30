/*
 * Pins the exact results of the conversion, text, number, geometry, pooling and container helpers,
 * edge cases and error types included. Most tests feed literals to static functions and compare
 * the answer, often by address where a helper must hand out the very object instead of a copy.
 * Some helpers lean on state shared by the whole program: the random generator, the list pools,
 * the installed clock, the configuration pointer and the method registry. Tests that install a
 * clock or a configuration take it out again, and those that count pooled lists first empty the
 * pool or take a base count.
 */
#include <gtest/gtest.h>

#include <any>
#include <ranges>
#include <string_view>

#include "base/Base64.h"
#include "base/DateTime.h"
#include "base/Error.h"
#include "base/Gzip.h"
#include "base/Random.h"
#include "engine/scene/Scene.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/data/SerializableContainers.h"
#include "framework/util/DictionaryConvert.h"
#include "framework/util/DoubleConvert.h"
#include "framework/util/FileUtils.h"
#include "framework/util/JsonHelper.h"
#include "framework/util/ListPool.h"
#include "framework/util/ObjectConvert.h"
#include "framework/util/QXMath.h"
#include "framework/util/QXString.h"
#include "framework/util/QXTimeUtils.h"
#include "framework/util/StringUtils.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

TEST(ObjectConvert, DefaultsOnlyForMissingValuesAndConversionsThrow) {
    // The default stands in for a missing value only. A value that is present either converts or
    // throws, so bad data is not hidden behind the 5.
    EXPECT_EQ(ObjectConvert::toInt(nullptr, 5), 5);
    EXPECT_EQ(ObjectConvert::toInt(Value(" -7 "), 0), -7);
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(ObjectConvert::toInt(Value(2.5), 0), 2);
    EXPECT_EQ(ObjectConvert::toInt(Value(3.5), 0), 4);
    EXPECT_EQ(ObjectConvert::toInt(Value(-2.5), 0), -2);
    EXPECT_EQ(ObjectConvert::toInt(Value(true), 0), 1);
    // An empty text is a present value, so it fails to parse instead of yielding the default.
    EXPECT_THROW(ObjectConvert::toInt(Value(""), 5), ParseError);
    EXPECT_THROW(ObjectConvert::toInt(Value("1.0"), 5), ParseError);
    EXPECT_THROW(ObjectConvert::toInt(Value("1,000"), 5), ParseError) << "no group separator in an integer";
    EXPECT_THROW(ObjectConvert::toInt(Value("2147483648"), 5), OverflowError);
    // The range is checked on the rounded number: 2147483647.5 goes to the even 2147483648, one
    // past the largest int.
    EXPECT_THROW(ObjectConvert::toInt(Value(2147483647.5), 5), OverflowError);
    EXPECT_THROW(ObjectConvert::toInt(Value::MakeList(), 5), CastError);
    // Texts are matched without regard to case or outer blanks, but a digit is not accepted as a
    // text; as a number, anything other than zero is true.
    EXPECT_TRUE(ObjectConvert::toBool(Value(" TRUE "), false));
    EXPECT_THROW(ObjectConvert::toBool(Value("1"), false), ParseError);
    EXPECT_TRUE(ObjectConvert::toBool(Value(2), false));
    EXPECT_FALSE(ObjectConvert::toBool(Value(0.0), true));
    // Narrowing to float lets a number that is too large become infinity, where the integer
    // conversions raise an error.
    EXPECT_TRUE(std::isinf(ObjectConvert::toFloat(Value(1e300), 0)));
    EXPECT_EQ(ObjectConvert::toString(Value(false)), "False");
    EXPECT_EQ(ObjectConvert::toString(nullptr, std::optional<std::string>("d")), "d");
    Value list = Value::MakeList();
    // A present value of the wrong kind gives null and not the default, which is kept for a null
    // pointer.
    EXPECT_EQ(ObjectConvert::toDictionary(&list, &list), nullptr);
    EXPECT_EQ(ObjectConvert::toDictionary(static_cast<const Value*>(nullptr), &list), &list);
    // A list comes back as that very list; any other value in a new list of its own.
    ObjectConvert::toObjectList(&list, nullptr)->Push(1);
    EXPECT_EQ(list.Size(), 1u);
    Value five(5);
    auto made = ObjectConvert::toObjectList(&five, nullptr);
    EXPECT_EQ(made->Dump(), "[5]");
    EXPECT_TRUE(five.IsInt()) << "the value itself is left as it was";
    Value fallback = Value::MakeList();
    // Comparing addresses shows that the fallback itself is handed back, not a copy of it.
    EXPECT_EQ(ObjectConvert::toObjectList(nullptr, &fallback).get(), &fallback);
}

TEST(ObjectConvert, WiderNumbersEngineValuesAndNamedMembers) {
    EXPECT_EQ(ObjectConvert::toLong(nullptr, 9), 9);
    EXPECT_EQ(ObjectConvert::toLong(Value(2.5), 0), 2);
    // Five billion does not fit in 32 bits, so this would fail if the conversion went through int.
    EXPECT_EQ(ObjectConvert::toLong(Value(" 5000000000 "), 0), 5'000'000'000LL);
    EXPECT_THROW(ObjectConvert::toLong(Value("99999999999999999999"), 0), OverflowError);
    // An unsigned value above about 9.22e18 has no signed 64-bit counterpart and is refused
    // instead of turning negative.
    EXPECT_THROW(ObjectConvert::toLong(Value(std::uint64_t{18'000'000'000'000'000'000ULL}), 0), OverflowError);
    // Group separators are accepted in texts of fractional numbers, although the integer
    // conversions refuse them.
    EXPECT_DOUBLE_EQ(ObjectConvert::toDouble(Value("1,000.5"), 0), 1000.5);
    EXPECT_DOUBLE_EQ(ObjectConvert::toDouble(Value("-2.5e3"), 0), -2500);
    // The expected value is the double 0.1 narrowed to float.
    EXPECT_EQ(ObjectConvert::toFloat(Value("0.1"), 0), static_cast<float>(0.1));
    // A text whose number exceeds double is an error, unlike a finite double that is too large for
    // a float.
    EXPECT_THROW(ObjectConvert::toDouble(Value("1e999"), 0), OverflowError);
    EXPECT_THROW(ObjectConvert::toDouble(Value("x1"), 0), ParseError);
    EXPECT_EQ(ObjectConvert::toString(Value(-3), "d"), "-3");
    EXPECT_EQ(ObjectConvert::toString(Value("same"), "d"), "same");

    // Engine values travel as loose objects of their own kind; a list of numbers is not one.
    std::any spot = Vec2{1, 2};
    EXPECT_EQ(ObjectConvert::toVector2(&spot, {}), (Vec2{1, 2}));
    EXPECT_EQ(ObjectConvert::toVector2(static_cast<const std::any*>(nullptr), Vec2{7, 7}), (Vec2{7, 7}));
    // No widening takes place between engine types: a Vec2 is refused where a Vec3 is asked for.
    EXPECT_THROW(ObjectConvert::toVector3(&spot, {}), CastError);
    std::any box = Rect{1, 2, 3, 4};
    EXPECT_EQ(ObjectConvert::toRect(&box, {}), (Rect{1, 2, 3, 4}));
    Value numbers = Value::Parse("[1,2]");
    EXPECT_THROW(ObjectConvert::toVector2(&numbers, {}), CastError);

    int a = 1, b = 2;
    ObjectConvert::Swap(a, b);
    EXPECT_EQ(std::pair(a, b), std::pair(2, 1));
    Value zero(0);
    EXPECT_TRUE(ObjectConvert::isNull(static_cast<const Value*>(nullptr)));
    EXPECT_FALSE(ObjectConvert::isNull(&zero));
    Scene scene;
    Object& gone = scene.Create("gone");
    Handle<Object> handle(&gone);
    EXPECT_FALSE(ObjectConvert::isNull(handle));
    // The handle is tested only after a step has followed Destroy, so nothing here fixes what it
    // reads between the two.
    gone.Destroy();
    scene.Step(1.0f / 60);
    EXPECT_TRUE(ObjectConvert::isNull(handle)) << "a destroyed engine object counts as missing";

    // The registered callables receive the std::any that holds the object and cast it to a
    // reference. Casting to a value would change a copy and leave the count of the caller's object
    // alone.
    struct Counter {
        int count = 0;
    };
    // A registration gives the name, the parameter types, whether the method is static, and the
    // callable that unpacks its arguments by position.
    ObjectConvert::RegisterMethod<Counter>({"Add", {typeid(int)}, false, [](std::any* self, const auto& args) {
                                                std::any_cast<Counter&>(*self).count += std::any_cast<int>(args[0]);
                                                return std::any();
                                            }});
    ObjectConvert::RegisterMethod<Counter>({"Bump", {}, false, [](std::any* self, const auto&) {
                                                ++std::any_cast<Counter&>(*self).count;
                                                return std::any();
                                            }});
    // A second Bump with another parameter list makes the name ambiguous for getMethodInfo, while
    // getDelegate can still choose the one without parameters.
    ObjectConvert::RegisterMethod<Counter>(
        {"Bump", {typeid(int)}, false, [](std::any*, const auto&) { return std::any(); }});
    ObjectConvert::RegisterMethod<Counter>(
        {"Zero", {}, true, [](std::any*, const auto&) { return std::any(std::string("zero")); }});
    std::any counter = Counter{};
    // The braces make a list of one element holding the number 3, not three empty elements.
    std::vector<std::any> three{3};
    ObjectConvert::invokeMethod(&counter, "Add", &three);
    ObjectConvert::invokeMethod(&counter, "Missing", nullptr);  // no such method: nothing happens
    EXPECT_EQ(std::any_cast<Counter&>(counter).count, 3);
    EXPECT_NE(ObjectConvert::getMethodInfo(&counter, "Add", true), nullptr);
    EXPECT_THROW(ObjectConvert::getMethodInfo(&counter, "Bump", true), StateError) << "a shared name is ambiguous";
    // A missing name simply finds nothing, whereas a missing object is an error.
    EXPECT_EQ(ObjectConvert::getMethodInfo(&counter, std::nullopt, true), nullptr);
    EXPECT_THROW(ObjectConvert::getMethodInfo(nullptr, "Add", true), ArgumentError);
    // The delegate is bound to this counter by address: calling it takes the count from 3 to 4,
    // and the counter has to outlive it.
    auto bump = ObjectConvert::getDelegate(&counter, "Bump");
    ASSERT_TRUE(bump);
    bump();
    EXPECT_EQ(std::any_cast<Counter&>(counter).count, 4);
    EXPECT_FALSE(ObjectConvert::getDelegate(&counter, "Add")) << "only a parameterless method";
    EXPECT_EQ(ObjectConvert::invokeStaticMethod<std::string>(std::type_index(typeid(Counter)), "Zero"), "zero");
    // The method does run to a text, but asking for an int gives no value instead of a cast error.
    EXPECT_EQ(ObjectConvert::invokeStaticMethod<int>(std::type_index(typeid(Counter)), "Zero"), std::nullopt);
    EXPECT_EQ(ObjectConvert::getStaticProperty<std::string>(std::nullopt, "Zero"), std::nullopt);
    // A static method found by name is called without arguments; one that needs some refuses.
    ObjectConvert::RegisterMethod<Counter>({"Twice", {typeid(int)}, true, [](std::any*, const auto& args) {
                                                return std::any(2 * std::any_cast<int>(args.at(0)));
                                            }});
    EXPECT_THROW(ObjectConvert::invokeStaticMethod<int>(std::type_index(typeid(Counter)), "Twice"), ArgumentError);
}

TEST(ObjectConvert, ADelegateOutlivesLaterRegistrations) {
    struct Ticker {
        int ticks = 0;
    };
    ObjectConvert::RegisterMethod<Ticker>({"Tick", {}, false, [](std::any* self, const auto&) {
                                               ++std::any_cast<Ticker&>(*self).ticks;
                                               return std::any();
                                           }});
    std::any ticker = Ticker{};
    // Taken before the registrations below, so it must not depend on where the registry keeps its
    // entries at this moment.
    auto tick = ObjectConvert::getDelegate(&ticker, "Tick");
    ASSERT_TRUE(tick);
    // Types may register more methods at any time; the callable handed out keeps working.
    for (int i = 0; i < 64; ++i)
        ObjectConvert::RegisterMethod<Ticker>(
            {"Other" + std::to_string(i), {}, false, [](std::any*, const auto&) { return std::any(); }});
    tick();
    EXPECT_EQ(std::any_cast<Ticker&>(ticker).ticks, 1);
}

TEST(ObjectConvert, ReplaceValueMergesTreesInPlace) {
    Value a = Value::Parse(R"({"x":1,"y":{"p":1}})");
    // Dictionaries merge level by level: p stays beside the new q, x is untouched and z is
    // appended.
    ObjectConvert::replaceValue(a, Value::Parse(R"({"y":{"q":2},"z":3})"));
    EXPECT_EQ(a.Dump(), R"({"x":1,"y":{"p":1,"q":2},"z":3})");
    Value l = Value::Parse("[1]");
    // Lists merge by position: 2 replaces 1, the null past the end adds nothing, and so 4 lands
    // directly after the 2.
    ObjectConvert::replaceValue(l, Value::Parse("[2,null,4]"));
    EXPECT_EQ(l.Dump(), "[2,4]");
    Value number(3);
    ObjectConvert::replaceValue(number, Value());
    EXPECT_TRUE(number.IsNull());
    Value map = Value::Parse(R"({"k":1})");
    // A dictionary is not overwritten by a plain number, whereas the number above did give way to
    // a null.
    ObjectConvert::replaceValue(map, Value(9));
    EXPECT_EQ(map.Dump(), R"({"k":1})");
    // A tree merged with a part of itself: the part is read whole although the tree grows.
    Value tree = Value::Parse(R"({"y":{"q":1,"r":2,"s":3,"t":4,"u":5}})");
    ObjectConvert::replaceValue(tree, *tree.Find("y"));
    EXPECT_EQ(tree.Dump(), R"({"y":{"q":1,"r":2,"s":3,"t":4,"u":5},"q":1,"r":2,"s":3,"t":4,"u":5})");
    Value nested = Value::Parse("[[1,2,3,4,5,6,7,8]]");
    // The inner list is both source and first element. At position 0 a list meets the number 1 and
    // stays; the numbers 2 to 8 are then appended behind it.
    ObjectConvert::replaceValue(nested, nested.AsList()[0]);
    EXPECT_EQ(nested.Dump(), "[[1,2,3,4,5,6,7,8],2,3,4,5,6,7,8]");
}

TEST(DictionaryConvert, TypedReadsAndLists) {
    // One tree holds the odd cases together: numbers written as texts, nulls, a list mixing lists
    // and numbers, and a one-element list read as a vector.
    Value d = Value::Parse(R"({"a":"12","n":null,"x":"x","l":[1,"2",3.5,null],"ll":[[1,2],[3]],"bad":[[1],2],
                               "m":{"1":"10","2":20},"p":[3],"s":[1,null]})");
    EXPECT_EQ(DictionaryConvert::intValue(&d, "a", 5), 12);
    EXPECT_EQ(DictionaryConvert::intValue(&d, "b", 5), 5);
    // A null under a present key counts as missing, just like an absent key or an absent
    // dictionary.
    EXPECT_EQ(DictionaryConvert::intValue(&d, "n", 5), 5);
    EXPECT_EQ(DictionaryConvert::intValue(nullptr, "a", 5), 5);
    EXPECT_THROW(DictionaryConvert::intValue(&d, "x", 5), ParseError);
    // Elements convert one by one: 1 stays, "2" parses, 3.5 rounds to the even 4 and null becomes
    // 0, so positions are kept.
    EXPECT_EQ(DictionaryConvert::intListValue(&d, "l"), (std::vector<int>{1, 2, 4, 0}));
    // A value that is no list gives an empty result, while a list of lists with a stray number in
    // it is refused as a whole.
    EXPECT_TRUE(DictionaryConvert::intListValue(&d, "a").empty());
    EXPECT_EQ(DictionaryConvert::intListListValue(&d, "ll"), (std::vector<std::vector<int>>{{1, 2}, {3}}));
    EXPECT_THROW(DictionaryConvert::intListListValue(&d, "bad"), ArgumentError);
    // Keys are converted along with the values, so the text key "1" is looked up as the number 1.
    auto m = DictionaryConvert::intDictValue(&d, "m");
    EXPECT_EQ(m.at(1), 10);
    EXPECT_EQ(m.at(2), 20);
    // A vector is read from a list of numbers, and a component the list lacks is 0. The default
    // applies only when there is no list at all.
    EXPECT_EQ(DictionaryConvert::vector2ListValue(&d, "p", {9, 9}), (Vec2{3, 0}));
    EXPECT_EQ(DictionaryConvert::vector2ListValue(&d, "a", {9, 9}), (Vec2{9, 9}));
    // A null element stays absent and is told apart from an empty text.
    EXPECT_EQ(DictionaryConvert::stringListValue(&d, "s")[1], std::nullopt);
    // The key is there but holds a list, so the answer is null even though a default was passed.
    EXPECT_EQ(DictionaryConvert::dictionaryValue(&d, "l", &d), nullptr);
    EXPECT_EQ(DictionaryConvert::listValue(&d, "l"), d.Find("l"));
    Value e = Value::Parse(R"({"a":1,"b":2})");
    Value f = Value::Parse(R"({"b":3,"c":4})");
    DictionaryConvert::addEntriesFromDictionary(&e, &f);
    EXPECT_EQ(e.Dump(), R"({"a":1,"b":3,"c":4})");
    // Filtering removes the keys the filter has: b and c are in it, so only a is left. The
    // filter's values play no part.
    DictionaryConvert::filterBy(&e, &f);
    EXPECT_EQ(e.Dump(), R"({"a":1})");
    // The entries or the filter may be a dictionary inside the one changed, even under a key
    // that the change replaces or removes.
    Value parent = Value::Parse(R"({"x":{"x":5,"y":6}})");
    DictionaryConvert::addEntriesFromDictionary(&parent, parent.Find("x"));
    EXPECT_EQ(parent.Dump(), R"({"x":5,"y":6})");
    Value filtered = Value::Parse(R"({"a":1,"b":2,"x":{"x":0,"a":0}})");
    // The filter holds the keys x and a, so its own entry goes as well. Its keys must therefore be
    // known before the removal reaches x.
    DictionaryConvert::filterBy(&filtered, filtered.Find("x"));
    EXPECT_EQ(filtered.Dump(), R"({"b":2})");
}

TEST(DictionaryConvert, GeneralMapsReadTheValueTypesZeroForAnAbsentKey) {
    std::map<int, int> counts{{1, 7}};
    EXPECT_EQ(DictionaryConvert::intValue(&counts, 1, 5), 7);
    EXPECT_EQ(DictionaryConvert::intValue(&counts, 2, 5), 0) << "an int map's zero is a present value";
    EXPECT_EQ(DictionaryConvert::intValue(static_cast<const std::map<int, int>*>(nullptr), 2, 5), 5);
    // An absent key gives the caller's default here, unlike intValue two lines up, which takes the
    // map's own zero as a value.
    EXPECT_EQ(DictionaryConvert::objectValue(&counts, 5, -1), -1);
    OrderedMap<std::string, Value> loose;
    loose.set("a", Value("12"));
    loose.set("p", Value::Parse("[3]"));
    EXPECT_EQ(DictionaryConvert::intValue(&loose, "a", 5), 12);
    EXPECT_EQ(DictionaryConvert::intValue(&loose, "b", 5), 5) << "a loose map's zero is missing";
    // The pointer leads into the map itself, so a change made through it would be seen by everyone
    // who uses the map.
    EXPECT_EQ(DictionaryConvert::listValue(&loose, "p"), &loose.at("p"));
    EXPECT_EQ(DictionaryConvert::dictionaryValue(&loose, "p", &loose.at("a")), nullptr);
    EXPECT_EQ(DictionaryConvert::vector2ListValue(&loose, "p", {9, 9}), (Vec2{3, 0}));
    // An empty optional counts as missing and gives the default, while a filled one is parsed like
    // any text.
    std::map<std::string, std::optional<std::string>> texts{{"x", std::nullopt}, {"y", "2.5"}};
    EXPECT_EQ(DictionaryConvert::doubleValue(&texts, "x", 4), 4);
    EXPECT_EQ(DictionaryConvert::doubleValue(&texts, "y", 4), 2.5);
    EXPECT_EQ(DictionaryConvert::stringValue(&counts, 1), "7");

    // A map of objects holds engine values and typed containers, and hands out the very object.
    std::map<std::string, std::any> objects{{"v", Vec2{1, 2}}, {"m", std::map<std::string, int>{{"k", 1}}}};
    EXPECT_EQ(DictionaryConvert::vector2Value(&objects, "v"), (Vec2{1, 2}));
    EXPECT_EQ(DictionaryConvert::vector2Value(&objects, "none", {4, 4}), (Vec2{4, 4}));
    objects["n"] = 2.5;
    objects["t"] = std::string("12");
    EXPECT_EQ(DictionaryConvert::intValue(&objects, "n", 9), 2);
    EXPECT_EQ(DictionaryConvert::intValue(&objects, "t", 9), 12);
    EXPECT_EQ(DictionaryConvert::intValue(&objects, "none", 9), 9) << "an empty object is missing";
    // Converting to a number fails loudly for an engine value; only an empty object falls back to
    // the default.
    EXPECT_THROW(DictionaryConvert::intValue(&objects, "v", 9), CastError);
    EXPECT_THROW(DictionaryConvert::vector3Value(&objects, "v"), CastError);
    auto* inner = DictionaryConvert::dictionaryValue<std::map<std::string, int>>(&objects, "m");
    EXPECT_EQ(inner, (std::any_cast<std::map<std::string, int>>(&objects["m"])));
    // Asking for a container of another type gives null, whereas asking for a vector of another
    // type above throws.
    EXPECT_EQ((DictionaryConvert::listValue<std::vector<int>>(&objects, "m")), nullptr) << "of another kind";

    // A map of pointers reads what they point at; a null pointer, like an absent key, is missing.
    const Value seven(7), spot("4.5");
    const std::map<std::string, const Value*> pointers{{"a", &seven}, {"f", &spot}, {"n", nullptr}};
    EXPECT_EQ(DictionaryConvert::intValue(&pointers, "a", 9), 7);
    EXPECT_EQ(DictionaryConvert::floatValue(&pointers, "f", 9), 4.5f);
    EXPECT_EQ(DictionaryConvert::intValue(&pointers, "n", 9), 9);
    EXPECT_EQ(DictionaryConvert::intValue(&pointers, "absent", 9), 9);
    const std::map<std::string, const char*> words{{"w", "12"}};
    EXPECT_EQ(DictionaryConvert::intValue(&words, "w", 9), 12) << "a C text is a text, not a pointer";
    const Vec2 place{1, 2};
    const std::map<int, const Vec2*> places{{1, &place}, {2, nullptr}};
    EXPECT_EQ(DictionaryConvert::vector2Value(&places, 1), place);
    EXPECT_EQ(DictionaryConvert::vector2Value(&places, 2, {4, 4}), (Vec2{4, 4}));

    std::map<int, int> more{{1, 8}, {3, 9}};
    DictionaryConvert::addEntriesFromDictionary(&counts, &more);
    EXPECT_EQ(counts, (std::map<int, int>{{1, 8}, {3, 9}}));
    std::map<int, int> filter{{3, 0}, {4, 0}};
    // Returns the dictionary it was given, changed in place. A filter key that the dictionary
    // lacks, such as 4, has no effect.
    EXPECT_EQ(DictionaryConvert::filterBy(&counts, &filter), &counts);
    EXPECT_EQ(counts, (std::map<int, int>{{1, 8}}));

    // Integer keys: a key that is no integer fails; two texts of one integer keep the later value.
    Value d = Value::Parse(R"({"bad":{"x":1},"twice":{"1":1,"01":2},"both":{"x":1e10}})");
    // The value 1e10 would overflow an int, so getting a ParseError for "both" proves that the key
    // x was looked at first.
    EXPECT_THROW(DictionaryConvert::intDictValue(&d, "bad"), ParseError);
    EXPECT_THROW(DictionaryConvert::intDictValue(&d, "both"), ParseError) << "the key is read before its value";
    EXPECT_THROW(DictionaryConvert::intFloatDictValue(&d, "both"), ParseError);
    // "1" and "01" are different texts but the same integer, so they share one entry and the later
    // 2 wins.
    auto twice = DictionaryConvert::intDictValue(&d, "twice");
    EXPECT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice.at(1), 2);
}

TEST(ListConvert, ReadsByPositionAndMergesLists) {
    Value l = Value::Parse(R"([1,"2",null])");
    EXPECT_EQ(ListConvert::intValue(&l, 1), 2);
    // A null element and a position past the end both read as 0, but a negative position is an
    // error.
    EXPECT_EQ(ListConvert::intValue(&l, 2), 0);
    EXPECT_EQ(ListConvert::intValue(&l, 3), 0);
    EXPECT_EQ(ListConvert::intValue(nullptr, 0), 0);
    EXPECT_THROW(ListConvert::intValue(&l, -1), IndexError);
    Value idx = Value::Parse(R"(["3",5,null])");
    // Elements are converted before they are compared: "3" reads as 3, and null reads as 0, which
    // is why searching for 0 finds position 2.
    EXPECT_EQ(ListConvert::indexOfInt(&idx, 5), 1);
    EXPECT_EQ(ListConvert::indexOfInt(&idx, 0), 2);
    EXPECT_EQ(ListConvert::indexOfInt(&idx, 7), -1);
    Value a = Value::Parse(R"([{"a":1},7])"), b = Value::Parse(R"([{"a":2,"b":3},{"c":4},9])"), out;
    // Merged by position: the first dictionaries combine, {"c":4} takes the place of the 7 it
    // meets, and the 9 is dropped because neither side has a dictionary there.
    EXPECT_EQ(ListConvert::addList(&a, &b, out)->Dump(), R"([{"a":2,"b":3},{"c":4}])");
    // The merged dictionary is the first list's own element, so that list changes too, not only
    // the result.
    EXPECT_EQ(a.At(0).Dump(), R"({"a":2,"b":3})");
}

TEST(ListConvert, AMissingListReadsAsEmptyAtAnyPositionAndMergesShortCut) {
    EXPECT_EQ(ListConvert::objectValue(nullptr, -1), nullptr) << "only a present list guards its positions";
    Value empty = Value::MakeList();
    EXPECT_THROW(ListConvert::objectValue(&empty, -1), IndexError);
    // The same two elements in both orders show that the search converts from the front and stops
    // at the match.
    Value notFirst = Value::Parse(R"(["x",5])"), matchFirst = Value::Parse(R"([5,"x"])");
    EXPECT_THROW(ListConvert::indexOfInt(&notFirst, 5), ParseError);
    EXPECT_EQ(ListConvert::indexOfInt(&matchFirst, 5), 0) << "elements after the match are not read";
    EXPECT_THROW(ListConvert::indexOfInt(nullptr, 5), ArgumentError);
    EXPECT_FALSE(ListConvert::copy(nullptr));
    Value source = Value::Parse("[1]");
    auto copied = ListConvert::copy(&source);
    // Growing the source after copying shows that the copy has a list of its own.
    source.Push(2);
    EXPECT_EQ(copied->Dump(), "[1]");
    Value one = Value::Parse(R"([{"a":1}])"), out;
    // When one list is missing or empty the other is returned as it is, even if that is null, and
    // out is not used.
    EXPECT_EQ(ListConvert::addList(&empty, nullptr, out), nullptr);
    EXPECT_EQ(ListConvert::addList(&one, &empty, out), &one);
    EXPECT_EQ(ListConvert::addList(&one, &one, out), &one);
    // Numbers and nulls do not reach the result. Only position 2 holds a dictionary, so it becomes
    // the sole element.
    Value noDictionaries = Value::Parse(R"([1,null,{"x":1}])"), other = Value::Parse("[2]");
    EXPECT_EQ(ListConvert::addList(&noDictionaries, &other, out)->Dump(), R"([{"x":1}])");
    // Either list may also receive the result.
    Value mine = Value::Parse(R"([{"a":1},{"b":2}])"), theirs = Value::Parse(R"([{"c":3}])");
    EXPECT_EQ(ListConvert::addList(&mine, &theirs, mine)->Dump(), R"([{"a":1,"c":3},{"b":2}])");
    Value first = Value::Parse(R"([{"a":1}])"), second = Value::Parse(R"([{"c":3},{"d":4}])");
    EXPECT_EQ(ListConvert::addList(&first, &second, second)->Dump(), R"([{"a":1,"c":3},{"d":4}])");
    // The other list may lie inside this one, in a dictionary that the merge makes grow.
    Value outer = Value::Parse(R"([{"k":[{"z":1},{"y":2}]},{"b":2}])");
    // Position 0 gains z while it still holds the list being read; position 1 must then still find
    // {"y":2} there.
    EXPECT_EQ(ListConvert::addList(&outer, outer.AsList()[0].Find("k"), out)->Dump(),
              R"([{"k":[{"z":1},{"y":2}],"z":1},{"b":2,"y":2}])");
}

TEST(ListConvert, ListsOfAnyTypeReadTheElementTypesZeroBeyondTheEnd) {
    std::vector<int> ints{4, 5};
    EXPECT_EQ(ListConvert::intValue(&ints, 1), 5);
    EXPECT_EQ(ListConvert::intValue(&ints, 2), 0);
    EXPECT_THROW(ListConvert::intValue(&ints, -1), IndexError);
    EXPECT_EQ(ListConvert::stringValue(&ints, 0), "4");
    EXPECT_TRUE(ListConvert::boolValue(&ints, 0));
    std::vector<std::string> texts{"x", "2.5"};
    EXPECT_THROW(ListConvert::floatValue(&texts, 0), ParseError);
    EXPECT_EQ(ListConvert::floatValue(&texts, 1), 2.5f);
    EXPECT_THROW(ListConvert::floatValue(&texts, 2), ParseError) << "a text list's zero is the empty text";
    // With no list at all there is no element to convert, so the target's own zero comes back.
    // Reading past the end of a present text list tried to parse an empty text instead.
    const std::vector<std::string>* none = nullptr;
    EXPECT_EQ(ListConvert::intValue(none, 0), 0);
    EXPECT_FALSE(ListConvert::boolValue(none, 0));
    EXPECT_EQ(ListConvert::stringValue(none, 0), std::nullopt);
    EXPECT_EQ(ListConvert::vector3Value(none, 0), Vec3{});
    EXPECT_EQ(ListConvert::objectValue(none, 0), "");
    EXPECT_FALSE(ListConvert::copy(none));

    std::vector<std::any> objects{Rect{1, 2, 3, 4}, std::vector<int>{1}};
    EXPECT_EQ(ListConvert::rectValue(&objects, 0), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(ListConvert::rectValue(&objects, 2), Rect{});
    EXPECT_THROW(ListConvert::vector2Value(&objects, 0), CastError);
    // Both sides are pointers, so this checks that the stored vector itself is handed out.
    EXPECT_EQ(ListConvert::listValue<std::vector<int>>(&objects, 1), std::any_cast<std::vector<int>>(&objects[1]));
    // A container of another type gives null, while an engine value of another type throws as
    // above.
    EXPECT_EQ((ListConvert::dictionaryValue<std::map<int, int>>(&objects, 1)), nullptr);
    std::vector<Value> loose{Value::MakeMap(), Value(1)};
    EXPECT_EQ(ListConvert::dictionaryValue(&loose, 0), &loose[0]);
    EXPECT_EQ(ListConvert::listValue(&loose, 0), nullptr);
    EXPECT_EQ(ListConvert::intValue(&loose, 2), 0);
    auto copied = ListConvert::copy(&ints);
    // The source grows after the copy was taken, and the copy keeps its two elements.
    ints.push_back(1);
    EXPECT_EQ(copied->size(), 2u);
    // A list of pointers reads what they point at; a null pointer, like the end, reads as zero.
    const Value seven(7);
    const std::vector<const Value*> pointers{&seven, nullptr};
    EXPECT_EQ(ListConvert::intValue(&pointers, 0), 7);
    EXPECT_EQ(ListConvert::stringValue(&pointers, 1), std::nullopt);
    EXPECT_EQ(ListConvert::intValue(&pointers, 2), 0);
}

TEST(DictionaryConvert, FlagsSnapshotsAndTheOtherElementTypes) {
    Value d = Value::Parse(R"({"t":true,"ts":"true","one":"1","n":null,"seven":7,"big":"5000000000","half":"0.5",
                               "f":[1,"2.5"],"ss":[["a",1],[null]],"fm":{"3":"0.25"}})");
    // The answer is the flag itself and not whether the key was found: absent and null both read
    // as false, and a text that is no boolean still throws.
    EXPECT_TRUE(DictionaryConvert::tryGetBoolValue(&d, "t"));
    EXPECT_TRUE(DictionaryConvert::tryGetBoolValue(&d, "ts"));
    EXPECT_FALSE(DictionaryConvert::tryGetBoolValue(&d, "absent"));
    EXPECT_FALSE(DictionaryConvert::tryGetBoolValue(&d, "n"));
    EXPECT_THROW(DictionaryConvert::tryGetBoolValue(&d, "one"), ParseError);
    EXPECT_TRUE(DictionaryConvert::boolValue(&d, "absent", true));
    EXPECT_EQ(DictionaryConvert::stringValue(&d, "seven"), "7");
    EXPECT_EQ(DictionaryConvert::longValue(&d, "big"), 5'000'000'000LL);
    EXPECT_DOUBLE_EQ(DictionaryConvert::doubleValue(&d, "half"), 0.5);
    EXPECT_FLOAT_EQ(DictionaryConvert::floatValue(&d, "absent", 2), 2);
    EXPECT_EQ(DictionaryConvert::floatListValue(&d, "f"), (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(DictionaryConvert::doubleListValue(&d, "f"), (std::vector<double>{1, 2.5}));
    // Inner elements become optional texts: the number 1 turns into "1", and null stays absent.
    auto texts = DictionaryConvert::stringListListValue(&d, "ss");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0][1], "1");
    EXPECT_EQ(texts[1][0], std::nullopt);
    EXPECT_FLOAT_EQ(DictionaryConvert::intFloatDictValue(&d, "fm").at(3), 0.25f);
    EXPECT_TRUE(DictionaryConvert::intFloatDictValue(&d, "absent").empty());
    EXPECT_EQ(DictionaryConvert::vector2Value(&d, "absent", {4, 5}), (Vec2{4, 5}));
    EXPECT_THROW(DictionaryConvert::rectValue(&d, "seven"), CastError) << "a number is not a rectangle";

    EXPECT_FALSE(DictionaryConvert::containsKey(static_cast<const Value*>(nullptr), "a"));
    EXPECT_TRUE(DictionaryConvert::isEmpty(nullptr));
    Value two = Value::Parse(R"({"b":1,"a":2})");
    // Keys come in the order they were written, b before a, and the values follow the same order.
    auto keys = DictionaryConvert::getKeys(&two);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a"}));
    auto values = DictionaryConvert::getValues(&two);
    EXPECT_EQ(values, (std::vector<Value>{Value(1), Value(2)}));
    EXPECT_EQ(DictionaryConvert::getValuesList(&two).size(), 2u);
    EXPECT_THROW(DictionaryConvert::getValues(static_cast<const Value*>(nullptr)), ArgumentError);
    // A missing dictionary is a missing object to the snapshots and a missing argument to copy.
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const ArgumentError& e) {
            return std::string(e.what());
        }
        // A call that does not throw returns this text, so the comparison fails with something
        // readable.
        return std::string("no error");
    };
    // Both cases raise the same exception type, so only the message tells a missing object from a
    // missing argument.
    const std::string missingObject = "Object reference not set to an instance of an object.";
    const auto* none = static_cast<const std::map<std::string, int>*>(nullptr);
    EXPECT_EQ(message([] { DictionaryConvert::getKeys(static_cast<const Value*>(nullptr)); }), missingObject);
    EXPECT_EQ(message([] { DictionaryConvert::getValues(static_cast<const Value*>(nullptr)); }), missingObject);
    EXPECT_EQ(message([&] { DictionaryConvert::getKeysList(none); }), missingObject);
    EXPECT_EQ(message([&] { DictionaryConvert::getValuesList(none); }), missingObject);
    EXPECT_EQ(message([&] { DictionaryConvert::copy(none); }), "Value cannot be null.");
    // A third entry is added after the keys and values were taken; both must stay at two.
    two["c"] = Value(3);
    EXPECT_EQ(keys.size(), 2u) << "a snapshot";
    EXPECT_EQ(values.size(), 2u);
    std::map<std::string, int> typed{{"x", 1}, {"y", 2}};
    EXPECT_TRUE(DictionaryConvert::containsKey(&typed, std::string("x")));
    EXPECT_EQ(DictionaryConvert::getValues(&typed), (std::vector<int>{1, 2}));
    EXPECT_EQ(DictionaryConvert::getKeysList(&typed).size(), 2u);
    EXPECT_EQ(DictionaryConvert::copy(&typed), typed);
    Value self = Value::Parse(R"({"a":1})");
    // Source and target are the same dictionary, so the merge must not grow what it is walking
    // over.
    DictionaryConvert::addEntriesFromDictionary(&self, &self);
    EXPECT_EQ(self.Dump(), R"({"a":1})");
    // A missing dictionary is returned as null, and a missing filter removes nothing.
    EXPECT_EQ(DictionaryConvert::filterBy(nullptr, &self), nullptr);
    EXPECT_EQ(DictionaryConvert::filterBy(&self, nullptr), &self);

    Value l = Value::Parse(R"([true,"x",0.5,{"k":1},[2]])");
    EXPECT_TRUE(ListConvert::boolValue(&l, 0));
    EXPECT_FALSE(ListConvert::boolValue(nullptr, 0));
    EXPECT_THROW(ListConvert::floatValue(&l, 1), ParseError);
    EXPECT_FLOAT_EQ(ListConvert::floatValue(&l, 2), 0.5f);
    EXPECT_EQ(ListConvert::stringValue(&l, 1), "x");
    EXPECT_EQ(ListConvert::stringValue(&l, 9), std::nullopt);
    EXPECT_EQ(ListConvert::objectValue(&l, 9), nullptr);
    EXPECT_EQ(ListConvert::vector2Value(&l, 9), Vec2{});
    EXPECT_EQ(ListConvert::rectValue(nullptr, 0), Rect{});
    // The address is that of the list's own element, while a dictionary asked for as a list gives
    // null.
    EXPECT_EQ(ListConvert::dictionaryValue(&l, 3), &l.At(3));
    EXPECT_EQ(ListConvert::listValue(&l, 3), nullptr);
    EXPECT_TRUE(ListConvert::isEmpty(nullptr));
    EXPECT_EQ(ListConvert::copy(&l)->Dump(), l.Dump());
}

TEST(DoubleConvert, ShortensLargeNumbers) {
    struct Case {
        double value;
        const char* expected;
    };
    // The unit is picked before rounding, so 999999 becomes 1,000K and not 1M. Halves move away
    // from zero here: 1500 gives 2K and 2500 gives 3K. After S each further factor of 1000
    // advances a letter code, so 1e108, which is 26 steps after the 1AA of 1e30, arrives at BA.
    // The -5000 stays plain.
    const Case cases[] = {{999, "999"},  {0, "0"},      {-5000, "-5,000"},  {1000, "1K"},    {1499, "1K"},
                          {1500, "2K"},  {2500, "3K"},  {999999, "1,000K"}, {1234567, "1M"}, {1e27, "1S"},
                          {1e30, "1AA"}, {1e33, "1AB"}, {1e108, "1BA"},     {999.6, "1,000"}};
    for (auto& c : cases)
        EXPECT_EQ(DoubleConvert::ToMString(c.value), c.expected) << c.value;
    // With the third argument set the fraction is dropped: 1.5 thousand becomes 1K, where rounding
    // gave 2K.
    EXPECT_EQ(DoubleConvert::ToFormat(1500, 4, true, 0, true), "1K");
    // A cut of 3 moves the unit down by three powers of ten, so 1.23 million is written as 1,235
    // thousand.
    EXPECT_EQ(DoubleConvert::ToFormat(1234567, 4, false, 3, true), "1,235K");
    // The plain text has nine characters, fewer than the ten allowed, so it is not shortened.
    EXPECT_EQ(DoubleConvert::ToFormat(1234567, 10, false, 0, true), "1,234,567");
    // Taking three powers from 10^3 leaves none, and looking up a unit for that fails.
    EXPECT_THROW(DoubleConvert::ToFormat(1234, 4, false, 3, true), IndexError);
    // The plain text's own length decides, group separators included; without N0 it is in the
    // general form, while the shortened number is written with N0 all the same.
    struct Plain {
        double value;
        int curLength;
        bool isN0;
        const char* expected;
    };
    // Reaching the length is enough to shorten: "12,345" has six characters, so 6 gives 12K and 7
    // leaves it plain. In the same way "1E+20" has five, so 5 shortens it and 6 does not.
    for (const Plain& c : {Plain{12345, 6, true, "12K"},
                           {12345, 7, true, "12,345"},
                           {1234.5, 7, false, "1234.5"},
                           {1e20, 6, false, "1E+20"},
                           {1e20, 5, false, "100E"},
                           {1999, 4, false, "2K"}})
        EXPECT_EQ(DoubleConvert::ToFormat(c.value, c.curLength, false, 0, c.isN0), c.expected) << c.value;
    // A negative cut reaches the letter codes that no double could: 10^3 over 10^(3 - cut).
    for (auto [cut, unit] : {std::pair{-100, "0AZ"}, {-103, "0BA"}, {-2050, "0ZZ"}, {-2053, "0AAA"}})
        EXPECT_EQ(DoubleConvert::ToFormat(1000, 4, false, cut, true), unit) << cut;
    // The named units end at 10^27: one step more is already a letter code.
    EXPECT_EQ(DoubleConvert::ToFormat(1e27, 4, false, -1, true), "0AA");
    EXPECT_EQ(DoubleConvert::ToFormat(1e27, 4, false, 1, true), "10Y");
}

TEST(QXString, ListsPairsClocksAndStacks) {
    // Announces the error line in advance; the dropped entries below are expected to log it.
    test::ExpectErrorLog("QXString.TryGetKeyVal.keyValue.count is error");
    // An entry needs exactly one key and one value. "bad" has one part and "1|2|3" has three, so
    // both are dropped with a log line while their neighbours are kept.
    auto pairs = QXString::ToKeyValArray<int, std::string>("3|a&bad&4|b&1|2|3");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1], (std::pair<int, std::string>{4, "b"}));
    EXPECT_TRUE((QXString::ToKeyValArray<int, int>("").empty()));
    EXPECT_EQ(test::ErrorLines().size(), 3u) << "one line for each dropped entry, the empty text's one included";
    // Each piece is mapped to its position counted from 1, so c, the third, gives 3. An empty text
    // still counts as one empty piece.
    auto map = QXString::ToDictionary<std::string>("b,a,c", ',');
    EXPECT_EQ(map.at("c"), 3);
    EXPECT_EQ(QXStringExt::ToDictionary<std::string>("", ',').at(""), 1);
    EXPECT_THROW(QXString::ToDictionary<std::string>("a,a", ','), KeyError);
    // An empty text gives no array at all, but an empty piece between separators has to parse as a
    // number and fails.
    EXPECT_FALSE(QXString::ToArray<int>("", ','));
    EXPECT_THROW(QXString::ToArray<int>("1,,2", ','), ParseError);
    EXPECT_EQ(QXString::GetHourAndMinAndSec(3661), "01:01:01");
    // Hours run on past 99 and are not turned into days, and a negative duration shows as zero.
    EXPECT_EQ(QXString::GetHourAndMinAndSec(360000), "100:00:00");
    EXPECT_EQ(QXString::GetHourAndMinAndSec(-5), "00:00:00");
    // The full hour in 3661 seconds is left out, so only one minute and one second remain.
    EXPECT_EQ(QXString::GetMinAndSec(3661), "01:01");
    // 90061 is one day of 86400 seconds plus 3661, which is 01:01:01.
    EXPECT_EQ(QXString::GetDayAndHourAndMinAndSec(90061), "1天 01:01:01");
    EXPECT_EQ(QXString::GetDay(90061), "1天 ");
    // Only the first colon separates; the one inside the message stays.
    EXPECT_EQ(QXString::GetMessageParts("NullReference: bad: thing"),
              (std::pair<std::string, std::string>{"NullReference", "bad: thing"}));
    auto frames = QXString::ParseStackTraceString("Game.Board.Deal (int n) (at Assets/Scripts/Board.cs:42)");
    ASSERT_EQ(frames.size(), 1u);
    // The last dot parts the method from the class, so the class keeps its namespace. The file
    // loses its folders in the same way.
    EXPECT_EQ(frames[0].at("class"), "Game.Board");
    EXPECT_EQ(frames[0].at("method"), "Deal");
    EXPECT_EQ(frames[0].at("file"), "Board.cs");
    EXPECT_EQ(frames[0].at("line"), "42");
    // The second line is the sample that decides whether the text is a stack trace. It is no frame
    // here, so the result is empty even though the third line resembles one.
    EXPECT_TRUE(QXString::ParseStackTraceString("x\nno frame here\nGame.A.B ()").empty());
    // Positions count 16-bit text units. The emoji takes two of them, so the second a is at 3 and
    // not at 2.
    EXPECT_EQ(QXStringExt::AllIndexOf("a😀a", U'a'), (std::vector<int>{0, 3}));
    // The ideographic space U+3000 is removed together with the ordinary blanks.
    EXPECT_EQ(QXStringExt::RemoveWhitespace(" a b\u3000c "), "abc");
    EXPECT_THROW(QXString::Format(std::nullopt, 1), ArgumentError);
    // The input holds a backslash and the letter n as two characters, which turn into one real
    // line feed.
    EXPECT_EQ(QXStringExt::ToWrap("a\\nb"), "a\nb");
    EXPECT_EQ(QXStringExt::ToBlank("a\\u3000b"), "a\u3000b");
    EXPECT_EQ(QXString::FormatYYYYMMDD(DateTime(2024, 3, 5, 23, 59)), "2024-03-05");
    auto unknown =
        QXString::ParseFrameString(QXString::FrameRegexWithFileInfo, "Game.A.B () (at x/<filename unknown>:7)");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->at("file"), "Game.A") << "no file: the class stands in";
    EXPECT_EQ(unknown->at("line"), "0");
    auto bare = QXString::ParseFrameString(QXString::FrameRegexWithoutFileInfo, "Game.A.B (x)");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->at("file"), "Game.A");
    EXPECT_FALSE(QXString::ParseFrameString(QXString::FrameRegexWithoutFileInfo, "no frame"));
    // A minimal record with one described field, enough to go to JSON and back.
    struct Row {
        int X = 0;
        static constexpr auto Fields() { return std::tuple{Field{"X", &Row::X}}; }
    };
    EXPECT_EQ(QXString::ToObject<Row>(QXString::ToJson(Row{4})).X, 4);
}

TEST(QXString, AnySeparatorCharacterAndTheLineDelimitersOfStacks) {
    // The separator is a full code point and not a byte, so one that takes several UTF-8 bytes is
    // matched as a whole.
    EXPECT_EQ((QXString::ToArray<int>("1、2", U'、')), (std::optional<std::vector<int>>{{1, 2}}));
    EXPECT_EQ(QXString::ToDictionary<std::string>("a😀b", U'😀').at("b"), 2);
    EXPECT_EQ((StringUtils::GetArray<std::string>("x、y", U'、')->at(1)), "y");
    EXPECT_EQ(QXString::StringDelimiters.back(), "\n");
    // Empty lines are kept: the sample is the second of three lines, which is empty here.
    EXPECT_TRUE(QXString::ParseStackTraceString("\n\nA.B.C ()").empty());
    // The closing line feed leaves an empty third line, which adds no frame. The second path uses
    // a backslash, and its folder is dropped as well.
    auto frames = QXString::ParseStackTraceString("A.B.C (x) (at a/b.cs:1)\nD.E.F () (at c\\d.cs:22)\n");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].at("class"), "D.E");
    EXPECT_EQ(frames[1].at("file"), "d.cs");
    EXPECT_EQ(frames[1].at("line"), "22");
}

TEST(StringUtils, CompressedTextSizesVersionsAndNames) {
    auto packed = StringUtils::CompressString("");
    Bytes raw = Base64::Decode(packed);
    // The opening bytes are compared literally because a round trip alone would not notice a
    // change in how the packed form is written.
    EXPECT_EQ(Bytes(raw.begin(), raw.begin() + 10),
              (Bytes{0x1f, 0x8b, 0x08, 0x00, 0x19, 0x86, 0x02, 0x20, 0x00, 0xff}));
    EXPECT_EQ(StringUtils::DecompressString(packed), "");
    EXPECT_EQ(StringUtils::DecompressString(StringUtils::CompressString("{\"mCommand\":\"time\"} é")),
              "{\"mCommand\":\"time\"} é");
    // Valid Base64 around something that is not gzip, and then a text that is not complete Base64:
    // both end in the same error type, so a caller needs one handler.
    EXPECT_THROW(StringUtils::DecompressString(Base64::Encode(std::string_view("not gzip"))), ParseError);
    EXPECT_THROW(StringUtils::DecompressString("Zm9"), ParseError);
    EXPECT_EQ(StringUtils::GetLengthString(1023), "1023 B");
    EXPECT_EQ(StringUtils::GetLengthString(1024), "1.00 KB");
    // The unit is chosen before rounding: one byte short of a megabyte is 1023.999 KB, shown as
    // 1024.00 KB.
    EXPECT_EQ(StringUtils::GetLengthString(1048575), "1024.00 KB");
    EXPECT_EQ(StringUtils::GetLengthString(1048576), "1.00 MB");
    EXPECT_EQ(StringUtils::GetLengthString(1073741824), "1.00 GB");
    // True means that the first version is not later than the second, equality included. Parts
    // compare as numbers, so 10 comes after 9.
    EXPECT_FALSE(StringUtils::CompareVersion("1.0.10", "1.0.9"));
    EXPECT_TRUE(StringUtils::CompareVersion("1.0.9", "1.0.10"));
    EXPECT_TRUE(StringUtils::CompareVersion("2", "2"));
    EXPECT_TRUE(StringUtils::IsLegalName("玩家A1"));
    EXPECT_FALSE(StringUtils::IsLegalName("a b"));
    EXPECT_FALSE(StringUtils::IsLegalName(""));
    // The minus sign and the digits are gathered from the whole text and the rest is skipped: "-",
    // "3" and "4" read as -34.
    EXPECT_EQ(StringUtils::GetNumbers("level-3b4"), -34);
    EXPECT_THROW(StringUtils::GetNumbers("none"), ParseError);
    EXPECT_EQ(StringUtils::Base64Decode(StringUtils::Base64Encode("héllo")), "héllo");
    // The key length is checked before the configuration is needed: a short key is an argument
    // error, and a 32-character key gets as far as the missing configuration.
    EXPECT_THROW(StringUtils::EncryptByAES("x", "short"), ArgumentError);
    std::string key(32, 'k');
    EXPECT_THROW(StringUtils::EncryptByAES("x", key), StateError);
    QXConfigComponent config;
    // The AesIv entry supplies the initialisation vector that these two calls do not take as an
    // argument.
    config.mCustomDic.Set("AesIv",
                          QXGroup(QXGroup::DataType::String, "AesIv", std::any(std::string("0123456789ABCDEF"))));
    GameEntryBase::QXConfig = &config;
    auto sealed = StringUtils::EncryptByAES("秘密 text", key);
    // Bytes are written as pairs of hex digits with one dash between them. Sixteen bytes, for
    // example, make 16 * 2 + 15 = 47 characters, which leaves 2 when divided by 3.
    EXPECT_EQ(sealed.size() % 3, 2u);
    // The hex digits are in upper case, so none of a to f may occur.
    EXPECT_EQ(sealed.find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(StringUtils::DecryptByAES(sealed, key), "秘密 text");
    EXPECT_THROW(StringUtils::DecryptByAES("zz-01", key), ParseError);
    // The pointer refers to a local configuration, so it is taken back before that goes out of
    // scope.
    GameEntryBase::QXConfig = nullptr;
    EXPECT_EQ(*StringUtils::AesDecrypt(*StringUtils::AesEncrypt("text", "0123456789abcdef", "fedcba9876543210",
                                                                Crypto::CipherMode::CBC, Crypto::Padding::PKCS7),
                                       "0123456789abcdef", "fedcba9876543210", Crypto::CipherMode::CBC,
                                       Crypto::Padding::PKCS7),
              "text");
    // This pair of calls reports failure through an empty optional, where DecryptByAES throws.
    EXPECT_FALSE(StringUtils::AesDecrypt("garbage", "0123456789abcdef", "fedcba9876543210", Crypto::CipherMode::CBC,
                                         Crypto::Padding::PKCS7));
}

TEST(StringUtils, NamesVersionsAndDecodedTextsKeepToTheTextRules) {
    EXPECT_FALSE(StringUtils::IsLegalName("abc\n")) << "a final line feed is not a letter";
    EXPECT_FALSE(StringUtils::IsLegalName("a_b"));
    EXPECT_FALSE(StringUtils::IsLegalName("é"));
    // These two are the last and the first ideograph accepted, so both ends belong to the range.
    EXPECT_TRUE(StringUtils::IsLegalName("龥一"));
    EXPECT_FALSE(StringUtils::IsLegalName("龦")) << "past the ideograph range";
    // Versions compare by 16-bit text unit: a character beyond the first plane starts with a
    // surrogate, which sorts below U+E000..U+FFFF.
    EXPECT_TRUE(StringUtils::CompareVersion("\uFFFD", "😀"));
    EXPECT_FALSE(StringUtils::CompareVersion("😀", "\uFFFD"));
    EXPECT_TRUE(StringUtils::CompareVersion("1.0.9a", "1.0.9"));
    // Base64 text keeps a leading byte-order mark (only the cipher's reader honours one), and
    // bytes that are not UTF-8 come back as replacement characters, as in every decoded text.
    EXPECT_EQ(StringUtils::Base64Decode(Base64::Encode(Bytes{0xEF, 0xBB, 0xBF, 'A'})), "\uFEFFA");
    EXPECT_EQ(StringUtils::Base64Decode(Base64::Encode(Bytes{0xFF, 'A'})), "\uFFFDA");
    const std::string key = "0123456789abcdef", iv = "fedcba9876543210";
    // Without padding the cipher takes whole blocks of 16 bytes only, and the 16-character key
    // serves as a text of just that length.
    auto sealed = StringUtils::AesEncrypt(key, key, iv, Crypto::CipherMode::CBC, Crypto::Padding::None);
    ASSERT_TRUE(sealed);
    auto wrong =
        StringUtils::AesDecrypt(*sealed, "0123456789abcdeX", iv, Crypto::CipherMode::CBC, Crypto::Padding::None);
    ASSERT_TRUE(wrong) << "without padding a wrong key still decrypts, to noise";
    // Sanitising changes nothing, which shows that the decrypted noise was already turned into
    // valid UTF-8 when it was returned.
    EXPECT_EQ(Utf8::Sanitize(*wrong), *wrong);
    EXPECT_NE(wrong->find("\uFFFD"), std::string::npos);
    EXPECT_EQ(StringUtils::GetNumbers("v007"), 7);
    // The minus is collected wherever it stands, so the gathered text is "3-4", which is no
    // number.
    EXPECT_THROW(StringUtils::GetNumbers("3-4"), ParseError);
    EXPECT_THROW(StringUtils::GetNumbers("²"), ParseError) << "a numeral that is no decimal digit";
    // The foreign digit is not skipped: it joins the gathered text and makes the parse fail, where
    // skipping it would have given 1.
    EXPECT_THROW(StringUtils::GetNumbers("1၃"), ParseError) << "a digit of any script is collected";
}

TEST(StringUtils, CountdownsAndForwardedTextForms) {
    // A clock that stands still makes every countdown below exact. Its local offset of zero keeps
    // the time zone of the machine out of the result.
    struct Fixed : WallClock {
        std::int64_t UtcNowTicks() const override { return DateTime(2024, 3, 5, 2).Ticks(); }  // Tue 10:00 UTC+8
        std::int64_t LocalOffsetTicks(std::int64_t) const override { return 0; }
    };
    WallClock::Install(std::make_shared<Fixed>());
    // With the realtime source held at zero no running time is added to the installed clock. Both
    // have to be in place before CheckNowTime reads them.
    QXTimeUtils::SetRealtimeSource([] { return 0.0f; });
    QXTimeUtils::CheckNowTime();
    const std::int64_t now = QXTimeUtils::CurrentTimeMillis();
    EXPECT_EQ(StringUtils::GetSurplusTime(now, false), "") << "at the end: nothing, never a negative clock";
    // A moment that has passed gives an empty text, just like the end itself.
    EXPECT_EQ(StringUtils::GetSurplusTime(now - 5000, true), "");
    // Arguments are in milliseconds. The flag decides whether whole days are split off, as in the
    // line after.
    EXPECT_EQ(StringUtils::GetSurplusTime(now + 3661'000, false), "01:01:01");
    EXPECT_EQ(StringUtils::GetSurplusTime(now + 90061'000, true), "1天 01:01:01");
    // Fourteen hours left in the day; five more days in the week, 26 in March.
    EXPECT_EQ(StringUtils::GetSurplusTime(1, true), "14:00:00");
    EXPECT_EQ(StringUtils::GetSurplusTime(2, true), "5天 14:00:00");
    // Without the day part the five days go into the hours: 5 * 24 + 14 = 134.
    EXPECT_EQ(StringUtils::GetSurplusTime(2, false), "134:00:00");
    EXPECT_EQ(StringUtils::GetSurplusTime(3, true), "26天 14:00:00");
    // Clock and realtime source serve the whole program, so both are taken out again for the tests
    // that follow.
    WallClock::Install(nullptr);
    QXTimeUtils::SetRealtimeSource(nullptr);

    EXPECT_EQ(StringUtils::Wrap("a\\nb"), "a\nb");
    EXPECT_EQ(StringUtils::SpecialCharacters("a\\nb\\u3000"), "a\nb\u3000");
    EXPECT_EQ(StringUtils::GetArray<int>("1,2", ','), (std::optional<std::vector<int>>{{1, 2}}));
    EXPECT_EQ(StringUtils::GetDictionary<std::string>("x,y", ',').at("y"), 2);
    test::ExpectErrorLog("StringUtils.GetArray.keyValue.count is error");
    std::pair<int, int> pair;
    // On failure the pair still holds zeros, so a caller must look at the answer and not at the
    // pair.
    EXPECT_FALSE((StringUtils::TryGetKeyVal<int, int>("1", pair)));
    EXPECT_EQ(pair, (std::pair<int, int>{0, 0}));
}

TEST(QXMath, WeightedPicksAndGeometry) {
    // A fixed seed makes the draws the same in every run.
    Random::Shared().Seed(1);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(QXMath::WeightRandom(std::vector<int>{0, 5, 0}), 1);
    // No candidates and only zero weights both give -1, so a caller must check before using the
    // result as an index.
    EXPECT_EQ(QXMath::WeightRandom(std::vector<int>{}), -1);
    EXPECT_EQ(QXMath::WeightRandom(std::vector<int>{0, 0}), -1);
    for (int i = 0; i < 2000; ++i) {
        int pick = QXMath::WeightRandom(std::vector<float>{0, 1, 0});
        ASSERT_EQ(pick, 1);
    }
    EXPECT_EQ(QXMath::WeightRandom(std::vector<float>{0, 0}), -1);
    // A draw equal to a positive total picks the last index with a positive weight, not -1.
    EXPECT_EQ(detail::WeightPick(std::vector<float>{0, 2, 3, 0}, 5.0f), 2);
    // Float addition may put the total of 0.1 and 0.2 on either side of 0.3; the last index is
    // right in both cases.
    EXPECT_EQ(detail::WeightPick(std::vector<float>{0.1f, 0.2f}, 0.3f), 1);
    EXPECT_EQ(detail::WeightPick(std::vector<float>{}, 0.0f), -1);
    Vec3 offset;
    // The point lies beyond the end of the segment, so the nearest place is the end (2, 0):
    // distance 1, and an offset that leads from the point to it.
    EXPECT_EQ(VectorUtils::PointToSegment(Vec3{3, 0}, Vec3{0, 0}, Vec3{2, 0}, &offset), 1);
    EXPECT_EQ(offset, (Vec3{-1, 0, 0}));
    EXPECT_EQ(VectorUtils::PointToSegment(Vec3{3, 1}, Vec3{1, 1}, Vec3{1, 1}, &offset), 0);
    EXPECT_EQ(offset, (Vec3{-2, 0, 0}));
    Vec3 close, far;
    // The target stands still, so the meeting is where it already is. In the later call it moves
    // away at speed 2 from a pursuer of speed 1, and there is no meeting.
    EXPECT_EQ(VectorUtils::PredictionIntercept({5, 0}, {0, 0}, {}, 1, close, far), 1);
    EXPECT_EQ(close, (Vec3{5, 0, 0}));
    EXPECT_EQ(far, Vec3{}) << "one meeting sets only the close point";
    EXPECT_EQ(VectorUtils::PredictionIntercept({5, 0}, {0, 0}, {2, 0}, 1, close, far), 0);
    // Six digits leave the alpha at 00, since the text is read as one number with alpha in its top
    // byte.
    EXPECT_EQ(ColorUtils::ToString(ColorUtils::FromString("FF0000")), "00FF0000");
    EXPECT_EQ(ColorUtils::ToString({1, 0, 0, 1}), "FFFF0000");
    // The HTML form is read differently from FromString, and a text it cannot read gives a fully
    // transparent black instead of an error.
    EXPECT_EQ(ColorUtils::TryParseHtmlString("#ff8000").g, 128 / 255.0f);
    EXPECT_EQ(ColorUtils::TryParseHtmlString("nonsense"), (Color{0, 0, 0, 0}));
    // Nine hex digits need more than 32 bits.
    EXPECT_THROW(ColorUtils::FromString("123456789"), OverflowError);
    EXPECT_EQ(ControlUtils::GetStrList(",a,,b,"), (std::vector<std::string>{"a", "b"}));
    GrowChanceExpectationCalculater calc;
    // The chance starts at 0.5 and grows by 0.5, so the second try is certain: 1 * 0.5 + 2 * 0.5 =
    // 1.5. The remaining tries add nothing.
    calc.SGrowRate = "0.5", calc.SMinRate = "0.5", calc.SMaxRate = "2", calc.MaxCaculateTimes = 5;
    calc.CalculateExpectation();
    EXPECT_EQ(calc.SExpectation, "1.5");
}

TEST(QXMath, RangesAnglesOverlapsTangentsAndPackedColours) {
    Random::Shared().Seed(3);
    bool sawMin = false;
    for (int i = 0; i < 500; ++i) {
        // The upper end is excluded for integers, while the float check below lets it occur.
        // Seeing a 0 shows that the lower end is included.
        const int r = QXMath::RandomRange(0, 3);
        ASSERT_TRUE(r >= 0 && r < 3);
        sawMin |= r == 0;
        const float f = QXMath::RandomFloatRange(1);
        ASSERT_TRUE(f >= 0 && f <= 1);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives its lower end and does not fail.
    EXPECT_EQ(QXMath::RandomRange(4, 4), 4);
    // The lengths of the legs are added up: 5 from (0, 0) to (3, 4), then 4 down to (3, 0). A
    // single point has no leg.
    EXPECT_FLOAT_EQ(QXMath::Distance(std::vector<Vec3>{{0, 0}, {3, 4}, {3, 0}}), 9);
    EXPECT_EQ(QXMath::Distance(std::vector<Vec3>{{1, 1}}), 0);
    // The angle is that of the direction from the first point to the second, in degrees; straight
    // up is 90.
    EXPECT_FLOAT_EQ(QXMath::Atan2({1, 1}, {1, 3}), 90);
    const std::vector<std::string> names{"a", "b", "c"};
    // One pick beforehand makes sure that a weight list is in the pool, so the count taken next is
    // a steady base.
    QXMath::WeightRandomPI<std::string>(names, [](const std::string&) { return 1; });
    const std::size_t pooled = ListPool<int>::Count();
    EXPECT_GE(pooled, 1u) << "the weights went back to the pool";
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(QXMath::WeightRandomPI<std::string>(names, [](const std::string& n) { return n == "c" ? 4 : 0; }), 2);
        EXPECT_EQ(WeightRandomUtility::WeightRandom<std::string>(
                      names, std::function<float(const std::string&)>(
                                 [](const std::string& n) { return n == "a" ? 1.0f : 0.0f; })),
                  0);
    }
    EXPECT_EQ(ListPool<int>::Count(), pooled) << "each pick takes one pooled list and gives it back";

    // A circle against a centred 4 x 2 rectangle: beside it, above it, near a corner.
    const struct {
        Vec2 centre;
        float radius;
        bool overlaps;
    } circles[] = {{{2.5f, 0}, 0.6f, true},
                   {{2.5f, 0}, 0.4f, false},
                   {{0, 1.5f}, 0.6f, true},
                   {{2.5f, 1.5f}, 0.6f, false},
                   {{2.3f, 1.3f}, 0.5f, true}};
    // Half the rectangle is 2 by 1. Near the corner the distance counts: (2.5, 1.5) is 0.71 from
    // (2, 1), too far for 0.6, though each axis alone would overlap; (2.3, 1.3) is 0.42 away and
    // touches with 0.5.
    for (const auto& c : circles)
        EXPECT_EQ(VectorUtils::CircleAndRectOverlap({4, 2}, c.centre, c.radius), c.overlaps)
            << c.centre.x << "," << c.centre.y << " r " << c.radius;
    EXPECT_TRUE(VectorUtils::RectOverlap({2, 2}, {1.9f, 0}, {2, 2}));
    EXPECT_FALSE(VectorUtils::RectOverlap({2, 2}, {2, 0}, {2, 2})) << "touching is not overlapping";
    Vec2 left, right;
    // For radius 1 and distance 2 the tangent points lie at x = 1 / 2 and y = plus or minus the
    // root of 0.75, mirrored across the line to the centre.
    EXPECT_TRUE(VectorUtils::TangencyPoint(1, {2, 0}, left, right));
    EXPECT_NEAR(left.x, 0.5f, 1e-5f);
    // Taking the absolute value leaves open which of the two points counts as left.
    EXPECT_NEAR(std::abs(left.y), std::sqrt(0.75f), 1e-5f);
    EXPECT_NEAR(left.y, -right.y, 1e-5f);
    EXPECT_EQ(VectorUtils::TangencyPoint(1, {2, 0}, true), left);
    EXPECT_FALSE(VectorUtils::TangencyPoint(1, {0.5f, 0}, left, right)) << "inside the circle";
    const Vec2 up = VectorUtils::AngleToVector(90);
    EXPECT_NEAR(up.x, 0, 1e-6f);
    EXPECT_NEAR(up.y, 1, 1e-6f);
    EXPECT_EQ(VectorUtils::IgnoreY({1, 2, 3}), (Vec3{1, 0, 3}));
    Vec3 v{1, 2, 3};
    VectorUtils::IgnoreYNonAlloc(v);
    EXPECT_EQ(v, (Vec3{1, 0, 3}));
    // The line starts at height 5, points down and meets the level plane through height 1 at (0,
    // 1, 0).
    EXPECT_EQ(VectorUtils::LineOnPlane({0, 5, 0}, {0, -1, 0}, {0, 1, 0}, {0, 1, 0}), (Vec3{0, 1, 0}));
    EXPECT_EQ(VectorUtils::LineOnPlane({0, 5, 0}, {1, 0, 0}, {0, 1, 0}), (Vec3{0, 5, 0})) << "parallel: its point";
    Vec3 close;
    EXPECT_TRUE(VectorUtils::PredictionIntercept({10, 0}, {0, 0}, {0, 1}, 2, close));
    // The target moves at speed 1 along y only, so the distance it has covered must equal the y of
    // the meeting point.
    EXPECT_NEAR((close - Vec3{10, 0}).Length(), close.y, 1e-3f) << "the target moved along y to the meeting";
    Vec3 a, b;
    // With equal speeds the quadratic term vanishes and one solution is left: ten apart and
    // closing at 2, they meet after 5, at x = 5.
    EXPECT_EQ(VectorUtils::PredictionIntercept({10, 0}, {0, 0}, {-1, 0}, 1, a, b), 1) << "equal speeds, coming closer";
    EXPECT_NEAR(a.x, 5, 1e-4f);
    EXPECT_EQ(b, Vec3{});

    EXPECT_EQ(ColorUtils::FromInt(0x80FF0000u), (Color{1, 0, 0, 128 / 255.0f}));
    // Twice 255 is 510, or 0x1FE, and only the low byte FE is kept.
    EXPECT_EQ(ColorUtils::ToInt({2, 0, 0, 1}), 0xFFFE0000u) << "a component above 1 wraps";
    // Far beyond the range every float is a multiple of 256, so its low 8 bits are 0; a value
    // that is no number at all gives 0 too.
    EXPECT_EQ(ColorUtils::ToInt({1e30f, std::numeric_limits<float>::infinity(), std::nanf(""), 1}), 0xFF000000u);
    EXPECT_EQ(ColorUtils::RGBA(255, 0, 51, 255), (Color{1, 0, 0.2f, 1}));
    // The 0x prefix is accepted by this reader, whereas the # of the HTML form is not.
    EXPECT_EQ(ColorUtils::FromString("0xFF00FF00"), (Color{0, 1, 0, 1}));
    EXPECT_THROW(ColorUtils::FromString("#123"), ParseError);
    // Calls of the first callback count one and those of the second ten, so 11 means that each ran
    // exactly once.
    int hits = 0;
    ControlUtils::BoolCallback(
        true, [&] { ++hits; }, [&] { hits += 10; });
    ControlUtils::BoolCallback(
        false, [&] { ++hits; }, [&] { hits += 10; });
    EXPECT_EQ(hits, 11);
    EXPECT_TRUE(ControlUtils::GetStrList("").empty());
}

TEST(QXMath, GrowingChanceWorksInPooledListsAndLeavesAFailedParseAlone) {
    // Empties the pool first, so that the counts below are exact and owe nothing to earlier tests.
    ListPool<Decimal>::Recycle();
    GrowChanceExpectationCalculater calc;
    calc.SGrowRate = "x", calc.SMinRate = "0.1", calc.SMaxRate = "1", calc.MaxCaculateTimes = 3;
    calc.CalculateExpectation();
    EXPECT_EQ(calc.SExpectation, "") << "a rate that does not parse changes nothing";
    // The minimum rate itself was readable, yet it is still 0: no rate is stored unless all of
    // them parse.
    EXPECT_TRUE(calc.MinRate == Decimal(0));
    EXPECT_EQ(ListPool<Decimal>::Count(), 0u);
    // Capped at 0.3 and never reaching 1, every try runs: 1 * 0.3 + 2 * 0.21 + 3 * 0.147.
    calc.SGrowRate = "0", calc.SMinRate = "0.5", calc.SMaxRate = "0.3";
    calc.CalculateExpectation();
    // Each factor is the chance of a first success on that try: 0.3, then 0.7 * 0.3 = 0.21, then
    // 0.7 * 0.7 * 0.3 = 0.147.
    EXPECT_EQ(calc.SExpectation, "1.161");
    EXPECT_EQ(ListPool<Decimal>::Count(), 2u) << "the chances and the first-success probabilities went back";
    // Blanks around a rate are part of how a number is written, not a reason to give up.
    calc.SGrowRate = " 0", calc.SMinRate = "0.5\t", calc.SMaxRate = " 1 ";
    calc.CalculateExpectation();
    EXPECT_EQ(calc.SExpectation, "1.375") << "1 * 0.5 + 2 * 0.25 + 3 * 0.125";
    calc.SMinRate = "0. 5";
    calc.CalculateExpectation();
    EXPECT_EQ(calc.SExpectation, "1.375") << "a blank inside a number does not parse";
    calc.SGrowRate = "0", calc.SMinRate = "0.5", calc.SMaxRate = "0.3";
    // No tries is a valid request and gives 0, replacing the earlier result, unlike a rate that
    // does not parse.
    calc.MaxCaculateTimes = 0;
    calc.CalculateExpectation();
    EXPECT_EQ(calc.SExpectation, "0");
    // Still two: repeated calculations reuse the pooled lists and do not add more.
    EXPECT_EQ(ListPool<Decimal>::Count(), 2u);

    const std::vector<std::string> names{"a", "b"};
    const PredicateInt<std::string> onlyB = [](const std::string& n) { return n == "b" ? 1 : 0; };
    EXPECT_EQ(QXMath::WeightRandomPI(names, onlyB), 1);
    EXPECT_EQ(WeightRandomUtility::WeightRandomPI(names, onlyB), 1);
}

TEST(Containers, StoredFormsRebuildTheLiveContent) {
    QXStringDictionary d;
    // The key a occurs twice, and the later value replaces the earlier one, so two entries remain.
    d.m_keys = std::vector<std::string>{"a", "b", "a"};
    d.m_values = std::vector<std::string>{"1", "2", "3"};
    d.OnAfterDeserialize();
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_EQ(d["a"], "3");
    // The stored lists are dropped once the live content has been rebuilt from them.
    EXPECT_FALSE(d.m_keys);
    EXPECT_FALSE(d.Contains(std::any(5)));
    EXPECT_TRUE(d.Contains(std::any(std::string("a"))));
    // Two keys against three values cannot be paired, so the live content stays as it was and the
    // stored lists are kept.
    d.m_keys = std::vector<std::string>{"x", "y"};
    d.m_values = std::vector<std::string>{"1", "2", "3"};
    d.OnAfterDeserialize();
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_TRUE(d.m_keys);
    // Add refuses a key that is already there; Set is the call that replaces.
    EXPECT_THROW(d.Add("a", "again"), KeyError);
    SerializableDictionary<std::string, int> s;
    // This dictionary pairs as far as the shorter list reaches, so c has no value and is left out,
    // where QXStringDictionary would refuse the whole pair of lists.
    s._keys = {"a", "b", "c"};
    s._values = {1, 2};
    s.OnAfterDeserialize();
    EXPECT_EQ(s.size(), 2u);
    s.set("runtime", 9);
    // Rebuilding starts from the stored lists alone, so an entry added at run time is lost unless
    // it was written to them.
    s.OnAfterDeserialize();
    EXPECT_FALSE(s.contains("runtime"));
    EXPECT_EQ(s._keys.size(), 3u) << "the authored lists stay";
    // A repeated key is an error here and not a replacement, and a still holds its first value
    // afterwards.
    s._keys = {"a", "b", "a"};
    s._values = {1, 2, 3};
    EXPECT_THROW(s.OnAfterDeserialize(), KeyError);
    EXPECT_EQ(s.size(), 2u) << "the pairs before the repeated key stay";
    EXPECT_EQ(s.at("a"), 1);
}

TEST(Containers, SetsListsAndTheWrittenForm) {
    QXSerializableHashSet<std::string> set;
    set.m_keys = std::vector<std::string>{"x", "x", "y"};
    set.OnAfterDeserialize();
    EXPECT_EQ(set.Count(), 2u);
    EXPECT_FALSE(set.m_keys);
    // Add answers whether the element was new.
    EXPECT_FALSE(set.Add("x"));
    set.UnionWith({"z"});
    EXPECT_TRUE(set.IsSupersetOf({"x", "z"}));
    EXPECT_TRUE(set.IsProperSupersetOf({"x"}));
    // The set now equals {x, y, z}, and a proper subset has to lack something.
    EXPECT_FALSE(set.IsProperSubsetOf({"x", "y", "z"}));
    // Elements on both sides go and those on one side only stay: z disappears and w comes in.
    set.SymmetricExceptWith({"z", "w"});
    EXPECT_TRUE(set.SetEquals({"x", "y", "w"}));
    // The q is in the other list only, so it does not enter the set.
    set.IntersectWith({"x", "w", "q"});
    EXPECT_TRUE(set.SetEquals({"w", "x"}));
    EXPECT_TRUE(set.Overlaps({"q", "w"}));
    set.ExceptWith({"w"});
    // Fills the stored list from the live set; until then it was empty-handed after the rebuild.
    set.OnBeforeSerialize();
    EXPECT_EQ(*set.m_keys, (std::vector<std::string>{"x"}));
    set.CopyFrom({"a", "b", "a"});
    EXPECT_EQ(set.Count(), 2u);

    SerializableList<int> list(std::vector<int>{1, 2, 3, 2});
    EXPECT_EQ(list.IndexOf(2), 1);
    // Only the first 2 is removed, and the later one moves up.
    EXPECT_TRUE(list.Remove(2));
    EXPECT_EQ(list.list, (std::vector<int>{1, 3, 2}));
    // Inserting at the position equal to the size appends; anything beyond it is an error.
    list.Insert(3, 9);
    EXPECT_THROW(list.Insert(9, 1), IndexError);
    // The second number is a count: two elements from position 0 leave {2, 9} of {1, 3, 2, 9}.
    list.RemoveRange(0, 2);
    EXPECT_EQ(list.list, (std::vector<int>{2, 9}));
    EXPECT_THROW(list.RemoveRange(1, 5), IndexError);
    // A count or an index that was a negative number is far past the end, not a short range.
    EXPECT_THROW(list.RemoveRange(1, static_cast<std::size_t>(-1)), IndexError);
    EXPECT_THROW(list.RemoveRange(static_cast<std::size_t>(-1), 1), IndexError);
    // The refused calls must not have removed anything before they failed.
    EXPECT_EQ(list.list, (std::vector<int>{2, 9}));
    EXPECT_THROW(list[7], IndexError);
    EXPECT_FALSE(list.IsReadOnly());

    // Written: two arrays in the live order; keys and values of unequal length change nothing.
    QXStringDictionary d;
    d.Set("b", "2");
    d.Set("a", "1");
    d.OnBeforeSerialize();
    EXPECT_EQ(*d.m_keys, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(*d.m_values, (std::vector<std::string>{"2", "1"}));
    // Makes the two stored lists unequal, so the rebuild has to leave everything alone.
    d.m_values->pop_back();
    d.OnAfterDeserialize();
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_TRUE(d.m_keys) << "an unequal pair stays as it was";
    QXStringDictionary empty;
    // An empty dictionary writes arrays that are present but empty. They count as an equal pair,
    // so the rebuild uses them up.
    empty.OnBeforeSerialize();
    EXPECT_TRUE(empty.m_keys->empty());
    empty.OnAfterDeserialize();
    EXPECT_FALSE(empty.m_keys);
    QXStringDictionary::Dictionary source;
    source.set("p", "1");
    source.set("q", "2");
    source.set("r", "3");
    // Copying replaces the content and does not merge, so the earlier key b is gone.
    d.CopyFrom(source);
    EXPECT_EQ(d.Count(), 3u);
    EXPECT_FALSE(d.ContainsKey("b"));
    QXButtonDictionary buttons;
    // An empty handle is an acceptable value; only the key has to be new.
    buttons.Add("ok", Handle<Button>());
    EXPECT_THROW(buttons.Add("ok", Handle<Button>()), KeyError);
    EXPECT_EQ(QXImageDictionary().Count(), 0u);
    EXPECT_EQ(QXTextDictionary().Count(), 0u);
}

TEST(Containers, ReadingAnAbsentKeyFailsAndAddsNothing) {
    QXStringDictionary d;
    d.Set("a", "1");
    // Unlike the index operator of std::map, this one does not create the entry it misses, yet it
    // can still be assigned through when the key is there.
    EXPECT_THROW(d["absent"], KeyError) << "the item read of a table one may change";
    EXPECT_EQ(d.Count(), 1u);
    d["a"] = "2";
    EXPECT_EQ(d.At("a"), "2");
    // A text key is text however the caller spells it.
    EXPECT_TRUE(d.Contains(std::any("a")));
    EXPECT_TRUE(d.Contains(std::any(std::string_view("a"))));
    EXPECT_FALSE(d.Contains(std::any("b")));
    EXPECT_FALSE(d.Contains(std::any(1)));
}

TEST(Containers, UntypedAndCopyingOperations) {
    QXStringDictionary d;
    d.SetUntyped(std::string("k"), std::string("v"));
    EXPECT_EQ(std::any_cast<std::string>(d.GetUntyped("k")), "v");
    // Untyped reads are lenient and give an empty object for an absent key or one of another type.
    // Untyped writes refuse a wrong type for the key or the value.
    EXPECT_FALSE(d.GetUntyped("absent").has_value());
    EXPECT_FALSE(d.GetUntyped(7).has_value()) << "a key of another type reads as absent";
    EXPECT_THROW(d.SetUntyped(7, std::string("v")), ArgumentError);
    EXPECT_THROW(d.AddUntyped("n", 7), ArgumentError) << "a value of another type";
    EXPECT_THROW(d.AddUntyped("k", std::string("again")), KeyError);
    EXPECT_THROW(d.Contains(std::any()), ArgumentError) << "a null key";
    // Removing a key that can not be in the table does nothing.
    d.RemoveUntyped(7);
    EXPECT_EQ(d.Count(), 1u);
    d.Add(std::pair<std::string, std::string>("p", "q"));
    // Taken while there are two entries, so the three counted after the next Set show a view and
    // not a snapshot.
    auto keys = d.Keys();
    d.Set("z", "last");
    EXPECT_EQ(std::ranges::distance(keys), 3) << "the key view follows the map";
    EXPECT_EQ(d.KeysUntyped().size(), 3u);
    auto untypedValues = d.ValuesUntyped();
    d.Set("w", "x");
    EXPECT_EQ(std::ranges::distance(untypedValues), 4) << "the untyped views follow the map too";
    // Entries keep the order in which they were added, so the newest value is at position 3.
    EXPECT_EQ(std::any_cast<std::string>(*std::ranges::next(untypedValues.begin(), 3)), "x");
    d.RemoveUntyped("w");
    d.RemoveUntyped("z");
    EXPECT_FALSE(d.ContainsKey("z"));
    EXPECT_FALSE(d.IsFixedSize());
    EXPECT_FALSE(d.IsSynchronized());

    std::vector<std::pair<std::string, std::string>> pairs(3);
    // The entries k and p go to places 1 and 2, and place 0 is left as it was.
    d.CopyTo(pairs, 1);
    EXPECT_EQ(pairs[1].first, "k");
    EXPECT_EQ(pairs[2].second, "q");
    EXPECT_THROW(d.CopyTo(pairs, 2), ArgumentError) << "two entries do not fit in one place";

    // The repeated 3 is dropped and the order of first appearance is kept: 3, then 1.
    QXSerializableHashSet<int> set(std::vector<int>{3, 1, 3});
    std::vector<int> out(2);
    set.CopyTo(out, 0);
    EXPECT_EQ(out, (std::vector<int>{3, 1}));
    EXPECT_THROW(set.CopyTo(out, 1), ArgumentError);
    SerializableList<int> list(std::vector<int>{4, 5});
    std::vector<int> into(3);
    list.CopyTo(into, 1);
    EXPECT_EQ(into, (std::vector<int>{0, 4, 5}));
    EXPECT_THROW(list.CopyTo(into, 3), ArgumentError);
}

TEST(Pools, ListPoolGivesBackTheLastListFirst) {
    ListPool<int>::Recycle();  // other tests of this program leave lists in the pool
    std::vector<int> a{1}, b{2};
    // The large capacity marks this list, so it can be recognised when it comes back from the
    // pool.
    b.reserve(64);
    ListPool<int>::Despawn(std::move(a));
    ListPool<int>::Despawn(std::move(b));
    EXPECT_EQ(ListPool<int>::Count(), 2u);
    auto first = ListPool<int>::Spawn();
    // The content is gone but the memory is kept, which is what makes pooling worthwhile. The
    // capacity check allows for more than was reserved.
    EXPECT_TRUE(first.empty());
    EXPECT_GE(first.capacity(), 64u);
    EXPECT_EQ(ListPool<int>::Count(), 1u);
}

TEST(Paths, CombineKeepsOneSlashAtEachSeam) {
    EXPECT_EQ(VantorPathExtension::Combine({"/storage/emulated/0", "a.txt"}), "/storage/emulated/0/a.txt");
    EXPECT_EQ(VantorPathExtension::Combine({"a/", "/b"}), "a/b");
    // Only one slash is taken away at a seam; a second one belongs to the part and stays.
    EXPECT_EQ(VantorPathExtension::Combine({"a/", "//b"}), "a//b");
    EXPECT_EQ(VantorPathExtension::Combine({"a\\", "b\\c"}), "a/b/c");
    EXPECT_EQ(VantorPathExtension::Combine({"a\\", "\\b"}), "a/b") << "a backslash at a seam counts as a \"/\"";
    // The seam looks at the part before, not at what was joined so far, and an empty part has
    // no "/" at either end.
    EXPECT_EQ(VantorPathExtension::Combine({"a", "", "/b"}), "a//b");
    EXPECT_EQ(VantorPathExtension::Combine({"", "b"}), "/b");
    // Slashes at the outer ends are no seams and are left in place.
    EXPECT_EQ(VantorPathExtension::Combine({"/a/", "b/"}), "/a/b/");
    // A folder path and a bare "/" (the empty folder name with its closing "/").
    EXPECT_EQ(VantorPathExtension::Combine({"a", "/"}), "a/");
    EXPECT_EQ(VantorPathExtension::Combine({"a/", "/"}), "a/");
}

TEST(JsonHelper, WrapsTheArrayInOneMemberReadsItBackAndRefusesATextWithNoRecord) {
    struct Row {
        int X = 0;
        static constexpr auto Fields() { return std::tuple{Field{"X", &Row::X}}; }
    };
    // An empty array is still written as a member, so reading it back finds an array and not a
    // missing one.
    EXPECT_EQ(JsonHelper::ToJson(std::vector<Row>{}), R"({"private_ad":[]})");
    const std::string two = JsonHelper::ToJson(std::vector<Row>{{1}, {2}});
    EXPECT_EQ(two, R"({"private_ad":[{"X":1},{"X":2}]})");
    const auto back = JsonHelper::FromJson<Row>(two);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].X, 1);
    EXPECT_EQ(back[1].X, 2);
    // Members the wrapper lacks are passed over; a text without the array reads as none.
    EXPECT_EQ(JsonHelper::FromJson<Row>(R"({"other":3,"private_ad":[{"X":4,"Y":5}]})")[0].X, 4);
    EXPECT_TRUE(JsonHelper::FromJson<Row>("{}").empty());
    // Text that gives no record at all is refused as a missing object, not read as an empty array:
    // a bare null, and the empty text that the match recorder stores when it clears its piles.
    for (const char* none : {" null ", "", " \n\t"}) {
        try {
            JsonHelper::FromJson<Row>(none);
            // Reached only when nothing was thrown; without it the loop would pass silently for a
            // text that is accepted.
            ADD_FAILURE() << "a text with no record read as an array: \"" << none << "\"";
        } catch (const ArgumentError& e) {
            // Checking the message tells a missing object apart from other argument errors.
            EXPECT_STREQ(e.what(), "Object reference not set to an instance of an object.");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "\"" << none << "\" failed otherwise: " << e.what();
        }
    }
    // A bare array is valid JSON but not the wrapping object, so it fails as a wrong kind and not
    // as a parse error.
    EXPECT_THROW(JsonHelper::FromJson<Row>("[1]"), CastError);
    EXPECT_THROW(JsonHelper::FromJson<Row>("{"), ParseError);
    // The general parser needs no record type, and a null element keeps its place in the list.
    const Value tree = JSON::Parse(R"({"a":[1,"b",true,null]})");
    const auto& list = tree.AsMap().at("a").AsList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].AsInt(), 1);
    EXPECT_EQ(list[1].AsText(), "b");
    EXPECT_TRUE(list[2].AsBool());
    EXPECT_TRUE(list[3].IsNull());
}

}  // namespace
}  // namespace sol
