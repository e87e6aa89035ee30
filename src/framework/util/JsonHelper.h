#pragma once
/// Arrays of records as JSON, wrapped in an object whose only member is "private_ad", and the
/// entry point of the JSON tree reader.
#include <string>
#include <string_view>
#include <vector>

#include "base/Error.h"
#include "base/Record.h"
#include "base/Value.h"

namespace sol {

class JsonHelper {
public:
    static constexpr char kMember[] = "private_ad";

    template <class T>
    struct Wrapper {
        std::vector<T> private_ad;
        static constexpr auto Fields() { return std::tuple{Field{kMember, &Wrapper::private_ad}}; }
    };

    /// The text of a wrapper around the array, written from the array itself: the match
    /// record is saved after every move, and a copy of its piles would be thrown away at once.
    /// A float that is not finite is written as null, which does not read back, and bytes of a
    /// text that are not UTF-8 are written as replacement characters: JSON has neither, and the
    /// match record holds no floats and no texts.
    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        Value::Map wrapper;
        wrapper[std::string(kMember)] = ToValue(array);
        return Value(std::move(wrapper)).Dump();
    }
    /// Throws ParseError or CastError on text that is no such wrapper, and ArgumentError, as a
    /// missing object, on "null" and on a text of nothing but blanks (what a cleared record is
    /// stored as): they hold no record at all, which an empty array would hide.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        const bool blank = json.find_first_not_of(" \t\n\r") == std::string_view::npos;
        const Value tree = blank ? Value() : Value::Parse(json);
        if (tree.IsNull()) throw ArgumentError("Object reference not set to an instance of an object.");
        Wrapper<T> wrapper;
        FromValue(tree, wrapper);
        return std::move(wrapper.private_ad);
    }
};

class JSON {
public:
    static Value Parse(std::string_view aJSON) { return Value::Parse(aJSON); }
};

}  // namespace sol
