#pragma once
/// One row of the settings screen. Its kind, set in the layout, decides whether it is a
/// switch, a button that opens another screen, or the pair of orientation switches. A switch
/// takes effect at once; draw mode and scoring go through a confirmation and a new deal.
#include <array>
#include <string>

#include "engine/scene/Component.h"

namespace sol {
class Toggle;
}

namespace sol::game {

enum class SettingAction {
    Default = 0,
    NoAds = 1,
    ThreeCard = 2,
    Vegars = 3,
    LeftHand = 4,
    Sound = 5,
    AutoHint = 6,
    AutoBackGround = 7,
    Theme = 8,
    Language = 9,
    Statics = 10,
    Help = 11,
    FreeBack = 12,
    Question = 13,
    Screen = 14,
    Magic = 15,
    QuickCollect = 16,
    Quick = 17,
    EUServer = 18,
};

constexpr auto EnumNames(SettingAction) {
    using A = SettingAction;
    return std::array{std::pair{"Default", A::Default},
                      std::pair{"NoAds", A::NoAds},
                      std::pair{"ThreeCard", A::ThreeCard},
                      std::pair{"Vegars", A::Vegars},
                      std::pair{"LeftHand", A::LeftHand},
                      std::pair{"Sound", A::Sound},
                      std::pair{"AutoHint", A::AutoHint},
                      std::pair{"AutoBackGround", A::AutoBackGround},
                      std::pair{"Theme", A::Theme},
                      std::pair{"Language", A::Language},
                      std::pair{"Statics", A::Statics},
                      std::pair{"Help", A::Help},
                      std::pair{"FreeBack", A::FreeBack},
                      std::pair{"Question", A::Question},
                      std::pair{"Screen", A::Screen},
                      std::pair{"Magic", A::Magic},
                      std::pair{"QuickCollect", A::QuickCollect},
                      std::pair{"Quick", A::Quick},
                      std::pair{"EUServer", A::EUServer}};
}

class SettingItem : public Component {
public:
    SettingAction mAction = SettingAction::Default;

    /// Sets the row up once: wires its buttons and switches.
    void SetUp();
    /// Reads the stored value into the switch, without tips.
    void Fill();
    /// The form closes: the row reports what changed.
    void Hide();
    /// A change of the row's switch (also while filling, without tips or sound).
    void OnToggle(bool on);
    /// The confirm flow of draw mode and scoring.
    void OnToggleClick();
    void OnClick();
    void OnSwitchToggleChange(int index, bool on);
    Toggle* Switch() const;
    bool IsClicked() const { return mClicked; }

    static constexpr auto Fields() { return std::tuple{Field{"Action", &SettingItem::mAction}}; }

protected:
    void Update() override;

private:
    void ShowTexts(bool on);
    void Tip(std::string_view key) const;
    void Confirmed(bool on);

    bool mSetUp = false;
    bool mFilling = false;
    bool mClicked = false;
    bool mShownState = false;
    int mScreenIndex = 0;
    // The press highlight of the row button.
    bool mHeld = false;
    float mHeldSeconds = 0;
    float mFillSeconds = 0;
};

}  // namespace sol::game
