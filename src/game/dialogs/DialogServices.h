#pragma once
/// What the game's dialogs need of the program around them: opening and closing forms by id,
/// sounds, localized texts, the platform component, game-time delays, analytics and quitting.
/// The game's entry installs it once; tests install stand-ins. A missing piece is a fault of
/// the wiring, so the helpers throw StateError instead of guessing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Value.h"
#include "base/Vec.h"

namespace sol {
class AnalyticsBase;
class PlatformComponentBase;
class Timers;
}  // namespace sol

namespace sol::game {

/// Form ids the dialogs open, close or test.
namespace FormId {
inline constexpr int HomeForm = 10000;
inline constexpr int GameSolitaireForm = 10001;
inline constexpr int MsgDialog = 10003;
inline constexpr int GameMenuForm = 20001;
inline constexpr int GameSettingForm = 20002;
inline constexpr int GameWinForm = 20003;
inline constexpr int GameCanNotPlayedForm = 20004;
inline constexpr int FreeBackForm = 20008;
inline constexpr int GuiderForm = 20009;
inline constexpr int LanguageForm = 20010;
inline constexpr int StaticForm = 20011;
inline constexpr int ThemeForm = 20012;
inline constexpr int MsgForm = 20013;
inline constexpr int SubForm = 20014;
inline constexpr int RatingForm = 20015;
inline constexpr int QuestionForm = 20016;
inline constexpr int DevForm = 20017;
inline constexpr int GameGuideForm = 20018;
inline constexpr int DailyRewardForm = 20022;
inline constexpr int RewardForm = 20024;
inline constexpr int GameFailForm = 20026;
inline constexpr int CongratulationsForm = 20027;
inline constexpr int PhotoShopForm = 20028;
inline constexpr int AdLoadingForm = 20032;
inline constexpr int ShopingForm = 20034;
inline constexpr int GiftThemePhotoForm = 20039;
inline constexpr int GiftPhotoShowForm = 20040;
inline constexpr int GameActivityWinForm = 20041;
inline constexpr int PhotoMenuForm = 20042;
}  // namespace FormId

/// A question for the two-button confirm dialog. The callback hears true for OK and false for
/// cancel, once; closing the dialog otherwise calls nothing.
struct ConfirmRequest {
    std::string MessageKey;
    std::string OkKey;
    std::string TitleKey;
    bool SwapButtons = false;
    std::function<void(bool)> Callback;
};

/// The gallery saving of role photos, which the role dialog offers.
struct PhotoSaving {
    /// Whether the role is unlocked for saving (its advertisement was watched).
    std::function<bool(int roleId)> HaveWatchAd;
    std::function<void(int roleId)> SaveToPhoto;
    /// The rewarded offer that saves and unlocks; the completion runs after a success.
    std::function<void(int roleId, std::function<void()> completion)> WatchAdSavePhoto;
};

/// Where a picture on a button of the game screen sits, for flights that land on it.
struct ButtonPicture {
    Vec3 worldPosition;
    float localScaleX = 1;
    float width = 0;
};

struct DialogServices {
    std::function<std::optional<int>(int formId, const Value& userData)> OpenUIForm;
    std::function<void(int formId)> CloseUIForm;
    std::function<bool(int formId)> HasUIForm;
    /// Plays a sound of the group "Sound" unless the group is muted.
    std::function<void(int soundId)> PlaySound;
    std::function<std::string(std::string_view key)> GetString;
    /// Opens the confirm dialog with the question.
    std::function<void(ConfirmRequest)> Confirm;
    /// Ends the application.
    std::function<void()> Quit;
    PlatformComponentBase* Platform = nullptr;
    AnalyticsBase* Analytics = nullptr;
    PhotoSaving Photos;
    /// The picture on the game screen's button of a wand (0 magic, 1 refresh), if it is shown.
    std::function<std::optional<ButtonPicture>(int skillType)> SkillButton;
    /// Where the tutorial finger points for a guide id: a card or pile id (its centre moved
    /// right by half its width), -1 the hint button, -2 the undo button; nothing otherwise.
    std::function<std::optional<Vec3>(int guideId)> GuidePoint;
    /// The application's version as the settings screen shows it.
    std::string AppVersion;
    /// Mutes or unmutes the sound group "Sound" (and stores the choice).
    std::function<void(bool muted)> MuteSound;
    /// Turns the screen: 1 landscape, 2 portrait; and whether it is wider than high.
    std::function<void(int orientation)> SetOrientation;
    std::function<bool()> IsLandscape;
    /// Switches the language by its name ("English") and reloads the texts.
    std::function<void(const std::string& language)> SetLanguage;
    /// The developer panel's card dance with an animation group, then the action; and the
    /// game screen's auto-complete button hidden.
    std::function<void(int animationGroupId, std::function<void()> ended)> PlayCardDance;
    std::function<void()> HideCompleteButton;
    /// The game clock in Unix milliseconds; the framework's clock when empty.
    std::function<std::int64_t()> NowMillis;
    /// Game-time delays; they stop while game time stops.
    Timers* GameTimers = nullptr;
};

class Dialogs {
public:
    static void Install(DialogServices services);
    /// The forms, texts, sounds and language of the framework's registry, with the platform
    /// component, analytics and timers the entry owns. Confirm, Quit, the photo saving and the
    /// game screen's places are left for the entry to add.
    static DialogServices FromFramework(PlatformComponentBase* platform, AnalyticsBase* analytics, Timers* timers);
    static const DialogServices& Services() { return sServices; }

    static std::optional<int> Open(int formId, const Value& userData = {});
    static void Close(int formId);
    static bool Has(int formId);
    static void Sound(int soundId);
    static std::string Text(std::string_view key);
    /// The one-line message dialog with the localized text of a key.
    static void Message(std::string_view key);
    /// The two-button confirm dialog: the callback hears true for OK and false for cancel.
    static void Confirm(std::string_view messageKey, std::function<void(bool)> callback, std::string_view okKey,
                        std::string_view titleKey, bool swapButtons = false);
    static PlatformComponentBase& Platform();
    static Timers& GameTimers();
    /// The game clock in whole Unix seconds.
    static std::int64_t NowSeconds();
    /// Runs the action once, after the delay in seconds of game time.
    static void After(float seconds, std::function<void()> action);

private:
    inline static DialogServices sServices;
};

}  // namespace sol::game
