#include "base/Value.h"

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Error.h"

namespace sol {
namespace {

using Json = nlohmann::ordered_json;

/// Builds a value from the parser's events with a stack of its own, so that no nesting of
/// the text can overflow the call stack; nesting beyond Value::kMaxDepth is refused.
class Builder {
public:
    Value Take() { return std::move(mResult); }

    bool null() { return Add(Value()); }
    bool boolean(bool v) { return Add(Value(v)); }
    bool number_integer(Json::number_integer_t v) { return Add(Value(static_cast<std::int64_t>(v))); }
    bool number_unsigned(Json::number_unsigned_t v) { return Add(Value(static_cast<unsigned long long>(v))); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(Value(v)); }
    bool string(Json::string_t& v) { return Add(Value(std::move(v))); }
    bool binary(Json::binary_t&) { return Add(Value()); }  // not in JSON text
    bool start_object(std::size_t) { return Open(Value::MakeMap()); }
    bool key(Json::string_t& v) {
        mOpen.back().key = std::move(v);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Value::MakeList()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const Json::exception& e) {
        throw ParseError(std::string("bad JSON: ") + e.what());
    }

private:
    struct Frame {
        Value value;
        std::string key;  // the member being read, for a map
    };

    bool Add(Value v) {
        if (mOpen.empty()) {
            mResult = std::move(v);
        } else if (auto& top = mOpen.back(); top.value.IsList()) {
            top.value.AsList().push_back(std::move(v));
        } else {
            top.value.AsMap().set(top.key, std::move(v));
        }
        return true;
    }
    bool Open(Value container) {
        if (mOpen.size() >= Value::kMaxDepth) {
            throw ParseError("bad JSON: nested deeper than " + std::to_string(Value::kMaxDepth) + " levels");
        }
        mOpen.push_back({std::move(container), {}});
        return true;
    }
    bool Close() {
        Value done = std::move(mOpen.back().value);
        mOpen.pop_back();
        return Add(std::move(done));
    }

    std::vector<Frame> mOpen;
    Value mResult;
};

// A value made in code may nest deeper than any text reads; writing it would recurse as deep.
void TooDeep(std::size_t depth) {
    if (depth >= Value::kMaxDepth) {
        throw ParseError("JSON nested deeper than " + std::to_string(Value::kMaxDepth) + " levels");
    }
}

Json ToJson(const Value& value, std::size_t depth) {
    switch (value.GetKind()) {
        case Value::Kind::Null: return Json();
        case Value::Kind::Bool: return Json(value.AsBool());
        case Value::Kind::Int: return Json(value.AsInt());
        case Value::Kind::Float: return Json(value.AsFloat());
        case Value::Kind::Text: return Json(value.AsText());
        case Value::Kind::List: {
            TooDeep(depth);
            Json list = Json::array();
            for (auto& item : value.AsList())
                list.push_back(ToJson(item, depth + 1));
            return list;
        }
        case Value::Kind::Map: {
            TooDeep(depth);
            Json map = Json::object();
            for (auto& [key, item] : value.AsMap())
                map[key] = ToJson(item, depth + 1);
            return map;
        }
    }
    return Json();
}

[[noreturn]] void WrongKind(Value::Kind have, const char* want) {
    throw CastError(std::string("value is ") + Value::KindName(have) + ", not " + want);
}

}  // namespace

const char* Value::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "bool";
        case Kind::Int: return "integer";
        case Kind::Float: return "float";
        case Kind::Text: return "text";
        case Kind::List: return "list";
        case Kind::Map: return "map";
    }
    return "?";
}

bool Value::AsBool() const {
    if (auto* v = std::get_if<bool>(&mData)) return *v;
    WrongKind(GetKind(), "bool");
}

std::int64_t Value::AsInt() const {
    if (auto* v = std::get_if<std::int64_t>(&mData)) return *v;
    if (auto* d = std::get_if<double>(&mData)) {
        // Only a whole number inside the 64-bit range converts; casting one outside it is undefined.
        constexpr double kLimit = 9223372036854775808.0;  // 2^63
        if (*d >= -kLimit && *d < kLimit && *d == std::trunc(*d)) return static_cast<std::int64_t>(*d);
    }
    WrongKind(GetKind(), "integer");
}

double Value::AsFloat() const {
    if (auto* d = std::get_if<double>(&mData)) return *d;
    if (auto* v = std::get_if<std::int64_t>(&mData)) return static_cast<double>(*v);
    WrongKind(GetKind(), "float");
}

const std::string& Value::AsText() const {
    if (auto* v = std::get_if<std::string>(&mData)) return *v;
    WrongKind(GetKind(), "text");
}

const Value::List& Value::AsList() const {
    if (auto* v = std::get_if<List>(&mData)) return *v;
    WrongKind(GetKind(), "list");
}

Value::List& Value::AsList() {
    if (auto* v = std::get_if<List>(&mData)) return *v;
    WrongKind(GetKind(), "list");
}

const Value::Map& Value::AsMap() const {
    if (auto* v = std::get_if<Map>(&mData)) return *v;
    WrongKind(GetKind(), "map");
}

Value::Map& Value::AsMap() {
    if (auto* v = std::get_if<Map>(&mData)) return *v;
    WrongKind(GetKind(), "map");
}

const Value* Value::Find(std::string_view key) const {
    auto* map = std::get_if<Map>(&mData);
    if (!map) return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : &it->second;
}

Value* Value::Find(std::string_view key) {
    auto* map = std::get_if<Map>(&mData);
    if (!map) return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : &it->second;
}

const Value& Value::At(std::string_view key) const {
    const auto& map = AsMap();
    auto it = map.find(key);
    if (it == map.end()) throw KeyError("no member \"" + std::string(key) + "\"");
    return it->second;
}

const Value& Value::At(std::size_t index) const {
    const auto& list = AsList();
    if (index >= list.size()) {
        throw IndexError("index " + std::to_string(index) + " outside a list of " + std::to_string(list.size()));
    }
    return list[index];
}

Value& Value::operator[](std::string_view key) {
    if (IsNull()) mData = Map{};
    return AsMap()[key];
}

void Value::Push(Value item) {
    if (IsNull()) mData = List{};
    AsList().push_back(std::move(item));
}

std::size_t Value::Size() const {
    if (auto* list = std::get_if<List>(&mData)) return list->size();
    if (auto* map = std::get_if<Map>(&mData)) return map->size();
    return 0;
}

Value Value::Parse(std::string_view json) {
    Builder builder;
    try {
        if (!Json::sax_parse(json.begin(), json.end(), &builder)) throw ParseError("bad JSON");
    } catch (const Json::exception& e) {
        throw ParseError(std::string("bad JSON: ") + e.what());
    }
    return builder.Take();
}

std::string Value::Dump(int indent) const {
    return ToJson(*this, 0).dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace sol
