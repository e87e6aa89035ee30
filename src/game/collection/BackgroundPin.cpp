/*
 * Keeps one picture id per settings key and derives the rest from it: toggling and drawing the
 * button both compare the given id with the stored one. Toggling neither redraws the button nor
 * sends the notifications, so a caller does those after ToggleBackgroundPin.
 */
#include "game/collection/BackgroundPin.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "game/collection/FormRoute.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"
#include "services/localization/LocalizationComponent.h"

namespace sol::game {
namespace {

namespace Note = Constant::Notification;
constexpr const char* kPinned = "Photo_Ui/ui_Photos_btn_5";
constexpr const char* kUnpinned = "Photo_Ui/ui_Photos_btn_3";

std::string Localized(const std::string& key) {
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : key;
}

void Message(const std::string& key) { FormRoute::Open(UIFormId::MsgDialog, Value(Localized(key))); }

}  // namespace

// With 7 stored, id 7 stores 0 and id 9 stores 9, replacing the old pin directly. An id of 0
// cannot be pinned, since a missing key also reads as 0.
void ToggleBackgroundPin(std::string_view key, int id) {
    auto& store = MatchSettings();
    if (store.GetInt(key, 0) == id) {
        Message("Game.AutoBackGround");
        store.SetInt(key, 0);
    } else {
        store.SetInt(key, id);
        Message("Game.SetBackGround");
    }
}

void AnnounceBackgroundChange(const void* sender) {
    QXNotification::Push(sender, Note::EID_GAME_UI, Note::BACKGROUND_CHANGE);
    QXNotification::Push(sender, Note::EID_GAME_UI, Note::CARD_BACK_CHANGE);
}

// A label or icon that the layout lacks is skipped.
void ShowBackgroundPin(Object& button, std::string_view key, int id) {
    const bool pinned = MatchSettings().GetInt(key, 0) == id;
    if (Object* text = button.Find("Text"))
        if (auto* label = text->Get<Text>()) label->SetValue(Localized(pinned ? "Game.UodoBackGround" : "Game.Pin"));
    if (Object* icon = button.Find("Image"))
        if (auto* image = icon->Get<Image>()) image->SetSpriteName(pinned ? kPinned : kUnpinned);
}

}  // namespace sol::game
