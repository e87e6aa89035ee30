#include "game/collection/FormRoute.h"

#include "framework/core/GameEntryBase.h"
#include "framework/ui/UIExtensionBase.h"

namespace sol::game {
namespace {

FormRoutes& Routes() {
    static FormRoutes routes;
    return routes;
}

}  // namespace

void FormRoute::Set(FormRoutes routes) { Routes() = std::move(routes); }

std::optional<int> FormRoute::Open(int formId, const Value& userData) {
    if (Routes().Open) return Routes().Open(formId, userData);
    if (!GameEntryBase::UI) return std::nullopt;
    return UIExtensionBase::OpenUIForm(*GameEntryBase::UI, formId, userData);
}

void FormRoute::Close(int formId) {
    if (Routes().Close) return Routes().Close(formId);
    if (GameEntryBase::UI) UIExtensionBase::CloseUIForm(*GameEntryBase::UI, formId);
}

bool FormRoute::IsOpen(int formId) {
    if (Routes().IsOpen) return Routes().IsOpen(formId);
    return GameEntryBase::UI && UIExtensionBase::HasUIForm(*GameEntryBase::UI, formId);
}

}  // namespace sol::game
