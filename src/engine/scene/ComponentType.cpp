/*
 * Looks up component types by layout name, and a type's fields and methods by theirs, with nullptr
 * for an unknown name.
 */
#include "engine/scene/ComponentType.h"

#include <map>

namespace sol {

const ComponentType::FieldEntry* ComponentType::FindField(std::string_view fieldName) const {
    for (const auto& field : fields) {
        if (field.name == fieldName) return &field;
    }
    return nullptr;
}

const ComponentType::MethodEntry* ComponentType::FindMethod(std::string_view methodName) const {
    for (const auto& method : methods) {
        if (method.name == methodName) return &method;
    }
    return nullptr;
}

namespace {
// Built on first use, so registration does not depend on the order of static initialisation; the
// transparent comparison finds a string_view without making a string.
std::map<std::string, const ComponentType*, std::less<>>& Types() {
    static std::map<std::string, const ComponentType*, std::less<>> types;
    return types;
}
}  // namespace

// Keeps a pointer, so the type must outlive the registry's use; a name added twice leads to the
// later type.
void ComponentRegistry::Add(const ComponentType& type) { Types()[type.name] = &type; }

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

}  // namespace sol
