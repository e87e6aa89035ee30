#include "game/board/GameSolitaireScreen.h"

#include "engine/input/PointerInput.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIOrientation.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/match/GameSolitaireService.h"

namespace sol::game {

GameSolitaireScreen::GameSolitaireScreen() : mBoard(*this) {}

void GameSolitaireScreen::OnInit(const Value& userData) {
    UGuiFormBase::OnInit(userData);
    Object& root = Owner();
    mCtnButton = &root.At("Bottom/Buttons");
    mCtnStatus = &root.At("Top/StatusBar");
    mCtnMagic = &root.At("Bottom/MagicWand");
    mCtnRefresh = &root.At("Bottom/RefreshWand");
    mBtnUndo = &root.At("Bottom/Buttons/BtnUndo");
    mAutoMask = &root.At("AutoMask");
    mBtnAutoComplete = &root.At("Bottom/BtnAutoComplete");
    mBtnSkip = &root.At("Center/SafeArea/Dance Container/BtnSkip");
    mMagicWandEff = &root.At("Center/SafeArea/EffSpin");
    mTaskStepText = &root.At("Top/StatusBar/Task1/TaskStep/TextStep");
    mTaskTimeText = &root.At("Top/StatusBar/Task1/TaskTime/Text_time");
    mStockHaveText = &root.At("Center/SafeArea/Stock (Deck)/Image/Text_have");
    mTxtMagicNum = &root.At("Bottom/MagicWand/Btn/RedPoint/Text");
    mTxtRefreshNum = &root.At("Bottom/RefreshWand/Btn/RedPoint/Text");
    root.At("Top/StatusBar/Task1").SetActive(false);
    root.At("Top/StatusBar/Task2").SetActive(false);

    AddButtonListener("BgImage", [this] { mBoard.OnBgClick(); });
    AddButtonListener("Bottom/BtnAutoComplete", [this] { mBoard.OnBtnAutoComplete(); });
    AddButtonListener("Bottom/Buttons/BtnSetting", [this] { mBoard.OnBtnSetting(); });
    AddButtonListener("Bottom/Buttons/BtnRetry", [this] { mBoard.OnBtnRetry(); });
    AddButtonListener("Bottom/Buttons/BtnNew", [this] { mBoard.OnBtnNew(); });
    AddButtonListener("Bottom/Buttons/BtnHint", [this] { mBoard.OnBtnHint(); });
    AddButtonListener("Bottom/Buttons/BtnUndo", [this] { mBoard.OnBtnUndo(); });
    AddButtonListener("Bottom/MagicWand/Btn", [this] { mBoard.OnBtnMagic(); });
    AddButtonListener("Bottom/RefreshWand/Btn", [this] { mBoard.OnBtnRefreshWand(); });
    AddButtonListener("Center/SafeArea/Dance Container/BtnSkip", [this] { mBoard.OnBtnSkip(); });
    TakeBasePositions();
}

void GameSolitaireScreen::OnOpen(const Value& userData) {
    UGuiFormBase::OnOpen(userData);
    mBoard.Open();
}

bool GameSolitaireScreen::IsPad(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return false;
    const float r = screen.y / screen.x;
    return (screen.y > screen.x && r < 1.6f) || (screen.x > screen.y && r > 0.6f);
}

float GameSolitaireScreen::MatchWidthOrHeight(Vec2 screen, bool landscape) {
    constexpr float kPadLandscapeMatch = 0.55f;
    if (landscape) return IsPad(screen) ? kPadLandscapeMatch : 1.0f - screen.y / screen.x;
    return IsPad(screen) ? 1.0f : 0.0f;
}

void GameSolitaireScreen::OnOrientationChanged(int orientation) {
    UGuiFormBase::OnOrientationChanged(orientation);
    auto& switcher = Need<UIOrientation>();
    // The switch waits a fixed step; the places are read once it has applied the pose.
    switcher.SetCallBreak([this] { ChangeLeftRightHand(mLeftHand); });
    if (orientation == static_cast<int>(sol::Orientation::LANDSCAPE)) {
        GameSolitaireService::Instance().FormOrientation = game::Orientation::LANDSCAPE;
        StartRoutine(switcher.OnLandscape());
    } else if (orientation == static_cast<int>(sol::Orientation::PORTRAIT)) {
        GameSolitaireService::Instance().FormOrientation = game::Orientation::PORTRAIT;
        StartRoutine(switcher.OnPortrait());
    }
}

void GameSolitaireScreen::ChangeLeftRightHand(bool leftHand) {
    mLeftHand = leftHand;
    auto& switcher = Need<UIOrientation>();
    if (leftHand)
        switcher.DoLeft();
    else
        switcher.DoRight();
    TakeBasePositions();
}

void GameSolitaireScreen::TakeBasePositions() {
    // Read from the pose itself, never from the live controls, which may be hidden or sliding.
    auto& switcher = Need<UIOrientation>();
    const std::string pose =
        switcher.GetOrientation() == sol::Orientation::LANDSCAPE ? UIOrientation::LANDSCAPE : UIOrientation::PORTRAIT;
    const std::string hand =
        switcher.GetLeftRightHand() == LeftRightHand::Left ? UIOrientation::LEFT : UIOrientation::RIGHT;
    Object& root = Owner();
    mBottomBasePosition = root.At(pose + "/Bottom/Buttons").WorldPosition();
    mTopBasePosition = root.At(pose + "/Top").WorldPosition();
    mMagicBasePosition = root.At(pose + "/" + hand + "/Bottom/MagicWand").WorldPosition();
    mRefreshBasePosition = root.At(pose + "/" + hand + "/Bottom/RefreshWand").WorldPosition();
}

void GameSolitaireScreen::Update() {
    const bool down = PointerInput::Of(Owner().GetScene()).IsPressed();
    mBoard.Update(Time().delta, down && !mWasPressed, !down && mWasPressed);
    mWasPressed = down;
}

void GameSolitaireScreen::SetText(Object* at, const std::string& text) {
    if (at) at->Need<Text>().SetValue(text);
}

void GameSolitaireScreen::QuickFinishHint() {
    if (auto* table = GameSolitaireService::Instance().GameFormHelper) table->QuickFinishHint();
}
void GameSolitaireScreen::ShowStepText(int steps) { SetText(mTaskStepText, std::to_string(steps)); }
void GameSolitaireScreen::ShowTimeText(int seconds) { SetText(mTaskTimeText, std::to_string(seconds)); }
void GameSolitaireScreen::ShowStockCount(int cards) { SetText(mStockHaveText, std::to_string(cards)); }

void GameSolitaireScreen::ShowUndo(bool interactable, float alpha) {
    if (!mBtnUndo) return;
    mBtnUndo->Need<Button>().SetInteractable(interactable);
    mBtnUndo->Need<CanvasGroup>().SetAlpha(alpha);
}

void GameSolitaireScreen::ShowSkillCounts(const std::string& magic, const std::string& refresh, bool) {
    SetText(mTxtMagicNum, magic);
    SetText(mTxtRefreshNum, refresh);
}

void GameSolitaireScreen::SlideBottom(bool visible) {
    // Without the slide the controls go straight to their resting or hidden place.
    constexpr float kHiddenDrop = 500, kHiddenAside = 800;
    const float aside = mLeftHand ? -kHiddenAside : kHiddenAside;
    for (Object* o : {mCtnButton, mCtnMagic, mCtnRefresh})
        o->SetActive(visible);
    mCtnButton->SetWorldPosition(visible ? mBottomBasePosition : mBottomBasePosition - Vec3{0, kHiddenDrop, 0});
    mCtnMagic->SetWorldPosition(visible ? mMagicBasePosition : mMagicBasePosition + Vec3{aside, 0, 0});
    mCtnRefresh->SetWorldPosition(visible ? mRefreshBasePosition : mRefreshBasePosition + Vec3{aside, 0, 0});
}

void GameSolitaireScreen::ShowCompleteButton(bool visible) { mBtnAutoComplete->SetActive(visible); }
void GameSolitaireScreen::ShowSkipButton(bool visible) { mBtnSkip->SetActive(visible); }
void GameSolitaireScreen::ShowAutoMask(bool visible) { mAutoMask->SetActive(visible); }
void GameSolitaireScreen::PlayWandEffect(int) { mMagicWandEff->SetActive(true); }
void GameSolitaireScreen::HideWandEffect() { mMagicWandEff->SetActive(false); }
bool GameSolitaireScreen::IsShown() const { return Owner().ActiveInHierarchy(); }

}  // namespace sol::game
