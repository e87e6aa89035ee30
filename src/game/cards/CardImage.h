#pragma once
/// The face of a card view: the index, the suit and the middle drawn from the face sprites
/// of the card skin the game plays, in the single layout or, when the skin's row is classic,
/// with an index in two corners; the remove-level tag in the middle of a tagged card, and
/// the dance's scale. It lives on the card view's object; a preview face binds no card.
#include "base/Vec.h"
#include "engine/scene/Component.h"

namespace sol::game {

class CardItem;

class CardImage : public Component {
public:
    /// The parts on the card's face: the single layout's numeral, suit icon and centre, and
    /// the classic layout's group with two numerals, two suit icons and its own centre.
    static constexpr const char* kNumName = "[Num]";
    static constexpr const char* kIconName = "[Icon]";
    static constexpr const char* kMainName = "[Main]";
    static constexpr const char* kClassicName = "[Classic]";
    static constexpr const char* kNum1Name = "[Num1]";
    static constexpr const char* kNum2Name = "[Num2]";
    static constexpr const char* kIcon1Name = "[Icon1]";
    static constexpr const char* kIcon2Name = "[Icon2]";

    /// A stand-alone preview: it draws only what it is given.
    bool prevCardItem = false;
    /// The local scale the face was made with, which NormalScale brings back.
    Vec3 mScale{1, 1, 1};
    bool mRemoveTag = false;
    bool mIsDance = false;

    /// The card view on the same object, or null (a preview, a hint's copy).
    CardItem* cardItem() const;
    /// Draws the face of suit (0 Spades, 1 Hearts, 2 Clubs, 3 Diamonds) and view rank (0 Ace
    /// to 12 King); a negative rank draws nothing. The face is always drawn with skin 3: a
    /// different skin in the settings is written back as 3.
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
