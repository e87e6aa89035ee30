/*
 * Lists the rows of the language table and applies the one the player taps. OnOpen loads the rows
 * and finds the stored language before it sizes the list, whose cells are then drawn through
 * ItemRender. A tap goes to OnClick, which moves mSelected, restyles the cells in view, stores the
 * language and hands it to the SetLanguage service. Restyle serves both paths and compares a
 * cell's index with mSelected, so mSelected must be current before it runs.
 */
#include "game/options/LanguageForm.h"

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/widgets/ScrollList.h"
#include "framework/widgets/SmallAnimations.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/data/CFLanguageInfo.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {

namespace {
constexpr const char* kList = "Center/Content/ScrollView";
}

ScrollList* LanguageForm::List() const {
    Object* list = Owner().Find(kList);
    return list ? list->Get<ScrollList>() : nullptr;
}

void LanguageForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    AddButtonListener("Center/BtnClose", [this] { OnBtnClose(); });
    if (ScrollList* list = List())
        list->onCellForRowAtIndexPath.Add(
            *this, [this](int index, Object& view, UICell* cell) { ItemRender(index, view, cell); });
}

void LanguageForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    mRows.clear();
    auto* tables = GameEntryBase::DataTable;
    // Without the table mRows stays empty and the list gets a count of 0.
    if (auto* table = tables ? tables->GetDataTable<CFLanguageInfo>() : nullptr) mRows = table->GetAllDataRows();
    const std::string stored = MatchSettings().GetString(Constant::Setting::Language, "English");
    // A stored language that matches no row leaves the first row marked; the stored value itself
    // is not changed.
    mSelected = 0;
    for (std::size_t i = 0; i < mRows.size(); ++i)
        if (mRows[i]->Language() == stored) {
            mSelected = static_cast<int>(i);
            break;
        }
    // Needs mRows and mSelected to be final, because ItemRender reads both for each cell.
    if (ScrollList* list = List()) list->SetChildCount(static_cast<int>(mRows.size()), true);
    After(kScrollResetDelay, [this] {
        if (ScrollList* list = List()) list->SetCutContentPosition({0, 0});
    });
    PlayOpenAni();
}

// The fill flag separates a tap from plain drawing: only a tap plays the selection animation, so
// cells drawn while scrolling simply show their mark.
void LanguageForm::Restyle(Object& view, int index, bool fill) {
    const bool selected = index == mSelected;
    if (Object* mark = view.Find("Image")) {
        mark->SetActive(selected);
        if (auto* select = mark->Get<SelectAnimation>(); select && selected && fill) select->AnimationAction();
    }
    if (Object* label = view.Find("Text"))
        if (auto* text = label->Get<Text>()) {
            text->SetBold(selected);
            text->SetColor(selected ? kSelected : kNormal);
        }
}

void LanguageForm::ItemRender(int index, Object& view, UICell* cell) {
    if (index < 0 || index >= static_cast<int>(mRows.size())) return;
    const CFLanguageInfo& row = *mRows[index];
    if (Object* label = view.Find("Text"))
        if (auto* text = label->Get<Text>()) text->SetValue(row.Name());
    // The index kept here is what OnClick later uses to restyle the cell without drawing it again.
    if (auto* item = dynamic_cast<LanguageItem*>(cell)) {
        item->Idx = index;
        item->LanguageType = row.Type();
    }
    Restyle(view, index, false);
    if (auto* button = view.Get<Button>()) {
        // A cell can be drawn again for another row. Without the clearing, a tap would also run
        // the handler of the row it showed before.
        button->OnClick().Clear();
        button->OnClick().Add(*this, [this, index] { OnClick(index); });
    }
}

void LanguageForm::OnClick(int index) {
    if (index < 0 || index >= static_cast<int>(mRows.size())) return;
    // Set before the loop, since Restyle decides by it which cell gains the mark and which one
    // loses it.
    mSelected = index;
    if (ScrollList* list = List())
        for (const auto& view : list->Items())
            if (Object* o = view.Get(); o && o->ActiveSelf())
                if (auto* cell = o->Get<LanguageItem>()) Restyle(*o, cell->Idx, true);
    const std::string& language = mRows[index]->Language();
    MatchSettings().SetString(Constant::Setting::Language, language);
    // The service is optional; without it the choice is still stored.
    if (const auto& set = Dialogs::Services().SetLanguage) set(language);
    AnalysisEventManager::Instance().SettingChange("Language", "language");
}

void LanguageForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    PlayCloseAni();
}

void LanguageForm::OnClose(bool isShutdown, const Value& userData) {
    DialogForm::OnClose(isShutdown, userData);
    QXNotification::Push(this, Constant::Notification::EID_GAME_UI, Constant::Notification::ChangeLanguage);
}

}  // namespace sol::game
