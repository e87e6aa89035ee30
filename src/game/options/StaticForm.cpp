/*
 * Fills the statistics screen with text that StatisticsManager returns for one draw mode. The
 * chosen tab, kept in mTab, is the shared state: Filter() turns it into a draw mode, and both
 * InitInfo() for the summary and SetItemValue() for the rows read through it. Opening, changing
 * tab and a confirmed reset all end in those two calls, so the numbers are read afresh each time.
 */
#include "game/options/StaticForm.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/dialogs/DialogServices.h"
#include "game/forms/Animator.h"
#include "game/match/StatisticsManager.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
using S = StaticType;
struct Row {
    const char* key;
    StaticType type;
};
// The order here is the order on the screen: entry i fills the layout's row i + 1, so the first
// entry goes to "Center/Rows/Row1". Moving an entry also moves its place in Values().
constexpr std::array<Row, StaticForm::kRows> kTable = {{{"Statistics.OutMagicWand", S::WinWithOutMagicWand},
                                                        {"Statistics.OutUndo", S::WinWithOutUndo},
                                                        {"Statistics.BestWinMoves", S::BestMove},
                                                        {"Statistics.AvgWinMoves", S::AvgMoves},
                                                        {"Statistics.MostWinMoves", S::MostMoves},
                                                        {"Statistics.AvgScore", S::AvgScore},
                                                        {"Statistics.BestScore", S::BestScore},
                                                        {"Statistics.BestWinTime", S::BestTime},
                                                        {"Statistics.AvgWinTime", S::AvgTime},
                                                        {"Statistics.CurWinStreak", S::winStreak},
                                                        {"Statistics.LongestWinStreak", S::longestWingSteak}}};
constexpr const char* kTabPath = "Center/Tabs/Toggle";
constexpr const char* kRowPath = "Center/Rows/Row";
constexpr const char* kEnterLayer = "EnterAni";
constexpr const char* kChangeLayer = "ChangeAni";
constexpr const char* kChangeState = "StaticForm_1For3";

std::string Stat(StaticType type, int filter) {
    return StatisticsManager::Instance().GetStaticValueWidthGameType(type, true, static_cast<GameDrawModeType>(filter));
}
}  // namespace

void StaticForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    AddButtonListener("Center/BtnClose", [this] { OnBtnClose(); });
    AddButtonListener("Center/BtnReset", [this] { OnBtnReset(); });
    // The layout counts tabs from 1 and the code from 0. Only a switch turning on picks a tab; one
    // turning off is ignored.
    for (int i = 0; i < kTabs; ++i)
        AddToggleListener(kTabPath + std::to_string(i + 1), [this, i](bool on) {
            if (on) OnToggelChoose(i);
        });
}

// mTab counts from 1, so index 0 from the first switch arrives here as 1 and gives Draw1.
int StaticForm::Filter() const {
    // Tab 1 draw one, tab 2 draw three, tab 3 both together.
    switch (mTab) {
        case 1: return static_cast<int>(GameDrawModeType::Draw1);
        case 2: return static_cast<int>(GameDrawModeType::Draw3);
        default: return static_cast<int>(GameDrawModeType::All);
    }
}

void StaticForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    SetItemValue();
    InitInfo();
    PlayOpenAni();
}

void StaticForm::InitInfo() {
    const int filter = Filter();
    SetText("Center/Summary/Played/Value", Stat(S::GamePlay, filter));
    // A count of "12" and a share of "40" read "12(40)".
    SetText("Center/Summary/Won/Value", Stat(S::win, filter) + "(" + Stat(S::winPerson, filter) + ")");
}

void StaticForm::SetItemValue() {
    const int filter = Filter();
    // All values are read before any row is looked up, so Values() is complete even when the
    // layout lacks a row.
    for (int i = 0; i < kRows; ++i)
        mValues[i] = Stat(kTable[i].type, filter);
    for (int i = 0; i < kRows; ++i) {
        const std::string row = kRowPath + std::to_string(i + 1);
        if (!Owner().Find(row)) continue;
        SetKey(row + "/Key", kTable[i].key);
        SetText(row + "/Value", mValues[i]);
    }
}

void StaticForm::OnToggelChoose(int index) {
    for (int i = 0; i < kTabs; ++i)
        if (Object* label = Owner().Find(kTabPath + std::to_string(i + 1) + "/Label"))
            label->Need<Text>().SetColor(i == index ? kTabSelected : kTabOther);
    // This must come before the two refreshes, which read mTab through Filter(); after them, the
    // numbers would be those of the previous tab.
    mTab = index + 1;
    InitInfo();
    SetItemValue();
    // The entry has done its part: from the first change on, the change layer alone plays.
    if (auto* animator = Get<Animator>()) {
        animator->SetLayerWeight(kEnterLayer, 0);
        animator->SetLayerWeight(kChangeLayer, 1);
        animator->Play(kChangeState, kChangeLayer);
    }
}

void StaticForm::OnBtnReset() {
    Dialogs::Confirm(
        "Statistics.ResetConfirm",
        [alive = Handle<StaticForm>(this)](bool ok) {
            // The answer can come after the form is gone. The handle then gives null, and nothing
            // is reset, even on a yes.
            StaticForm* form = alive.Get();
            if (!ok || !form) return;
            StatisticsManager::Instance().ResetAllStats();
            form->InitInfo();
            form->SetItemValue();
        },
        "Statistics.ResetReset", "GameFail.TipTitle");
}

void StaticForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    PlayCloseAni();
}

}  // namespace sol::game
