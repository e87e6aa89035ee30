#pragma once
/// The logic of the game screen: the per-frame timers of a running game (timed command
/// lists, stock-tap cooldown, the controller's checks, the deferred hint check, the clock and
/// the idle hint), the displays the controller refreshes, and what each control does. It
/// draws nothing itself; the screen form hands it a BoardView and feeds it frames and taps.
#include <string>

#include "game/board/GameSolitaireForm.h"
#include "game/board/TaskBar.h"
#include "game/forms/UIFormId.h"
#include "game/match/Speed.h"
#include "game/shell/Constant.h"

namespace sol::game {

class BoardView;
class GameSolitaireService;

/// Names of the board's notifications and sounds.
namespace board {
inline constexpr int SoundClick = Constant::SoundId::Click;
inline constexpr int GameMenuForm = static_cast<int>(UIFormId::GameMenuForm);
inline constexpr int GameSettingForm = static_cast<int>(UIFormId::GameSettingForm);
inline constexpr int GameCanNotPlayedForm = static_cast<int>(UIFormId::GameCanNotPlayedForm);
inline constexpr int DevForm = static_cast<int>(UIFormId::DevForm);
inline constexpr int GameReplayForm = static_cast<int>(UIFormId::GameReplayForm);
/// The wand animation whose end performs the magic move.
inline constexpr const char* kWandAnimation = "wait_1";
inline constexpr float kStockTapCooldown = 0.2f;   // seconds
inline constexpr float kDeferredHintDelay = 1.5f;  // seconds after a stock move
}  // namespace board

class GameBoard : public GameSolitaireForm {
public:
    explicit GameBoard(BoardView& view);

    /// The screen opens: the controller reaches the board through it from now on.
    void Register();
    /// Further steps of the opening: asks for a new deal 0.02 s later, snapshots the draw and
    /// scoring options, asks for the banner when upright, shows the stock count and lifts the
    /// input mask.
    void Open();
    /// The opening's last step: the draw mode of the deal asked for, read from the options.
    void ReadDrawMode();
    /// Whether the bottom menu counts as open before its first slide: as the layout shows it.
    void InitMenuOpen(bool isOpen) { mIsMenuOpen = isOpen; }

    /// One frame: dt the scaled frame time in seconds; pressed and released say whether the
    /// primary pointer went down or up in this frame.
    void Update(float dt, bool pressed, bool released);

    // ---- What the controller calls.
    void VisibleButtonComplete(bool visible) override;
    void SetStatus() override;
    void SetScore(int) override {}  // the board shows no score
    void SetMove(int moves) override;
    void SetTime(int seconds) override;
    void UpdateSkillNum(bool animate) override;
    void UpdateStockHaveText() override;
    void PlayFingerAni() override;
    void InitTask() override;
    void HideTask() override { mView.HideTaskBar(); }
    void ShowTop() override { mView.ShowTaskBarTop(true); }
    void ShowTopNoAni() override { mView.ShowTaskBarTop(false); }
    /// Marks the chips of the key; a chip met bursts and holds the table's aids for a moment.
    void IsCompleteSingleTask(int key, bool complete) override;
    /// What the status bar shows for the deal in play.
    const TaskBarContent& Tasks() const { return mTasks; }
    /// The highlight on a task card just met, while the deal has task cards waiting for it.
    void AddTaskCardsAnimation(int id) override;
    void PlayTaskCompleteAnimation(int id) override { mView.PlayTaskCardHighlight(id); }
    void UpdateStepText(int steps) override;
    void UpdateTimeText(int seconds) override;
    void FlyMagic(Vec3 from, int cardId, std::function<void()> done) override;
    void ShowBtnSkip(bool visible) override;
    Vec3 GetActivtiyPos() const override;
    void UpdateActivityFlyNum(int num) override;
    Object* FormObject() const override;
    void SetSolutionLayout(bool isSet) override;
    void ShowAutoMask(bool visible) override;
    void ResetVideo() override { mView.ResetVideo(); }
    void FlyMagicWand(int cardFrom, int cardTo) override;
    bool IsRemoveLevel() const override { return mView.IsRemoveLevel(); }
    void SetBg(int randomId) override { mView.SetBg(randomId); }
    void RandomBg() override { mView.RandomBg(); }
    void RefreshColumnAnis(const std::vector<int>& refreshList) override;
    void SetBarsVisibility(bool isMoveTime, bool isMoveTime2, bool isScore) override;
    void HideRouletteBtn() override;
    void CloseLoading() override;

    // ---- Controls.
    void OnBgClick();
    void OnBtnSetting();
    void OnBtnRetry();
    void OnBtnNew();
    void OnBtnHint();
    void OnBtnUndo();
    void OnBtnMagic();
    void OnBtnRefreshWand();
    void OnBtnAutoComplete();
    void OnBtnSkip();
    /// The daily-challenge button: the calendar of challenge deals.
    void OnBtnDaily();
    void OnDev(bool showAllLog);
    /// The wand effect's animation finished; only "wait_1" performs the magic move.
    void SkeletonComplate(const std::string& animation);
    void RefreshUndo();
    /// Plays the current deal again from its start; the replay dialog's confirm button.
    void ReplayGame() override;
    void VisibleButtonsAction(bool visible);
    void ReSetHintTime() { mIntervalHint = 0; }

    /// The auto-complete button goes at once (the developer panel's dance test).
    void DevHideButton() { mView.DropCompleteButton(); }
    // ---- The solution player's controls: pause, or play at one, two or three times speed.
    void OnPauseSolutionPressed();
    void OnPlaySolutionPressed() { PlaySolutionAt(Speed::Solution1x); }
    void OnX2SolutionPressed() { PlaySolutionAt(Speed::Solution2x); }
    void OnX3SolutionPressed() { PlaySolutionAt(Speed::Solution3x); }
    // ---- What other parts of the game ask of every board and this one does not show.
    void ShowHintNewBtn(bool) {}
    void StopGuide() {}
    void InitActivity() {}
    void OnBtnActivityClick(int) {}
    void UpdateActivityTime() {}

    bool IsMenuOpen() const { return mIsMenuOpen; }
    bool IsTouch() const { return mIsTouch; }
    std::pair<int, int> PendingWand() const { return {mCardFrom, mCardTo}; }

private:
    GameSolitaireService& Controller() const;
    void Click() const;
    void PlaySolutionAt(Speed speed);

    BoardView& mView;
    float mDeckClickCd = board::kStockTapCooldown;
    float mInterval = 0, mIntervalTime = 0, mIntervalHint = 0, mIntervalHintFlyCard = 0;
    bool mIsTouch = false;
    bool mIsMenuOpen = false;
    int mCardFrom = 0, mCardTo = 0;
    TaskBarContent mTasks;
};

}  // namespace sol::game
