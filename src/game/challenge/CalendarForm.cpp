/*
 * Shows a month of daily challenges, marks the days won and starts the chosen one. OnOpen first
 * records a fresh win, then RefreshCalendar loads the month into mDays, lets ShowCalendar place
 * the days in the cells and SetCalendar put up medals and pick a day. The choice lives in the
 * shared GameSettings, which OnPlay uses to start the match and OnBtnClose puts back when nothing
 * was played. A new win also leaves a date key in the match settings, which makes the crown play
 * before the day's medal grows.
 */
#include "game/challenge/CalendarForm.h"

#include <algorithm>

#include "base/DateTime.h"
#include "base/Format.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "game/board/GameSolitaireForm.h"
#include "game/collection/FormRoute.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/forms/OpenAction.h"
#include "game/home/HomeForm.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameSettingManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "services/datatable/DataTableComponent.h"
#include "services/localization/LocalizationComponent.h"

namespace sol::game {
namespace {

// The key holds the date of a win whose crown has yet to play. OnOpen writes it, SetCalendar looks
// for it, and PlayEffectCrown empties it.
constexpr std::string_view kChallengedKey = Constant::Setting::DailyChallenged;
// Cells are numbered from 1 straight through the columns, seven to a column: cell 10 is looked up
// in Column_2, as (10 - 1) / 7 + 1 = 2.
constexpr const char* kCellPath = "Content/DailyContent/Calendar/DateHolder/Column_{0}/DailyCell{1}";
constexpr const char* kHeader = "Content/DailyContent/Calendar/InfoHolder/MonthHeader/MonthYearText/Text";
constexpr const char* kPrev = "Content/DailyContent/Calendar/InfoHolder/MonthHeader/PrevMonthButton";
constexpr const char* kNext = "Content/DailyContent/Calendar/InfoHolder/MonthHeader/NextMonthButton";
// Wins in a month that light the first two marks of the progress bar and earn their own crown
// animation.
constexpr int kMarkTen = 10, kMarkTwenty = 20;
constexpr const char* kCrown = "CtnEffect/SkeletonHuangguan";
constexpr const char* kCrownParticles = "CtnEffect/SkeletonHuangguan/eff_huangguan/lizi";
constexpr Color kCompletedColour{0.18f, 0.65f, 0.56f, 1}, kOpenColour{1, 0.98f, 0.94f, 1};

std::string Localized(const std::string& key) {
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : key;
}

void SetText(Object* o, const std::string& text) {
    if (o)
        if (auto* label = o->Get<Text>()) label->SetValue(text);
}

void Show(Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

DateTime Today() { return DateTime::Now().Date(); }

// The fixed widths matter, because OnOpen cuts year and month out by position. Day 5 of month 3
// ends in "0305".
std::string DateKey(int day, int month, int year) { return Format("{0:D4}{1:D2}{2:D2}", year, month, day); }

void PlaySound(int id) {
    if (auto* host = GameSolitaireService::Instance().Services) host->PlaySound(id);
}

}  // namespace

// ---- A day cell.

void CalendarItem::SetDate(int day) {
    mDate = day;
    if (Object* text = DateText.Get())
        if (auto* label = text->Get<Text>()) label->SetValue(day > 0 ? std::to_string(day) : "");
}

void CalendarItem::SetForm(CalendarForm* form, int index) {
    // The index is the cell's place in the grid, not its day; OnClick hands it back to the form.
    mForm = Handle<CalendarForm>(form);
    mIndex = index;
}

void CalendarItem::SetActiveCell(bool active) {
    // Cells are reused from month to month, so this also clears the last month's medal and brings
    // the number back. It must therefore run before medals are put up, which is why ShowCalendar
    // comes before SetCalendar.
    mActive = active;
    if (auto* button = Get<Button>()) button->SetInteractable(active);
    if (Object* text = DateText.Get()) {
        text->SetActive(true);
        if (auto* label = text->Get<Text>()) label->SetColor(active ? DayShown : DayHidden);
    }
    Show(Background.Get(), false);
    Show(CompletedBoard.Get(), false);
}

void CalendarItem::ShowGoldMedal() {
    Show(DateText.Get(), false);
    Show(CompletedBoard.Get(), true);
}

bool CalendarItem::ShowsMedal() const {
    Object* board = CompletedBoard.Get();
    return board && board->ActiveSelf();
}

void CalendarItem::AnimateGoldMedal() {
    Object* board = CompletedBoard.Get();
    if (!board) return;
    // The board's own scale is the target of the growth, so it has to be read before zero is
    // written. The day's number stays until the medal has grown over it.
    const Vec3 scale = board->LocalScale();
    board->SetLocalScale({0, 0, 0});
    board->SetActive(true);
    Tweens::Scale(*board, scale, CalendarForm::kBoardGrow).OnComplete([text = DateText] {
        if (Object* t = text.Get()) t->SetActive(false);
    });
}

void CalendarItem::OnClick() {
    if (CalendarForm* form = mForm.Get()) form->OnCellCick(mIndex);
}

// ---- The screen.

int CalendarForm::ChallengeId(int day, int month, int year) { return year * 10000 + month * 100 + day; }

CalendarItem* CalendarForm::Cell(int index) const {
    // Null stands for an index off the grid as well as for a cell that was not found in OnInit, so
    // callers check the result.
    if (index < 0 || index >= kCells) return nullptr;
    return mCells[static_cast<std::size_t>(index)].Get();
}

void CalendarForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    for (int n = 1; n <= kCells; ++n) {
        Object* cell = Owner().Find(Format(kCellPath, (n - 1) / 7 + 1, n));
        mCells[static_cast<std::size_t>(n - 1)] = Handle<CalendarItem>(cell ? cell->Get<CalendarItem>() : nullptr);
    }
    AddButtonListener(kPrev, [this] { OnPrevMonthClick(); });
    AddButtonListener(kNext, [this] { OnNextMonthClick(); });
    AddButtonListener("Content/Top/BtnBack", [this] { OnBtnClose(); });
    AddButtonListener("Content/DailyContent/PlayButton", [this] { OnPlay(); });
    AddButtonListener("Content/DailyContent/PlayButtonAgain", [this] { OnPlay(); });
    AddButtonListener("Content/Top/BtnHelp", [this] { OnHelp(); });
    AddButtonListener("Content/Top/BtnTrophy", [this] { OnChalengeWindows(); });
    // The current month is chosen once here. Later openings keep the month last viewed, unless a
    // pending win turns the calendar to its own.
    const DateTime today = Today();
    mMonth = today.Month();
    mYear = today.Year();
}

void CalendarForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    auto& settings = GameSettings::Instance();
    auto& calendar = CalendarIOManager::Instance();
    mPlayed = false;
    mClosing = false;
    if (settings.isCalendarGame && settings.isGameWon && settings.calendarGameMonth > 0) {
        // A challenge was just won: its day is marked, and the first win of a day plays the crown.
        auto days = calendar.LoadMonthRanking(settings.calendarGameMonth, settings.calendarGameYear);
        // Days count from 1 and the record from 0. A day that already has a value is left alone,
        // so winning it again writes nothing and plays no crown.
        const int index = settings.calendarGameDay - 1;
        if (index >= 0 && index < 31 && days[static_cast<std::size_t>(index)] == 0) {
            // OnCellCick sets these points to 1, the value that the medals and the win count look
            // for.
            days[static_cast<std::size_t>(index)] = settings.calendarTryEarnPoints;
            calendar.SaveMonthRanking(settings.calendarGameMonth, settings.calendarGameYear, days);
            MatchSettings().SetString(kChallengedKey, DateKey(settings.calendarGameDay, settings.calendarGameMonth,
                                                              settings.calendarGameYear));
        }
    }
    GameSettingManager::Instance().Set();
    const std::string challenged = MatchSettings().GetString(kChallengedKey, "");
    // A date key has eight characters, so this keeps an emptied key away from stoi. Characters 0
    // to 3 are the year, 4 and 5 the month.
    if (challenged.size() > 6) {
        mYear = std::stoi(challenged.substr(0, 4));
        mMonth = std::stoi(challenged.substr(4, 2));
    }
    // What was chosen before this opening, for a close without Play.
    mSavedIsCalendarGame = settings.isCalendarGame;
    mSavedDay = settings.calendarGameDay, mSavedMonth = settings.calendarGameMonth;
    mSavedYear = settings.calendarGameYear, mSavedCell = settings.cellCurrentDay;
    // Must come after the saving above, because SetCalendar selects a day and so overwrites the
    // same settings.
    RefreshCalendar();
    FitContent();
}

void CalendarForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // A turned window, or the board's own canvas match, changes the room the calendar has.
    if (const LayoutRect* screen = Owner().Rect(); screen && screen->Size() != mFittedFor) FitContent();
}

void CalendarForm::FitContent() {
    const LayoutRect* screen = Owner().Rect();
    Object* content = Owner().Find("Content");
    const LayoutRect* rect = content ? content->Rect() : nullptr;
    if (!screen || !rect) return;
    mFittedFor = screen->Size();
    const Vec2 size = rect->Size();
    if (size.x <= 0 || size.y <= 0) return;
    // One factor for both axes keeps the proportions, and the 1 stops the content from growing.
    // Content of 1000 x 2000 on a screen of 1000 x 1500 gets min(1, 1, 0.75) = 0.75.
    const float fit = std::min({1.0f, mFittedFor.x / size.x, mFittedFor.y / size.y});
    content->SetLocalScale({fit, fit, 1});
}

void CalendarForm::OnClose(bool isShutdown, const Value& userData) {
    Show(Owner().Find(kCrownParticles), false);
    UGuiForm::OnClose(isShutdown, userData);
}

bool CalendarForm::IsPlayable(int day) const {
    const auto& settings = GameSettings::Instance();
    const DateTime date(mYear, mMonth, day);
    const DateTime first(settings.startYear, settings.startMonth, settings.startDay);
    const DateTime today = Today();
    // Playable days run from the start day to today, both included. Today counts even if the start
    // day lies later; other days in the future stay closed.
    return date == first || (date > first && date < today) || date == today;
}

void CalendarForm::RefreshCalendar() {
    auto& calendar = CalendarIOManager::Instance();
    if (calendar.HasMonthRanking(mMonth, mYear)) {
        mDays = calendar.LoadMonthRanking(mMonth, mYear);
    } else {
        // A month seen for the first time gets an empty record, so merely turning to it saves one.
        mDays.fill(0);
        calendar.SaveMonthRanking(mMonth, mYear, mDays);
    }
    mMonthList = calendar.InitTournament();
    for (int i = 0; i < kCells; ++i) {
        if (CalendarItem* cell = Cell(i)) {
            // Every cell is first made invisible and deaf to touches, and ShowCalendar then brings
            // back those that carry a day. The objects stay active, which leaves the cells before
            // the 1st and after the last day in place.
            if (auto* group = cell->Owner().Get<CanvasGroup>()) {
                group->SetAlpha(0);
                group->SetInteractable(false);
                group->SetBlocksRaycasts(false);
            }
        }
    }
    SetText(Owner().Find(kHeader),
            Localized(std::string(CalendarIOManager::monthName[static_cast<std::size_t>(mMonth - 1)])) + " " +
                std::to_string(mYear));
    // SetCalendar relies on the shift and the active cells that ShowCalendar sets, and on the
    // header written above, which RefreshProgress reads back.
    ShowCalendar();
    SetCalendar();
    const DateTime today = Today();
    const bool isThisMonth = mMonth == today.Month() && mYear == today.Year();
    // Counting in months makes the comparison work across a new year: month 12 of a year is one
    // less than month 1 of the next. The back button shows on the current month only, so from
    // there the buttons reach one month back.
    const bool beforeThisMonth = mYear * 12 + mMonth < today.Year() * 12 + today.Month();
    Show(Owner().Find(kPrev), isThisMonth);
    Show(Owner().Find(kNext), beforeThisMonth);
}

void CalendarForm::ShowCalendar() {
    // The weekday of the 1st is the number of blank cells before it. With a shift of 3, day 1
    // takes cell 3 and day 10 takes cell 12.
    mShift = static_cast<int>(DateTime(mYear, mMonth, 1).DayOfWeek());
    const int length = CalendarIOManager::DaysInMonth(mMonth, mYear);
    for (int day = 1; day <= length; ++day) {
        CalendarItem* cell = Cell(day - 1 + mShift);
        if (!cell) continue;
        if (auto* group = cell->Owner().Get<CanvasGroup>()) {
            group->SetAlpha(1);
            group->SetInteractable(true);
            group->SetBlocksRaycasts(true);
        }
        cell->SetDate(day);
        cell->SetForm(this, day - 1 + mShift);
        if (auto* button = cell->Get<Button>()) {
            // The cell may still hold the listener of an earlier refresh; without the clearing,
            // one tap would select the day several times.
            button->OnClick().Clear();
            button->OnClick().Add([item = Handle<CalendarItem>(cell)] {
                if (CalendarItem* c = item.Get()) c->OnClick();
            });
        }
        cell->SetActiveCell(IsPlayable(day));
    }
}

void CalendarForm::SetCalendar() {
    auto& settings = GameSettings::Instance();
    const int length = CalendarIOManager::DaysInMonth(mMonth, mYear);
    const std::string challenged = MatchSettings().GetString(kChallengedKey, "");
    bool effect = false;
    // Each open day without a win overwrites the candidate, so the latest one remains. If days 9
    // and 11 are still to be won, index 10 is kept, which is day 11.
    int candidate = -1;
    for (int i = 0; i < length; ++i) {
        CalendarItem* cell = Cell(i + mShift);
        if (!cell) continue;
        const int value = mDays[static_cast<std::size_t>(i)];
        if (challenged == DateKey(i + 1, mMonth, mYear)) {
            // The day just won becomes the selected one. Its cell keeps showing the number for
            // now, and the medal grows when the crown has finished.
            OnCellCick(i + mShift);
            PlayEffectCrown([item = Handle<CalendarItem>(cell)] {
                if (CalendarItem* c = item.Get()) c->AnimateGoldMedal();
            });
            effect = true;
            continue;
        }
        if (cell->IsActiveCell()) {
            if (value == 0) candidate = i;
            if (value == 1) cell->ShowGoldMedal();
        }
        // Reached by a win without a pending key, such as a day won again, since the branch above
        // leaves the pass early. Clearing the date and the flag keeps the win from being taken
        // twice.
        if (settings.isGameWon && settings.calendarGameDay == i + 1 && settings.calendarGameMonth == mMonth &&
            settings.calendarGameYear == mYear) {
            if (value == 1) cell->AnimateGoldMedal();
            SetChallengeDay(0, 0, 0);
            settings.isGameWon = false;
        }
    }
    if (effect) return;
    if (candidate < 0) {
        // With no day left to win, the 1st is selected; if it is not playable, OnCellCick changes
        // nothing.
        OnCellCick(mShift);
        return;
    }
    // The day is preselected without marking the match as a calendar game. That waits for a tap on
    // a cell or for OnPlay, which selects this stored cell again.
    mSelected = settings.cellCurrentDay = candidate + mShift;
    SetChallengeDay(candidate + 1, mMonth, mYear);
    SetCalendarBottomInfor(candidate + 1);
    MarkSelected(mSelected);
}

void CalendarForm::SetChallengeDay(int day, int month, int year) {
    auto& settings = GameSettings::Instance();
    settings.calendarGameDay = day;
    settings.calendarGameMonth = month;
    settings.calendarGameYear = year;
    // The progress line shows the chosen day, so it is redrawn after the settings change.
    RefreshProgress();
}

void CalendarForm::RefreshProgress() {
    const auto& settings = GameSettings::Instance();
    const int length = CalendarIOManager::DaysInMonth(mMonth, mYear);
    // Only the month's own length is counted, as the record has room for longer months. With 12
    // wins in 30 days the text reads 12/30, the bar stands at 0.4 and the first mark is lit.
    const int won = static_cast<int>(std::count(mDays.begin(), mDays.begin() + length, 1));
    const bool complete = std::all_of(mDays.begin(), mDays.begin() + length, [](int v) { return v != 0; });
    Object* header = Owner().Find(kHeader);
    const std::string headerText = header && header->Get<Text>() ? header->Get<Text>()->Value() : "";
    SetText(Owner().Find("Content/DailyContent/Progress/Text"),
            headerText + " " + std::to_string(settings.calendarGameDay));
    SetText(Owner().Find("Content/DailyContent/Progress/Count"), Format("{0}/{1}", won, length));
    SetText(Owner().Find("Content/DailyContent/Progress/Bar/Days"), std::to_string(length));
    if (Object* bar = Owner().Find("Content/DailyContent/Progress/Bar"))
        if (auto* slider = bar->Get<Slider>())
            slider->SetValueWithoutNotify(length > 0 ? static_cast<float>(won) / static_cast<float>(length) : 0);
    Show(Owner().Find("Content/DailyContent/Progress/Bar/Mark1"), won >= kMarkTen);
    Show(Owner().Find("Content/DailyContent/Progress/Bar/Mark2"), won >= kMarkTwenty);
    Show(Owner().Find("Content/DailyContent/Progress/Bar/Mark3"), complete);
}

void CalendarForm::SetCalendarBottomInfor(int day) {
    day = std::min(day, CalendarIOManager::DaysInMonth(mMonth, mYear));
    const bool won = CalendarIOManager::Instance().GetDayMedal(day, mMonth, mYear) != 0;
    Show(Owner().Find("Content/DailyContent/PlayButton"), !won);
    Show(Owner().Find("Content/DailyContent/PlayButtonAgain"), won);
    if (Object* desc = Owner().Find("Content/DailyContent/Desc"))
        if (auto* text = desc->Get<Text>()) {
            text->SetValue(Localized(won ? "Daily.Complated" : "Daily.UnComplated"));
            text->SetColor(won ? kCompletedColour : kOpenColour);
        }
}

void CalendarForm::OnCellCick(int index) {
    CalendarItem* cell = Cell(index);
    if (!cell || !cell->IsActiveCell()) return;
    auto& settings = GameSettings::Instance();
    // This setting is a cell index despite its name; the day itself goes to SetChallengeDay below.
    mSelected = settings.cellCurrentDay = index;
    settings.isCalendarGame = true;
    SetChallengeDay(cell->GetDate(), mMonth, mYear);
    settings.calendarTryEarnPoints = 1;
    settings.calendarIsOneCardSet = settings.isOneCardSet;
    SetCalendarBottomInfor(cell->GetDate());
    MarkSelected(index);
}

void CalendarForm::MarkSelected(int index) {
    Object* ring = Owner().Find("Content/DailyContent/Calendar/Selection");
    CalendarItem* cell = Cell(index);
    if (!ring || !cell) return;
    // The ring rides on the chosen cell, so it sits wherever the grid puts the day.
    Object& target = cell->Owner();
    const Vec3 at = target.WorldPosition();
    // Only x and y follow the cell; the ring keeps its own depth.
    ring->SetWorldPosition({at.x, at.y, ring->WorldPosition().z});
    ring->SetAsLastSibling();
}

void CalendarForm::OnPlay() {
    auto& controller = GameSolitaireService::Instance();
    auto& settings = GameSettings::Instance();
    PlaySound(Constant::SoundId::Click);
    if (controller.IsStartingNew) return;
    controller.IsStartingNew = true;
    controller.LogGameFail();
    controller.SaveSettingState();
    // Challenges are played with standard scoring and one card drawn. This has to be set before
    // OnCellCick below, which copies isOneCardSet into the challenge's own flag.
    settings.isVegasSet = settings.isCumulativeVegasSet = false;
    settings.isStandardSet = settings.isOneCardSet = true;
    ContinueManager::Instance().ClearAllDataCard(true);
    OnCellCick(settings.cellCurrentDay);
    controller.GameState = PlayState::End;
    // Must be set before OnBtnClose, which would otherwise restore the earlier choice and lose the
    // challenge.
    mPlayed = true;
    // Play starts from here: an earlier win is not this day's.
    settings.isGameWon = false;
    const CalendarItem* cell = Cell(mSelected);
    // The row id is the date as one number, so day 5 of month 3 ends in 0305. Without a selected
    // cell the day is 0.
    const int id = ChallengeId(cell ? cell->GetDate() : 0, mMonth, mYear);
    auto* table = GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<CFChallengeDecksInfo>() : nullptr;
    controller.ChallengeDeckInfo = table ? table->GetDataRow(id) : nullptr;
    settings.isGameStarted = false;
    settings.isCalendarGame = true;
    OnBtnClose();
    // IsStartingNew stays set until the table has dealt the challenge, so that a second tap
    // while the panel fades out deals nothing.
    if (controller.GameForm) {
        controller.GameForm->RandomBg();
        controller.OnNewGamePressed();
    } else {
        // From the home screen: the game screen deals the challenge as it opens. As any game
        // started from home it is no gift's game, whatever was played before, or its win would
        // open the gift's dialog with no gift to show.
        PlayerManager::Instance().GamePlayType(Constant::GameType::Main);
        HomeForm::PlayFromHome();
    }
}

void CalendarForm::OnBtnClose() {
    // While the panel fades out the form still takes taps, so later calls are dropped.
    if (mClosing) return;
    mClosing = true;
    PlaySound(Constant::SoundId::ClickClose);
    if (!mPlayed) {
        // Looking at days is no choice: the challenge state goes back to what it was.
        auto& settings = GameSettings::Instance();
        settings.isCalendarGame = mSavedIsCalendarGame;
        settings.calendarGameDay = mSavedDay, settings.calendarGameMonth = mSavedMonth;
        settings.calendarGameYear = mSavedYear, settings.cellCurrentDay = mSavedCell;
    }
    Object* content = Owner().Find("Content");
    OpenAction* panel = content ? content->Get<OpenAction>() : nullptr;
    // Without a panel to animate the form closes at once. Otherwise it closes when the panel is
    // done, through a handle, in case the form has gone by then.
    if (!panel) {
        Close(true);
        return;
    }
    panel->DoClose([self = Handle<CalendarForm>(this)] {
        if (CalendarForm* form = self.Get()) form->Close(true);
    });
}

void CalendarForm::OnPrevMonthClick() {
    // Stepping back from month 1 gives 0, which becomes month 12 of the year before.
    if (--mMonth < 1) mMonth = 12, --mYear;
    RefreshCalendar();
}

void CalendarForm::OnNextMonthClick() {
    if (++mMonth > 12) mMonth = 1, ++mYear;
    RefreshCalendar();
}

void CalendarForm::OnHelp() {
    PlaySound(Constant::SoundId::Click);
    FormRoute::Open(UIFormId::ChallengeRuleForm);
}

void CalendarForm::OnChalengeWindows() {
    PlaySound(Constant::SoundId::Click);
    FormRoute::Open(UIFormId::ChallengeWindowForm);
}

CalendarInfoData CalendarForm::OnRanking(bool) {
    PlaySound(Constant::SoundId::Click);
    return CalendarIOManager::GetMonthRankingData(mMonth, mYear, mMonthList);
}

std::pair<int, std::string> CalendarForm::CrownAnimation(int won, bool complete) {
    // The counts are compared exactly, so a special crown belongs to the very win that reaches 10
    // or 20; the eleventh win gets the plain one unless it completes the month. The number
    // returned is the track that PlaySkeleton uses.
    if (won == kMarkTwenty) return {2, "jiangpai_2"};
    if (won == kMarkTen) return {1, "jiangpai_1"};
    if (complete) return {3, "jiangpai_3"};
    return {0, "hg"};
}

void CalendarForm::PlayEffectCrown(std::function<void()> done) {
    // Emptied before the wait, so that turning the month or opening the form again does not play
    // the crown twice.
    MatchSettings().SetString(kChallengedKey, "");
    GetScene().GetTimers().Once(kCrownDelay, [self = Handle<CalendarForm>(this), done] {
        CalendarForm* form = self.Get();
        if (!form) return;
        const int length = CalendarIOManager::DaysInMonth(form->mMonth, form->mYear);
        const auto& days = form->mDays;
        // The new win is already counted, because OnOpen saved it before RefreshCalendar loaded
        // mDays.
        const int won = static_cast<int>(std::count(days.begin(), days.begin() + length, 1));
        const bool complete = std::all_of(days.begin(), days.begin() + length, [](int v) { return v != 0; });
        const auto [track, name] = CrownAnimation(won, complete);
        form->PlaySkeleton(track, name, done);
    });
}

void CalendarForm::PlaySkeleton(int track, const std::string& name, std::function<void()> done) {
    Object* crown = Owner().Find(kCrown);
    Show(crown, true);
    if (auto* skeleton = crown ? crown->Get<SkeletonAnimation>() : nullptr) {
        // A medal of an earlier win would otherwise still stand on its own track.
        skeleton->ClearTracks();
        skeleton->SetAnimation(track, name, false);
    }
    if (Object* particles = Owner().Find(kCrownParticles)) {
        Show(particles->Parent(), true);
        particles->SetActive(true);
        if (auto* system = particles->Get<ParticleSystem>()) {
            // From its start again, not on top of what a last burst left.
            system->Stop(true);
            system->Play();
        }
    }
    // The end is timed rather than taken from the animation, so done runs, and the medal grows,
    // even if the crown has no skeleton. If the form is gone by then, nothing runs.
    GetScene().GetTimers().Once(kCrownTime, [self = Handle<CalendarForm>(this), done] {
        CalendarForm* form = self.Get();
        if (!form) return;
        Show(form->Owner().Find(kCrown), false);
        if (done) done();
    });
}

}  // namespace sol::game
