#pragma once
/// A loosely typed value: null, a truth value, an exact 64-bit integer, a float, a text, a list
/// or a map whose keys keep their order. It is the tree that JSON reads into and writes from,
/// the user data of forms and events, and what the loose conversions of the framework read.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/OrderedMap.h"

namespace sol {

class Value {
public:
    enum class Kind { Null, Bool, Int, Float, Text, List, Map };
    using List = std::vector<Value>;
    using Map = OrderedMap<std::string, Value>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : mData(v) {}
    Value(int v) : mData(static_cast<std::int64_t>(v)) {}
    Value(unsigned v) : mData(static_cast<std::int64_t>(v)) {}
    Value(long v) : mData(static_cast<std::int64_t>(v)) {}
    Value(long long v) : mData(static_cast<std::int64_t>(v)) {}
    // An unsigned number beyond the signed 64-bit range is held as a double, as a parsed one
    // is, rather than wrapping round to a negative number.
    Value(unsigned long v) : Value(static_cast<unsigned long long>(v)) {}
    Value(unsigned long long v) {
        if (v > static_cast<unsigned long long>(INT64_MAX)) {
            mData = static_cast<double>(v);
        } else {
            mData = static_cast<std::int64_t>(v);
        }
    }
    Value(float v) : mData(static_cast<double>(v)) {}
    Value(double v) : mData(v) {}
    Value(const char* v) : mData(std::string(v)) {}
    Value(std::string_view v) : mData(std::string(v)) {}
    Value(std::string v) : mData(std::move(v)) {}
    Value(List v) : mData(std::move(v)) {}
    Value(Map v) : mData(std::move(v)) {}

    static Value MakeList() { return Value(List{}); }
    static Value MakeMap() { return Value(Map{}); }

    Kind GetKind() const { return static_cast<Kind>(mData.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInt() const { return GetKind() == Kind::Int; }
    bool IsFloat() const { return GetKind() == Kind::Float; }
    bool IsNumber() const { return IsInt() || IsFloat(); }
    bool IsText() const { return GetKind() == Kind::Text; }
    bool IsList() const { return GetKind() == Kind::List; }
    bool IsMap() const { return GetKind() == Kind::Map; }

    /// Exact reads: each throws CastError when the value is of another kind
    /// (AsFloat also takes an integer, AsInt a float with no fraction).
    bool AsBool() const;
    std::int64_t AsInt() const;
    double AsFloat() const;
    const std::string& AsText() const;
    const List& AsList() const;
    List& AsList();
    const Map& AsMap() const;
    Map& AsMap();

    /// The member of a map, or nullptr when absent or when this is not a map.
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    /// The member of a map; throws KeyError when absent, CastError when this is not a map.
    const Value& At(std::string_view key) const;
    /// The item of a list; throws IndexError when out of range.
    const Value& At(std::size_t index) const;
    /// The member of a map, added as null when absent; a null value becomes a map first.
    Value& operator[](std::string_view key);
    /// Appends to a list; a null value becomes a list first.
    void Push(Value item);
    /// Items of a list or members of a map; 0 for any other kind.
    std::size_t Size() const;

    bool operator==(const Value& other) const { return mData == other.mData; }

    /// How many lists and maps JSON may nest, reading or writing. Real records nest a handful
    /// of levels; the limit keeps a hostile or spoilt text from exhausting the stack, in the
    /// reader and in every walk over the tree it gives (copies, comparisons, merges).
    static constexpr std::size_t kMaxDepth = 512;

    /// Reads JSON text; throws ParseError with the position of a fault of syntax, and when the
    /// text nests deeper than kMaxDepth.
    static Value Parse(std::string_view json);
    /// Writes JSON: maps in their order, integers exactly, floats in their shortest form.
    /// An indent below zero writes one line. A value nested deeper than kMaxDepth throws
    /// ParseError, as reading it back would.
    std::string Dump(int indent = -1) const;

    /// The name of a kind, for messages.
    static const char* KindName(Kind kind);

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Map> mData;
};

}  // namespace sol
