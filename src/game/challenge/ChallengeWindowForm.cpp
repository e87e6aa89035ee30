#include "game/challenge/ChallengeWindowForm.h"

#include "base/DateTime.h"
#include "base/Format.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIOrientation.h"
#include "game/challenge/CalendarIOManager.h"
#include "game/forms/OpenAction.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "game/shell/Constant.h"

namespace sol::game {

void ChallengeWindowForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    Object* center = Owner().Find("Center");
    mOpenAction = Handle<OpenAction>(center ? center->Get<OpenAction>() : nullptr);
    mYearText = Handle<Object>(Owner().Find("Center/background/Image/TextYear"));
    for (int m = 1; m <= kMonths; ++m) {
        Object* trophy = Owner().Find(Format("Center/Content/ImgTrophy{0}", m));
        mTrophies[static_cast<std::size_t>(m - 1)] = Handle<Image>(trophy ? trophy->Get<Image>() : nullptr);
    }
    AddButtonListener("Center/BtnClose", [this] { OnBtnClose(); });
}

Image* ChallengeWindowForm::Trophy(int month) const {
    if (month < 1 || month > kMonths) return nullptr;
    return mTrophies[static_cast<std::size_t>(month - 1)].Get();
}

void ChallengeWindowForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    mClosing = false;
    const DateTime today = DateTime::Now();
    mMonth = today.Month();
    mYear = today.Year();
    if (Object* year = mYearText.Get())
        if (auto* text = year->Get<Text>()) text->SetValue(std::to_string(mYear));
    auto& calendar = CalendarIOManager::Instance();
    for (int m = 1; m <= kMonths; ++m)
        if (Image* trophy = Trophy(m)) trophy->SetColor(calendar.IsMonthComplated(m, mYear) ? NormalColor : GreyColor);
    StartRoutine(ApplyOrientation());
}

Routine ChallengeWindowForm::ApplyOrientation() {
    co_await WaitFixedStep();
    if (auto* switcher = Owner().Get<UIOrientation>())
        OnOrientationChanged(static_cast<int>(switcher->GetOrientation()));
}

void ChallengeWindowForm::OnOrientationChanged(int orientation) {
    UGuiForm::OnOrientationChanged(orientation);
    auto* switcher = Owner().Get<UIOrientation>();
    if (!switcher) return;
    const auto o = static_cast<Orientation>(orientation);
    if (o == Orientation::LANDSCAPE) switcher->StartRoutine(switcher->OnLandscape());
    if (o == Orientation::PORTRAIT) switcher->StartRoutine(switcher->OnPortrait());
}

void ChallengeWindowForm::OnBtnClose() {
    if (mClosing) return;
    mClosing = true;
    if (auto* host = GameSolitaireService::Instance().Services) host->PlaySound(Constant::SoundId::ClickClose);
    OpenAction* panel = mOpenAction.Get();
    if (!panel) {
        Close(true);
        return;
    }
    panel->DoClose([self = Handle<ChallengeWindowForm>(this)] {
        if (ChallengeWindowForm* form = self.Get()) form->Close(true);
    });
}

}  // namespace sol::game
