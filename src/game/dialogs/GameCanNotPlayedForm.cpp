/*
 * Offers one wand and carries out the way of getting it that the player picks. OnOpen fixes the
 * wand in mType from the user data and shows one of three buttons, depending on the wands owned,
 * the gold and the state of the deal. The button handlers all end in UseWand, which hands the wand
 * to GameSolitaireService. The deal's state is shared with that service: OnOpen sets it to Pause
 * and OnClose back to Start, except when the deal has already ended.
 */
#include "game/dialogs/GameCanNotPlayedForm.h"

#include "engine/scene/Object.h"
#include "framework/core/QXNotification.h"
#include "framework/ui/UIUtils.h"
#include "game/dialogs/DialogServices.h"
#include "game/profile/PlayerManager.h"
#include "game/remote/RemoteManager.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
constexpr const char* kMagic = "Center/CtnMagic";
constexpr const char* kRefresh = "Center/CtnReFresh";
constexpr const char* kBtnAd = "Center/BtnFreeAd";
constexpr const char* kBtnUse = "Center/BtnUse";
constexpr const char* kBtnUseGold = "Center/BtnUseGold";
}  // namespace

void GameCanNotPlayedForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    AddButtonListener(kBtnAd, [this] { OnBtnAd(); });
    AddButtonListener(kBtnUse, [this] { OnBtnUse(); });
    AddButtonListener(kBtnUseGold, [this] { OnBtnUseGold(); });
    AddButtonListener("Center/BtnClose", [this] { OnBtnClose(); });
}

void GameCanNotPlayedForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    mIsClick = false;
    // Only an integer equal to RefreshWand selects the refresh wand; missing data or any other
    // value falls back to the magic wand.
    mType = userData.IsInt() && userData.AsInt() == static_cast<int>(SkillType::RefreshWand) ? SkillType::RefreshWand
                                                                                             : SkillType::MagicWand;
    const bool magic = mType == SkillType::MagicWand;
    Child(kMagic).SetActive(magic);
    Child(kRefresh).SetActive(!magic);
    const auto placement = magic ? Placement::MagicWandOffer : Placement::RefreshWandOffer;
    GreyUnlessReady(Child(kBtnAd), placement);

    auto& player = PlayerManager::Instance();
    auto& game = GameSolitaireService::Instance();
    const int owned = magic ? player.MagicWandCount() : player.RefreshWandCount();
    // Stays true unless an owned wand is offered, so exactly one of the three buttons is left
    // visible by the two blocks below.
    bool goldTest = true;
    // An ended deal keeps its End state and skips the offer of an owned wand, going straight to
    // the choice between gold and advertisement.
    if (game.GameState != PlayState::End) {
        game.GameState = PlayState::Pause;
        if (owned > 0) {
            Child(kBtnAd).SetActive(false);
            Child(kBtnUseGold).SetActive(false);
            Child(kBtnUse).SetActive(true);
            goldTest = false;
        }
    }
    if (goldTest) {
        Child(kBtnUse).SetActive(false);
        // Having exactly the price is enough: a refresh wand costs 50, so 49 gold shows the
        // advertisement button and 50 gold shows the gold button.
        const bool poor = player.Gold() < Price();
        Child(kBtnAd).SetActive(poor);
        Child(kBtnUseGold).SetActive(!poor);
        SetText(std::string(kBtnUseGold) + "/Text", "x" + std::to_string(Price()));
    }

    SetKey(std::string(kBtnAd) + "/Text", magic ? "Reward.Magic" : "Reward.Refresh");
    SetText(std::string(kBtnUse) + "/RedPoint/Text", std::to_string(owned));
    // The wording depends on why the dialog opened: no move is left, or the player asked for a
    // wand while moves remain.
    if (game.IsCanNotMove) {
        SetKey("Center/TextMsg", magic ? "NoMoves.UseMagicwand" : "NoMoves.UseShuffleCard");
        SetKey("Center/ImgBg/Image/Text", "NoMoves.Title");
    } else {
        SetKey("Center/TextMsg", magic ? "NoMoves.MagicwandAd" : "NoMoves.ShuffleCardAd");
        SetKey("Center/ImgBg/Image/Text", "GameFail.TipTitle");
    }
    PlayOpenAni();
}

// The test for End keeps a finished deal from being set running again when the dialog goes away.
void GameCanNotPlayedForm::OnClose(bool isShutdown, const Value& userData) {
    auto& game = GameSolitaireService::Instance();
    if (game.GameState != PlayState::End) game.GameState = PlayState::Start;
    mIsClick = false;
    DialogForm::OnClose(isShutdown, userData);
}

// Changes no wand count itself; the gold and advertisement paths add the wand to the stock before
// they call this.
void GameCanNotPlayedForm::UseWand() {
    auto& game = GameSolitaireService::Instance();
    if (mType == SkillType::RefreshWand) {
        game.OnRefreshWandPressed();
        return;
    }
    // The magic wand starts from its picture in this dialog, or from the zero vector when that
    // picture is not found.
    const Object* start = Owner().Find(std::string(kMagic) + "/Image");
    game.OnMagicWandPressed(true, start ? start->WorldPosition() : Vec3{});
}

void GameCanNotPlayedForm::OnBtnUse() {
    // mIsClick stays set until the form closes or opens again, so a quick second tap cannot use a
    // second wand. OnBtnUseGold shares the flag, which also keeps it from charging twice.
    if (mIsClick) return;
    mIsClick = true;
    OnBtnClose();
    UseWand();
}

void GameCanNotPlayedForm::OnBtnUseGold() {
    if (mIsClick) return;
    mIsClick = true;
    auto& player = PlayerManager::Instance();
    if (mType == SkillType::MagicWand)
        player.AddMagicWandCount(1);
    else
        player.AddRefreshWandCount(1);
    UseWand();
    // Price() follows mType, so the amount taken is the one shown on the button: 100 for the magic
    // wand, 50 for the refresh wand.
    player.AddGold(-Price());
    QXNotification::Push(this, Constant::Notification::EID_GAME_UI, Constant::Notification::RefreshSolitaireGold);
    OnBtnClose();
}

void GameCanNotPlayedForm::OnBtnAd() {
    const auto placement = mType == SkillType::MagicWand ? Placement::MagicWandOffer : Placement::RefreshWandOffer;
    // The result may arrive after the form has gone, hence a handle instead of a plain pointer. It
    // is resolved only after the delay, because the form can also close while that runs.
    const bool asked = OfferRewarded(placement, [alive = Handle<GameCanNotPlayedForm>(this)](bool success) {
        if (!success) return;
        Dialogs::After(kAdCloseDelay, [alive] {
            GameCanNotPlayedForm* form = alive.Get();
            if (!form || !form->IsOpen()) return;
            form->AdClose();
            auto& player = PlayerManager::Instance();
            if (form->mType == SkillType::MagicWand)
                player.AddMagicWandCount(1);
            else
                player.AddRefreshWandCount(1);
            form->UseWand();
        });
    });
    if (asked) UIUtils::SetGray(Child(kBtnAd), false, "Modules");
}

void GameCanNotPlayedForm::AdClose() { OnBtnClose(); }

void GameCanNotPlayedForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    PlayCloseAni();
}

}  // namespace sol::game
