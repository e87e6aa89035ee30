/*
 * Shows the current year's trophies, one for each month, coloured when every day of that month is
 * won and grey otherwise. Initialisation looks up the year text and the images once; each opening
 * then reads the win records afresh and recolours them. A piece the layout lacks is skipped.
 */
#include "game/challenge/ChallengeWindowForm.h"

#include "base/DateTime.h"
#include "base/Format.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIOrientation.h"
#include "game/challenge/CalendarIOManager.h"

namespace sol::game {

void ChallengeWindowForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    FindPanel("Center");
    mYearText = Handle<Object>(Owner().Find("Center/background/Image/TextYear"));
    for (int m = 1; m <= kMonths; ++m) {
        Object* trophy = Owner().Find(Format("Center/Content/ImgTrophy{0}", m));
        // Month m sits in slot m - 1, so ImgTrophy1 is slot 0; a missing image leaves an empty
        // handle there.
        mTrophies[static_cast<std::size_t>(m - 1)] = Handle<Image>(trophy ? trophy->Get<Image>() : nullptr);
    }
    AddButtonListener("Center/BtnClose", [this] { OnBtnClose(); });
}

// Takes a month from 1 and returns null outside the range, as well as for a trophy that was not
// found.
Image* ChallengeWindowForm::Trophy(int month) const {
    if (month < 1 || month > kMonths) return nullptr;
    return mTrophies[static_cast<std::size_t>(month - 1)].Get();
}

void ChallengeWindowForm::OnOpen(const Value& userData) {
    ChallengePanelForm::OnOpen(userData);
    const DateTime today = DateTime::Now();
    mMonth = today.Month();
    mYear = today.Year();
    if (Object* year = mYearText.Get())
        if (auto* text = year->Get<Text>()) text->SetValue(std::to_string(mYear));
    auto& calendar = CalendarIOManager::Instance();
    // Both outcomes set a colour, so nothing remains from an earlier opening. Months without
    // records, such as those still to come, load as zeros and turn grey.
    for (int m = 1; m <= kMonths; ++m)
        if (Image* trophy = Trophy(m)) trophy->SetColor(calendar.IsMonthComplated(m, mYear) ? NormalColor : GreyColor);
}

void ChallengeWindowForm::OnOrientationChanged(int orientation) {
    UGuiForm::OnOrientationChanged(orientation);
    auto* switcher = Owner().Get<UIOrientation>();
    // Without a switcher there is no pose to change to.
    if (!switcher) return;
    const auto o = static_cast<sol::Orientation>(orientation);
    if (o == sol::Orientation::LANDSCAPE) switcher->StartRoutine(switcher->OnLandscape());
    if (o == sol::Orientation::PORTRAIT) switcher->StartRoutine(switcher->OnPortrait());
}

}  // namespace sol::game
