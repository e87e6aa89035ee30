#include "base/Value.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "base/Error.h"

namespace sol {
namespace {

using Json = nlohmann::ordered_json;

Value FromJson(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return Value();
        case Json::value_t::boolean: return Value(json.get<bool>());
        case Json::value_t::number_integer: return Value(json.get<std::int64_t>());
        case Json::value_t::number_unsigned: {
            auto v = json.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(INT64_MAX)) return Value(static_cast<double>(v));
            return Value(static_cast<std::int64_t>(v));
        }
        case Json::value_t::number_float: return Value(json.get<double>());
        case Json::value_t::string: return Value(json.get<std::string>());
        case Json::value_t::array: {
            Value::List list;
            list.reserve(json.size());
            for (auto& item : json)
                list.push_back(FromJson(item));
            return Value(std::move(list));
        }
        case Json::value_t::object: {
            Value::Map map;
            for (auto& [key, item] : json.items())
                map.set(key, FromJson(item));
            return Value(std::move(map));
        }
        default: return Value();
    }
}

Json ToJson(const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Null: return Json();
        case Value::Kind::Bool: return Json(value.AsBool());
        case Value::Kind::Int: return Json(value.AsInt());
        case Value::Kind::Float: return Json(value.AsFloat());
        case Value::Kind::Text: return Json(value.AsText());
        case Value::Kind::List: {
            Json list = Json::array();
            for (auto& item : value.AsList())
                list.push_back(ToJson(item));
            return list;
        }
        case Value::Kind::Map: {
            Json map = Json::object();
            for (auto& [key, item] : value.AsMap())
                map[key] = ToJson(item);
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
    try {
        return FromJson(Json::parse(json.begin(), json.end()));
    } catch (const Json::exception& e) {
        throw ParseError(std::string("bad JSON: ") + e.what());
    }
}

std::string Value::Dump(int indent) const {
    return ToJson(*this).dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace sol
