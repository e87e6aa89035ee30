#pragma once
/// The download screen of a resource update, copied from its built-in template: a progress
/// bar and a line such as "Downloading... 1.20 MB/3.00 MB".
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace sol::game {

class UpdateResourceForm : public Component {
public:
    static constexpr int kSortingOrder = 32000;

    /// Copies the template under the form root and answers the screen, or nothing (logged when
    /// the template is missing).
    static UpdateResourceForm* Make();

    void SetProgress(float progress, const std::string& description);
    float Progress() const;
    const std::string& Description() const;

    static constexpr auto Fields() {
        return std::tuple{Field{"DescriptionText", &UpdateResourceForm::m_DescriptionText},
                          Field{"ProgressSlider", &UpdateResourceForm::m_ProgressSlider}};
    }

protected:
    void Awake() override;

private:
    Handle<Text> m_DescriptionText;
    Handle<Slider> m_ProgressSlider;
};

}  // namespace sol::game
