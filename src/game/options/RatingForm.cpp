/*
 * Turns a tap on a star into a stored flag, filled stars and a follow-up. OnRating accepts one tap
 * per opening, guarded by mRated, and after kThanksDelay calls ShowThanks, which closes the form
 * and picks the review page or the feedback offer. The close button takes the shorter way through
 * OnClick, which stores the same RatingSet flag.
 */
#include "game/options/RatingForm.h"

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/core/QXDebug.h"
#include "framework/platform/PlatformComponentBase.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
constexpr const char* kStar = "Center/Content/Button";
constexpr std::string_view kLogColor = "FFCC00";
}  // namespace

void RatingForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    // Stars are named Button0 to Button4, so the index handed to OnRating is one less than the
    // number of stars.
    for (int i = 0; i < kStars; ++i)
        if (Object* star = Owner().Find(kStar + std::to_string(i)))
            if (auto* button = star->Get<Button>()) {
                button->OnClick().Clear();
                button->OnClick().Add(*this, [this, i] { OnRating(i); });
            }
    AddButtonListener("Center/Title/BtnClose", [this] { OnClick(); });
}

void RatingForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    // Lets the form take a rating again when the same object is opened another time.
    mRated = false;
    StartRoutine(ApplyOrientation());
    PlayOpenAni();
}

void RatingForm::OnOrientationChanged(int orientation) {
    DialogForm::OnOrientationChanged(orientation);
    SwitchLayout(orientation);
}

void RatingForm::OnClick() {
    MatchSettings().SetBool(Constant::Setting::RatingSet, true);
    OnBtnClose();
}

void RatingForm::OnRating(int index) {
    // One choice only: the prompt is on its way out after the first star.
    if (mRated || IsClosing()) return;
    mRated = true;
    MatchSettings().SetBool(Constant::Setting::RatingSet, true);
    // Fills the tapped star and those before it: index 2 fills Button0 to Button2 and passes 3 to
    // ShowThanks.
    for (int i = 0; i <= index && i < kStars; ++i)
        if (Object* star = Owner().Find(kStar + std::to_string(i)))
            if (auto* image = star->Get<Image>()) image->SetSpriteName(kFilledStar);
    // The delay leaves the filled stars on screen for half a second before the form closes.
    After(kThanksDelay, [this, index] { ShowThanks(index + 1); });
}

void RatingForm::ShowThanks(int stars) {
    OnBtnClose();
    if (stars == kStars) {
        QXDebug::Log(">>>> 评分" + std::to_string(stars), kLogColor);
        Dialogs::Platform().GotoReview(stars);
        return;
    }
    if (stars < 1) return;
    // Reached with one to four stars; the feedback form opens only if the player agrees.
    Dialogs::Confirm(
        "Rate.Desc",
        [](bool ok) {
            if (ok) Dialogs::Open(FormId::FreeBackForm);
        },
        "Reward.Ok", "GameFail.TipTitle");
}

void RatingForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    PlayCloseAni();
}

}  // namespace sol::game
