#pragma once
/// The face of a card view: the index, the suit and the middle drawn from the face sprites
/// of the stored card skin, the remove-level tag in the middle of a tagged card, and the
/// dance's scale. It lives on the card view's object; a preview face binds no card.
#include "base/Vec.h"
#include "engine/scene/Component.h"

namespace sol::game {

class CardItem;

class CardImage : public Component {
public:
    /// A stand-alone preview: it draws only what it is given.
    bool prevCardItem = false;
    /// The local scale the face was made with, which NormalScale brings back.
    Vec3 mScale{1, 1, 1};
    bool mRemoveTag = false;
    bool mIsDance = false;

    /// The card view on the same object, or null (a preview, a hint's copy).
    CardItem* cardItem() const;
    /// Draws the face of suit (0 Spades, 1 Hearts, 2 Clubs, 3 Diamonds) and view rank (0 Ace
    /// to 12 King); a negative rank draws nothing.
    void SetCard(int suit, int rank);
    /// The bound card's face again.
    void UpdateCardImage();
    void UpdateCardSkin() { UpdateCardImage(); }
    /// A tagged card shows the tag in the middle of its face.
    void SetRemoveLevelTag(bool isTag);
    /// The dance's growth, once until NormalScale: to the controller's dance scale over time.
    void DancingScale(float time);
    void NormalScale();

protected:
    void Awake() override;
};

}  // namespace sol::game
