/*
 * Steps the player through the guide's pages and keeps the page index, the pager widget and the
 * button's label in agreement. OpenOnFirstDeal opens the form with the first-deal mode, which
 * OnOpen turns into a different title. A page change comes either from OnBtnSkip, which moves the
 * pager itself, or from the pager through PageChanged. Both store mIndex and call UpdateSelect,
 * which refreshes the label after a short delay.
 */
#include "game/options/GuideForm.h"

#include "engine/scene/Object.h"
#include "framework/widgets/SmallAnimations.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/dialogs/DialogServices.h"
#include "game/forms/SPageView.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
constexpr const char* kScroll = "Center/Content-scroll";
constexpr int kFirstDealMode = 1;

SPageView* Pager(const Object& root) {
    Object* pager = root.Find("Center/Content-scroll/PageView");
    return pager ? pager->Get<SPageView>() : nullptr;
}
}  // namespace

bool GuideForm::OpenOnFirstDeal() {
    auto& settings = MatchSettings();
    // A missing setting counts as true, so a player with nothing stored gets the guide.
    if (!settings.GetBool(Constant::Setting::NewUserGuid, true)) return false;
    // Stored before the guide shows, so that a guide left by quitting is not shown again.
    settings.SetBool(Constant::Setting::NewUserGuid, false);
    Dialogs::Open(FormId::GuiderForm, Value(kFirstDealMode));
    AnalysisEventManager::Instance().IsNewUser = true;
    return true;
}

void GuideForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    for (const char* arrow : {"/BtnLeft", "/BtnRight"})
        if (Object* o = Owner().Find(std::string(kScroll) + arrow)) o->SetActive(false);
    AddButtonListener(std::string(kScroll) + "/BtnSkip", [this] { OnBtnSkip(); });
    AddButtonListener("Center/BtnClose", [this] { OnBtnClose(); });
    AddButtonListener(std::string(kScroll) + "/BtnLeft", [this] { OnBtnLeft(); });
    AddButtonListener(std::string(kScroll) + "/BtnRight", [this] { OnBtnRight(); });
}

void GuideForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    mIsCanSelect = true;
    // User data that is not an integer falls back to 0, the mode used from the settings.
    mType = userData.IsInt() ? static_cast<int>(userData.AsInt()) : 0;
    Child(std::string(kScroll) + "/BtnSkip").SetActive(true);
    Child("Center/BtnClose").SetActive(true);
    SetKey("Center/background/Image/Text (Legacy)", mType == kFirstDealMode ? "Guide.TitleNew" : "Guide.Title");
    // Each opening starts at the first page: a guide read through once would otherwise open
    // on its last page, with nothing left but "Done".
    mIndex = 0;
    UpdateSelect();
    if (SPageView* pager = Pager(Owner())) {
        // Set before pageTo, so that a page change reported by that call already reaches
        // PageChanged.
        pager->OnPageChanged = [this](int index) { PageChanged(index); };
        pager->SetHorizontal(0);
        pager->pageTo(0);
    }
    After(kFitDelay, [this] {
        for (auto* fit : Owner().FindAllInChildren<ChangeTextSize>(true))
            fit->CheckChange();
    });
    PlayOpenAni();
}

// Locks the left and right handlers for kSelectDelay, then unlocks them and sets the label. The
// delayed part reads mIndex when it runs, so after two quick page changes the label follows the
// later page.
void GuideForm::UpdateSelect() {
    mIsCanSelect = false;
    After(kSelectDelay, [this] {
        mIsCanSelect = true;
        for (const char* arrow : {"/BtnLeft", "/BtnRight"})
            if (Object* o = Owner().Find(std::string(kScroll) + arrow)) o->SetActive(false);
        SetKey(std::string(kScroll) + "/BtnSkip/Text", mIndex == kLastPage ? "Guide.Done" : "Guide.Next");
    });
}

// Serves as both "next" and "done". From page 0, four taps lead to page 4, which is kLastPage, and
// the fifth closes the guide.
void GuideForm::OnBtnSkip() {
    if (mIndex >= kLastPage) {
        OnBtnClose();
        return;
    }
    // The index moves before the pager does, so the label is right even when the layout has no
    // pager.
    ++mIndex;
    UpdateSelect();
    if (SPageView* pager = Pager(Owner())) pager->pageTo(mIndex);
}

void GuideForm::PageChanged(int index) {
    mIndex = index;
    UpdateSelect();
}

void GuideForm::OnBtnClose() {
    if (mType == kFirstDealMode) Dialogs::Sound(Constant::SoundId::Click);
    Dialogs::Sound(Constant::SoundId::ClickClose);
    PlayCloseAni();
}

void GuideForm::OnBtnLeft() {
    if (!mIsCanSelect || mIndex <= 0) return;
    Dialogs::Sound(Constant::SoundId::Click);
    --mIndex;
    UpdateSelect();
}

void GuideForm::OnBtnRight() {
    if (!mIsCanSelect || mIndex >= kLastPage) return;
    Dialogs::Sound(Constant::SoundId::Click);
    ++mIndex;
    UpdateSelect();
}

}  // namespace sol::game
