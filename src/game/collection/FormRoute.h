#pragma once
/// How the collection screens open and close other forms by id: through the framework's form
/// functions of the running game, unless a route is set (tests record the openings there).
#include <functional>
#include <optional>

#include "base/Value.h"
#include "game/forms/UIFormId.h"

namespace sol::game {

struct FormRoutes {
    std::function<std::optional<int>(int formId, const Value& userData)> Open;
    std::function<void(int formId)> Close;
    std::function<bool(int formId)> IsOpen;
};

class FormRoute {
public:
    /// Replaces the framework's functions; an empty member keeps the framework's.
    static void Set(FormRoutes routes);
    static std::optional<int> Open(int formId, const Value& userData = {});
    static std::optional<int> Open(UIFormId formId, const Value& userData = {}) {
        return Open(static_cast<int>(formId), userData);
    }
    static void Close(int formId);
    static void Close(UIFormId formId) { Close(static_cast<int>(formId)); }
    static bool IsOpen(int formId);
    static bool IsOpen(UIFormId formId) { return IsOpen(static_cast<int>(formId)); }
};

}  // namespace sol::game
