#pragma once
/// The game screen as the game controller drives it: the status and task bars, the complete
/// and skip buttons, the wand picture and the input mask. The screen registers itself with
/// the controller each time it opens.
#include <functional>
#include <vector>

#include "base/Vec.h"

namespace sol {
class Object;
}

namespace sol::game {

class GameSolitaireForm {
public:
    virtual ~GameSolitaireForm() = default;
    virtual void VisibleButtonComplete(bool visible) = 0;
    /// Shows moves and time.
    virtual void SetStatus() = 0;
    virtual void SetScore(int score) = 0;
    /// The move count changed: shows it and tests the step limit.
    virtual void SetMove(int moves) = 0;
    /// The clock changed: saves the match status and tests the time limit.
    virtual void SetTime(int seconds) = 0;
    virtual void UpdateSkillNum(bool animate) = 0;
    virtual void UpdateStockHaveText() = 0;
    virtual void PlayFingerAni() = 0;
    virtual void InitTask() = 0;
    virtual void HideTask() = 0;
    virtual void IsCompleteSingleTask(int key, bool complete) = 0;
    /// The status bar slides in; the table calls it when a deal has been dealt.
    virtual void ShowTop() {}
    /// The status bar shows in place a moment later, without the slide.
    virtual void ShowTopNoAni() {}
    virtual void AddTaskCardsAnimation(int cardId) = 0;
    /// Plays the task-complete animation once on a card of the won deal.
    virtual void PlayTaskCompleteAnimation(int cardId) = 0;
    virtual void UpdateStepText(int steps) = 0;
    virtual void UpdateTimeText(int seconds) = 0;
    /// Flies the wand picture from a world position onto the card, then runs done.
    virtual void FlyMagic(Vec3 from, int cardId, std::function<void()> done) = 0;
    virtual void ShowBtnSkip(bool visible) = 0;
    virtual void SetSolutionLayout(bool isSet) = 0;
    virtual void ShowAutoMask(bool visible) = 0;
    virtual void ResetVideo() = 0;
    /// Plays the wand over cardFrom; when its animation ends the pair goes back to the
    /// controller's OnMagicWandPicked.
    virtual void FlyMagicWand(int /*cardFrom*/, int /*cardTo*/) {}
    /// Plays the current deal again from its start.
    virtual void ReplayGame() {}
    /// Whether the deal's background reveals itself as tagged cards are uncovered.
    virtual bool IsRemoveLevel() const { return false; }
    /// Shows the background for the number of tagged cards uncovered so far.
    virtual void SetBg(int variant) { (void)variant; }
    /// Cross-fades to a random earlier role's picture (a daily challenge starting).
    virtual void RandomBg() {}
    /// Where the activity's counter is (world units; the origin when the screen has none).
    virtual Vec3 GetActivtiyPos() const { return {}; }
    /// A rising "+num" over the activity's counter.
    virtual void UpdateActivityFlyNum(int num) { (void)num; }
    /// Flashes the bases of these task columns (1 to 7), when the deal asks for columns to be
    /// cleared; a column whose base still shows ends the list.
    virtual void RefreshColumnAnis(const std::vector<int>& refreshList) { (void)refreshList; }
    /// The bars show neither moves, time nor score on this board: these only log.
    virtual void SetBarsVisibility(bool isMoveTime, bool isMoveTime2, bool isScore) {
        (void)isMoveTime, (void)isMoveTime2, (void)isScore;
    }
    virtual void HideRouletteBtn() {}
    /// The cards of a new table are in place: the loading layer over the game may go.
    virtual void CloseLoading() {}
    /// The screen's object, over which a special-gold token flies; none without a screen.
    virtual Object* FormObject() const { return nullptr; }
};

}  // namespace sol::game
