#pragma once
/// The rules of the daily challenge: a few lines of text in a panel that follows the window's
/// shape. Every way out closes it the same way.
#include <vector>

#include "engine/scene/Handle.h"
#include "game/challenge/ChallengePanelForm.h"

namespace sol::game {

class ChallengeRuleForm : public ChallengePanelForm {
public:
    /// Widths of the description texts, in canvas units; their heights stay as laid out.
    static constexpr float kLandscapeWidth = 430, kPortraitWidth = 500;

    void OnInit(const Value& userData) override;
    void OnOrientationChanged(int orientation) override;
    /// The layout binds further buttons to these; they close like the close button.
    void OnBtnThreeCard() { OnBtnClose(); }
    void OnBtnVegas() { OnBtnClose(); }

    /// The texts whose width follows the orientation, set in the layout.
    std::vector<Handle<Object>> DescTexts;

    /// The size the description texts are shown at: they read as one list, so all take the
    /// largest size at which each fits its box (each may shrink down to its own smallest).
    void ShareTextSize();

    static constexpr auto Fields() { return std::tuple{Field{"DescTexts", &ChallengeRuleForm::DescTexts}}; }
    static constexpr auto Methods() {
        return std::tuple{Method{"OnBtnClose", &ChallengeRuleForm::OnBtnClose},
                          Method{"OnBtnThreeCard", &ChallengeRuleForm::OnBtnThreeCard},
                          Method{"OnBtnVegas", &ChallengeRuleForm::OnBtnVegas}};
    }

private:
    /// The description texts' sizes as laid out, taken before the first sharing.
    std::vector<float> mLaidOutSizes;
};

}  // namespace sol::game
