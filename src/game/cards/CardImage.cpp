#include "game/cards/CardImage.h"

#include <optional>
#include <string>

#include "base/Error.h"
#include "base/Log.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/match/GameSolitaireService.h"

namespace sol::game {
namespace {
// Face decorations, in units from the card's top-left corner.
constexpr Vec2 kNumeralAt{9, 7};
constexpr Vec2 kIconTopRight{135, 12};
constexpr float kIconSize = 40;
constexpr float kCentreSize = 92;
constexpr float kCentreTop = 98;
constexpr const char* kTagSprite = "ui_Back_box_7";
}  // namespace

void CardImage::Awake() {
    if (prevCardItem) return;
    mScale = Owner().LocalScale();
}

CardItem* CardImage::cardItem() const {
    if (prevCardItem) return nullptr;
    CardItem* card = Owner().Get<CardItem>();
    return card && !card->IsDestroying() ? card : nullptr;
}

void CardImage::SetCard(int suit, int rank) {
    if (rank < 0) return;
    std::string numeral, icon, main;
    try {
        auto& c = GameSolitaireService::Instance();
        numeral = c.GetThemeNumImage(suit, rank, -1);
        icon = c.GetThemeSuitIconImage(suit, -1);
        main = c.GetThemeSuitMainImage(suit, rank, -1);
    } catch (const Error& error) {
        Log::Warning(std::string("card faces: ") + error.what());
    }
    if (mRemoveTag) main = kTagSprite;
    Object* face = Owner().Find(CardTable::kFaceName);
    if (!face) return;
    const Vec2 half = CardTable::kCardSize * 0.5f;
    auto show = [&](const char* name, const std::string& sprite, Vec2 pivot, Vec2 at, std::optional<float> size) {
        Object* part = face->Find(name);
        if (!part) return;
        part->SetActive(!sprite.empty());
        if (sprite.empty()) return;
        auto& image = part->Need<Image>();
        image.SetSpriteName("Game_Pokers/" + sprite);
        auto& rect = part->Need<LayoutRect>();
        rect.SetPivot(pivot);
        if (size)
            rect.SetSizeDelta({*size, *size});
        else
            image.SetNativeSize();
        rect.SetAnchoredPosition({at.x - half.x, half.y - at.y});
    };
    show("[Num]", numeral, {0, 1}, kNumeralAt, std::nullopt);
    show("[Icon]", icon, {1, 1}, kIconTopRight, kIconSize);
    show("[Main]", main, {0.5f, 0.5f}, {CardTable::kCardSize.x / 2, kCentreTop + kCentreSize / 2}, kCentreSize);
}

void CardImage::UpdateCardImage() {
    if (const CardItem* card = cardItem()) SetCard(card->Suit, card->Rank - 1);
}

void CardImage::SetRemoveLevelTag(bool isTag) {
    mRemoveTag = isTag;
    UpdateCardImage();
}

void CardImage::DancingScale(float time) {
    if (mIsDance) return;
    mIsDance = true;
    const float to = Owner().LocalScale().y * GameSolitaireService::Instance().DancingScale;
    if (time > 0)
        Tweens::Scale(Owner(), to, time);
    else
        Owner().SetLocalScale({to, to, 1});
}

void CardImage::NormalScale() {
    mIsDance = false;
    Owner().SetLocalScale(mScale);
}

}  // namespace sol::game
