/*
 * Turns loose values into typed ones, merges one tree of loose values into another, and finds and
 * calls methods by name. The number and bool conversions share one path: a missing value gives the
 * caller's default, otherwise the kind of the value picks the route, and a kind without a route
 * throws CastError. The dictionary and list readers hand out pointers instead and never throw that
 * error. The lookups by name read one shared registry, which types must fill before a name can be
 * found; static and instance methods lie in the same lists there and are told apart by a flag.
 */
#include "framework/util/ObjectConvert.h"

#include <cmath>
#include <limits>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Number.h"

namespace sol {
namespace {

// Marked as not returning, so the switches and the vector readers below can end in this call
// without a return value after it.
[[noreturn]] void NoCast(const Value& v, const char* target) {
    throw CastError(std::string("Invalid cast from ") + Value::KindName(v.GetKind()) + " to " + target + ".");
}

// A null pointer and a present Value of kind null count as the same. The conversions ask this
// before they touch the pointer, so a null pointer is never followed.
bool Missing(const Value* v) { return !v || v->IsNull(); }

}  // namespace

int ObjectConvert::toInt(const Value* obj, int defaultValue) {
    if (Missing(obj)) return defaultValue;
    switch (obj->GetKind()) {
        case Value::Kind::Bool: return obj->AsBool() ? 1 : 0;
        case Value::Kind::Int: {
            auto v = obj->AsInt();
            // The stored integer has 64 bits, so the range is checked before the narrowing cast:
            // 2147483648 throws here, where the cast alone would give a different number.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                throw OverflowError("Value was either too large or too small for an Int32.");
            }
            return static_cast<int>(v);
        }
        // Rounds half to even, so 2.5 gives 2 and 3.5 gives 4.
        case Value::Kind::Float: return RoundToInt32(obj->AsFloat());
        case Value::Kind::Text: return ParseInt32(obj->AsText());
        default: NoCast(*obj, "Int32");
    }
}

std::int64_t ObjectConvert::toLong(const Value* obj, std::int64_t defaultValue) {
    if (Missing(obj)) return defaultValue;
    switch (obj->GetKind()) {
        case Value::Kind::Bool: return obj->AsBool() ? 1 : 0;
        case Value::Kind::Int: return obj->AsInt();
        case Value::Kind::Float: return RoundToInt64(obj->AsFloat());
        case Value::Kind::Text: return ParseInt64(obj->AsText());
        default: NoCast(*obj, "Int64");
    }
}

double ObjectConvert::toDouble(const Value* obj, double defaultValue) {
    if (Missing(obj)) return defaultValue;
    switch (obj->GetKind()) {
        case Value::Kind::Bool: return obj->AsBool() ? 1 : 0;
        case Value::Kind::Int: return static_cast<double>(obj->AsInt());
        case Value::Kind::Float: return obj->AsFloat();
        case Value::Kind::Text: return ParseDouble(obj->AsText());
        default: NoCast(*obj, "Double");
    }
}

float ObjectConvert::toFloat(const Value* obj, float defaultValue) {
    if (Missing(obj)) return defaultValue;
    return static_cast<float>(toDouble(obj, defaultValue));
}

bool ObjectConvert::toBool(const Value* obj, bool defaultValue) {
    if (Missing(obj)) return defaultValue;
    switch (obj->GetKind()) {
        case Value::Kind::Bool: return obj->AsBool();
        case Value::Kind::Int: return obj->AsInt() != 0;
        // NaN counts as true, as do the floats other than 0 and -0.
        case Value::Kind::Float: return obj->AsFloat() != 0 || std::isnan(obj->AsFloat());
        case Value::Kind::Text: return ParseBool(obj->AsText());
        default: NoCast(*obj, "Boolean");
    }
}

std::optional<std::string> ObjectConvert::toString(const Value* obj, std::optional<std::string> defaultValue) {
    if (Missing(obj)) return defaultValue;
    return FormatArg(*obj).ToString();
}

// The default is wrapped in an optional that holds a text, so a missing value gives that text and
// not an absent one.
std::string ObjectConvert::toString(const Value& obj, std::string defaultValue) {
    return toString(&obj, std::optional<std::string>(std::move(defaultValue))).value_or("");
}

std::string ObjectConvert::toString(const FormatArg& value) { return value.ToString(); }

// The default is returned as it is, without a check that it is a map. Unlike the number readers, a
// present value of another kind gives a null pointer rather than an exception, so callers must
// test the result.
const Value* ObjectConvert::toDictionary(const Value* obj, const Value* defaultValue) {
    if (Missing(obj)) return defaultValue;
    return obj->IsMap() ? obj : nullptr;
}

Value* ObjectConvert::toDictionary(Value* obj, Value* defaultValue) {
    if (Missing(obj)) return defaultValue;
    return obj->IsMap() ? obj : nullptr;
}

const Value* ObjectConvert::toList(const Value* obj, const Value* defaultValue) {
    if (Missing(obj)) return defaultValue;
    return obj->IsList() ? obj : nullptr;
}

Value* ObjectConvert::toList(Value* obj, Value* defaultValue) {
    if (Missing(obj)) return defaultValue;
    return obj->IsList() ? obj : nullptr;
}

Vec2 ObjectConvert::toVector2(const Value* obj, Vec2 defaultValue) {
    if (Missing(obj)) return defaultValue;
    NoCast(*obj, "Vector2");
}

Vec3 ObjectConvert::toVector3(const Value* obj, Vec3 defaultValue) {
    if (Missing(obj)) return defaultValue;
    NoCast(*obj, "Vector3");
}

Vec4 ObjectConvert::toVector4(const Value* obj, Vec4 defaultValue) {
    if (Missing(obj)) return defaultValue;
    NoCast(*obj, "Vector4");
}

Rect ObjectConvert::toRect(const Value* obj, Rect defaultValue) {
    if (Missing(obj)) return defaultValue;
    NoCast(*obj, "Rect");
}

std::shared_ptr<Value> ObjectConvert::toObjectList(Value* obj, Value* defaultValue) {
    // The caller's own values travel in pointers that share no ownership.
    if (Missing(obj)) return std::shared_ptr<Value>(std::shared_ptr<Value>(), defaultValue);
    // Built from an empty owner and a raw pointer, the result keeps nothing alive: obj must
    // outlive it. The wrapped list below holds a copy of obj instead, so changes made there do not
    // reach obj.
    if (obj->IsList()) return std::shared_ptr<Value>(std::shared_ptr<Value>(), obj);
    return std::make_shared<Value>(Value::List{*obj});
}

void ObjectConvert::replaceValue(Value& a, const Value& b) {
    // b may be a part of a, whose lists and maps grow as the merge goes: merge from a copy.
    if ((a.IsMap() && b.IsMap()) || (a.IsList() && b.IsList())) {
        const Value source = b;
        Merge(a, source);
    } else {
        // The other pairs need no copy: a map or list facing another kind is left as it is, and a
        // plain value is replaced by one assignment.
        Merge(a, b);
    }
}

// Recursive, and led by the kind of a: a map or list is never replaced by another kind, only added
// to. Merging {y:{q:2}, z:3} into {x:1, y:{p:1}} gives {x:1, y:{p:1, q:2}, z:3}; keys that only a
// has stay.
void ObjectConvert::Merge(Value& a, const Value& b) {
    if (a.IsMap()) {
        if (!b.IsMap()) return;
        for (auto& [key, value] : b.AsMap()) {
            if (auto* present = a.Find(key)) {
                Merge(*present, value);
            } else {
                a.AsMap().set(key, value);
            }
        }
        return;
    }
    if (a.IsList()) {
        if (!b.IsList()) return;
        auto& list = a.AsList();
        const auto& other = b.AsList();
        std::size_t n = std::max(list.size(), other.size());
        for (std::size_t i = 0; i < n; ++i) {
            // Null entries of b mean "keep what a has", and entries of a beyond the end of b stay
            // too: [null,5,6] merged into [1,2] gives [1,5,6].
            if (i >= other.size() || other[i].IsNull()) continue;
            if (i < list.size()) {
                if (list[i].IsNull()) {
                    list[i] = other[i];
                } else {
                    Merge(list[i], other[i]);
                }
            } else {
                list.push_back(other[i]);
            }
        }
        return;
    }
    // Here a is neither a map nor a list, so b takes its place whatever its kind, null included.
    a = b;
}

// Built on the first call, so types may register while other static objects are still being set
// up.
std::map<std::type_index, std::vector<MethodInfo>>& ObjectConvert::Methods() {
    static std::map<std::type_index, std::vector<MethodInfo>> methods;
    return methods;
}

// Without simple, the missing type list reads as an empty one, so this form then finds only a
// method that takes no parameters.
const MethodInfo* ObjectConvert::getMethodInfo(const std::any* obj, std::optional<std::string_view> name, bool simple) {
    return getMethodInfo(obj, name, static_cast<const std::vector<std::type_index>*>(nullptr), simple);
}

const MethodInfo* ObjectConvert::getMethodInfo(const std::any* obj, std::optional<std::string_view> name,
                                               const std::vector<std::type_index>* ts, bool simple) {
    if (!obj || !obj->has_value()) throw ArgumentError("Object reference not set to an instance of an object.");
    if (!name) return nullptr;
    auto it = Methods().find(obj->type());
    if (it == Methods().end()) return nullptr;
    static const std::vector<std::type_index> kNone;
    const auto& wanted = ts ? *ts : kNone;
    const MethodInfo* found = nullptr;
    for (auto& method : it->second) {
        if (method.isStatic || method.name != *name) continue;
        if (simple) {
            // A lookup by name alone has to scan the whole list, since a second method of that
            // name makes it ambiguous. A lookup by types stops at the first fit.
            if (found) throw StateError("Ambiguous match found.");
            found = &method;
        } else if (method.parameters == wanted) {
            return &method;
        }
    }
    return found;
}

// The types are those the arguments hold at run time and must equal the parameter types exactly:
// an int does not fit a 64-bit parameter. An empty argument has no type to compare and is refused;
// a null list means no arguments.
const MethodInfo* ObjectConvert::getMethodInfo(const std::any* obj, std::optional<std::string_view> name,
                                               const std::vector<std::any>* os) {
    std::vector<std::type_index> types;
    if (os) {
        for (auto& arg : *os) {
            if (!arg.has_value()) throw ArgumentError("Object reference not set to an instance of an object.");
            types.emplace_back(arg.type());
        }
    }
    return getMethodInfo(obj, name, &types, false);
}

// The result of the method is dropped. An unknown name is ignored, but a missing object or an
// empty argument still throws from the lookup.
void ObjectConvert::invokeMethod(std::any* obj, std::string_view name, const std::vector<std::any>* ps) {
    const MethodInfo* method = getMethodInfo(obj, name, ps);
    if (!method) return;
    static const std::vector<std::any> kNone;
    method->invoke(obj, ps ? *ps : kNone);
}

// An unset type or name, an unregistered type and an unknown name all give an empty result. Two
// static methods of one name are ambiguous whatever their parameters, because the name is the only
// thing compared.
std::any ObjectConvert::InvokeStatic(std::optional<std::type_index> type, std::optional<std::string_view> name) {
    if (!type || !name) return {};
    auto it = Methods().find(*type);
    if (it == Methods().end()) return {};
    const MethodInfo* found = nullptr;
    for (auto& method : it->second) {
        if (!method.isStatic || method.name != *name) continue;
        if (found) throw StateError("Ambiguous match found.");
        found = &method;
    }
    if (!found) return {};
    if (!found->parameters.empty()) throw ArgumentError("Parameter count mismatch.");
    return found->invoke(nullptr, {});
}

// The callable holds the bare pointer obj, so the object must stay alive and in place for as long
// as the callable may be used. What the method returns is dropped.
std::function<void()> ObjectConvert::getDelegate(std::any* obj, std::string_view name) {
    const MethodInfo* method =
        getMethodInfo(obj, name, static_cast<const std::vector<std::type_index>*>(nullptr), false);
    if (!method) return {};
    // The callable keeps its own copy: a later registration may move the registry's entries.
    return [invoke = method->invoke, obj] { invoke(obj, {}); };
}

}  // namespace sol
