#pragma once
/// Makes objects from a type name or from JSON text. Type names resolve through a registry:
/// each folder registers its makers in its own registration function.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Record.h"
#include "base/Value.h"

namespace sol {

class ClassFactory {
public:
    /// A maker of an object from constructor arguments (none for the parameterless one).
    using Maker = std::function<std::any(const std::vector<Value>& args)>;

    /// Registers a maker under a short name; it is found as "QX.<name>".
    static void Register(std::string_view name, Maker maker);
    /// The object of "QX.<generic>" made without arguments; throws KeyError for an unknown name.
    static std::any GetClassByName(std::string_view generic);
    /// The same with constructor arguments.
    static std::any GetClassByName(std::string_view generic, const std::vector<Value>& args);
    /// A T made from the arguments.
    template <class T, class... A>
    static std::unique_ptr<T> GetClass(A&&... args) {
        return std::make_unique<T>(std::forward<A>(args)...);
    }
    /// A T read from JSON by its field names; bad JSON throws ParseError or CastError.
    template <class T>
    static T GetClassByName(std::string_view data) {
        return FromJson<T>(data);
    }
    /// A T read from JSON by its public property names: those of T::MapperFields() when the
    /// record lists them, else its field names.
    template <class T>
    static T GetClassByJsonMapper(std::string_view data) {
        return FromJson<T, JsonNames::Public>(data);
    }

private:
    static std::map<std::string, Maker, std::less<>>& Makers();
};

}  // namespace sol
