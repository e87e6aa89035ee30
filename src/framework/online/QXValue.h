#pragma once
/// The typed values that the game server and the platform side send back: one integer, float
/// or text value, a typed list, or a key and value, each with the server's error code; and the
/// payload of an upload request, which has none. Members are wire names.
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "base/Record.h"

namespace sol {

struct QXValue {
    int mError = 0;

    int Error() const { return mError; }
    void SetError(int error) { mError = error; }
    static constexpr auto Fields() { return std::tuple{Field{"mError", &QXValue::mError}}; }
};

template <class T>
struct QXScalarValue : QXValue {
    T mValue{};

    QXScalarValue() = default;
    explicit QXScalarValue(T value) : mValue(std::move(value)) {}
    const T& Value() const { return mValue; }
    static constexpr auto Fields() {
        return std::tuple{Field{"mError", &QXScalarValue::mError}, Field{"mValue", &QXScalarValue::mValue}};
    }
};

using QXIntValue = QXScalarValue<int>;
using QXFloatValue = QXScalarValue<float>;
using QXStringValue = QXScalarValue<std::string>;

/// A typed list reply: {"mType":2,"mValue":[...]}.
template <class T>
struct QXArray : QXValue {
    int mType = 0;
    std::vector<T> mValue;

    QXArray() = default;
    /// Holds a copy, so later changes to the given list do not reach it.
    explicit QXArray(const std::vector<T>& items) : mValue(items) {}

    const std::vector<T>& Value() const { return mValue; }
    int Type() const { return mType; }
    std::size_t Count() const { return mValue.size(); }
    const T& Item(std::size_t index) const {
        if (index >= mValue.size()) throw IndexError("QXArray index " + std::to_string(index) + " outside the list");
        return mValue[index];
    }
    static constexpr auto Fields() {
        return std::tuple{Field{"mError", &QXArray::mError}, Field{"mType", &QXArray::mType},
                          Field{"mValue", &QXArray::mValue}};
    }
};

template <class K, class V>
struct QXKeyValue : QXValue {
    K mKey{};
    V mValue{};

    QXKeyValue() = default;
    QXKeyValue(K key, V value) : mKey(std::move(key)), mValue(std::move(value)) {}
    const K& Key() const { return mKey; }
    const V& Value() const { return mValue; }
    static constexpr auto Fields() {
        return std::tuple{Field{"mError", &QXKeyValue::mError}, Field{"mKey", &QXKeyValue::mKey},
                          Field{"mValue", &QXKeyValue::mValue}};
    }
};

/// The payload of an upload request.
template <class T>
struct UploadData {
    int mType = 0;
    T mData{};

    UploadData() = default;
    UploadData(int type, T data) : mType(type), mData(std::move(data)) {}
    int Type() const { return mType; }
    void SetType(int type) { mType = type; }
    const T& Data() const { return mData; }
    void SetData(T data) { mData = std::move(data); }
    static constexpr auto Fields() {
        return std::tuple{Field{"mType", &UploadData::mType}, Field{"mData", &UploadData::mData}};
    }
};

}  // namespace sol
