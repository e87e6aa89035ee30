/*
 * Keeps one on-screen gold label in step with the profile. Awake subscribes to the game-UI channel
 * and the button, a matching event makes the label read PlayerManager again, and OnDestroy undoes
 * both. No amount is cached here, so code that changes the gold has to push RefreshSolitaireGold
 * for the label to follow.
 */
#include "game/dialogs/Gold.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "game/dialogs/DialogServices.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
// Adding and removing both build their handler here, so they name the same object and method.
EventHandler Handler(Gold* gold) { return EventHandler::Of(gold, &Gold::OnEventHandle); }
}  // namespace

void Gold::Awake() {
    QXNotification::AddNotification(Constant::Notification::EID_GAME_UI, Handler(this));
    if (auto* button = mAddBtn.Get()) button->OnClick().Add(*this, [this] { AddGoldClick(); });
}

void Gold::OnDestroy() {
    if (auto* button = mAddBtn.Get()) button->OnClick().Clear();
    // At the end of the game the channels may already be gone, and with them the listener.
    if (GameEntryBase::Event) QXNotification::RemoveNotification(Constant::Notification::EID_GAME_UI, Handler(this));
}

void Gold::RefreshGoldText() {
    if (auto* text = mGoldText.Get()) text->SetValue(std::to_string(PlayerManager::Instance().Gold()));
}

void Gold::AddGoldClick() { Dialogs::Open(FormId::ShopingForm); }

void Gold::OnEventHandle(const void*, QXEventArgs& e) {
    // Other event types on the channel are ignored.
    if (e.EventType() == Constant::Notification::RefreshSolitaireGold) RefreshGoldText();
}

}  // namespace sol::game
