#pragma once
/// Arrays of records as JSON, wrapped in an object whose only member is "private_ad", and the
/// entry point of the JSON tree reader.
#include <string>
#include <string_view>
#include <vector>

#include "base/Record.h"

namespace sol {

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> private_ad;
        static constexpr auto Fields() { return std::tuple{Field{"private_ad", &Wrapper::private_ad}}; }
    };

    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        return sol::ToJson(Wrapper<T>{array});
    }
    /// Throws ParseError or CastError on text that is no such wrapper.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        return sol::FromJson<Wrapper<T>>(json).private_ad;
    }
};

class JSON {
public:
    static Value Parse(std::string_view aJSON) { return Value::Parse(aJSON); }
};

}  // namespace sol
