/*
 * Runs the settings list as a whole and leaves the meaning of each row to SettingItem. OnInit
 * records the layout's original positions and sets the rows up, OnOpen places the block and fills
 * the rows, and OnClose lets each row report its changes before the settings manager's Set is
 * called. PlaceBlock closes the gap of a hidden consent row, both on opening and when a row
 * announces that it has hidden itself.
 */
#include "game/options/SettingForm.h"

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "framework/core/QXNotification.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/widgets/SmallAnimations.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/GameSettingManager.h"
#include "game/options/SettingItem.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
constexpr const char* kSet = "Center/Content/ScrollView/Viewport/Content/Set";
constexpr const char* kBlock = "Center/Content/ScrollView/Viewport/Content";
namespace Note = Constant::Notification;
}  // namespace

void SettingForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    // Taken once, before PlaceBlock has moved anything. Reading the positions later would take an
    // already shifted place for the original.
    if (Object* block = Owner().Find(kBlock)) {
        for (Object* row : block->Children())
            mBlockStart.emplace_back(row, row->LocalPosition());
        if (auto* rect = block->Rect()) mBlockHeight = rect->SizeDelta().y;
    }
    AddButtonListener("Center/Top/BtnClose", [this] { OnBtnClose(); });
    AddButtonListener(std::string(kSet) + "/BtnPrivate", [] {
        Dialogs::Sound(Constant::SoundId::Click);
        Dialogs::Platform().PrivacyPolicy();
    });
    AddButtonListener(std::string(kSet) + "/BtnService", [] {
        Dialogs::Platform().OpenSubscribeUrl();
        Dialogs::Sound(Constant::SoundId::Click);
    });
    AddButtonListener(std::string(kSet) + "/BtnQuitGame", [] {
        // The game quits only if the player agrees and a Quit service has been set.
        Dialogs::Confirm(
            "Exit.Desc",
            [](bool ok) {
                if (const auto& quit = Dialogs::Services().Quit; ok && quit) quit();
            },
            "Exit.Submit", "Game.QuitTitle");
    });
    for (SettingItem* row : Rows())
        row->SetUp();
}

std::vector<SettingItem*> SettingForm::Rows() const { return Owner().FindAllInChildren<SettingItem>(true); }

void SettingForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    SetText(std::string(kSet) + "/TextVersionNum", Dialogs::Services().AppVersion);
    Listen(Note::EID_GAME_UI);
    After(kFitDelay, [this] {
        for (auto* fit : Owner().FindAllInChildren<ChangeTextSize>(true))
            fit->CheckChange();
    });
    // The status is asked for here as well, because the rows are set up in OnInit, before this
    // form's Listen call in OnOpen.
    PlaceBlock(Dialogs::Platform().CMPPolicyStatus() == "Obtained");
    for (SettingItem* row : Rows())
        row->Fill();
    PlayOpenAni();
}

void SettingForm::PlaceBlock(bool consentShown) {
    // The rows move up over the consent row's place and the list loses its height, rather than
    // the whole list moving: the scroll view keeps a list inside its own bounds, and would
    // show the empty place again whenever the list was pulled down to its top.
    const float rise = consentShown ? 0 : kConsentRowHeight;
    // Offsets are added to the recorded start, not to the current position, so repeated calls do
    // not add up. A row that started at y -400 goes to -230 without consent and back to -400 with
    // it.
    for (auto& [row, start] : mBlockStart)
        if (Object* o = row.Get()) o->SetLocalPosition(start + Vec3{0, rise, 0});
    if (Object* block = Owner().Find(kBlock))
        if (auto* rect = block->Rect()) {
            // Shrinks the list by the same distance the rows rose: a height of 1000 becomes 830.
            rect->SetSizeDelta({rect->SizeDelta().x, mBlockHeight - rise});
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, 0});  // each opening starts at the top
        }
}

void SettingForm::OnNotification(QXEventArgs& e) {
    if (e.EventType() == Note::EU_Server_Hide) PlaceBlock(false);
}

void SettingForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    // ShowHome goes out before the closing animation, BackHome only after it has finished, and the
    // form closes last.
    QXNotification::Push(this, Note::EID_GAME_UI, Note::ShowHome);
    PlayCloseAni([this] {
        QXNotification::Push(this, Note::EID_GAME_UI, Note::BackHome);
        Close(true);
    });
}

void SettingForm::OnClose(bool isShutdown, const Value& userData) {
    // The rows report first, while their toggles still hold the player's final choice.
    for (SettingItem* row : Rows())
        row->Hide();
    GameSettingManager::Instance().Set();
    DialogForm::OnClose(isShutdown, userData);
}

}  // namespace sol::game
