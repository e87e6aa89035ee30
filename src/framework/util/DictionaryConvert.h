#pragma once
/// Typed reads from key-value trees of loose values, each with a default for a value that is
/// not present, and null-tolerant helpers over dictionaries of any type. A missing dictionary
/// is a null pointer; errors of the conversions reach the caller.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Error.h"
#include "base/OrderedMap.h"
#include "framework/util/ObjectConvert.h"

namespace sol {

class DictionaryConvert {
public:
    /// The value under the key, present or null; `defaultValue` when the map or key is absent.
    static const Value* objectValue(const Value* dictionary, std::string_view key, const Value* defaultValue = nullptr);
    static bool containsKey(const Value* dictionary, std::string_view key);
    template <class M, class K>
    requires(!std::is_same_v<M, Value>) static bool containsKey(const M* dictionary, const K& key) {
        return dictionary && dictionary->find(key) != dictionary->end();
    }
    static bool isEmpty(const Value* dictionary) { return !dictionary || dictionary->Size() == 0; }
    /// Snapshots of the keys and values; a missing dictionary throws ArgumentError.
    template <class M>
    static std::vector<typename M::key_type> getKeys(const M* dictionary) {
        if (!dictionary) throw ArgumentError("Value cannot be null.");
        std::vector<typename M::key_type> keys;
        for (auto& entry : *dictionary)
            keys.push_back(entry.first);
        return keys;
    }
    template <class K, class V>
    static std::vector<K> getKeys(const OrderedMap<K, V>* dictionary) {
        if (!dictionary) throw ArgumentError("Value cannot be null.");
        std::vector<K> keys;
        for (auto& entry : *dictionary)
            keys.push_back(entry.first);
        return keys;
    }
    template <class M>
    static auto getValues(const M* dictionary) {
        if (!dictionary) throw ArgumentError("Value cannot be null.");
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
};

/// Typed reads of list elements by position; an element missing or beyond the end reads as
/// the zero of its type, a negative position throws IndexError.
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
    /// A new list with the same elements; nothing for a missing list.
    static std::optional<Value> copy(const Value* thisList);
    static bool isEmpty(const Value* thisList) { return !thisList || thisList->Size() == 0; }
    /// The first position whose element reads as `i`; -1 when none. A missing list throws
    /// ArgumentError.
    static int indexOfInt(const Value* thisList, int i);
    /// A position-by-position merge of two lists of dictionaries (see the framework's rules).
    /// The result may be one of the two lists itself.
    static Value* addList(Value* thisList, Value* otherList, Value& result);
};

}  // namespace sol
