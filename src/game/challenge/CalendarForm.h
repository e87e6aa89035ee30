#pragma once
/// The daily challenge's calendar: one month of day cells, the won days marked, the month's
/// progress with its marks at 10 and 20 days and the whole month, and Play for the chosen
/// day's deal. Leaving without playing puts the challenge state back as it was.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/challenge/CalendarIOManager.h"
#include "game/forms/UGuiForm.h"

namespace sol::game {

class CalendarForm;

/// One day cell of the calendar grid.
class CalendarItem : public Component {
public:
    Handle<Object> DateText, CompletedBoard, Background;
    Color DayShown{1, 1, 1, 1}, DayHidden{0, 0, 0, 1};

    void SetDate(int day);
    int GetDate() const { return mDate; }
    void SetForm(CalendarForm* form, int index);
    void SetActiveCell(bool active);
    bool IsActiveCell() const { return mActive; }
    void ShowGoldMedal();
    void AnimateGoldMedal();
    void OnClick();
    bool ShowsMedal() const;

    static constexpr auto Fields() {
        return std::tuple{Field{"DateText", &CalendarItem::DateText},
                          Field{"CompletedBoard", &CalendarItem::CompletedBoard},
                          Field{"Background", &CalendarItem::Background}, Field{"DayShown", &CalendarItem::DayShown},
                          Field{"DayHidden", &CalendarItem::DayHidden}};
    }

private:
    int mDate = -1;
    bool mActive = false;
    Handle<CalendarForm> mForm;
    int mIndex = 0;
};

class CalendarForm : public UGuiForm {
public:
    static constexpr int kCells = 42;
    static constexpr float kCrownDelay = 1.0f, kCrownTime = 2.2f, kBoardGrow = 0.5f;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void RefreshCalendar();
    void OnCellCick(int index);
    void OnPlay();
    void OnBtnClose();
    void OnPrevMonthClick();
    void OnNextMonthClick();
    void OnHelp();
    void OnChalengeWindows();
    /// The ranking button, for the month or for every month: the shown month's summary is
    /// worked out from the month list. No screen shows a ranking, so it is only returned.
    CalendarInfoData OnRanking(bool month);

    int ShownMonth() const { return mMonth; }
    int ShownYear() const { return mYear; }
    int Shift() const { return mShift; }
    int SelectedCell() const { return mSelected; }
    CalendarItem* Cell(int index) const;
    /// The crown's track and animation after a win, by the shown month's won days: a medal at
    /// 10 and at 20 days and for the whole month, else the crown.
    static std::pair<int, std::string> CrownAnimation(int won, bool complete);
    /// The challenge id of a date: yyyyMMdd.
    static int ChallengeId(int day, int month, int year);

private:
    /// Scales the calendar down to the window when the window is shorter or narrower than it,
    /// as over the board in a wide window, so that its back button stays in reach.
    void FitContent();
    void ShowCalendar();
    void SetCalendar();
    void SetChallengeDay(int day, int month, int year);
    void RefreshProgress();
    void SetCalendarBottomInfor(int day);
    void PlayEffectCrown(std::function<void()> done);
    void PlaySkeleton(int track, const std::string& name, std::function<void()> done);
    bool IsPlayable(int day) const;
    void MarkSelected(int index);

    int mMonth = 1, mYear = 2024;
    int mShift = 0;
    int mSelected = 0;
    CalendarIOManager::MonthArray mDays{};
    std::vector<CalendarMonthData> mMonthList;
    std::array<Handle<CalendarItem>, kCells> mCells;
    // The challenge state when the calendar opened, put back when it closes without Play.
    bool mSavedIsCalendarGame = false;
    int mSavedDay = 0, mSavedMonth = 0, mSavedYear = 0, mSavedCell = 0;
    bool mPlayed = false;
    bool mClosing = false;  // the panel is fading out before the form closes
    Vec2 mFittedFor{};
};

}  // namespace sol::game
