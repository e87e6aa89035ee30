#pragma once
/// The base of the game's dialogs: a form whose panel plays in when it opens and out when it
/// closes, that takes no tap of its own while it closes (the dimmed backdrop still swallows
/// taps, so none reaches the board below), that hears notification channels from opening to
/// closing, and that runs the rewarded-advertisement offer the same way for every dialog.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/forms/UGuiForm.h"

namespace sol {
class Object;
class QXEventArgs;
class Text;
}  // namespace sol

namespace sol::game {

class DialogForm : public UGuiForm {
public:
    /// Seconds of the panel's open and close animations.
    static constexpr float kOpenSeconds = 0.2f;
    static constexpr float kCloseSeconds = 0.2f;
    /// The wait between the tap on an advertisement button and the request.
    static constexpr float kAdRequestDelay = 0.8f;

    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    void OnOrientationChanged(int orientation) override;

    /// The open animation of the panel "Center" (the form when there is none).
    void PlayOpenAni();
    /// Ignored while a close plays. The buttons go dead at once; when the panel is out the
    /// action runs, and without one the form closes.
    void PlayCloseAni(std::function<void()> ended = {});
    bool IsClosing() const { return mClosing; }

    /// The rewarded offer: no advertisement ready gives the message "Ad.NoAds" and false.
    /// Otherwise the waiting dialog opens, the request goes out after kAdRequestDelay, and
    /// `result` hears whether the reward is due; "AdCloseForm" follows it, whatever it was.
    bool OfferRewarded(std::string_view placeId, std::function<void(bool success)> result);
    /// Greys the button when no rewarded advertisement is ready for the placement; only a look.
    void GreyUnlessReady(Object& button, std::string_view placeId);

    /// A notification of a channel this form listens to; ignored once it has closed.
    void Deliver(QXEventArgs& e) {
        if (IsOpen()) OnNotification(e);
    }

protected:
    /// Notifications of the channels listened to, from OnOpen until OnClose.
    virtual void OnNotification(QXEventArgs& e) { (void)e; }
    void Listen(int channel);
    /// A game-time delay that does nothing once this form is gone.
    void After(float seconds, std::function<void()> action);
    Object& Child(std::string_view path) const;
    /// The panel "Center" that animates; the form's root when it has none.
    Object& Panel() const;
    /// The panel's uniform scale that keeps it whole on the screen (1 when it fits).
    float PanelFit() const;
    /// For a form with portrait and landscape layouts (a UIOrientation on its root): after the
    /// next fixed step, the layout of the orientation its switcher holds, through
    /// OnOrientationChanged. Started at every opening.
    Routine ApplyOrientation();
    /// The switcher's landscape layout for 1, its portrait layout for 2; nothing without one.
    void SwitchLayout(int orientation);
    Text& TextAt(std::string_view path) const;
    void SetText(std::string_view path, std::string value) const;
    /// The localized text of a key into the text at the path.
    void SetKey(std::string_view path, std::string_view key) const;

private:
    bool mClosing = false;
    std::vector<int> mChannels;
};

}  // namespace sol::game
