#pragma once
/// A card's shadow on the table: a sliced picture a little larger than the card, which leaves
/// out its centre while the card's face or back covers that centre completely. The centre is
/// nearly half the shadow's pixels, and a software renderer pays for every pixel it blends,
/// hidden or not; with some fifteen cards in flight at once that is a good part of a frame.
/// The card covers it only when the picture on top is drawn after the shadow at full opacity,
/// in the same place, with nothing on it that could change how it is drawn; otherwise (a
/// card fading, a tinted or moved face) the shadow is drawn whole, so no pixel changes.
#include <vector>

#include "engine/ui/Image.h"

namespace sol::game {

class CardShadow : public Image {
public:
    /// How far inside its rectangle a card's face or back is opaque, in canvas units, with
    /// room for the corners' rounding and for sampling from the atlas's smaller levels.
    static constexpr float kOpaqueInset = 16;

    void Draw(DrawContext& context) override;
    /// It looks at the card's pictures beside it.
    bool DrawnFromItsPlaceAlone() const override { return false; }
    /// Whether the last mesh built left the centre out.
    bool CentreLeftOut() const { return mBuiltLeftOut; }

protected:
    void Fill(std::vector<Part>& parts) override;
    bool NeedsRebuild() override;
    bool FillsCenter() const override { return !mBuiltLeftOut && Image::FillsCenter(); }

private:
    /// Whether a picture of the card, drawn after this shadow, paints every pixel of its centre.
    bool CardCoversCentre() const;
    bool mLeftOut = false;       // what this frame's draw asks for
    bool mBuiltLeftOut = false;  // what the mesh was built with
};

}  // namespace sol::game
