#pragma once
/// The trophies of this year: one per month, lit once every day of that month has been won.
#include <array>

#include "base/Vec.h"
#include "engine/scene/Handle.h"
#include "game/challenge/ChallengePanelForm.h"

namespace sol {
class Image;
}

namespace sol::game {

class ChallengeWindowForm : public ChallengePanelForm {
public:
    static constexpr int kMonths = 12;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnOrientationChanged(int orientation) override;
    int ShownYear() const { return mYear; }
    /// The trophy of month 1 to 12, if the layout has it.
    Image* Trophy(int month) const;

    /// Trophy tints: a month not (yet) complete, and a complete one.
    Color GreyColor{0.3f, 0.4f, 0.43f, 1}, NormalColor{1, 0.71f, 0.23f, 1};

    static constexpr auto Fields() {
        return std::tuple{Field{"GreyColor", &ChallengeWindowForm::GreyColor},
                          Field{"NormalColor", &ChallengeWindowForm::NormalColor}};
    }
    static constexpr auto Methods() { return std::tuple{Method{"OnBtnClose", &ChallengeWindowForm::OnBtnClose}}; }

private:
    std::array<Handle<Image>, kMonths> mTrophies;
    Handle<Object> mYearText;
    int mMonth = 1, mYear = 2024;
};

}  // namespace sol::game
