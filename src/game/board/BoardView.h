#pragma once
/// What the board's logic asks of its drawn screen: texts, the undo button, the hint icon's
/// bounce, the bottom menu's slide and the wand effect. The game screen form provides it; the
/// logic holds no widget of its own so that a game can be played and timed without drawing.
#include <functional>
#include <string>
#include <vector>

#include "base/Vec.h"
#include "game/board/TaskBar.h"

namespace sol {
class Object;
}

namespace sol::game {

class BoardView {
public:
    virtual ~BoardView() = default;

    /// Whether the stock view takes taps; the stock view clears it when it is tapped.
    virtual bool StockCanClick() const = 0;
    virtual void SetStockCanClick(bool canClick) = 0;
    /// One step of the table view's auto-complete sweep, when it runs.
    virtual void AutoMoveCardUpdate() = 0;
    /// Whether the auto-complete sweep is moving cards.
    virtual bool IsAutoMoveActive() const = 0;
    /// Ends any hint display on the table at once.
    virtual void QuickFinishHint() = 0;

    virtual void ShowStepText(int steps) = 0;
    virtual void ShowTimeText(int seconds) = 0;
    virtual void ShowStockCount(int cards) = 0;
    virtual void ShowUndo(bool interactable, float alpha) = 0;
    /// Sets the wand badges; animate bounces each changed badge and writes its text after.
    virtual void ShowSkillCounts(const std::string& magic, const std::string& refresh, bool animate) = 0;
    /// The hint icon's three small hops.
    virtual void BounceHintButton() = 0;
    /// The bottom menu and the wand buttons slide in or out.
    virtual void SlideBottom(bool visible) = 0;
    /// The complete button fades in, or fades out and goes a moment later.
    virtual void ShowCompleteButton(bool visible) = 0;
    /// The complete button goes at once.
    virtual void DropCompleteButton() { ShowCompleteButton(false); }
    virtual void ShowSkipButton(bool visible) = 0;
    virtual void ShowAutoMask(bool visible) = 0;
    /// The wand effect plays "wait_1" over the card; its completion comes back to the logic.
    virtual void PlayWandEffect(int cardId) = 0;
    virtual void HideWandEffect() = 0;
    /// The magic picture flies from a world position onto the card and hides; done runs when
    /// it has hidden. A new flight cancels an earlier one, whose done never runs.
    virtual void FlyMagic(Vec3 from, int cardId, std::function<void()> done) = 0;
    /// Pushes a guide notification ("GuideFingerHide").
    virtual void PushGuide(const std::string& type) = 0;
    /// The finger taps the stock once (the hint is to turn it); nothing while it taps.
    virtual void PlayFingerAni() {}
    /// The wands the player owns.
    virtual int MagicWandCount() const = 0;
    virtual int RefreshWandCount() const = 0;
    /// Whether the option "Setting.Magic" shows the wand buttons.
    virtual bool ShowWands() const = 0;
    /// The table picture for the current play; the tagged cards uncovered choose a staged one.
    virtual void SetBg(int randomId) { (void)randomId; }
    virtual void RandomBg() {}
    /// The video background goes.
    virtual void ResetVideo() {}
    virtual bool IsRemoveLevel() const { return false; }
    /// The activity's counter: where it is, its rising "+num", and the form's object.
    virtual Vec3 ActivityPosition() const { return {}; }
    virtual void ShowActivityFlyNum(int num) { (void)num; }
    virtual Object* FormRoot() const { return nullptr; }
    /// The status bar's task row for the deal in play: the limit counter, the task text and
    /// the chips, laid out and hidden until ShowTop.
    virtual void ShowTaskBar(const TaskBarContent& bar) { (void)bar; }
    /// Covers or uncovers the chips of a key; met shows a burst over them.
    virtual void ShowTaskMet(int key, bool met) { (void)key, (void)met; }
    /// The status bar turns transparent (leaving for home).
    virtual void HideTaskBar() {}
    /// The status bar comes in: with the slide from below, or in place a moment later.
    virtual void ShowTaskBarTop(bool animate) { (void)animate; }
    /// The task-complete highlight plays over the card for a moment; nothing without its view.
    virtual void PlayTaskCardHighlight(int cardId) { (void)cardId; }
    /// Flashes the bases of these columns (1 to 7) in order; one still flashing ends the list.
    virtual void PlayColumnBases(const std::vector<int>& columns) { (void)columns; }
    /// Whether the form's object is active in the scene.
    virtual bool IsShown() const = 0;
};

}  // namespace sol::game
