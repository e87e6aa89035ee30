/*
 * Sends each request about a form to the matching entry of one route table when that entry is set,
 * and otherwise to the framework's UI; without a UI, opening gives no value, closing does nothing
 * and nothing counts as open.
 */
#include "game/collection/FormRoute.h"

#include "framework/core/GameEntryBase.h"
#include "game/forms/UIExtension.h"

namespace sol::game {
namespace {

// Built at the first call, so a route can be set at any point of start-up.
FormRoutes& Routes() {
    static FormRoutes routes;
    return routes;
}

}  // namespace

void FormRoute::Set(FormRoutes routes) { Routes() = std::move(routes); }

std::optional<int> FormRoute::Open(int formId, const Value& userData) {
    if (Routes().Open) return Routes().Open(formId, userData);
    if (!GameEntryBase::UI) return std::nullopt;
    return UIExtension::OpenUIForm(*GameEntryBase::UI, formId, userData);
}

void FormRoute::Close(int formId) {
    if (Routes().Close) return Routes().Close(formId);
    if (GameEntryBase::UI) UIExtension::CloseUIForm(*GameEntryBase::UI, static_cast<UIFormId>(formId));
}

bool FormRoute::IsOpen(int formId) {
    if (Routes().IsOpen) return Routes().IsOpen(formId);
    return GameEntryBase::UI && UIExtension::HasUIForm(*GameEntryBase::UI, formId);
}

}  // namespace sol::game
