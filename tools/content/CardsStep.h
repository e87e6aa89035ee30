#pragma once
/// Builds the card atlas "Game_Pokers" (faces of three skins, the twelve court figures, backs,
/// the tagged back and centre, the gold marker, highlights, shadows and empty piles) and the
/// contact sheets of the cards.
#include "Step.h"

namespace content {

/// The card face the sprites are drawn for, in world units (a 1080-wide screen holds seven
/// cards and eight gaps). The card template places the sprites at these spots.
struct CardLayout {
    static constexpr int kWidth = 144;
    static constexpr int kHeight = 200;
    // Plain face (skins 2 and 3): the rank numeral's top-left corner, the suit icon's top-right
    // corner, and the centre picture's square.
    static constexpr int kNumeralX = 9, kNumeralY = 7;
    static constexpr int kIconRight = 135, kIconTop = 12;
    static constexpr int kCentreX = 26, kCentreY = 86, kCentreSize = 92;
    // Classic face (skin 1): numeral and icon in two corners, centre picture at native size.
    static constexpr int kClassicNumeralX = 6, kClassicNumeralY = 6, kClassicIconY = 44;
    static constexpr int kClassicCentreX = 26, kClassicCentreY = 26, kClassicCentreW = 92, kClassicCentreH = 148;
};

class CardsStep final : public Step {
public:
    std::string Name() const override { return "cards"; }
    void Plan(BuildContext& context) override;
};

}  // namespace content
