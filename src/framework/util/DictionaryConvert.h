#pragma once
/// Typed reads from key-value trees of loose values, each with a default for a value that is
/// not present, and null-tolerant helpers over dictionaries of any type. A missing dictionary
/// is a null pointer; errors of the conversions reach the caller. A key is passed by value and
/// cannot itself be absent, so no lookup fails for a missing key. The game's own typed maps (the
/// command pools, the layout switch, the sprite cache, the activity store) test and list their
/// keys with the map's own find and iteration, which answer exactly what these helpers would.
#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Error.h"
#include "base/OrderedMap.h"
#include "base/Record.h"
#include "framework/util/ObjectConvert.h"

namespace sol {

namespace detail {

/// Any map but the loose one: the standard maps and OrderedMap, of any key and value type.
template <class M>
concept GeneralMap = !std::is_same_v<M, Value> && requires(const M& m) {
    m.begin()->first;
    m.begin()->second;
    m.find(m.begin()->first);
};
template <class M>
using KeyOf = std::decay_t<decltype(std::declval<const M&>().begin()->first)>;
template <class M>
using MappedOf = std::decay_t<decltype(std::declval<const M&>().begin()->second)>;

/// The loose value of an object: nothing for an empty one, a loose value, number, flag or
/// text as itself; an object of any other type throws CastError. Such an object has no text
/// form of its own to give, so a read of it as text fails too rather than invent one.
std::optional<Value> LooseFromObject(const std::any& object);

/// Hands a value of a general map to a loose conversion: a loose value as it is, an empty
/// optional or object as a missing value, a pointer as what it points at, any other (a
/// number, a flag, a text) as the loose value of its kind.
template <class B, class F>
decltype(auto) WithLoose(const B& value, F&& convert) {
    if constexpr (std::is_pointer_v<B> && !std::is_convertible_v<B, std::string_view>) {
        // A pointer stands for what it points at, and a null one for a missing value: a
        // pointer must not read as the truth value of its address.
        if (!value) return convert(static_cast<const Value*>(nullptr));
        return WithLoose(*value, std::forward<F>(convert));
    } else if constexpr (std::is_same_v<B, Value>) {
        return convert(&value);
    } else if constexpr (std::is_same_v<B, std::any>) {
        const std::optional<Value> loose = LooseFromObject(value);
        return convert(loose ? &*loose : nullptr);
    } else if constexpr (IsOptional<B>::value) {
        if (!value) return convert(static_cast<const Value*>(nullptr));
        const Value loose(*value);
        return convert(&loose);
    } else {
        const Value loose(value);
        return convert(&loose);
    }
}

/// Hands a value of a general map to an engine-value conversion: a loose value as it is,
/// anything else as an object of its own type.
template <class V, class B>
V EngineValue(const B& value, V defaultValue) {
    if constexpr (std::is_pointer_v<B> && !std::is_convertible_v<B, std::string_view>) {
        return value ? EngineValue(*value, defaultValue) : defaultValue;
    } else if constexpr (std::is_same_v<B, Value>) {
        if (value.IsNull()) return defaultValue;
        throw CastError("a loose value holds no engine value");
    } else if constexpr (std::is_same_v<B, std::any>) {
        return ObjectConvert::toEngineValue(&value, defaultValue);
    } else {
        const std::any object(value);
        return ObjectConvert::toEngineValue(&object, defaultValue);
    }
}

}  // namespace detail

class DictionaryConvert {
public:
    static constexpr const char* kMissingObject = "Object reference not set to an instance of an object.";

    /// The value under the key, present or null; `defaultValue` when the map or key is absent.
    static const Value* objectValue(const Value* dictionary, std::string_view key, const Value* defaultValue = nullptr);
    static bool containsKey(const Value* dictionary, std::string_view key);
    template <class M, class K>
    requires(!std::is_same_v<M, Value>) static bool containsKey(const M* dictionary, const K& key) {
        return dictionary && dictionary->find(key) != dictionary->end();
    }
    static bool isEmpty(const Value* dictionary) { return !dictionary || dictionary->Size() == 0; }
    /// Snapshots of the keys and values; a missing dictionary throws ArgumentError, as a missing
    /// object (copy names it a missing argument).
    template <class M>
    static std::vector<typename M::key_type> getKeys(const M* dictionary) {
        if (!dictionary) throw ArgumentError(kMissingObject);
        std::vector<typename M::key_type> keys;
        for (auto& entry : *dictionary)
            keys.push_back(entry.first);
        return keys;
    }
    template <class K, class V>
    static std::vector<K> getKeys(const OrderedMap<K, V>* dictionary) {
        if (!dictionary) throw ArgumentError(kMissingObject);
        std::vector<K> keys;
        for (auto& entry : *dictionary)
            keys.push_back(entry.first);
        return keys;
    }
    template <class M>
    requires(!std::is_same_v<M, Value>) static auto getValues(const M* dictionary) {
        if (!dictionary) throw ArgumentError(kMissingObject);
        std::vector<std::decay_t<decltype(dictionary->begin()->second)>> values;
        for (auto& entry : *dictionary)
            values.push_back(entry.second);
        return values;
    }
    template <class M>
    static auto getKeysList(const M* dictionary) {
        return getKeys(dictionary);
    }
    template <class M>
    static auto getValuesList(const M* dictionary) {
        return getValues(dictionary);
    }
    static std::vector<std::string> getKeys(const Value* dictionary);
    static std::vector<Value> getValues(const Value* dictionary);
    /// A new dictionary with the same entries. Loose values are values, not references, so a
    /// copied loose tree shares nothing with its source; a map of pointers shares its objects.
    template <class M>
    static M copy(const M* dictionary) {
        if (!dictionary) throw ArgumentError("Value cannot be null.");
        return *dictionary;
    }
    /// Stores every entry of `entries` into `dictionary`; nothing when either is missing or
    /// both are the same.
    static void addEntriesFromDictionary(Value* dictionary, const Value* entries);
    /// Removes the filter's keys and answers the dictionary.
    static Value* filterBy(Value* dictionary, const Value* filter);

    static int intValue(const Value* d, std::string_view key, int defaultValue = 0);
    static std::int64_t longValue(const Value* d, std::string_view key, std::int64_t defaultValue = 0);
    static float floatValue(const Value* d, std::string_view key, float defaultValue = 0);
    static double doubleValue(const Value* d, std::string_view key, double defaultValue = 0);
    static bool boolValue(const Value* d, std::string_view key, bool defaultValue = false);
    static std::optional<std::string> stringValue(const Value* d, std::string_view key,
                                                  std::optional<std::string> defaultValue = std::nullopt);
    static Vec2 vector2Value(const Value* d, std::string_view key, Vec2 defaultValue = {});
    static Vec3 vector3Value(const Value* d, std::string_view key, Vec3 defaultValue = {});
    static Vec4 vector4Value(const Value* d, std::string_view key, Vec4 defaultValue = {});
    static Rect rectValue(const Value* d, std::string_view key, Rect defaultValue = {});
    static const Value* dictionaryValue(const Value* d, std::string_view key, const Value* defaultValue = nullptr);
    static const Value* listValue(const Value* d, std::string_view key, const Value* defaultValue = nullptr);

    // The same reads over a general map. A missing map gives the default; otherwise the value
    // under the key, or the value type's zero when the key is absent, is converted. So an
    // absent key of a map of numbers reads as 0, not as the default: the zero is a present
    // value. Only a map of loose values or of optionals has a missing zero.
    template <detail::GeneralMap M>
    static detail::MappedOf<M> objectValue(const M* dictionary, const detail::KeyOf<M>& key,
                                           detail::MappedOf<M> defaultValue) {
        if (!dictionary) return defaultValue;
        auto found = dictionary->find(key);
        return found == dictionary->end() ? defaultValue : found->second;
    }
    template <detail::GeneralMap M>
    static int intValue(const M* d, const detail::KeyOf<M>& key, int defaultValue = 0) {
        return d ? detail::WithLoose(Zeroed(d, key),
                                     [&](const Value* v) { return ObjectConvert::toInt(v, defaultValue); })
                 : defaultValue;
    }
    template <detail::GeneralMap M>
    static std::int64_t longValue(const M* d, const detail::KeyOf<M>& key, std::int64_t defaultValue = 0) {
        return d ? detail::WithLoose(Zeroed(d, key),
                                     [&](const Value* v) { return ObjectConvert::toLong(v, defaultValue); })
                 : defaultValue;
    }
    template <detail::GeneralMap M>
    static float floatValue(const M* d, const detail::KeyOf<M>& key, float defaultValue = 0) {
        return d ? detail::WithLoose(Zeroed(d, key),
                                     [&](const Value* v) { return ObjectConvert::toFloat(v, defaultValue); })
                 : defaultValue;
    }
    template <detail::GeneralMap M>
    static double doubleValue(const M* d, const detail::KeyOf<M>& key, double defaultValue = 0) {
        return d ? detail::WithLoose(Zeroed(d, key),
                                     [&](const Value* v) { return ObjectConvert::toDouble(v, defaultValue); })
                 : defaultValue;
    }
    template <detail::GeneralMap M>
    static bool boolValue(const M* d, const detail::KeyOf<M>& key, bool defaultValue = false) {
        return d ? detail::WithLoose(Zeroed(d, key),
                                     [&](const Value* v) { return ObjectConvert::toBool(v, defaultValue); })
                 : defaultValue;
    }
    template <detail::GeneralMap M>
    static std::optional<std::string> stringValue(const M* d, const detail::KeyOf<M>& key,
                                                  std::optional<std::string> defaultValue = std::nullopt) {
        if (!d) return defaultValue;
        return detail::WithLoose(Zeroed(d, key),
                                 [&](const Value* v) { return ObjectConvert::toString(v, defaultValue); });
    }
    template <detail::GeneralMap M>
    static Vec2 vector2Value(const M* d, const detail::KeyOf<M>& key, Vec2 defaultValue = {}) {
        return d ? detail::EngineValue(Zeroed(d, key), defaultValue) : defaultValue;
    }
    template <detail::GeneralMap M>
    static Vec3 vector3Value(const M* d, const detail::KeyOf<M>& key, Vec3 defaultValue = {}) {
        return d ? detail::EngineValue(Zeroed(d, key), defaultValue) : defaultValue;
    }
    template <detail::GeneralMap M>
    static Vec4 vector4Value(const M* d, const detail::KeyOf<M>& key, Vec4 defaultValue = {}) {
        return d ? detail::EngineValue(Zeroed(d, key), defaultValue) : defaultValue;
    }
    template <detail::GeneralMap M>
    static Rect rectValue(const M* d, const detail::KeyOf<M>& key, Rect defaultValue = {}) {
        return d ? detail::EngineValue(Zeroed(d, key), defaultValue) : defaultValue;
    }
    /// A loose dictionary or list held in a general map of loose values: the very object.
    template <detail::GeneralMap M>
    requires std::is_same_v<detail::MappedOf<M>, Value>
    static const Value* dictionaryValue(const M* d, const detail::KeyOf<M>& key, const Value* defaultValue = nullptr) {
        if (!d) return defaultValue;
        auto found = d->find(key);
        return ObjectConvert::toDictionary(found == d->end() ? nullptr : &found->second, defaultValue);
    }
    template <detail::GeneralMap M>
    requires std::is_same_v<detail::MappedOf<M>, Value>
    static const Value* listValue(const M* d, const detail::KeyOf<M>& key, const Value* defaultValue = nullptr) {
        if (!d) return defaultValue;
        auto found = d->find(key);
        return ObjectConvert::toList(found == d->end() ? nullptr : &found->second, defaultValue);
    }
    /// A typed dictionary (or list) R held as an object in a map of objects, a text-keyed one
    /// included: the very object when it is an R, nothing when it is something else.
    template <class R, detail::GeneralMap M>
    requires std::is_same_v<detail::MappedOf<M>, std::any>
    static R* dictionaryValue(M* d, const detail::KeyOf<M>& key, R* defaultValue = nullptr) {
        if (!d) return defaultValue;
        auto found = d->find(key);
        return ObjectConvert::toDictionary<R>(found == d->end() ? nullptr : &found->second, defaultValue);
    }
    template <class R, detail::GeneralMap M>
    requires std::is_same_v<detail::MappedOf<M>, std::any>
    static R* listValue(M* d, const detail::KeyOf<M>& key, R* defaultValue = nullptr) {
        return dictionaryValue<R>(d, key, defaultValue);
    }
    template <detail::GeneralMap M>
    requires std::is_same_v<detail::MappedOf<M>, Value>
    static Vec2 vector2ListValue(const M* d, const detail::KeyOf<M>& key, Vec2 defaultValue) {
        if (!d) return defaultValue;
        return ListPair(listValue(d, key), defaultValue);
    }
    template <detail::GeneralMap M>
    static void addEntriesFromDictionary(M* dictionary, const M* entries) {
        if (!dictionary || !entries || dictionary == entries) return;
        for (auto& [key, value] : *entries)
            (*dictionary)[key] = value;
    }
    template <detail::GeneralMap M>
    static M* filterBy(M* dictionary, const M* filter) {
        if (!dictionary) return nullptr;
        if (!filter) return dictionary;
        if (dictionary == filter) {
            dictionary->clear();
            return dictionary;
        }
        for (auto& entry : *filter)
            dictionary->erase(entry.first);
        return dictionary;
    }

    static bool tryGetBoolValue(const Value* d, std::string_view key);
    static Vec2 vector2ListValue(const Value* d, std::string_view key, Vec2 defaultValue);
    static std::vector<int> intListValue(const Value* d, std::string_view key);
    static std::vector<float> floatListValue(const Value* d, std::string_view key);
    static std::vector<double> doubleListValue(const Value* d, std::string_view key);
    static std::vector<std::optional<std::string>> stringListValue(const Value* d, std::string_view key);
    static std::vector<std::vector<int>> intListListValue(const Value* d, std::string_view key);
    static std::vector<std::vector<float>> floatListListValue(const Value* d, std::string_view key);
    static std::vector<std::vector<double>> doubleListListValue(const Value* d, std::string_view key);
    static std::vector<std::vector<std::optional<std::string>>> stringListListValue(const Value* d,
                                                                                    std::string_view key);
    static OrderedMap<int, int> intDictValue(const Value* d, std::string_view key);
    static OrderedMap<int, float> intFloatDictValue(const Value* d, std::string_view key);

private:
    template <class M>
    static detail::MappedOf<M> Zeroed(const M* d, const detail::KeyOf<M>& key) {
        return objectValue(d, key, detail::MappedOf<M>{});
    }
    /// Elements 0 and 1 of a loose list as a vector; no list gives the default.
    static Vec2 ListPair(const Value* list, Vec2 defaultValue);
};

/// Typed reads of list elements by position; an element missing or beyond the end reads as
/// the zero of its type, a negative position into a present list throws IndexError, and a
/// missing list reads as an empty one at any position (indexOfInt alone refuses it).
class ListConvert {
public:
    static const Value* objectValue(const Value* list, int index);
    static int intValue(const Value* list, int index);
    static float floatValue(const Value* list, int index);
    static bool boolValue(const Value* list, int index);
    static std::optional<std::string> stringValue(const Value* list, int index);
    static Vec2 vector2Value(const Value* list, int index);
    static Vec3 vector3Value(const Value* list, int index);
    static Vec4 vector4Value(const Value* list, int index);
    static Rect rectValue(const Value* list, int index);
    static const Value* dictionaryValue(const Value* list, int index);
    static const Value* listValue(const Value* list, int index);

    // The same reads over a list of any element type T: a position at or beyond the end reads
    // as T's zero, which is a present value unless T is a loose value or an optional.
    /// The element by value: the zero read beyond the end is held nowhere to point at.
    template <class T>
    static T objectValue(const std::vector<T>* list, int index) {
        return ReadAt(list, index, T{}, [](const T& element) { return element; });
    }
    template <class T>
    static int intValue(const std::vector<T>* list, int index) {
        return ReadAt(list, index, 0, [](const T& element) {
            return detail::WithLoose(element, [](const Value* v) { return ObjectConvert::toInt(v, 0); });
        });
    }
    template <class T>
    static float floatValue(const std::vector<T>* list, int index) {
        return ReadAt(list, index, 0.0f, [](const T& element) {
            return detail::WithLoose(element, [](const Value* v) { return ObjectConvert::toFloat(v, 0); });
        });
    }
    template <class T>
    static bool boolValue(const std::vector<T>* list, int index) {
        return ReadAt(list, index, false, [](const T& element) {
            return detail::WithLoose(element, [](const Value* v) { return ObjectConvert::toBool(v, false); });
        });
    }
    template <class T>
    static std::optional<std::string> stringValue(const std::vector<T>* list, int index) {
        return ReadAt(list, index, std::optional<std::string>(), [](const T& element) {
            return detail::WithLoose(element, [](const Value* v) { return ObjectConvert::toString(v, std::nullopt); });
        });
    }
    template <class T>
    static Vec2 vector2Value(const std::vector<T>* list, int index) {
        return ReadAt(list, index, Vec2{}, [](const T& element) { return detail::EngineValue(element, Vec2{}); });
    }
    template <class T>
    static Vec3 vector3Value(const std::vector<T>* list, int index) {
        return ReadAt(list, index, Vec3{}, [](const T& element) { return detail::EngineValue(element, Vec3{}); });
    }
    template <class T>
    static Vec4 vector4Value(const std::vector<T>* list, int index) {
        return ReadAt(list, index, Vec4{}, [](const T& element) { return detail::EngineValue(element, Vec4{}); });
    }
    template <class T>
    static Rect rectValue(const std::vector<T>* list, int index) {
        return ReadAt(list, index, Rect{}, [](const T& element) { return detail::EngineValue(element, Rect{}); });
    }
    /// A loose dictionary or list held in a list of loose values: the very element.
    static const Value* dictionaryValue(const std::vector<Value>* list, int index) {
        return ObjectConvert::toDictionary(Element(list, index), nullptr);
    }
    static const Value* listValue(const std::vector<Value>* list, int index) {
        return ObjectConvert::toList(Element(list, index), nullptr);
    }
    /// A typed dictionary (or list) R held as an object in a list of objects: the very object
    /// when it is an R, nothing when it is something else or beyond the end.
    template <class R>
    static R* dictionaryValue(std::vector<std::any>* list, int index) {
        return ObjectConvert::toDictionary<R>(const_cast<std::any*>(Element(list, index)), nullptr);
    }
    template <class R>
    static R* listValue(std::vector<std::any>* list, int index) {
        return dictionaryValue<R>(list, index);
    }
    template <class T>
    static std::optional<std::vector<T>> copy(const std::vector<T>* thisList) {
        if (!thisList) return std::nullopt;
        return *thisList;
    }

    /// A new list with the same elements; nothing for a missing list. The elements are loose
    /// values, so the copy holds its own copies of them, not the same objects.
    static std::optional<Value> copy(const Value* thisList);
    static bool isEmpty(const Value* thisList) { return !thisList || thisList->Size() == 0; }
    /// The first position whose element reads as `i`; -1 when none. A missing list throws
    /// ArgumentError.
    static int indexOfInt(const Value* thisList, int i);
    /// A position-by-position merge of two lists of dictionaries. When either list is missing
    /// or empty, or both are one list, the answer is one of them itself; otherwise `result`
    /// (which may be either list) becomes a new list and is answered: at each position this list's dictionary, with the
    /// other's entries stored into it in place, or else the other's dictionary; positions where
    /// neither holds a dictionary are dropped. The result holds copies of the dictionaries,
    /// since loose values are values.
    static Value* addList(Value* thisList, Value* otherList, Value& result);

private:
    /// `missing` for a missing list; else reads the element at a position, or T's zero for a
    /// position at or beyond the end. A negative position into a present list throws IndexError.
    template <class T, class R, class Read>
    static R ReadAt(const std::vector<T>* list, int index, R missing, Read read) {
        if (!list) return missing;
        const T* element = Element(list, index);
        return element ? read(*element) : read(T{});
    }
    /// The element at a position; nothing for a missing list or a position at or beyond the
    /// end. A negative position into a present list throws IndexError.
    template <class T>
    static const T* Element(const std::vector<T>* list, int index) {
        if (!list) return nullptr;
        if (index < 0) throw IndexError("Index was out of range. Must be non-negative and less than the size.");
        const auto at = static_cast<std::size_t>(index);
        return at < list->size() ? &(*list)[at] : nullptr;
    }
};

}  // namespace sol
