#pragma once
/// The id of every screen and dialog of the game, equal to the row id of the UI form table, so
/// that a form is always opened by name and never by a bare number.
#include <cstdint>

namespace sol::game {

enum class UIFormId : std::int32_t {
    Undefined = 0,
    /// Shares its value with HomeForm; nothing opens a form by this name.
    LoginForm = 10000,
    HomeForm = 10000,
    GameSolitaireForm = 10001,
    MsgDialog = 10003,
    GameMenuForm = 20001,
    GameSettingForm = 20002,
    GameWinForm = 20003,
    GameCanNotPlayedForm = 20004,
    CalendarForm = 20005,
    ChallengeRuleForm = 20006,
    ChallengeWindowForm = 20007,
    FreeBackForm = 20008,
    GuiderForm = 20009,
    LanguageForm = 20010,
    StaticForm = 20011,
    ThemeForm = 20012,
    MsgForm = 20013,
    SubForm = 20014,
    RatingForm = 20015,
    QuestionForm = 20016,
    DevForm = 20017,
    GameGuideForm = 20018,
    ThemeBgForm = 20019,
    ThemeCardBackForm = 20020,
    ThemeCardSkinForm = 20021,
    DailyRewardForm = 20022,
    ThemeSetForm = 20023,
    RewardForm = 20024,
    BoxReawrdForm = 20025,
    GameFailForm = 20026,
    CongratulationsForm = 20027,
    PhotoShopForm = 20028,
    PhotoShowForm = 20029,
    GameReplayForm = 20030,
    GameUpdateResForm = 20031,
    AdLoadingForm = 20032,
    ScreenshotForm = 20033,
    ShopingForm = 20034,
    FeatureUnlockForm = 20035,
    LotteryMainForm = 20036,
    LotteryDrawForm = 20037,
    GiftPhotoForm = 20038,
    GiftThemePhotoForm = 20039,
    GiftPhotoShowForm = 20040,
    GameActivityWinForm = 20041,
    PhotoMenuForm = 20042,
    ChristmasCollectForm = 21000,
};

}  // namespace sol::game
