#pragma once
/// Copies the screens' layouts into the built tree's "layouts/" folder, where the game finds
/// them by name ("Modules/Home/Templates/HomeForm" is layouts/Modules/Home/Templates/HomeForm.xml).
#include "Step.h"

namespace content {

class LayoutsStep final : public Step {
public:
    std::string Name() const override { return "layouts"; }
    void Plan(BuildContext& context) override;
};

}  // namespace content
