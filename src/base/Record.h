#pragma once
/// Records that list their members once. A record type has
///     static constexpr auto Fields() { return std::tuple{Field{"Name", &T::Name}, ...}; }
/// and reading, writing, JSON and layout loading all walk that list. Members are written in
/// the listed order; members missing from what is read keep their defaults.
///
/// JSON has a second form, the mapper's, which the platform side speaks: a record may also
/// list its public names,
///     static constexpr auto MapperFields() { return std::tuple{Field{"Name", &T::mName}, ...}; }
/// and is then written and read by those, at every depth; a record without them is mapped
/// by its Fields() names.
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "base/Error.h"
#include "base/Value.h"

namespace sol {

template <class T, class M>
struct Field {
    const char* name;
    M T::*member;
    using Owner = T;
    using Type = M;
};
template <class T, class M>
Field(const char*, M T::*) -> Field<T, M>;

template <class T>
concept Record = requires {
    T::Fields();
};

template <class T>
concept MapperRecord = requires {
    T::MapperFields();
};

/// Which names a record is written and read by: its field names or its public names.
enum class JsonNames { Field, Public };

/// Calls fn(field) for each listed member of a record type.
template <Record T, class Fn>
constexpr void ForEachField(Fn&& fn) {
    std::apply([&](auto&&... field) { (fn(field), ...); }, T::Fields());
}

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class V>
struct IsStringMap<std::map<std::string, V>> : std::true_type {};
template <class V>
struct IsStringMap<OrderedMap<std::string, V>> : std::true_type {};

/// A float written as the shortest text that reads back as the same float.
inline double ShortestFloat(float v) {
    if (!std::isfinite(v)) return static_cast<double>(v);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    double out = v;
    std::from_chars(buffer, end, out);
    (void)ec;
    return out;
}

template <JsonNames N, class T>
constexpr bool IsMapped = Record<T> || (N == JsonNames::Public && MapperRecord<T>);

template <JsonNames N, class T>
constexpr auto NamesOf() {
    if constexpr (N == JsonNames::Public && MapperRecord<T>) {
        return T::MapperFields();
    } else {
        return T::Fields();
    }
}

/// Reads the listed members of a record from a JSON object, leaving the others as they are.
template <JsonNames N, class T, class Tuple>
void ReadFieldsBy(const Value& value, T& item, const Tuple& fields);

template <JsonNames N, class T>
Value Write(const T& item) {
    if constexpr (std::is_same_v<T, Value>) {
        return item;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Value(item);
    } else if constexpr (std::is_enum_v<T>) {
        return Value(static_cast<std::int64_t>(item));
    } else if constexpr (std::is_integral_v<T>) {
        return Value(static_cast<std::int64_t>(item));
    } else if constexpr (std::is_same_v<T, float>) {
        return Value(ShortestFloat(item));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Value(static_cast<double>(item));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return Value(std::string(std::string_view(item)));
    } else if constexpr (IsOptional<T>::value) {
        return item ? Write<N>(*item) : Value();
    } else if constexpr (IsVector<T>::value) {
        Value::List list;
        list.reserve(item.size());
        for (const auto& element : item)
            list.push_back(Write<N>(element));
        return Value(std::move(list));
    } else if constexpr (IsStringMap<T>::value) {
        Value::Map map;
        for (const auto& [key, element] : item)
            map.set(key, Write<N>(element));
        return Value(std::move(map));
    } else if constexpr (IsMapped<N, T>) {
        Value::Map map;
        std::apply([&](const auto&... field) { (map.set(field.name, Write<N>(item.*(field.member))), ...); },
                   NamesOf<N, T>());
        return Value(std::move(map));
    } else {
        static_assert(sizeof(T) == 0, "no ToValue for this type");
    }
}

template <JsonNames N, class T>
void Read(const Value& value, T& item) {
    if constexpr (std::is_same_v<T, Value>) {
        item = value;
    } else if constexpr (std::is_same_v<T, bool>) {
        item = value.AsBool();
    } else if constexpr (std::is_enum_v<T>) {
        // Read as its underlying integer, whose range is checked: a number too wide for the type
        // would otherwise wrap round to some other member.
        std::underlying_type_t<T> raw{};
        Read<N>(value, raw);
        item = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        auto v = value.AsInt();
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
            throw CastError("integer " + std::to_string(v) + " out of range");
        }
        item = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        item = static_cast<T>(value.AsFloat());
    } else if constexpr (std::is_same_v<T, std::string>) {
        item = value.AsText();
    } else if constexpr (IsOptional<T>::value) {
        if (value.IsNull()) {
            item.reset();
        } else {
            typename T::value_type inner{};
            Read<N>(value, inner);
            item = std::move(inner);
        }
    } else if constexpr (IsVector<T>::value) {
        item.clear();
        if (value.IsNull()) return;
        for (const auto& element : value.AsList()) {
            typename T::value_type inner{};
            Read<N>(element, inner);
            item.push_back(std::move(inner));
        }
    } else if constexpr (IsStringMap<T>::value) {
        item.clear();
        if (value.IsNull()) return;
        for (const auto& [key, element] : value.AsMap()) {
            typename T::mapped_type inner{};
            Read<N>(element, inner);
            item[key] = std::move(inner);
        }
    } else if constexpr (IsMapped<N, T>) {
        ReadFieldsBy<N>(value, item, NamesOf<N, T>());
    } else {
        static_assert(sizeof(T) == 0, "no FromValue for this type");
    }
}

template <JsonNames N, class T, class Tuple>
void ReadFieldsBy(const Value& value, T& item, const Tuple& fields) {
    if (value.IsNull()) return;
    const auto& map = value.AsMap();
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    auto it = map.find(std::string_view(field.name));
                    if (it != map.end()) Read<N>(it->second, item.*(field.member));
                }(),
                ...);
        },
        fields);
}
}  // namespace detail

/// A value as a loose value, records by their field names (N = JsonNames::Field) or public names.
template <JsonNames N = JsonNames::Field, class T>
Value ToValue(const T& item) {
    return detail::Write<N>(item);
}

/// A loose value read into a value; records keep the members the value lacks.
template <JsonNames N = JsonNames::Field, class T>
void FromValue(const Value& value, T& item) {
    detail::Read<N>(value, item);
}

/// A record as one line of JSON, members in their listed order.
template <JsonNames N = JsonNames::Field, class T>
std::string ToJson(const T& item) {
    return detail::Write<N>(item).Dump();
}

/// A record read from JSON; members the text lacks keep their defaults. Throws ParseError or
/// CastError on text of the wrong shape.
template <class T, JsonNames N = JsonNames::Field>
T FromJson(std::string_view json) {
    T item{};
    detail::Read<N>(Value::Parse(json), item);
    return item;
}

}  // namespace sol
