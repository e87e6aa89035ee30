/*
 * Adds a hot-fix name to a form and, when that name is given, runs the form's init and opening
 * itself.
 */
#include "framework/ui/UGuiFormHBase.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"

namespace sol {

void UGuiFormHBase::OnHotfixInit(const std::string& hotfixUGuiFormName, const Value& userData) {
    if (!m_HotfixUGuiFormName.empty()) return;
    // Stored before OnInit, which builds the type name from it: "Game" and "Shop" give
    // "Game.Shop".
    m_HotfixUGuiFormName = hotfixUGuiFormName;
    OnInit(userData);
    OnOpen(userData);
    if (GameEntryBase::UI) GameEntryBase::UI->RefocusUIForm(*this);
}

void UGuiFormHBase::OnInit(const Value& userData) {
    UGuiFormBase::OnInit(userData);
    std::string space = GameEntryBase::QXConfig ? GameEntryBase::QXConfig->CustomStr("CustomHNameSpace") : "";
    mTypeName = space + "." + m_HotfixUGuiFormName;
}

}  // namespace sol
