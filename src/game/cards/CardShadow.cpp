#include "game/cards/CardShadow.h"

#include <typeinfo>

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "game/cards/CardTable.h"

namespace sol::game {
namespace {

/// Whether the picture is drawn as an image at full opacity and nothing else on its object
/// could change that: no canvas group, sorting canvas, mask or mesh modifier.
bool DrawnPlainAndOpaque(const Object& picture, const Image& image) {
    for (std::size_t i = 0; i < picture.ComponentCount(); ++i) {
        const Component& component = picture.ComponentAt(i);
        if (typeid(component) != typeid(Image) && typeid(component) != typeid(LayoutRect)) return false;
    }
    if (!image.IsActiveAndEnabled() || image.GetColor().a < 1 || image.Tint().a < 1) return false;
    if (image.GetMaterial()) return false;
    // An image whose sprite is not bound yet draws whatever stands in for it.
    return image.GetSprite() != nullptr;
}

}  // namespace

void CardShadow::Draw(DrawContext& context) {
    // The card's picture is drawn with the alpha handed to this shadow, its sibling; under a
    // picture mask both are shaped by the same stencil.
    mLeftOut = !context.drawingMask && context.alpha >= 1 && CardCoversCentre();
    Image::Draw(context);
}

bool CardShadow::NeedsRebuild() { return Image::NeedsRebuild() || mLeftOut != mBuiltLeftOut; }

void CardShadow::Fill(std::vector<Part>& parts) {
    mBuiltLeftOut = mLeftOut;
    Image::Fill(parts);
}

bool CardShadow::CardCoversCentre() const {
    if (Type() != ImageType::Sliced) return false;
    const Object& self = Owner();
    const Object* card = self.Parent();
    if (!card) return false;
    const auto sprite = GetSprite();
    if (!sprite) return false;
    // The centre as the sliced mesh places it; borders that would shrink are not worth it.
    const ::sol::Rect own = Rect().LocalRect();
    const Vec4 border = sprite->border;
    if (border.x + border.z >= own.width || border.y + border.w >= own.height) return false;
    const ::sol::Rect centre{own.x + border.x, own.y + border.y, own.width - border.x - border.z,
                             own.height - border.y - border.w};
    const int index = self.SiblingIndex();
    for (const char* name : {CardTable::kBackName, CardTable::kFaceName}) {
        const Object* picture = card->Find(name);
        if (!picture || !picture->ActiveInHierarchy() || picture->SiblingIndex() <= index) continue;
        const Image* image = picture->Get<Image>();
        if (!image || !DrawnPlainAndOpaque(*picture, *image)) continue;
        // Placed as the shadow is, so that both land on the same pixels.
        if (picture->LocalPosition() != self.LocalPosition() || picture->LocalRotation() != self.LocalRotation() ||
            picture->LocalScale() != self.LocalScale())
            continue;
        const ::sol::Rect r = image->Rect().LocalRect();
        const ::sol::Rect opaque{r.x + kOpaqueInset, r.y + kOpaqueInset, r.width - 2 * kOpaqueInset,
                                 r.height - 2 * kOpaqueInset};
        if (opaque.width > 0 && opaque.height > 0 && centre.x >= opaque.x && centre.y >= opaque.y &&
            centre.XMax() <= opaque.XMax() && centre.YMax() <= opaque.YMax())
            return true;
    }
    return false;
}

}  // namespace sol::game
