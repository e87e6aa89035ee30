/*
 * Lays out the rules dialog for the window's shape and keeps its description texts at one common
 * size. A turn first sets the text widths, then measures the texts, then starts the switcher's
 * routine for that orientation. Opening, fitting and closing come from the base form.
 */
#include "game/challenge/ChallengeRuleForm.h"

#include <algorithm>

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIOrientation.h"

namespace sol::game {

void ChallengeRuleForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    FindPanel("Content");
    AddButtonListener("Content/Center/BtnClose", [this] { OnBtnClose(); });
}

void ChallengeRuleForm::OnOrientationChanged(int orientation) {
    UGuiForm::OnOrientationChanged(orientation);
    const auto o = static_cast<sol::Orientation>(orientation);
    // Any other value leaves the layout untouched.
    if (o != sol::Orientation::LANDSCAPE && o != sol::Orientation::PORTRAIT) return;
    const float width = o == sol::Orientation::LANDSCAPE ? kLandscapeWidth : kPortraitWidth;
    for (const auto& text : DescTexts)
        if (Object* t = text.Get())
            if (auto* rect = t->Rect()) rect->SetSizeDelta({width, rect->SizeDelta().y});
    // Must follow the width change, since the size that fits depends on the box.
    ShareTextSize();
    auto* switcher = Owner().Get<UIOrientation>();
    if (!switcher) return;
    switcher->StartRoutine(o == sol::Orientation::LANDSCAPE ? switcher->OnLandscape() : switcher->OnPortrait());
}

void ChallengeRuleForm::ShareTextSize() {
    std::vector<Text*> texts;
    for (const auto& handle : DescTexts)
        if (Object* o = handle.Get())
            if (auto* text = o->Get<Text>()) texts.push_back(text);
    // Sizes are recorded again only when the number of texts changes, so the shared size set below
    // is not mistaken for a laid-out one.
    if (mLaidOutSizes.size() != texts.size()) {
        mLaidOutSizes.clear();
        for (Text* text : texts)
            mLaidOutSizes.push_back(text->FontSize());
    }
    // Each text finds its own best fit at its laid-out size; the smallest of them is then the
    // largest that all of them fit at.
    float shared = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Starts again from the laid-out size; otherwise a narrow layout's result would cap the
        // next. Laid out at 24 and fitting at 24 and 20, both texts show at 20, yet the next turn
        // measures from 24 again.
        texts[i]->SetFontSize(mLaidOutSizes[i]);
        const float fitted = texts[i]->Layout().size;
        shared = i == 0 ? fitted : std::min(shared, fitted);
    }
    for (Text* text : texts)
        text->SetFontSize(shared);
}

}  // namespace sol::game
