/*
 * Mirrors the tutorial's state on the game screen: a message panel and a finger. The form keeps no
 * step of its own; on each notification it asks GameSolitaireService for the current text or
 * target, so the service has to be updated before it pushes an event. OnOpen reads the text once
 * itself and then listens to the guide channel for changes.
 */
#include "game/dialogs/GameGuideForm.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/QXNotification.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/GameSolitaireService.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
constexpr const char* kPanel = "Content/Bottom/background";
constexpr const char* kMessage = "Content/Bottom/background/txtGuide";
constexpr const char* kFinger = "Content/Bottom/EffFingerSpin";
}  // namespace

void GameGuideForm::OnInit(const Value& userData) { DialogForm::OnInit(userData); }

void GameGuideForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    StartRoutine(ApplyOrientation());
    mIsClose = false;
    mIsFade = true;
    PlayOpenAni();
    After(kOpenSeconds, [this] { mIsFade = false; });
    // Opened in the middle of a tutorial it says the step at once, not only at the next one.
    ShowGuideMessage();
    Listen(Constant::Notification::EID_GUIDE_UI);
}

void GameGuideForm::ShowGuideMessage() {
    const std::string message = GameSolitaireService::Instance().GetGuideMsg();
    Text& text = TextAt(kMessage);
    // The text is set only when it differs, so a repeated notification for the same step leaves
    // the component untouched.
    if (text.Value() != message) text.SetValue(message);
    // With no step to tell there is nothing to read: an empty panel would only hide the table.
    Child(kPanel).SetActive(!message.empty());
}

void GameGuideForm::OnOrientationChanged(int orientation) {
    DialogForm::OnOrientationChanged(orientation);
    SwitchLayout(orientation);
}

bool GameGuideForm::IsFingerShown() const { return Child(kFinger).ActiveSelf(); }

void GameGuideForm::OnNotification(QXEventArgs& e) {
    Object& finger = Child(kFinger);
    if (e.EventType() == Constant::Notification::ChangeGuideMsg) {
        ShowGuideMessage();
        return;
    }
    if (e.EventType() == Constant::Notification::GuideFingerHide) {
        finger.SetActive(false);
        return;
    }
    if (e.EventType() != Constant::Notification::GuideFingerShow) return;
    finger.SetActive(true);
    auto& game = GameSolitaireService::Instance();
    // A card to point at takes precedence, and 0 means there is none. With a card item of 0 and a
    // guide id of -1, for example, the finger goes to the hint button.
    int id = game.GetGuidCardItem();
    if (id == 0) id = game.GetGuidId();
    const auto& point = Dialogs::Services().GuidePoint;
    // GuidePoint may be unset or know no place for the id; both give an empty result, and the
    // finger's position and animation are then left as they are.
    const auto at = point ? point(id) : std::nullopt;
    if (!at) return;
    finger.SetWorldPosition(*at);
    if (auto* skeleton = finger.Get<SkeletonAnimation>()) skeleton->SetAnimation(0, "wait_1", true);
}

}  // namespace sol::game
