#include "game/cards/CardView.h"

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/cards/CardImage.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardShadow.h"
#include "game/cards/CardTable.h"

namespace sol::game {
namespace {

constexpr const char* kAtlas = "Game_Pokers/";
constexpr const char* kBackSprite = "ui_Back_box_3";
constexpr const char* kFaceSprite = "Card-Face-BG";
constexpr const char* kShadowSprite = "Card-Shadow";
constexpr const char* kHighlightSprite = "Card-Highlight";
constexpr const char* kSpeGoldSprite = "Card-SpeGold-1";
constexpr float kShadowMargin = 12;  // the shadow sprite reaches this far round the card
constexpr float kHighlightMargin = 12;

std::string Sprite(const char* name) { return std::string(kAtlas) + name; }

/// The named child, made by make when the object has none yet.
template <class Make>
Object& Part(Object& parent, const char* name, Make make) {
    if (Object* found = parent.Find(name)) return *found;
    Object& part = parent.CreateChild(name);
    make(part);
    return part;
}

}  // namespace

CardItem& DressCardView(Object& card) {
    const Vec2 size = CardTable::kCardSize;
    // The base image takes the taps and shows nothing itself: the shadows lie under the face.
    card.GetOrAdd<LayoutRect>().SetSizeDelta(size);
    auto& base = card.GetOrAdd<Image>();
    base.SetSpriteName("");
    base.SetColor(Color{1, 1, 1, 0});
    base.SetRaycastTarget(true);
    card.GetOrAdd<CanvasGroup>();
    auto& item = card.GetOrAdd<CardItem>();
    card.GetOrAdd<CardImage>();
    // The face's index, suit and middle lie on the face, and go with it when the card shows
    // its back.
    auto decoration = [](Object& parent, const char* name) {
        Part(parent, name, [](Object& part) { AddImage(part, {1, 1}, "", false); });
    };
    // Its shadow on the table, and the longer one under it and the cards it carries while it
    // is dragged, which grows downwards from the card's top edge.
    const Vec2 shadowSize = size + Vec2{2 * kShadowMargin, 2 * kShadowMargin};
    Part(card, CardTable::kShadowName, [&](Object& shadow) {
        shadow.Add<CardShadow>();
        AddImage(shadow, shadowSize, Sprite(kShadowSprite), false).SetType(ImageType::Sliced);
    });
    Part(card, CardTable::kDragShadowName, [&](Object& dragShadow) {
        AddImage(dragShadow, shadowSize, Sprite(kShadowSprite), false).SetType(ImageType::Sliced);
        auto& dragRect = dragShadow.Need<LayoutRect>();
        dragRect.SetPivot({0.5f, 1});
        dragRect.SetAnchoredPosition({0, size.y / 2 + kShadowMargin});
        dragShadow.SetActive(false);
    });
    Object& face = Part(card, CardTable::kFaceName, [&](Object& part) {
        AddImage(part, size, Sprite(kFaceSprite), false).SetType(ImageType::Sliced);
    });
    Part(card, CardTable::kBackName,
         [&](Object& part) { AddImage(part, size, Sprite(kBackSprite), false).SetType(ImageType::Sliced); });
    for (const char* name : {CardImage::kNumName, CardImage::kIconName, CardImage::kMainName})
        decoration(face, name);
    // The classic layout's parts, shown instead when the card skin's row asks for it.
    Object& classic = Part(face, CardImage::kClassicName, [&](Object& part) {
        part.Add<LayoutRect>().SetSizeDelta(size);
        part.SetActive(false);
    });
    for (const char* name : {CardImage::kNum1Name, CardImage::kNum2Name, CardImage::kIcon1Name, CardImage::kIcon2Name,
                             CardImage::kMainName})
        decoration(classic, name);
    // The highlight frame, a little larger than the card, and the special-gold mark.
    Part(card, CardTable::kHintEffectName, [&](Object& frame) {
        AddImage(frame, size + Vec2{2 * kHighlightMargin, 2 * kHighlightMargin}, Sprite(kHighlightSprite), false)
            .SetType(ImageType::Sliced);
        frame.SetActive(false);
    });
    Part(card, CardTable::kSpeGoldName, [&](Object& gold) {
        AddImage(gold, {CardTable::kSpeGoldMarkSize, CardTable::kSpeGoldMarkSize}, Sprite(kSpeGoldSprite), false);
        gold.Need<LayoutRect>().SetAnchoredPosition(CardTable::kSpeGoldAt);
        gold.SetActive(false);
    });
    return item;
}

PooledCardView::PooledCardView(int id, Object& view, Object& parkParent)
    : mId(id), mView(&view), mParkParent(&parkParent) {}

Object* PooledCardView::View() const { return mView.Get(); }

void PooledCardView::Park() {
    Object* view = mView.Get();
    if (!view) return;
    if (Object* parent = mParkParent.Get()) view->SetParent(*parent, true);
    view->SetLocalScale({1, 1, 1});
    view->SetActive(false);
}

Image& AddImage(Object& object, Vec2 size, const std::string& sprite, bool takesInput) {
    auto& rect = object.GetOrAdd<LayoutRect>();
    rect.SetSizeDelta(size);
    auto& image = object.GetOrAdd<Image>();
    image.SetSpriteName(sprite);
    image.SetRaycastTarget(takesInput);
    return image;
}

}  // namespace sol::game
