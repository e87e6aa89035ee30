/*
 * Holds compile-time constants in nested namespaces, one for each area of use, with no state and
 * no order of initialisation to respect. Being inline, they can be included by many source files
 * without duplicate definitions, and the string views point at literals that live as long as the
 * program. For a text, the value and not the identifier is what reaches the store, a listener or
 * the analytics data, so changing it cuts the link with whatever uses the old one. The integer
 * groups are plain ints, so the compiler does not stop an id of one group being passed for
 * another.
 */
#pragma once
/// The game's shared vocabulary: settings keys, notification channels and names, sound ids,
/// move scores, interface timings, lottery prices and analytics names, so that writers and
/// readers in different places agree on them. Nothing here has behaviour.
#include <string_view>

namespace sol::game::Constant {

/// Keys of the settings store. SoundGroupMuted and SoundGroupVolume take a sound group name
/// (Music, Sound or UISound); ShopBuyAdCd and DrawGiftCdFreeEndTime are prefixes of a shop item
/// id or a gift kind.
namespace Setting {
// The dotted prefix is part of the key; it groups names but creates no nested structure here.
inline constexpr std::string_view Language = "Setting.Language";
inline constexpr std::string_view QualityLevel = "Setting.QualityLevel";
// A pattern, not a key: {0} has to be replaced by the group name before use. "Music" gives
// "Setting.MusicMuted", the same text as MusicMuted below, so both ways of naming the entry must
// stay in step.
inline constexpr std::string_view SoundGroupMuted = "Setting.{0}Muted";
// Filled in like the muted pattern: "Sound" gives "Setting.SoundVolume", equal to SoundVolume
// below, while "UISound" gives "Setting.UISoundVolume", which has no constant of its own here.
inline constexpr std::string_view SoundGroupVolume = "Setting.{0}Volume";
inline constexpr std::string_view MusicMuted = "Setting.MusicMuted";
inline constexpr std::string_view MusicVolume = "Setting.MusicVolume";
inline constexpr std::string_view SoundMuted = "Setting.SoundMuted";
inline constexpr std::string_view SoundVolume = "Setting.SoundVolume";
inline constexpr std::string_view IsOneCardSet = "Setting.IsOneCardSet";
inline constexpr std::string_view Magic = "Setting.Magic";
inline constexpr std::string_view AutoCollect = "Setting.AutoCollect";
// From here on the keys carry no "Setting." prefix. Adding one for uniformity would address a
// different entry and leave values already stored under the plain key unread.
inline constexpr std::string_view PlayerInfoKey = "PlayerInfo";
// The text ends in 2 although the identifier does not; code that spells the key by hand from the
// identifier would miss the entry.
inline constexpr std::string_view SubRewardDay = "SubRewardDay2";
// Begins with a lower-case letter, unlike the identifier, so take the key from the constant and do
// not retype it.
inline constexpr std::string_view IsCumulativeVegasSet = "isCumulativeVegasSet";
inline constexpr std::string_view Vibrate = "Vibrate";
inline constexpr std::string_view IsIphoneX = "IsIphoneX";
inline constexpr std::string_view LaunchTime = "LaunchTime";
inline constexpr std::string_view StatisticsDay = "StatisticsDay";
inline constexpr std::string_view StatisticsGameKey = "StatisticsGameKey";
inline constexpr std::string_view StatisticsGameAllKey = "StatisticsGameAllKey";
inline constexpr std::string_view StatusInMatchKey = "StatusInMatchKey";
inline constexpr std::string_view GameBgKey = "GameBgKey";
inline constexpr std::string_view GameGiftBgKey = "GameGiftBgKey";
inline constexpr std::string_view GameCardSkinKey = "GameCardSkinKey";
inline constexpr std::string_view GameCardBackSkinKey = "GameCardBackSkinKey";
inline constexpr std::string_view PlayerBackground = "PlayerBackground";
inline constexpr std::string_view PlayerBack = "PlayerBack";
inline constexpr std::string_view PlayerCardSkin = "PlayerCardSkin";
inline constexpr std::string_view PlayerChooseCardSkin = "PlayerChooseCardSkin";
inline constexpr std::string_view RatingSet = "RatingSet";
inline constexpr std::string_view DataInMatch = "DataInMatch";
inline constexpr std::string_view ClickCard = "ClickCard";
inline constexpr std::string_view GameSetting = "GameSetting";
inline constexpr std::string_view GamePassProgress = "GamePassProgress";
// RemoteManager reads this with a default of 0 and compares it with the banner and interstitial
// minimums and with rate_pop, so whatever changes this count also moves those thresholds.
inline constexpr std::string_view GameWinNum = "GameWinNum";
inline constexpr std::string_view DailyRewardDay = "DailyRewardDay";
inline constexpr std::string_view DailyChallenged = "DailyChallenged";
inline constexpr std::string_view HomeCurRoleId = "HomeCurRoleId";
inline constexpr std::string_view HomeChapterRoleData = "HomeChapterRoleData";
inline constexpr std::string_view HomeDownLoadCacheRoleIdList = "HomeDownLoadCacheRoleIdList";
inline constexpr std::string_view MainLevelCurNeedDownCacheId = "MainLevelCurNeedDownCacheId";
inline constexpr std::string_view DownLoadCacheDataList = "DownLoadCacheDataList";
// Statistics::DeckId has the same text but names an analytics parameter. Code that opens both
// namespaces with using directives must still qualify the name, or it is ambiguous.
inline constexpr std::string_view DeckId = "DeckId";
inline constexpr std::string_view DeckLevel = "DeckLevel";
// DeckLevel is a prefix of this key, so the two entries are told apart by the whole text, never by
// how it starts.
inline constexpr std::string_view DeckLevelTimes = "DeckLevelTimes";
inline constexpr std::string_view DeckGameNum = "DeckGameNum";
inline constexpr std::string_view DeckGameWinNum = "DeckGameWinNum";
inline constexpr std::string_view BaseDeckLevel = "BaseDeckLevel";
inline constexpr std::string_view ThemeDeckId = "ThemeDeckId";
inline constexpr std::string_view BaseThemeActivityDeckLevel = "BaseThemeActivityDeckLevel";
inline constexpr std::string_view WinDailyBestDay = "WinDailyBestDay";
inline constexpr std::string_view WinDailyBestScore = "WinDailyBestScore";
inline constexpr std::string_view CountDeckTurn = "CountDeckTurn";
inline constexpr std::string_view DevDeskIndex = "DevDeskIndex";
inline constexpr std::string_view DevDesk10000Index = "DevDesk10000Index";
inline constexpr std::string_view GameGuide = "GameGuide";
inline constexpr std::string_view NewUserGuid = "NewUserGuid";
inline constexpr std::string_view LoginNumLife = "LoginNumLife";
// The spelling is part of the key; another spelling would name a different, empty entry on devices
// that already hold this one.
inline constexpr std::string_view FristSub = "FristSub";
inline constexpr std::string_view IDailyFrist = "IDailyFrist";
inline constexpr std::string_view IDailyLoginNum = "IDailyLoginNum";
inline constexpr std::string_view LoginTimeDailyDay = "LoginTimeDailyDay";
inline constexpr std::string_view IsDayPlayed = "IsDayPlayed";
inline constexpr std::string_view LifePlayNum = "LifePlayNum";
inline constexpr std::string_view LifePlayComplatedNum = "LifePlayComplatedNum";
inline constexpr std::string_view TodayComplatedNum = "TodayComplatedNum";
inline constexpr std::string_view ToadyPlayNum = "ToadyPlayNum";
inline constexpr std::string_view NewStepIndex = "NewStepIndex";
inline constexpr std::string_view EmailPass = "EmailPass";
inline constexpr std::string_view PayNoAd = "PayNoAd";
inline constexpr std::string_view PhotoWatchAdHistory = "PhotoWatchAdHistory";
inline constexpr std::string_view DeepLink = "DeepLink";
// Incomplete by itself: the shop item id follows it, which gives every item its own lock instead
// of one shared by all.
inline constexpr std::string_view ShopBuyAdCd = "ShopBuyAdCd";
inline constexpr std::string_view HourAdFreeTimes = "HourAdFreeTimes";
inline constexpr std::string_view DrawGiftIdList = "DrawGiftIdList";
// Incomplete by itself: the gift kind follows it, so that a free draw of one kind does not reset
// the waiting time of another.
inline constexpr std::string_view DrawGiftCdFreeEndTime = "DrawGiftCdFreeEndTime";
}  // namespace Setting

namespace Notification {
// The three channels are consecutive and lie above every EventId value at the end of this
// namespace, the highest of which is 5001, so the two sets of numbers do not collide.
inline constexpr int EID_GAMING = 10001;
inline constexpr int EID_GAME_UI = 10002;
inline constexpr int EID_GUIDE_UI = 10003;
// Sender and listener meet on the text, whose capitals differ from the identifier's; a literal
// "STARTGAME" would not match it.
inline constexpr std::string_view STARTGAME = "StartGame";
inline constexpr std::string_view CLOSEVIEW = "CloseView";
inline constexpr std::string_view RefreshSolitaireGold = "RefreshSolitaireGold";
inline constexpr std::string_view BACKGROUND_CHANGE = "BACKGROUND_CHANGE";
inline constexpr std::string_view CARD_SKIN_CHANGE = "CARD_SKIN_CHANGE";
inline constexpr std::string_view CARD_BACK_CHANGE = "CARD_BACK_CHANGE";
inline constexpr std::string_view EU_Server_Hide = "EU_Server_Hide";
inline constexpr std::string_view UPDATE_SKILLS_NUM = "UPDATE_SKILLS_NUM";
inline constexpr std::string_view LEFT_RIGHT_HAND_CHANGE = "LEFT_RIGHT_HAND_CHANGE";
inline constexpr std::string_view MAGIC_CHANGE = "MAGIC_CHANGE";
inline constexpr std::string_view AUTO_COLLECT = "AUTO_COLLECT";
// No feature raises it: the game screen listens for it and does nothing with it.
inline constexpr std::string_view PlayComplated = "PlayComplated";
inline constexpr std::string_view LoadDeckDone = "LoadDeckDone";
inline constexpr std::string_view BackHome = "BackHome";
inline constexpr std::string_view ShowHome = "ShowHome";
// Not interchangeable with LANGUAGE_CHANGE further down: the texts differ, so a listener
// registered for one does not hear the other.
inline constexpr std::string_view ChangeLanguage = "ChangeLanguage";
// The three package results share their first letters and differ only at the end, so a handler has
// to compare the full name to tell success, progress and failure apart.
inline constexpr std::string_view DownLoadPackageResSuccess = "DownLoadPackageResSuccess";
inline constexpr std::string_view DownLoadPackageResChangeProgress = "DownLoadPackageResChangeProgress";
inline constexpr std::string_view DownLoadPackageResFail = "DownLoadPackageResFail";
inline constexpr std::string_view AdCloseForm = "AdCloseForm";
inline constexpr std::string_view GameUpdateResFormClose = "GameUpdateResFormClose";
inline constexpr std::string_view GameSolitaireFormClose = "GameSolitaireFormClose";
inline constexpr std::string_view RefreshShopItems = "RefreshShopItems";
inline constexpr std::string_view FreatureUnLock = "FreatureUnLock";
inline constexpr std::string_view RefreshAfterDrawLottery = "RefreshAfterDrawLottery";
// This text is also the beginning of the two names that follow; matching by prefix would take
// their outcomes for a request to draw again.
inline constexpr std::string_view DrawLotteryAgain = "DrawLotteryAgain";
inline constexpr std::string_view DrawLotteryAgainNoError = "DrawLotteryAgainNoError";
inline constexpr std::string_view DrawLotteryAgainError = "DrawLotteryAgainError";
inline constexpr std::string_view ROULETTE_NUM_CHANGE = "ROULETTE_NUM_CHANGE";
inline constexpr std::string_view ChangeGuideMsg = "ChangeGuideMsg";
inline constexpr std::string_view GuideFingerShow = "GuideFingerShow";
inline constexpr std::string_view GuideFingerHide = "GuideFingerHide";
inline constexpr std::string_view ContinueLoading = "ContinueLoading";
inline constexpr std::string_view LoadingFinish = "LoadingFinish";
inline constexpr std::string_view RefreshDiamond = "RefreshDiamond";
// Short and general on purpose of its text alone: "Show" also begins "ShowHome", so only a
// comparison of the whole name separates them.
inline constexpr std::string_view Show = "Show";
inline constexpr std::string_view Hide = "Hide";
inline constexpr std::string_view AddBullet = "AddBullet";
inline constexpr std::string_view TaskSwitch = "TaskSwitch";
// Names a change of the remote configuration, yet RemoteManager keeps its advertisement values
// once "ad_opts" is parsed, so a listener that asks it again gets the same switches.
inline constexpr std::string_view REMOTE_CONFIG_CHANGE = "REMOTE_CONFIG_CHANGE";
inline constexpr std::string_view LANGUAGE_CHANGE = "LANGUAGE_CHANGE";
inline constexpr std::string_view NOTIFICATION_SETTING_CHANGE = "NOTIFICATION_SETTING_CHANGE";
inline constexpr std::string_view CheckSubs = "CheckSubs";
inline constexpr std::string_view WatchAdReward = "WatchAdReward";
// Numeric ids, in contrast to the text names above. They are grouped by thousands, with related
// ids following each other, as in 3000 and 3001; a new id must not repeat a number already taken.
inline constexpr int EventId_ResultLayer = 1000;
inline constexpr int EventId_Loading = 1001;
inline constexpr int EventId_OnPause = 1002;
inline constexpr int EventId_Home = 2000;
inline constexpr int EventId_Challenge = 2001;
inline constexpr int EventId_Dancing = 3000;
inline constexpr int EventId_DancingLoading = 3001;
inline constexpr int EventId_CurrencyNode = 4000;
inline constexpr int EventId_Achieve = 5000;
inline constexpr int EventId_Mission = 5001;
}  // namespace Notification

/// Ids of SoundInfo rows.
namespace SoundId {
// The numbers refer to table rows and are not a running count: 8, 13 to 15 and 18 have no name
// here. Renumbering to close the gaps would select other rows.
inline constexpr int CardA = 4;
inline constexpr int CardMoveStep = 5;
inline constexpr int CanNotMove = 6;
inline constexpr int Click = 7;
inline constexpr int WinGame = 9;
inline constexpr int ReturnOrHint = 10;
inline constexpr int ShuffleCards = 11;
// Must change together with its table row, since nothing in the code ties the number to a
// particular sound.
inline constexpr int MaigicCards = 12;
inline constexpr int NewDeal = 16;
inline constexpr int ClickClose = 17;
inline constexpr int FlipCard = 19;
}  // namespace SoundId

/// Points of a move in standard scoring: Deck is the stock and waste, Game the tableau, A a
/// foundation.
namespace Score {
// Worth less than the ordinary move from tableau to foundation below, 10 against 15, so the caller
// has to choose between the two constants for the same kind of move.
inline constexpr int ScoreGameToALast = 10;
inline constexpr int ScoreGameToA = 15;
// The route matters: a card taken straight from the waste to a foundation earns 10, while one
// placed on the tableau first earns 5 and then 15, together 20.
inline constexpr int ScoreDeckToA = 10;
inline constexpr int ScoreDeckToGame = 5;
inline constexpr int ScoreGameMove = 5;
// Penalties carry their own minus sign and are meant to be added; subtracting one would turn it
// into a gain. A card moved to a foundation for 15 and taken back for -10 leaves 5 points.
inline constexpr int ScoreAToGame = -10;
inline constexpr int ScoreDeckTrun = -10;
// Holds only the points of one deduction. How often it applies is not part of the value, so three
// deductions make -6 whatever the interval is.
inline constexpr int ScoreTime = -2;
}  // namespace Score

namespace Solitaire {
/// The four digits the deck-solution cipher mixes into its passphrase come with the
/// deck-solution files, so they are configuration, not code: the start scene's custom text
/// under this name.
inline constexpr std::string_view DECK_SALT = "DeckSalt";
inline constexpr int LostMaxNum = 2;
inline constexpr int WinMaxNum = 4;
// An increment for each card, not a total: ten cards come to 20 at this rate and to 50 at the
// Vegas rate below.
inline constexpr int EXP_INCR_PER_CARD = 2;
inline constexpr int EXP_INCR_PER_CARD_VEGAS = 5;
// The three minutes exist only in the name. They agree with REWARD_TIME_LIMIT, 180 seconds, so
// moving that limit leaves this name behind.
inline constexpr int EXP_FINISH_IN_THREE_MIN = 20;
inline constexpr int EXP_FINISH_IN_MOVE = 20;
inline constexpr int EXP_FIRST_DAILY_DUEL = 20;
inline constexpr int EXP_DAILY_CHALLENGE = 30;
inline constexpr int REWARD_TIME_LIMIT = 180;
// Counts moves where the constant above counts time; the two limits are separate numbers, and
// neither can stand in for the other.
inline constexpr int REWARD_MOVE_LIMIT = 125;
// Equal to REWARD_TIME_LIMIT but a value of its own: one belongs to a reward and the other to a
// failed level, so either can be tuned without the other.
inline constexpr int LEVEL_FAILED_TIME_THRESHOLD = 180;
inline constexpr int LEVEL_FAILED_MOVE_THRESHOLD = 60;
inline constexpr int CARD_BG_NUM = 24;
}  // namespace Solitaire

/// Remote-configuration keys of the theme choice and their defaults.
namespace SolitaireGlobal {
// A function where its neighbours are constants, so a use needs the parentheses. The returned view
// points at a literal and stays valid after the call.
inline std::string_view REMOTE_DEFAULT_GUIDE_THEME_KEY() { return "guide_theme"; }
inline std::string_view REMOTE_DEFAULT_THEME_KEY() { return "theme"; }
// Kept as text because remote values are text as well; a caller that needs a number has to convert
// it. It belongs to the key "guide_theme".
inline constexpr std::string_view REMOTE_DEFAULT_GUIDE_THEME_VALUE = "0";
// The default for the key "theme". It differs from the guide default, "1" against "0", so swapping
// the two would pick another theme without any error.
inline constexpr std::string_view REMOTE_DEFAULT_THEME_KEY_VALUE = "1";
}  // namespace SolitaireGlobal

/// Spacing of stacked cards on the table, in layout units.
namespace SolitaireHelper {
// The sign gives the direction and the size gives the visible part of a card. Five steps between
// open cards make -360 units, five between closed cards only -200, so face-down cards lie closer
// together.
inline constexpr float RangeBetweenOpenCard = -72;
inline constexpr float RangeBetweenCloseCard = -40;
// Positive, so these cards spread the opposite way along their axis from the negative offsets
// above. Three cards have two gaps: the last one lies 110 units from the first.
inline constexpr float RangeBetweenDeckOpenCard = 55;
// The wider gap for landscape: with the same three cards the last one lies 200 units from the
// first, so a change of orientation has to lay the cards out again.
inline constexpr float RangeBetweenDeckOpenCardLandscape = 100;
}  // namespace SolitaireHelper

/// Durations of interface animations, in seconds.
namespace UIActionInterval {
// At 60 frames a second this is 6 frames. Code that counts milliseconds has to multiply by 1000
// first, giving 100.
inline constexpr float UIOpen = 0.1f;
inline constexpr float UIBtnClick = 0.15f;
inline constexpr float UIBtnShow = 0.05f;
inline constexpr float UIOffset = 0.05f;
// Shorter than UIOpen, 0.04 against 0.1 seconds, so a fade started together with the opening is
// over well before it.
inline constexpr float UIFadeOpenAlpha = 0.04f;
inline constexpr float UIFadeBtnClickAlpha = 0.05f;
inline constexpr float UIMenuShow = 0.33f;
inline constexpr float UIMenuSkillShow = 0.4f;
inline constexpr float UIImageFade = 0.3f;
// Equal to UIOpenMove: a fade and a movement started together also end together. Changing one
// alone makes the window finish moving before or after it is fully visible.
inline constexpr float UIOpenFade = 0.5f;
inline constexpr float UIOpenMove = 0.5f;
// Slightly longer than the opening movement, 0.55 against 0.5 seconds; cleanup timed by the
// opening value would cut off the last 0.05 seconds.
inline constexpr float UICloseMove = 0.55f;
inline constexpr float UIOnlyFade = 0.5f;
inline constexpr float UIGuidInterval = 1.0f;
// Three times UIGuidInterval, but written as its own number, so changing that interval does not
// stretch this one.
inline constexpr float UIGuidMsgInterval = 3.0f;
inline constexpr float UIBtnHintInterval = 0.5f;
inline constexpr float UIRewardMoveInterval = 0.8f;
inline constexpr float UISkinUpdateJumpInterval = 0.1f;
}  // namespace UIActionInterval

/// The gift lottery by gift kind: gold per draw, seconds between free draws, and the price
/// factor of ten draws at once.
namespace GameLotteryCost {
// Price of a single draw. Ten at once cost 10 * 200 * 0.8 = 1600 gold instead of 2000; by the same
// rule the other two kinds cost 2400 and 4000.
inline constexpr int PicCost = 200;
inline constexpr int GifCost = 300;
inline constexpr int VideoCost = 500;
// 48 hours: 2 * 24 * 60 * 60 = 172800. The unit is seconds, so a clock in milliseconds has to be
// divided by 1000 before the two are compared.
inline constexpr int PicFreeTime = 172800;
inline constexpr int GifFreeTime = 172800;
// 72 hours, 3 * 86400, one day longer than for the two cheaper kinds.
inline constexpr int VideoFreeTime = 259200;
// The share that is paid, not the share taken off: 0.8 means 20 percent less. The product is a
// float, so it has to be converted before it is taken from a whole amount of gold.
inline constexpr float Discount = 0.8f;
}  // namespace GameLotteryCost

/// The advertisement items of the shop: advertisements in one counting cycle, then the lock in
/// seconds.
namespace FreeAdGold {
// The cycle is counted in advertisements and not in time: the fifth one completes it and starts
// the lock below.
inline constexpr int hourFiveTimes = 5;
// Ten minutes, 10 * 60 seconds.
inline constexpr int hourLimitStartCdS = 600;
}  // namespace FreeAdGold

namespace GiftType {
// Numbering starts at 1, so a zero-initialised field matches none of the kinds.
inline constexpr int Pic = 1, Gif = 2, Video = 3;
}
namespace GameType {
// Uses the same numbers as GiftType, 1 and 2, with another meaning; qualify the name at each use
// so that a reader can tell which is meant.
inline constexpr int Main = 1, ThemeActivity = 2;
}
namespace GuidId {
// Zero is a real id here, so it cannot serve as "no guide", and a plain truth test would skip
// GuidMsg. The other ids are negative, which keeps them apart from any positive step numbers.
inline constexpr int GuidMsg = 0, GuidHint = -1, GuidUndo = -2, GuidShiftDeck = -50;
}
namespace GuidType {
// Normal is zero, so a zero-initialised value means Normal and Skip has to be set explicitly.
inline constexpr int Normal = 0, Skip = 1;
}
/// The wands a new player profile starts with.
namespace SkillNum {
// Two separate values that happen to be equal; giving new profiles more of one wand does not touch
// the other.
inline constexpr int RefreshWandCount = 2, MagicWandCount = 2;
}
namespace NetKey {
// The text is shared with the server, so it cannot be changed on this side alone.
inline constexpr std::string_view Login = "player-login";
/// The server command whose reply carries build information.
inline constexpr std::string_view Hotfix = "hotter";
}  // namespace NetKey
namespace LeaderBoard {
inline constexpr std::string_view Checkpoint = "checkpoint";
}

/// Analytics names of the feedback form's choices.
namespace FreeBackEvent {
// Also the beginning of the choice names below, except OtherText, so filtering by prefix gathers
// the whole form, while an exact match finds this entry alone.
inline constexpr std::string_view FreeBack = "FreeBack";
inline constexpr std::string_view Color = "FreeBackColor";
inline constexpr std::string_view FewerFunction = "FreeBackFunction";
// Identifier and reported text differ here and in several neighbours: Delay is reported as
// "FreeBackStuck", ToMuchAd as "FreeBackAds" and LaunchSlow as "FreeBackStart". Search the
// analytics data for the text, not the identifier.
inline constexpr std::string_view Delay = "FreeBackStuck";
inline constexpr std::string_view ToMuchAd = "FreeBackAds";
inline constexpr std::string_view LaunchSlow = "FreeBackStart";
inline constexpr std::string_view Difficult = "FreeBackDifficult";
inline constexpr std::string_view TouchNotGood = "FreeBackBad";
inline constexpr std::string_view Other = "FreeBackOther";
// Not the same as Other above, whose text is "FreeBackOther"; exchanging the two sends a different
// name.
inline constexpr std::string_view OtherText = "Other";
}  // namespace FreeBackEvent

/// Answer texts of a questionnaire.
namespace QuestionEvent {
// "Automatic background: yes". The answers are Chinese text, so this file must keep an encoding
// the compiler reads correctly; in UTF-8 each of these characters takes three bytes, and size()
// counts bytes, not characters.
inline constexpr std::string_view AutoBgYes = "自动背景-是";
inline constexpr std::string_view AutoBgNo = "自动背景-否";
// Weather answers: cloudy, fine, rainy and windy, in this order.
inline constexpr std::string_view DayCloudy = "阴天";
inline constexpr std::string_view DayFine = "晴天";
inline constexpr std::string_view DayRainy = "雨天";
inline constexpr std::string_view DayWind = "起风";
// The four seasons from spring to winter. Each is two characters but six bytes in UTF-8, so
// cutting a view by byte count can split a character.
inline constexpr std::string_view Spring = "春天";
inline constexpr std::string_view Summer = "夏天";
inline constexpr std::string_view Autumn = "秋天";
inline constexpr std::string_view Winter = "冬天";
// Wishes for the game: a championship, more levels or multiplayer, with "none of these" as the
// last choice.
inline constexpr std::string_view Championship = "锦标赛";
inline constexpr std::string_view MoreLevels = "更多关卡";
inline constexpr std::string_view MultiplayerGame = "多人游戏";
inline constexpr std::string_view Neither = "都不是";
}  // namespace QuestionEvent

/// Analytics event and parameter names.
namespace Statistics {
// Event names act as identifiers in the collected data: a changed spelling starts a new series and
// separates it from the figures gathered so far.
inline constexpr std::string_view StartDealCards = "Start_DealCards";
// The reported text is "Game_Step", without the Auto of the identifier.
inline constexpr std::string_view Game_AutoStep = "Game_Step";
// Reported as "ABtest_So_Hints"; a search for the identifier in the collected data finds nothing.
inline constexpr std::string_view ABtest_Hint = "ABtest_So_Hints";
inline constexpr std::string_view RateStar = "rate_star";
inline constexpr std::string_view AppLanguage = "app_language";
inline constexpr std::string_view GuidIndex = "Index";
inline constexpr std::string_view Page_Loading = "Page_Loading";
inline constexpr std::string_view Page_Play = "Page_Play";
inline constexpr std::string_view Page_Options = "Page_Options";
inline constexpr std::string_view Page_NoAds = "Page_NoAds";
inline constexpr std::string_view Page_Theme = "Page_Theme";
inline constexpr std::string_view Page_Statistics = "Page_Statistics";
inline constexpr std::string_view Page_Statistics_Reset = "Page_Statistics_Reset";
// Differs from Page_DHowToPlay below by a single letter, so check which of the two pages is meant
// when copying a call.
inline constexpr std::string_view Page_SHowToPlay = "Page_SHowToPlay";
inline constexpr std::string_view Page_Feedback = "Page_Feedback";
inline constexpr std::string_view Page_Daily = "Page_Daily";
inline constexpr std::string_view Page_DHowToPlay = "Page_DHowToPlay";
inline constexpr std::string_view Page_DPrise = "Page_DPrise";
inline constexpr std::string_view Page_NewRepaly = "Page_NewRepaly";
inline constexpr std::string_view Page_NoMoves = "Page_NoMoves";
inline constexpr std::string_view Page_DailyReward = "Page_DailyReward";
inline constexpr std::string_view Page_Result = "Page_Result";
inline constexpr std::string_view Page_Rate = "Page_Rate";
inline constexpr std::string_view Page_Guide = "Page_Guide";
// Eight names cover two modes, two draw counts and two moments, 2 * 2 * 2. A caller has to choose
// all three parts consistently, or a start and its win land in different pairs.
inline constexpr std::string_view Standard_draw1_Start = "Standard_draw1_Start";
inline constexpr std::string_view Standard_draw3_Start = "Standard_draw3_Start";
inline constexpr std::string_view Vagas_draw1_Start = "Vagas_draw1_Start";
inline constexpr std::string_view Vagas_draw3_Start = "Vagas_draw3_Start";
inline constexpr std::string_view Standard_draw1_Win = "Standard_draw1_Win";
inline constexpr std::string_view Standard_draw3_Win = "Standard_draw3_Win";
inline constexpr std::string_view Vagas_draw1_Win = "Vagas_draw1_Win";
inline constexpr std::string_view Vagas_draw3_Win = "Vagas_draw3_Win";
inline constexpr std::string_view Daily_Win_Date = "Daily_Win_Date";
inline constexpr std::string_view Hint_Times = "Hint_Times";
inline constexpr std::string_view Undo_Times = "Undo_Times";
inline constexpr std::string_view Magicwand_Times = "Magicwand_Times";
inline constexpr std::string_view ShuffleCard_Times = "ShuffleCard_Times";
inline constexpr std::string_view NewRepaly_NewGame = "NewRepaly_NewGame";
inline constexpr std::string_view NewRepaly_Repaly = "NewRepaly_Repaly";
inline constexpr std::string_view NewRepaly_Exit = "NewRepaly_Exit";
inline constexpr std::string_view Statistics_Reset = "Statistics_Reset";
inline constexpr std::string_view Statistics_Cancel = "Statistics_Cancel";
inline constexpr std::string_view Options_LeftHand = "Options_LeftHand";
inline constexpr std::string_view Options_SoundOff = "Options_SoundOff";
inline constexpr std::string_view Options_Auto = "Options_Auto";
inline constexpr std::string_view Options_ChangeBackground = "Options_ChangeBackground";
inline constexpr std::string_view Options_Horizontal = "Options_Horizontal";
inline constexpr std::string_view PlayCanNoMoreMove = "PlayCanNoMoreMove";
inline constexpr std::string_view So_ABtest_key = "So_ABtest_key";
inline constexpr std::string_view So_ABtest_Level = "So_ABtest_Level";
inline constexpr std::string_view Win_Animation = "Win_Animation";
inline constexpr std::string_view Win_Animation_Skip = "Win_Animation_Skip";
inline constexpr std::string_view Theme_Background = "Theme_Background";
inline constexpr std::string_view Theme_CardFrontstyle = "Theme_CardFrontstyle";
inline constexpr std::string_view Theme_CardBackstyle = "Theme_CardBackstyle";
inline constexpr std::string_view ABtest_Value = "ABtest_Value";
inline constexpr std::string_view Round = "Round";
// Shares its text with the settings key of the same name, but nothing links them: renaming this
// parameter leaves the saved value alone, and the reverse.
inline constexpr std::string_view DeckId = "DeckId";
inline constexpr std::string_view GroupId = "GroupId";
inline constexpr std::string_view DeckLevel = "DeckLevel";
inline constexpr std::string_view DeckLevelHistory = "DeckLevelHistory";
inline constexpr std::string_view FeedBackKey = "FeedBackKey";
// BgId and CardBgId are separate parameters, one for the table background and one for the card
// back; the shorter text is contained in the longer.
inline constexpr std::string_view BgId = "BgId";
inline constexpr std::string_view CardSkinId = "CardSkinId";
inline constexpr std::string_view CardBgId = "CardBgId";
inline constexpr std::string_view RateValue = "RateValue";
inline constexpr std::string_view WinId = "WinId";
inline constexpr std::string_view Step = "Step";
inline constexpr std::string_view Time = "Time";
inline constexpr std::string_view Switch = "Switch";
inline constexpr std::string_view GameGuid = "GameGuid";
inline constexpr std::string_view Page_Login = "Page_Login";
// The Page_ names from here differ from the Theme_ names above only in their first part, as in
// Page_CardBackstyle and Theme_CardBackstyle, so the prefix decides which event is counted.
inline constexpr std::string_view Page_Background = "Page_Background";
inline constexpr std::string_view Page_CardFrontstyle = "Page_CardFrontstyle";
inline constexpr std::string_view Page_CardBackstyle = "Page_CardBackstyle";
inline constexpr std::string_view Page_QuitGame = "Page_QuitGame";
inline constexpr std::string_view Daily_Win_Time = "Daily_Win_Time";
inline constexpr std::string_view Daily_Win_Replay = "Daily_Win_Replay";
inline constexpr std::string_view Options_HINT = "Options_HINT";
inline constexpr std::string_view Login_Reword = "Login_Reword";
inline constexpr std::string_view Quit_Game = "Quit_Game";
// The word level is in lower case here but capitalised in So_ABtest_Level; the exact text has to
// be kept.
inline constexpr std::string_view So_level_Start = "So_level_Start";
inline constexpr std::string_view So_level_End = "So_level_End";
}  // namespace Statistics

/// Analytics event and parameter names in lower-case style.
namespace Statistics_ShuShu {
// Statistics has a StartDealCards too, with the text "Start_DealCards". The namespace therefore
// decides which spelling is sent, and both have to be qualified where they are used side by side.
inline constexpr std::string_view StartDealCards = "start_deal_cards";
// The one name in this group with a capital letter; turning it into "current_page" to match the
// rest would make it a different parameter.
inline constexpr std::string_view CurrentPage = "currentPage";
inline constexpr std::string_view Premium_Success = "premium_success";
inline constexpr std::string_view Premium_Show = "premium_show";
inline constexpr std::string_view Wand_Button = "wand_button";
inline constexpr std::string_view Wand_Use = "wand_use";
inline constexpr std::string_view Shuffle_Button = "shuffle_button";
inline constexpr std::string_view Shuffle_Use = "shuffle_use";
inline constexpr std::string_view No_Move_Pop = "no_move_pop";
inline constexpr std::string_view Daily_Start = "daily_start";
inline constexpr std::string_view Daily_Complete = "daily_complete";
inline constexpr std::string_view Daily_Fail = "daily_fail";
// Contains the whole of "daily_complete", so a search by prefix returns this monthly number
// together with the completion entry.
inline constexpr std::string_view Daily_Complete_Month_Num = "daily_complete_month_num";
inline constexpr std::string_view Daily_Click = "daily_click";
inline constexpr std::string_view Leading_Start = "leading_start";
inline constexpr std::string_view Leading_Skip = "leading_skip";
inline constexpr std::string_view Leading_Turn_Page = "leading_turn_page";
inline constexpr std::string_view Options_Click = "options_click";
inline constexpr std::string_view Options_Close = "options_close";
inline constexpr std::string_view Background_Change = "background_change";
inline constexpr std::string_view Game_Start = "game_start";
inline constexpr std::string_view Game_Complete = "game_complete";
inline constexpr std::string_view Game_Fail = "game_fail";
inline constexpr std::string_view Product_Type = "product_type";
inline constexpr std::string_view Currency = "currency";
inline constexpr std::string_view Trade_No = "trade_no";
// Is_First_User below is a parameter of its own; the shared beginning does not make one a variant
// of the other.
inline constexpr std::string_view Is_First = "is_first";
inline constexpr std::string_view Wand_Ad_Button_Click = "wand_ad_button_click";
inline constexpr std::string_view Close = "close";
inline constexpr std::string_view Get_Close = "get_close";
inline constexpr std::string_view Shuffle_Ad_Button_Click = "shuffle_ad_button_click";
inline constexpr std::string_view Lifetime_Login_Num = "lifetime_login_num";
inline constexpr std::string_view Complete_Date = "complete_date";
inline constexpr std::string_view Current_Month_Complete = "current_month_complete";
inline constexpr std::string_view Page = "page";
inline constexpr std::string_view Second = "second";
inline constexpr std::string_view Trun = "trun";
inline constexpr std::string_view Is_First_User = "is_first_user";
inline constexpr std::string_view Is_Complete = "is_complete";
inline constexpr std::string_view Change_Name = "change_name";
inline constexpr std::string_view Change_Item = "change_item";
// Pairs with Current_Bg_Id: a change can be reported with both sides, provided the old id is read
// before the new one replaces it.
inline constexpr std::string_view Previous_Bg_Id = "previous_bg_id";
inline constexpr std::string_view Game_Start_Num = "game_start_num";
inline constexpr std::string_view Current_Bg_Id = "current_bg_id";
inline constexpr std::string_view Game_Complete_Num = "game_complete_num";
inline constexpr std::string_view Play_Time = "play_time";
// Carries the failures of the day, while Today_Game_Num carries its games; with 2 failures in 5
// games the two values are 2 and 5, not a ratio.
inline constexpr std::string_view Today_Fail_Num = "today_fail_num";
inline constexpr std::string_view Today_Game_Num = "today_game_num";
}  // namespace Statistics_ShuShu

}  // namespace sol::game::Constant
