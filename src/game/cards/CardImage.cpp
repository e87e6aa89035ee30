#include "game/cards/CardImage.h"

#include <optional>
#include <string>

#include "base/Error.h"
#include "base/Log.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIUtils.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/data/CFCardSkinInfo.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"

namespace sol::game {
namespace {
// The single layout, in units from the card's top-left corner: the numeral in the corner, the
// suit icon at the other top corner and the centre in a square under the index.
constexpr Vec2 kNumeralAt{9, 7};
constexpr Vec2 kIconTopRight{135, 12};
constexpr float kCentreSize = 92;
constexpr float kCentreTop = 98;
// The classic layout: the numeral in the corner with its suit centred under it, the same pair
// turned over in the opposite corner, and the centre picture at its own size in the middle.
constexpr Vec2 kClassicNumeralAt{6, 6};
constexpr float kClassicIconTop = 44;
constexpr float kTurnedOver = 180;
constexpr const char* kTagSprite = "ui_Back_box_7";
constexpr const char* kAtlas = "Game_Pokers/";
/// Every face is drawn with this skin, whatever the settings hold.
constexpr int kPlayedSkin = 3;
constexpr int kCurrentSkin = -1;

/// Where a part goes and how large it is: its own sprite's size, or a square of this side.
struct Placing {
    Vec2 pivot;
    Vec2 at;  // from the card's top-left corner
    std::optional<float> size;
    float rotation = 0;
};

/// Shows the sprite on the part, placed; a part with no sprite hides. Answers the part's size.
Vec2 Draw(Object* part, const std::string& sprite, const Placing& placing) {
    if (!part) {
        // The image loader says which sprite found no image to go into.
        if (!sprite.empty()) UIUtils::ReplaceImageInAtlas(nullptr, kAtlas + sprite, !placing.size);
        return {};
    }
    part->SetActive(!sprite.empty());
    if (sprite.empty()) return {};
    auto& image = part->Need<Image>();
    image.SetSpriteName(kAtlas + sprite);
    auto& rect = part->Need<LayoutRect>();
    rect.SetPivot(placing.pivot);
    if (placing.size)
        rect.SetSizeDelta({*placing.size, *placing.size});
    else
        image.SetNativeSize();
    const Vec2 half = CardTable::kCardSize * 0.5f;
    rect.SetAnchoredPosition({placing.at.x - half.x, half.y - placing.at.y});
    part->SetLocalRotation({0, 0, placing.rotation});
    return rect.Size();
}

}  // namespace

void CardImage::Awake() {
    if (prevCardItem) return;
    // Nothing is drawn yet: a view is made before it is given a card, and its face is drawn
    // when it is given one (initCard).
    mScale = Owner().LocalScale();
}

CardItem* CardImage::cardItem() const {
    if (prevCardItem) return nullptr;
    CardItem* card = Owner().Get<CardItem>();
    return card && !card->IsDestroying() ? card : nullptr;
}

void CardImage::SetCard(int suit, int rank) {
    if (rank < 0) return;
    auto& settings = MatchSettings();
    if (settings.GetInt(Constant::Setting::GameCardSkinKey, kPlayedSkin) != kPlayedSkin)
        settings.SetInt(Constant::Setting::GameCardSkinKey, kPlayedSkin);
    auto& c = GameSolitaireService::Instance();
    std::string numeral, icon, main;
    Vec3 iconScale{1, 1, 1};
    try {
        numeral = c.GetThemeNumImage(suit, rank, kCurrentSkin);
        icon = c.GetThemeSuitIconImage(suit, kCurrentSkin);
        main = c.GetThemeSuitMainImage(suit, rank, kCurrentSkin);
        if (const auto* row = c.GetThemeIconScale(kCurrentSkin)) iconScale = {row->IconScaleX(), row->IconScaleY(), 1};
    } catch (const Error& error) {
        Log::Warning(std::string("card faces: ") + error.what());
    }
    Object* face = Owner().Find(CardTable::kFaceName);
    if (!face) return;
    Object* classic = face->Find(kClassicName);
    // A face made without the classic parts draws the single layout whatever the skin.
    const bool drawClassic = classic && c.IsCardImageOld(kCurrentSkin);
    if (classic) classic->SetActive(drawClassic);
    for (const char* name : {kNumName, kIconName, kMainName})
        if (Object* part = face->Find(name); part && drawClassic) part->SetActive(false);
    if (drawClassic) {
        const Vec2 card = CardTable::kCardSize;
        const Vec2 index = Draw(classic->Find(kNum1Name), numeral, {{0, 1}, kClassicNumeralAt, std::nullopt});
        const Vec2 iconAt{kClassicNumeralAt.x + index.x / 2, kClassicIconTop};
        Draw(classic->Find(kNum2Name), numeral, {{0, 1}, card - kClassicNumeralAt, std::nullopt, kTurnedOver});
        Draw(classic->Find(kIcon1Name), icon, {{0.5f, 1}, iconAt, std::nullopt});
        Draw(classic->Find(kIcon2Name), icon, {{0.5f, 1}, card - iconAt, std::nullopt, kTurnedOver});
        Object* centre = classic->Find(kMainName);
        if (mRemoveTag)
            Draw(centre, kTagSprite, {{0.5f, 0.5f}, card * 0.5f, kCentreSize});
        else
            Draw(centre, main, {{0.5f, 0.5f}, card * 0.5f, std::nullopt});
        return;
    }
    Draw(face->Find(kNumName), numeral, {{0, 1}, kNumeralAt, std::nullopt});
    Object* iconPart = face->Find(kIconName);
    Draw(iconPart, icon, {{1, 1}, kIconTopRight, std::nullopt});
    if (iconPart) iconPart->SetLocalScale(iconScale);
    const Placing middle{{0.5f, 0.5f}, {CardTable::kCardSize.x / 2, kCentreTop + kCentreSize / 2}, kCentreSize};
    Draw(face->Find(kMainName), mRemoveTag ? std::string(kTagSprite) : main, middle);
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
