#pragma once
/// Conversion of loose values (sol::Value) to typed ones. The caller's default stands only for
/// a missing value (a null Value, or no Value at all); a present value that does not convert
/// throws: ParseError for a text of the wrong form, OverflowError for a number out of range,
/// CastError for a kind with no conversion; the kind tells the failure, and the message names
/// the value that failed rather than repeat one fixed text. A float becomes an integer by
/// rounding half to even.
/// The game's tables, records and settings arrive typed and are read by their own parsers, which
/// follow the same number rules; the dictionary and list readers are the callers of this one.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Value.h"
#include "base/Vec.h"
#include "engine/scene/Handle.h"

namespace sol {

/// A method found by name: what the name-based lookups answer.
struct MethodInfo {
    std::string name;
    std::vector<std::type_index> parameters;
    bool isStatic = false;
    std::function<std::any(std::any* self, const std::vector<std::any>& args)> invoke;
};

class ObjectConvert {
public:
    static int toInt(const Value* obj, int defaultValue);
    static int toInt(const Value& obj, int defaultValue) { return toInt(&obj, defaultValue); }
    static std::int64_t toLong(const Value* obj, std::int64_t defaultValue);
    static std::int64_t toLong(const Value& obj, std::int64_t defaultValue) { return toLong(&obj, defaultValue); }
    static float toFloat(const Value* obj, float defaultValue);
    static float toFloat(const Value& obj, float defaultValue) { return toFloat(&obj, defaultValue); }
    static double toDouble(const Value* obj, double defaultValue);
    static double toDouble(const Value& obj, double defaultValue) { return toDouble(&obj, defaultValue); }
    static bool toBool(const Value* obj, bool defaultValue);
    static bool toBool(const Value& obj, bool defaultValue) { return toBool(&obj, defaultValue); }
    /// Nothing as default reads as an absent text. A loose value keeps one floating kind, so a
    /// single float stored in one writes as a double would (15 digits); the form below keeps
    /// the width.
    static std::optional<std::string> toString(const Value* obj, std::optional<std::string> defaultValue);
    static std::string toString(const Value& obj, std::string defaultValue = {});
    /// The text form of a convertible value.
    static std::string toString(const FormatArg& value);
    static std::string toString(int value) { return std::to_string(value); }

    /// The dictionary itself (not a copy) when it is one, nothing when present but not one.
    static const Value* toDictionary(const Value* obj, const Value* defaultValue);
    static Value* toDictionary(Value* obj, Value* defaultValue);
    static const Value* toList(const Value* obj, const Value* defaultValue);
    static Value* toList(Value* obj, Value* defaultValue);
    /// Typed containers held as objects: the same object when it is a D, nothing otherwise.
    template <class D>
    static D* toDictionary(std::any* obj, D* defaultValue) {
        if (!obj || !obj->has_value()) return defaultValue;
        return std::any_cast<D>(obj);
    }
    template <class L>
    static L* toList(std::any* obj, L* defaultValue) {
        return toDictionary<L>(obj, defaultValue);
    }
    /// Loose values hold no vectors: only a missing value converts (to the default).
    static Vec2 toVector2(const Value* obj, Vec2 defaultValue);
    static Vec3 toVector3(const Value* obj, Vec3 defaultValue);
    static Vec4 toVector4(const Value* obj, Vec4 defaultValue);
    static Rect toRect(const Value* obj, Rect defaultValue);
    /// The same for a loose engine value: a vector or rectangle of exactly the requested kind
    /// gives its components, an empty one the default, anything else throws CastError.
    template <class V>
    static V toEngineValue(const std::any* obj, V defaultValue) {
        if (!obj || !obj->has_value()) return defaultValue;
        if (auto* typed = std::any_cast<V>(obj)) return *typed;
        throw CastError(std::string("cannot convert a ") + obj->type().name() + " to the requested engine value");
    }
    static Vec2 toVector2(const std::any* obj, Vec2 defaultValue) { return toEngineValue(obj, defaultValue); }
    static Vec3 toVector3(const std::any* obj, Vec3 defaultValue) { return toEngineValue(obj, defaultValue); }
    static Vec4 toVector4(const std::any* obj, Vec4 defaultValue) { return toEngineValue(obj, defaultValue); }
    static Rect toRect(const std::any* obj, Rect defaultValue) { return toEngineValue(obj, defaultValue); }
    /// The list itself (not a copy) when `obj` is one, the default when `obj` is missing, else a
    /// new list holding `obj` alone. The first two point at the caller's own values and own
    /// nothing; only the new list is owned by the pointer.
    static std::shared_ptr<Value> toObjectList(Value* obj, Value* defaultValue);

    /// Merges b into a in place (see the rules of the framework). What a takes over from b is a
    /// copy, since loose values are values rather than shared objects; it reads the same.
    static void replaceValue(Value& a, const Value& b);
    template <class T>
    static void replaceValue(T& a, const T& b) {
        a = b;
    }
    template <class T>
    static void Swap(T& a, T& b) {
        std::swap(a, b);
    }
    static bool isNull(const Value* o) { return !o || o->IsNull(); }
    /// A scene object or component that has been destroyed counts as missing.
    template <class T>
    static bool isNull(const Handle<T>& o) {
        return !o;
    }

    /// Methods are found in a registry that types fill with RegisterMethod: what a type lists
    /// there, inherited methods included, is what it answers to. A static property is listed
    /// as a parameterless static method of its name.
    template <class T>
    static void RegisterMethod(MethodInfo method) {
        Methods()[typeid(T)].push_back(std::move(method));
    }
    /// With simple, by name alone (a shared name throws StateError); otherwise the method whose
    /// parameter types are exactly `ts`. Throws ArgumentError for a missing object. The answer
    /// points into the registry and holds until the type registers another method.
    static const MethodInfo* getMethodInfo(const std::any* obj, std::optional<std::string_view> methodString,
                                           bool simple);
    static const MethodInfo* getMethodInfo(const std::any* obj, std::optional<std::string_view> methodString,
                                           const std::vector<std::type_index>* ts, bool simple);
    static const MethodInfo* getMethodInfo(const std::any* obj, std::optional<std::string_view> methodString,
                                           const std::vector<std::any>* os);
    /// Calls the method fitting the arguments; nothing happens when there is none.
    static void invokeMethod(std::any* obj, std::string_view methodString, const std::vector<std::any>* ps);
    /// Called without arguments; a method found that takes some throws ArgumentError.
    template <class R>
    static std::optional<R> invokeStaticMethod(std::optional<std::type_index> type,
                                               std::optional<std::string_view> methodString) {
        auto result = InvokeStatic(type, methodString);
        if (auto* typed = std::any_cast<R>(&result)) return *typed;
        return std::nullopt;
    }
    template <class R>
    static std::optional<R> getStaticProperty(std::optional<std::type_index> type,
                                              std::optional<std::string_view> propertyName) {
        return invokeStaticMethod<R>(type, propertyName);
    }
    /// A callable bound to the object's parameterless method; nothing when there is none.
    static std::function<void()> getDelegate(std::any* obj, std::string_view methodString);

private:
    static void Merge(Value& a, const Value& b);
    static std::map<std::type_index, std::vector<MethodInfo>>& Methods();
    static std::any InvokeStatic(std::optional<std::type_index> type, std::optional<std::string_view> name);
};

}  // namespace sol
