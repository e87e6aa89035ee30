/*
 * Shows the picture of the gift whose id PlayerManager holds as the current game, then leads the
 * player off the board. OnOpen turns that id into a table row, the row's kind into one of three
 * frames, and marks the gift as played. Both ways out run LeaveBoard, which resets the match
 * before it announces the home screen and then the closing of the game screen. The id is shared
 * state that the buttons read again when pressed, and the back button sets it to 0.
 */
#include "game/dialogs/GameActivityThemeForm.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/ui/UIExtensionBase.h"
#include "game/data/CFGiftInfo.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/GameSolitaireService.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {

namespace {
constexpr int kPicture = 1, kAnimation = 2, kVideo = 3;

// Null when the table component, the table or the row is missing, so callers have to test the
// result.
const CFGiftInfo* GiftRow(int id) {
    auto* tables = GameEntryBase::DataTable;
    auto* table = tables ? tables->GetDataTable<CFGiftInfo>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}
}  // namespace

void GameActivityThemeForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    AddButtonListener("Center/BtnEnjoy", [this] { BtnEnjoyClick(); });
    AddButtonListener("Center/BtnBack", [this] { BtnBackClick(); });
}

void GameActivityThemeForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    PlayOpenAni();
    // All three frames go dark first, so at most the one chosen below is visible, whatever was
    // shown before.
    for (const auto* frame : {&mObjJpg, &mObjGif, &mObjMp4})
        if (Object* o = frame->Get()) o->SetActive(false);
    auto& player = PlayerManager::Instance();
    const int giftId = player.CurPassGameId();
    // An id of 0 or less means no gift: the dialog stays without a frame and nothing is marked as
    // played.
    if (giftId <= 0) return;
    const CFGiftInfo* gift = GiftRow(giftId);
    Object* frame = nullptr;
    if (gift && gift->GiftType() == kVideo) frame = mObjMp4.Get();
    if (gift && gift->GiftType() == kAnimation) frame = mObjGif.Get();
    if (gift && gift->GiftType() == kPicture) frame = mObjJpg.Get();
    if (frame) {
        frame->SetActive(true);
        if (Object* picture = frame->Find("GirlMask/Gril"))
            if (auto* image = picture->Get<Image>())
                UIExtensionBase::ImageLoadAsset(*image, player.GetGiftSmallPhotoResPath(giftId), {});
    }
    player.SetGiftPlayedById(giftId);
}

void GameActivityThemeForm::LeaveBoard() {
    GameSolitaireService::Instance().GeneralBackToHome();
    QXNotification::Push(this, Constant::Notification::EID_GAME_UI, Constant::Notification::ShowHome);
    QXNotification::Push(this, Constant::Notification::EID_GAME_UI, Constant::Notification::GameSolitaireFormClose);
}

void GameActivityThemeForm::BtnEnjoyClick() {
    if (IsClosing()) return;
    LeaveBoard();
    OnBtnClose();
    Dialogs::Open(FormId::GiftPhotoShowForm, Value(PlayerManager::Instance().CurPassGameId()));
}

// The theme is looked up before the id is cleared; after the reset to 0 the row of this gift could
// no longer be found.
void GameActivityThemeForm::BtnBackClick() {
    if (IsClosing()) return;
    auto& player = PlayerManager::Instance();
    LeaveBoard();
    if (const CFGiftInfo* gift = GiftRow(player.CurPassGameId()))
        Dialogs::Open(FormId::GiftThemePhotoForm, Value(gift->Theme()));
    player.CurPassGameId(0);
    OnBtnClose();
}

void GameActivityThemeForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    PlayCloseAni();
}

}  // namespace sol::game
