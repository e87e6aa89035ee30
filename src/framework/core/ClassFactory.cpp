/*
 * Keeps one table of makers keyed by prefixed type name, which Register fills and GetClassByName
 * searches.
 */
#include "framework/core/ClassFactory.h"

#include "base/Error.h"

namespace sol {

// The table is built on first use, so makers may register during static initialization.
std::map<std::string, ClassFactory::Maker, std::less<>>& ClassFactory::Makers() {
    static std::map<std::string, Maker, std::less<>> makers;
    return makers;
}

void ClassFactory::Register(std::string_view name, Maker maker) {
    // Registering a name again replaces its earlier maker.
    Makers()["QX." + std::string(name)] = std::move(maker);
}

std::any ClassFactory::GetClassByName(std::string_view generic) { return GetClassByName(generic, {}); }

std::any ClassFactory::GetClassByName(std::string_view generic, const std::vector<Value>& args) {
    std::string name = "QX." + std::string(generic);
    auto it = Makers().find(name);
    if (it == Makers().end()) throw KeyError("no type named " + name);
    return it->second(args);
}

}  // namespace sol
