#pragma once
/// Calls out to a handler on behalf of the engine like Guarded, naming the step and the object
/// in the log line; the name is only built when the handler throws, so a frame at rest
/// allocates nothing.
#include <exception>
#include <string>

#include "base/Log.h"
#include "engine/scene/Object.h"

namespace sol::detail {

template <class F>
bool CallOut(const char* step, const Object& where, F&& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        LogCaught(std::string(step) + " of '" + where.Path() + "'", e.what());
    } catch (...) {
        LogCaught(std::string(step) + " of '" + where.Path() + "'", "unknown exception");
    }
    return false;
}

}  // namespace sol::detail
