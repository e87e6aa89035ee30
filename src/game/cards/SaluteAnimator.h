#pragma once
/// The hook of the effect that plays when a card is put in place: with effects on in the
/// options it notes the card's suit in the log; the particles themselves come from the
/// table's layout.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace sol {
class Texture;
}

namespace sol::game {

class SaluteAnimator : public Component {
public:
    void Show(int suit);

    /// One picture per suit for the particles; kept with the effect, read by nothing here.
    std::vector<std::shared_ptr<Texture>> suitTextures;
};

}  // namespace sol::game
