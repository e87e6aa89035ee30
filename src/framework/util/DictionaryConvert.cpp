/*
 * Reads typed values out of loose value trees and merges or filters their maps and lists. The
 * typed map getters look a key up through Present and the typed list getters look a position up
 * through ListConvert::objectValue; both then leave the conversion to ObjectConvert, together with
 * a fallback. Missing containers and keys thus mostly lead to defaults or empty results, while
 * getKeys, getValues and indexOfInt throw on a null container. Returned pointers lead into the
 * caller's tree or to the default passed in, so they last only as long as that does.
 */
#include "framework/util/DictionaryConvert.h"

namespace sol {
namespace {

// Folds four cases into one null pointer: no container, a container that is not a map, a missing
// key and a stored null. The converters then have a single "no value" case to answer with the
// default.
const Value* Present(const Value* d, std::string_view key) {
    if (!d || !d->IsMap()) return nullptr;
    const Value* v = d->Find(key);
    return v && !v->IsNull() ? v : nullptr;
}

// The output has one entry per element, in order, so positions in the list and in the vector
// agree. An element that is null is still passed to the converter rather than skipped.
template <class T, class Convert>
std::vector<T> ListOf(const Value* list, Convert convert) {
    std::vector<T> out;
    if (!list) return out;
    for (auto& element : list->AsList())
        out.push_back(convert(&element));
    return out;
}

template <class T, class Convert>
std::vector<std::vector<T>> ListOfLists(const Value* list, Convert convert) {
    std::vector<std::vector<T>> out;
    if (!list) return out;
    for (auto& element : list->AsList()) {
        // An inner element has to be a list, and a null one is refused too: [[1, 2], []] gives two
        // rows, the second empty, while [[1, 2], null] throws.
        if (!element.IsList()) throw ArgumentError(DictionaryConvert::kMissingObject);
        out.push_back(ListOf<T>(&element, convert));
    }
    return out;
}

// These wrappers fix the fallback, so that the list readers can take them as plain one-argument
// functions. Numbers fall back to 0, text to no value.
int ToInt0(const Value* v) { return ObjectConvert::toInt(v, 0); }
float ToFloat0(const Value* v) { return ObjectConvert::toFloat(v, 0); }
double ToDouble0(const Value* v) { return ObjectConvert::toDouble(v, 0); }
std::optional<std::string> ToText(const Value* v) { return ObjectConvert::toString(v, std::nullopt); }

}  // namespace

std::optional<Value> detail::LooseFromObject(const std::any& object) {
    // An empty object gives no value at all, which callers can tell from a loose value that is
    // null.
    if (!object.has_value()) return std::nullopt;
    if (auto* loose = std::any_cast<Value>(&object)) return *loose;
    // any_cast matches the exact stored type and converts nothing, so each accepted type needs its
    // own line. A short or a string_view, for instance, matches none of them and ends in the
    // CastError. Both long and long long are listed because they are distinct types even where
    // they have the same size.
    if (auto* v = std::any_cast<bool>(&object)) return Value(*v);
    if (auto* v = std::any_cast<int>(&object)) return Value(*v);
    if (auto* v = std::any_cast<unsigned>(&object)) return Value(*v);
    if (auto* v = std::any_cast<long>(&object)) return Value(*v);
    if (auto* v = std::any_cast<long long>(&object)) return Value(*v);
    if (auto* v = std::any_cast<unsigned long>(&object)) return Value(*v);
    if (auto* v = std::any_cast<unsigned long long>(&object)) return Value(*v);
    if (auto* v = std::any_cast<float>(&object)) return Value(*v);
    if (auto* v = std::any_cast<double>(&object)) return Value(*v);
    if (auto* v = std::any_cast<std::string>(&object)) return Value(*v);
    if (auto* v = std::any_cast<const char*>(&object)) return Value(*v);
    throw CastError(std::string("Invalid cast from ") + object.type().name() + " to a loose value.");
}

const Value* DictionaryConvert::objectValue(const Value* d, std::string_view key, const Value* defaultValue) {
    if (!d || !d->IsMap()) return defaultValue;
    const Value* v = d->Find(key);
    // Only a missing key gives the default: for {"a": null} this returns the stored null, whereas
    // the typed getters treat "a" as absent and pass on their default.
    return v ? v : defaultValue;
}

// True for a key whose value is null as well, so a true answer does not promise that a typed
// getter finds something to convert.
bool DictionaryConvert::containsKey(const Value* d, std::string_view key) { return d && d->IsMap() && d->Find(key); }

std::vector<std::string> DictionaryConvert::getKeys(const Value* d) {
    // A missing map is an error here and not an empty answer, unlike in the typed getters.
    if (!d) throw ArgumentError(kMissingObject);
    std::vector<std::string> keys;
    for (auto& [key, value] : d->AsMap())
        keys.push_back(key);
    return keys;
}

// Walks the map in the same order as getKeys, so entry i here belongs to key i there while the map
// is unchanged.
std::vector<Value> DictionaryConvert::getValues(const Value* d) {
    if (!d) throw ArgumentError(kMissingObject);
    std::vector<Value> values;
    for (auto& [key, value] : d->AsMap())
        values.push_back(value);
    return values;
}

// Entries win over what the dictionary holds: {a: 1, b: 2} with {b: 3, c: 4} becomes {a: 1, b: 3,
// c: 4}. Nested maps are replaced whole, not merged.
void DictionaryConvert::addEntriesFromDictionary(Value* d, const Value* entries) {
    if (!d || !entries || d == entries) return;
    // The entries may lie inside the dictionary, under a key that a store replaces: read a copy.
    const Value source = *entries;
    for (auto& [key, value] : source.AsMap())
        d->AsMap().set(key, value);
}

// Removes the keys that the filter names, in place, and returns the same dictionary. The filter's
// values play no part: {a: 1, b: 2} filtered by {b: null} leaves {a: 1}. A null filter removes
// nothing.
Value* DictionaryConvert::filterBy(Value* d, const Value* filter) {
    if (!d) return nullptr;
    if (!filter) return d;
    // A dictionary filtered by itself loses all its keys, so it is simply cleared.
    if (d == filter) {
        d->AsMap().clear();
        return d;
    }
    // The filter may lie inside the dictionary, under a key that is removed: take its keys first.
    for (const auto& key : getKeys(filter))
        d->AsMap().erase(key);
    return d;
}

// The scalar getters from here on share one pattern: a null dictionary returns the default
// directly, and otherwise the converter gets the present value or null along with that default.
int DictionaryConvert::intValue(const Value* d, std::string_view key, int def) {
    return d ? ObjectConvert::toInt(Present(d, key), def) : def;
}
std::int64_t DictionaryConvert::longValue(const Value* d, std::string_view key, std::int64_t def) {
    return d ? ObjectConvert::toLong(Present(d, key), def) : def;
}
float DictionaryConvert::floatValue(const Value* d, std::string_view key, float def) {
    return d ? ObjectConvert::toFloat(Present(d, key), def) : def;
}
double DictionaryConvert::doubleValue(const Value* d, std::string_view key, double def) {
    return d ? ObjectConvert::toDouble(Present(d, key), def) : def;
}
bool DictionaryConvert::boolValue(const Value* d, std::string_view key, bool def) {
    return d ? ObjectConvert::toBool(Present(d, key), def) : def;
}
std::optional<std::string> DictionaryConvert::stringValue(const Value* d, std::string_view key,
                                                          std::optional<std::string> def) {
    // Only one arm of the conditional runs, so moving the default into the converter leaves it
    // intact for the other arm.
    return d ? ObjectConvert::toString(Present(d, key), std::move(def)) : def;
}
Vec2 DictionaryConvert::vector2Value(const Value* d, std::string_view key, Vec2 def) {
    return d ? ObjectConvert::toVector2(Present(d, key), def) : def;
}
Vec3 DictionaryConvert::vector3Value(const Value* d, std::string_view key, Vec3 def) {
    return d ? ObjectConvert::toVector3(Present(d, key), def) : def;
}
Vec4 DictionaryConvert::vector4Value(const Value* d, std::string_view key, Vec4 def) {
    return d ? ObjectConvert::toVector4(Present(d, key), def) : def;
}
Rect DictionaryConvert::rectValue(const Value* d, std::string_view key, Rect def) {
    return d ? ObjectConvert::toRect(Present(d, key), def) : def;
}
// The result points into the dictionary or is the default itself; nothing is copied, so changing
// the dictionary may leave it dangling.
const Value* DictionaryConvert::dictionaryValue(const Value* d, std::string_view key, const Value* def) {
    return d ? ObjectConvert::toDictionary(Present(d, key), def) : def;
}
const Value* DictionaryConvert::listValue(const Value* d, std::string_view key, const Value* def) {
    return d ? ObjectConvert::toList(Present(d, key), def) : def;
}

bool DictionaryConvert::tryGetBoolValue(const Value* d, std::string_view key) {
    const Value* v = Present(d, key);
    // A missing key and a stored false give the same answer; containsKey tells them apart.
    return v ? ObjectConvert::toBool(v, false) : false;
}

Vec2 DictionaryConvert::vector2ListValue(const Value* d, std::string_view key, Vec2 def) {
    if (!d) return def;
    return ListPair(listValue(d, key), def);
}

Vec2 DictionaryConvert::ListPair(const Value* list, Vec2 def) {
    if (!list) return def;
    // The default serves only when there is no list. In a present list a missing position counts
    // as 0, so [3] gives (3, 0) and an empty list (0, 0); elements after the second are ignored.
    return {ListConvert::floatValue(list, 0), ListConvert::floatValue(list, 1)};
}

// The list getters take no default: a missing key gives an empty vector, the same as an empty
// list.
std::vector<int> DictionaryConvert::intListValue(const Value* d, std::string_view key) {
    return ListOf<int>(listValue(d, key), ToInt0);
}
std::vector<float> DictionaryConvert::floatListValue(const Value* d, std::string_view key) {
    return ListOf<float>(listValue(d, key), ToFloat0);
}
std::vector<double> DictionaryConvert::doubleListValue(const Value* d, std::string_view key) {
    return ListOf<double>(listValue(d, key), ToDouble0);
}
std::vector<std::optional<std::string>> DictionaryConvert::stringListValue(const Value* d, std::string_view key) {
    return ListOf<std::optional<std::string>>(listValue(d, key), ToText);
}
std::vector<std::vector<int>> DictionaryConvert::intListListValue(const Value* d, std::string_view key) {
    return ListOfLists<int>(listValue(d, key), ToInt0);
}
std::vector<std::vector<float>> DictionaryConvert::floatListListValue(const Value* d, std::string_view key) {
    return ListOfLists<float>(listValue(d, key), ToFloat0);
}
std::vector<std::vector<double>> DictionaryConvert::doubleListListValue(const Value* d, std::string_view key) {
    return ListOfLists<double>(listValue(d, key), ToDouble0);
}
std::vector<std::vector<std::optional<std::string>>> DictionaryConvert::stringListListValue(const Value* d,
                                                                                            std::string_view key) {
    return ListOfLists<std::optional<std::string>>(listValue(d, key), ToText);
}

// Map keys are text and are converted to numbers, so {"3": 7} gives 3 with 7. Texts that convert
// to the same number share one entry, and the last one read sets its value.
OrderedMap<int, int> DictionaryConvert::intDictValue(const Value* d, std::string_view key) {
    OrderedMap<int, int> out;
    const Value* map = dictionaryValue(d, key);
    if (!map) return out;
    for (auto& [text, value] : map->AsMap()) {
        // The key first: the order of a call's arguments is the compiler's, and a bad key and a
        // bad value must fail the same way everywhere.
        const int number = ObjectConvert::toInt(Value(text), 0);
        out.set(number, ObjectConvert::toInt(value, 0));
    }
    return out;
}

OrderedMap<int, float> DictionaryConvert::intFloatDictValue(const Value* d, std::string_view key) {
    OrderedMap<int, float> out;
    const Value* map = dictionaryValue(d, key);
    if (!map) return out;
    for (auto& [text, value] : map->AsMap()) {
        // Converted in its own statement for the same reason as in intDictValue: the key must fail
        // before the value does.
        const int number = ObjectConvert::toInt(Value(text), 0);
        out.set(number, ObjectConvert::toFloat(value, 0));
    }
    return out;
}

const Value* ListConvert::objectValue(const Value* list, int index) {
    // A missing list reads as empty whatever the position; a present one guards only its end,
    // so a negative position into it is an error.
    if (!list) return nullptr;
    // Must come before the cast below, which would turn -1 into a huge position that reads as past
    // the end instead of raising the error.
    if (index < 0) throw IndexError("Index was out of range. Must be non-negative and less than the size.");
    // Past the end is no error: position 2 of [10, 20] gives null, which the typed getters hand on
    // with their fallback.
    if (static_cast<std::size_t>(index) >= list->Size()) return nullptr;
    return &list->AsList()[static_cast<std::size_t>(index)];
}

// The typed getters below differ only in converter and fallback. A negative position into a
// present list throws through all of them, while a null list gives the fallback whatever the
// position.
int ListConvert::intValue(const Value* list, int index) {
    return list ? ObjectConvert::toInt(objectValue(list, index), 0) : 0;
}
float ListConvert::floatValue(const Value* list, int index) {
    return list ? ObjectConvert::toFloat(objectValue(list, index), 0) : 0;
}
bool ListConvert::boolValue(const Value* list, int index) {
    return list ? ObjectConvert::toBool(objectValue(list, index), false) : false;
}
std::optional<std::string> ListConvert::stringValue(const Value* list, int index) {
    return list ? ObjectConvert::toString(objectValue(list, index), std::nullopt) : std::nullopt;
}
Vec2 ListConvert::vector2Value(const Value* list, int index) {
    return list ? ObjectConvert::toVector2(objectValue(list, index), {}) : Vec2{};
}
Vec3 ListConvert::vector3Value(const Value* list, int index) {
    return list ? ObjectConvert::toVector3(objectValue(list, index), {}) : Vec3{};
}
Vec4 ListConvert::vector4Value(const Value* list, int index) {
    return list ? ObjectConvert::toVector4(objectValue(list, index), {}) : Vec4{};
}
Rect ListConvert::rectValue(const Value* list, int index) {
    return list ? ObjectConvert::toRect(objectValue(list, index), {}) : Rect{};
}
// This and listValue return a pointer into the list, valid only while the list is left unchanged.
const Value* ListConvert::dictionaryValue(const Value* list, int index) {
    return list ? ObjectConvert::toDictionary(objectValue(list, index), nullptr) : nullptr;
}
const Value* ListConvert::listValue(const Value* list, int index) {
    return list ? ObjectConvert::toList(objectValue(list, index), nullptr) : nullptr;
}

std::optional<Value> ListConvert::copy(const Value* thisList) {
    // No list gives no value, which stays distinct from a copy of an empty list.
    if (!thisList) return std::nullopt;
    return *thisList;
}

int ListConvert::indexOfInt(const Value* thisList, int i) {
    if (!thisList) throw ArgumentError("Object reference not set to an instance of an object.");
    const auto& list = thisList->AsList();
    for (std::size_t k = 0; k < list.size(); ++k) {
        // Elements are compared after conversion with the fallback 0, so a search for 0 can also
        // stop at an element that only falls back to it. The first match wins.
        if (ObjectConvert::toInt(&list[k], 0) == i) return static_cast<int>(k);
    }
    return -1;
}

// Merges two lists of maps position by position, the other list's entries winning. [{a: 1}, {b:
// 2}] with [{a: 5, c: 3}, 7, {d: 4}] gives [{a: 5, c: 3}, {b: 2}, {d: 4}]. Callers must use the
// returned pointer: the early exits hand back one of the inputs and leave result untouched.
Value* ListConvert::addList(Value* thisList, Value* otherList, Value& result) {
    if (isEmpty(thisList)) return otherList;
    if (!otherList) return thisList;
    if (thisList == otherList) return thisList;
    if (otherList->Size() == 0) return thisList;
    // Built aside and moved in at the end, so that either list may also be the result; the
    // other list is read from a copy, as it may lie inside a dictionary that the merge grows.
    Value merged = Value::MakeList();
    const Value other = *otherList;
    // Runs to the longer length, so the tail of either list is kept.
    std::size_t n = std::max(thisList->Size(), other.Size());
    for (std::size_t i = 0; i < n; ++i) {
        Value* mine = i < thisList->Size() ? &thisList->AsList()[i] : nullptr;
        // Elements that are not maps count as absent. A position with no map on either side adds
        // nothing, so later ones move down: [1, {a: 1}] with [2] gives [{a: 1}].
        if (mine && !mine->IsMap()) mine = nullptr;
        const Value* theirs = i < other.Size() ? &other.AsList()[i] : nullptr;
        if (theirs && !theirs->IsMap()) theirs = nullptr;
        if (mine) {
            // Changes the map inside this list as well, not just the merged copy. Without a
            // partner theirs is null, and the call leaves the map as it is.
            DictionaryConvert::addEntriesFromDictionary(mine, theirs);
            merged.Push(*mine);
        } else if (theirs) {
            merged.Push(*theirs);
        }
    }
    result = std::move(merged);
    return &result;
}

}  // namespace sol
