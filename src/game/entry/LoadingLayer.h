#pragma once
/// The loading layer of the start scene: a tip and a loading bar over everything while the
/// start-up runs. It follows the start-up event, fills the bar when preloading ends, loads
/// the game options and opens the home screen, and goes away when the home or game screen
/// says so.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shell/Constant.h"
#include "game/shell/UpdateResourceEventArgs.h"

namespace sol::game {

class LoadingLayer : public Component {
public:
    /// Above every form group, below the start-up dialogs.
    static constexpr int kSortingOrder = 31000;
    static constexpr float kSpeed = 0.3f;
    /// Where the loading routine slows down, and where it waits for the preload.
    static constexpr float kFirstStop = 0.5f, kSecondStop = 0.8f, kLastStop = 0.9f;
    static constexpr std::string_view kLaunchTimeKey = Constant::Setting::LaunchTime;

    float Progress() const;
    bool TipShown() const;
    const std::string& Tip() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEventHandle(const void* sender, UpdateResourceEventArgs& args);
    void ShowTip(std::string_view key);
    void ShowBar(bool shown);
    Routine Loading();
    Routine Finishing(std::function<void()> action);

    Handle<Slider> mLoadSlider;
    Handle<Text> mTipText;
    float mSpeed = kSpeed;
    RoutineId mLoading{};
    bool mSubscribed = false;
};

}  // namespace sol::game
