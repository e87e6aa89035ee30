/*
 * Plays back a draw whose gifts were already picked and recorded before the form opened. Each
 * round runs ChangeCardsFrame, which takes the picked ids from PlayerManager and deals them face
 * down, then PreEffect, whose timer starts Reveal, whose own timer brings up the result buttons. A
 * further draw is requested by notification, and the answer on the same channel starts the next
 * round or lifts the pending flag. The two timers follow one another, so mStep is enough to hold
 * whichever is waiting.
 */
#include "game/collection/LotteryDrawForm.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/QXNotification.h"
#include "game/collection/FormRoute.h"
#include "game/collection/PictureLoad.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"

namespace sol::game {
namespace {

namespace Note = Constant::Notification;
// Child names under a card's face. These and the sprite lists below are indexed by GiftType minus
// one.
constexpr const char* kKinds[] = {"Jpg", "Gif", "Mp4"};
/// Card sprites of each pool: the face once turned, the back before.
constexpr const char* kFaces[] = {"GiftPhoto/ui_Photo_box_2", "GiftPhoto/ui_Photo_box_6", "GiftPhoto/ui_Photo_box_10"};
constexpr const char* kBacks[] = {"GiftPhoto/ui_Photo_box_1", "GiftPhoto/ui_Photo_box_5", "GiftPhoto/ui_Photo_box_9"};
/// Seconds between two cards starting to turn, and of one turn.
constexpr float kTurnGap = 0.1f, kTurnTime = 0.25f;

void Show(Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

void SetText(Object* o, const std::string& text) {
    if (!o) return;
    // Uses the object's own Text, or else one found among its children, so the path may name the
    // label or its parent.
    if (auto* label = o->Get<Text>() ? o->Get<Text>() : o->FindInChildren<Text>(true)) label->SetValue(text);
}

}  // namespace

void LotteryDrawForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    for (int i = 0; i < kCards; ++i) {
        // Cards 0 to 9 lie under Center/Ten and card 10 under Center/One, which lets ShowResult
        // switch the two layouts as groups.
        const std::string path = (i == kSingleCard ? "Center/One/Card" : "Center/Ten/Card") + std::to_string(i);
        mCardArr[static_cast<std::size_t>(i)] = Handle<Object>(Owner().Find(path));
    }
    AddButtonListener("Center/BtnPlay", [this] { OnBtnPlay(); });
    AddButtonListener("Center/BtnDrawAgain", [this] { OnBtnDrawAgain(); });
    AddButtonListener("Top/BtnClose", [this] { OnBtnClose(); });
    mClips.Find(Owner(), [this] {
        mIsAgainClick = false;
        Close(true);
    });
}

void LotteryDrawForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    QXNotification::AddNotification(Note::EID_GAME_UI, EventHandler::Of(this, &LotteryDrawForm::OnGameUiEvent));
    // Starting from the defaults keeps the values of an earlier opening out. GiftType is held to 1
    // to 3 because, less one, it indexes the sprite lists, and a DrawNum other than a ten draw
    // counts as one.
    mDrawParam = {};
    if (userData.IsMap()) {
        if (const Value* type = userData.Find("GiftType"); type && type->IsInt())
            mDrawParam.GiftType = std::clamp(static_cast<int>(type->AsInt()), 1, 3);
        if (const Value* num = userData.Find("DrawNum"); num && num->IsInt())
            mDrawParam.DrawNum = num->AsInt() == LotteryItem::kTenDraw ? LotteryItem::kTenDraw : 1;
    }
    mShowFirstAwardId = 0;
    mIsAgainClick = false;
    // All three steps read mDrawParam, so it has to be filled by now. The cards are dealt before
    // PreEffect, whose timer ends in turning them.
    ShowResult(false);
    ChangeCardsFrame();
    mClips.PlayOpen();
    PreEffect();
}

void LotteryDrawForm::OnClose(bool isShutdown, const Value& userData) {
    QXNotification::RemoveNotification(Note::EID_GAME_UI, EventHandler::Of(this, &LotteryDrawForm::OnGameUiEvent));
    // Keeps a waiting Reveal or result step from running on a closed form.
    GetScene().GetTimers().Cancel(mStep);
    mIsAgainClick = false;
    UGuiForm::OnClose(isShutdown, userData);
}

bool LotteryDrawForm::ShowsResult() const {
    Object* play = Owner().Find("Center/BtnPlay");
    // The play button doubles as the state, since ShowResult switches it together with the other
    // result parts.
    return play && play->ActiveSelf();
}

void LotteryDrawForm::ShowResult(bool shown) {
    const bool ten = mDrawParam.DrawNum == LotteryItem::kTenDraw;
    Show(Owner().Find("Top/BtnClose"), shown);
    Show(Owner().Find("Center/ImageTitle"), shown);
    Show(Owner().Find("Center/BtnPlay"), shown);
    Show(Owner().Find("Center/BtnDrawAgain"), shown);
    Show(Owner().Find("Center/ImageTen"), shown && ten);
    Show(Owner().Find("Center/ImageOne"), shown && !ten);
    // The cards stay in view from the start of the reveal.
    Show(Owner().Find("Center/Ten"), ten);
    Show(Owner().Find("Center/One"), !ten);
}

void LotteryDrawForm::ChangeCardsFrame() {
    auto& player = PlayerManager::Instance();
    const int kind = mDrawParam.GiftType - 1;
    mCost = LotteryItem::OnePrice(mDrawParam.GiftType);
    // Zero marks a card without a gift; Reveal passes over those.
    mCardGift.fill(0);
    const auto& ids = player.GetShowDarwLotteryIds();
    for (std::size_t n = 0; n < ids.size() && n < static_cast<std::size_t>(LotteryItem::kTenDraw); ++n) {
        // A lone id goes to card 10, several fill the ten layout from card 0. This goes by the
        // number of ids while ShowResult goes by DrawNum, so the two must agree or the cards are
        // dealt into the hidden group.
        const int index = ids.size() == 1 ? kSingleCard : static_cast<int>(n);
        Object* card = mCardArr[static_cast<std::size_t>(index)].Get();
        if (!card) continue;
        mCardGift[static_cast<std::size_t>(index)] = ids[n];
        Object* face = card->Find("CardFace");
        Object* back = card->Find("CardBack");
        if (face) {
            if (auto* image = face->Get<Image>()) image->SetSpriteName(kFaces[kind]);
            face->SetActive(false);
        }
        if (back) {
            if (auto* image = back->Get<Image>()) image->SetSpriteName(kBacks[kind]);
            back->SetActive(true);
        }
        // Back to full size, in case an earlier turn left the card narrowed.
        card->SetLocalScale({1, 1, 1});
        for (int k = 0; k < 3; ++k) {
            Object* holder = face ? face->Find(kKinds[k]) : nullptr;
            Show(holder, k == kind);
            if (k != kind || !holder) continue;
            if (Object* photo = holder->Find("GirlMask/Gril"))
                if (auto* image = photo->Get<Image>()) LoadPicture(*image, player.GetGiftSmallPhotoResPath(ids[n]));
        }
    }
    // The first drawn gift decides which theme OnBtnPlay opens. An empty list leaves the earlier
    // id standing.
    if (!ids.empty()) mShowFirstAwardId = ids.front();
    SetText(Owner().Find("Center/BtnDrawAgain/One/Price"), std::to_string(mCost));
    // Was shows the price of ten single draws, and Price below it the sum a ten draw is charged.
    SetText(Owner().Find("Center/BtnDrawAgain/Ten/Was"), std::to_string(LotteryItem::TenPrice(mDrawParam.GiftType)));
    SetText(Owner().Find("Center/BtnDrawAgain/Ten/Price"),
            std::to_string(LotteryItem::TenPriceCharged(mDrawParam.GiftType)));
    Show(Owner().Find("Center/BtnDrawAgain/One"), mDrawParam.DrawNum != LotteryItem::kTenDraw);
    Show(Owner().Find("Center/BtnDrawAgain/Ten"), mDrawParam.DrawNum == LotteryItem::kTenDraw);
    // Cleared last, because ids may refer to the player's own list. Once cleared, the same gifts
    // cannot be dealt again in the next round.
    player.ClearShowDarwLotteryIdList();
}

void LotteryDrawForm::PreEffect() {
    const int kind = mDrawParam.GiftType - 1;
    for (int k = 0; k < 3; ++k) {
        Object* effect = Owner().Find("Center/Effect" + std::to_string(k));
        Show(effect, k == kind);
        if (k != kind || !effect) continue;
        // The effect carries a system for every pool; the pool's own plays from its start.
        const auto systems = effect->FindAllInChildren<ParticleSystem>(true);
        // The pool's number picks the system by its place among the children, so their order
        // matters; an effect with too few systems plays nothing here.
        if (static_cast<std::size_t>(kind) < systems.size()) {
            ParticleSystem& own = *systems[static_cast<std::size_t>(kind)];
            own.Stop(true);
            own.Play();
        }
    }
    // Drops a step that is still waiting, so two rounds can never reveal at once.
    GetScene().GetTimers().Cancel(mStep);
    mStep = GetScene().GetTimers().Once(kPreEffectSeconds, [self = Handle<LotteryDrawForm>(this)] {
        if (LotteryDrawForm* form = self.Get()) {
            Show(form->Owner().Find("Center/Effect" + std::to_string(form->mDrawParam.GiftType - 1)), false);
            form->Reveal();
        }
    });
}

void LotteryDrawForm::Reveal() {
    // Each card turns over in its turn: it narrows to an edge, shows its face and widens again.
    float delay = 0;
    for (int i = 0; i < kCards; ++i) {
        Object* card = mCardArr[static_cast<std::size_t>(i)].Get();
        // A card passed over adds no delay, so the turns follow each other without a pause.
        if (!card || mCardGift[static_cast<std::size_t>(i)] == 0) continue;
        Handle<Object> handle(card);
        Tweens::Delay(GetScene(), delay, [handle] {
            Object* c = handle.Get();
            if (!c) return;
            // Half the turn, 0.125 seconds, narrows the card to nothing. Back and face are swapped
            // at zero width, where the change cannot be seen, and the other half widens it.
            // Handles are checked at each stage because the card may be gone by then.
            Tweens::Scale(*c, Vec3{0, 1, 1}, kTurnTime / 2).OnComplete([handle] {
                Object* turned = handle.Get();
                if (!turned) return;
                Show(turned->Find("CardBack"), false);
                Show(turned->Find("CardFace"), true);
                Tweens::Scale(*turned, Vec3{1, 1, 1}, kTurnTime / 2);
            });
        });
        delay += kTurnGap;
    }
    // The wait must outlast the turns. The last of ten cards starts at 0.9 seconds and is done at
    // 1.15, within 1.5; a single card needs 0.25 of its 0.8.
    const float wait = mDrawParam.DrawNum == LotteryItem::kTenDraw ? kRevealTen : kRevealOne;
    mStep = GetScene().GetTimers().Once(wait, [self = Handle<LotteryDrawForm>(this)] {
        LotteryDrawForm* form = self.Get();
        if (!form) return;
        // The flag is lifted and the buttons are shown before the push, so listeners meet a form
        // that is ready for another draw.
        form->mIsAgainClick = false;
        form->ShowResult(true);
        QXNotification::Push(form, Note::EID_GAME_UI, Note::RefreshAfterDrawLottery);
    });
}

void LotteryDrawForm::OnGameUiEvent(const void*, QXEventArgs& e) {
    const std::string& type = e.EventType();
    // Draws this form did not ask for send the same event, so only an answer to its own request
    // starts a round. The new ids wait in PlayerManager until ChangeCardsFrame takes them.
    if (type == Note::DrawLotteryAgainNoError && mIsAgainClick) {
        ShowResult(false);
        ChangeCardsFrame();
        PreEffect();
    } else if (type == Note::DrawLotteryAgainError) {
        // A refused draw leaves the shown result in place and lets the button work again.
        mIsAgainClick = false;
    }
}

void LotteryDrawForm::OnBtnDrawAgain() {
    if (mIsAgainClick) return;
    // Blocks further taps while a request is out. After a successful draw it stays set until the
    // reveal has ended.
    mIsAgainClick = true;
    Value param = Value::MakeMap();
    param["GiftType"] = Value(mDrawParam.GiftType);
    param["DrawNum"] = Value(mDrawParam.DrawNum);
    QXNotification::Push(this, Note::EID_GAME_UI, Note::DrawLotteryAgain, std::move(param));
}

void LotteryDrawForm::OnBtnPlay() {
    // With no award known, or one without a table row, the button just closes the form.
    if (mShowFirstAwardId > 0)
        if (const GiftContent* gift = PlayerManager::FindGift(mShowFirstAwardId))
            FormRoute::Open(UIFormId::GiftThemePhotoForm, Value(gift->Theme));
    mClips.PlayClose();
}

void LotteryDrawForm::OnBtnClose() { mClips.PlayClose(); }

}  // namespace sol::game
