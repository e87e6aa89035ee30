/*
 * Takes a written message and an address from two input fields and hands them over as one mail. A
 * tap on the submit button runs OnBtnSubmit, which has Check judge the texts and stops with a
 * message if one is refused. Otherwise it gathers a line of player facts, lets Body join
 * everything, and passes the result to GameSolitaireService. Check and Body are static and work on
 * plain strings, so they touch neither the form nor its fields.
 */
#include "game/options/EmailFreeBackForm.h"

#include "engine/scene/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"
#include "services/localization/LocalizationComponent.h"

namespace sol::game {

namespace {
constexpr const char* kMessage = "Center/Content/InputMessage";
constexpr const char* kEmail = "Center/Content/InputEmail";
constexpr const char* kGap = "\n\n\n";
}  // namespace

void EmailFreeBackForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    AddButtonListener("Center/BtnClose", [this] { OnBtnClose(); });
    AddButtonListener("Center/Content/BaseButton", [this] { OnBtnSubmit(); });
}

void EmailFreeBackForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    PlayOpenAni();
}

void EmailFreeBackForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    PlayCloseAni();
}

// The first failure wins, so an empty message is reported before a bad address. The address test
// is loose: it wants an '@' with something before it, so "a@" passes while "ab" and "@b" give
// "Freeback.ErrorEmail".
std::string EmailFreeBackForm::Check(const std::string& message, const std::string& email) {
    if (message.empty()) return "Freeback.NoMessage";
    if (email.empty()) return "Freeback.NoEmail";
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0) return "Freeback.ErrorEmail";
    return {};
}

std::string EmailFreeBackForm::Body(const std::string& message, const std::string& email, const std::string& gameData,
                                    const std::string& version) {
    return "内容:" + message + "\n\n\n游戏数据:" + gameData + "\n\n\n用户邮箱:" + email +
           "\n\n\n用户版本号:" + version + "\n\n\n 平台:" + "Android" + kGap;
}

void EmailFreeBackForm::OnBtnSubmit() {
    Dialogs::Sound(Constant::SoundId::Click);
    auto& message = Child(kMessage).Need<InputField>();
    auto& email = Child(kEmail).Need<InputField>();
    // A refused form stays open with both texts untouched, so the player can correct them.
    if (const std::string fault = Check(message.GetText(), email.GetText()); !fault.empty()) {
        Dialogs::Message(fault);
        return;
    }
    const auto* localization = GameEntryBase::Localization;
    // Without a localization component the mail names the language as "English".
    const std::string language =
        localization ? std::string(LanguageName(localization->SystemLanguage())) : std::string("English");
    // The parts are joined with slashes, for example " English /  3 /  " followed by the stored
    // launch time, which is empty if none was stored.
    const std::string gameData = " " + language + " / " + " " +
                                 std::to_string(AnalysisEventManager::Instance().PlayComplatedNum()) + " / " + " " +
                                 MatchSettings().GetString(Constant::Setting::LaunchTime, "");
    GameSolitaireService::Instance().SendEmail(
        kSubject, Body(message.GetText(), email.GetText(), gameData, Dialogs::Services().AppVersion));
    Dialogs::Message("Freeback.Thanks");
    // Cleared only after Body has read both fields; clearing earlier would send an empty mail.
    message.SetText("");
    email.SetText("");
    Close(true);
}

}  // namespace sol::game
