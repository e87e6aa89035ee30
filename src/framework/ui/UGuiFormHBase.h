#pragma once
/// A form base for forms whose logic would live in hot-fix code. It carries the hot-fix
/// form's name only: no hot-fix object is made, so GetHotfixInstance answers nothing.
#include <string>

#include "framework/ui/UGuiFormBase.h"

namespace sol {

class UGuiFormHBase : public UGuiFormBase {
public:
    /// Once per form: stores the name, runs the init and the opening, and refocuses the form.
    void OnHotfixInit(const std::string& hotfixUGuiFormName, const Value& userData);
    void OnInit(const Value& userData) override;
    void* GetHotfixInstance() const { return nullptr; }
    const std::string& HotfixName() const { return m_HotfixUGuiFormName; }
    /// "{namespace}.{name}" from the custom setting "CustomHNameSpace".
    const std::string& HotfixTypeName() const { return mTypeName; }

private:
    std::string m_HotfixUGuiFormName;
    std::string mTypeName;
};

}  // namespace sol
