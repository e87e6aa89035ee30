#pragma once
/// The score popup of a card put in place: "+5" under Vegas scoring, "+2" otherwise, shown
/// for one second. Lives on the popup's own object in the table's layout.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace sol {
class Text;
}

namespace sol::game {

class ScoreEffect : public Component {
public:
    static constexpr float kShowSeconds = 1.0f;
    /// Shows the popup; the first wait of several running hides it.
    void Show();

    static constexpr auto Fields() { return std::tuple{Field{"ScoreText", &ScoreEffect::scoreText}}; }

private:
    Routine HideLater();
    Handle<Text> scoreText;
};

}  // namespace sol::game
