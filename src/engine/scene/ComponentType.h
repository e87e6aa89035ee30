#pragma once
/// What the engine knows of a component type: its layout name, how to make one, the fields a
/// layout may set (listed once with Fields()) and the methods callable by name (listed once
/// with Methods()). Each folder registers its types in one explicit function.
///
///     class Toast : public Component {
///     public:
///         void Hide();
///         static constexpr auto Fields() { return std::tuple{Field{"Seconds", &Toast::mSeconds}}; }
///         static constexpr auto Methods() { return std::tuple{Method{"Hide", &Toast::Hide}}; }
///     };
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/Record.h"
#include "base/Value.h"
#include "engine/scene/FieldText.h"

namespace sol {

class Component;

/// A method callable by name: no argument, or one argument read from a Value.
template <class P>
struct Method {
    const char* name;
    P method;
};
template <class P>
Method(const char*, P) -> Method<P>;

struct ComponentType {
    struct FieldEntry {
        std::string name;
        std::function<void(Component&, std::string_view, FieldContext&)> parse;
        std::function<void(Component&, const Component&)> copy;
        std::function<void(Component&, const RemapTable&)> remap;
    };
    struct MethodEntry {
        std::string name;
        std::function<void(Component&, const Value&)> call;
    };

    std::string name;
    std::function<std::unique_ptr<Component>()> make;  // empty for a type with no default constructor
    std::vector<FieldEntry> fields;
    std::vector<MethodEntry> methods;

    const FieldEntry* FindField(std::string_view fieldName) const;
    const MethodEntry* FindMethod(std::string_view methodName) const;
};

namespace detail {
template <class P>
struct MethodTraits;
template <class C, class R>
struct MethodTraits<R (C::*)()> {
    static constexpr int arity = 0;
    using Arg = void;
};
template <class C, class R, class A>
struct MethodTraits<R (C::*)(A)> {
    static constexpr int arity = 1;
    using Arg = std::decay_t<A>;
};

template <class T>
ComponentType& MutableTypeOf() {
    static ComponentType type = [] {
        ComponentType made;
        made.name = typeid(T).name();
        if constexpr (std::is_default_constructible_v<T>) {
            made.make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        if constexpr (requires { T::Fields(); }) {
            std::apply(
                [&](auto... field) {
                    (made.fields.push_back({field.name,
                                            [field](Component& c, std::string_view text, FieldContext& context) {
                                                ParseField(text, static_cast<T&>(c).*(field.member), context);
                                            },
                                            [field](Component& to, const Component& from) {
                                                static_cast<T&>(to).*(field.member) =
                                                    static_cast<const T&>(from).*(field.member);
                                            },
                                            [field](Component& c, const RemapTable& table) {
                                                RemapField(static_cast<T&>(c).*(field.member), table);
                                            }}),
                     ...);
                },
                T::Fields());
        }
        if constexpr (requires { T::Methods(); }) {
            std::apply(
                [&](auto... method) {
                    (made.methods.push_back({method.name,
                                             [method](Component& c, const Value& argument) {
                                                 using Traits = MethodTraits<decltype(method.method)>;
                                                 auto& self = static_cast<T&>(c);
                                                 if constexpr (Traits::arity == 0) {
                                                     (void)argument;
                                                     (self.*(method.method))();
                                                 } else {
                                                     typename Traits::Arg value{};
                                                     if (!argument.IsNull()) FromValue(argument, value);
                                                     (self.*(method.method))(value);
                                                 }
                                             }}),
                     ...);
                },
                T::Methods());
        }
        return made;
    }();
    return type;
}
}  // namespace detail

template <class T>
const ComponentType& TypeOf() {
    return detail::MutableTypeOf<T>();
}

/// The types a layout can name. Filled by the folders' registration functions at start-up.
namespace ComponentRegistry {
void Add(const ComponentType& type);
/// The type with this layout name, or nullptr.
const ComponentType* Find(std::string_view name);
}  // namespace ComponentRegistry

/// Gives a component type its layout name and makes it known to layouts.
template <class T>
void RegisterComponent(const char* name) {
    auto& type = detail::MutableTypeOf<T>();
    type.name = name;
    ComponentRegistry::Add(type);
}

}  // namespace sol
