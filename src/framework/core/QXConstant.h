#pragma once
/// The framework's constant keys and numbers, in groups.
#include <array>
#include <string_view>

namespace sol::QXConstant {

namespace Notification {
inline constexpr int EID_UI_BASE = 90000;
/// Reserved; nothing posts to it or listens on it.
inline constexpr int EID_UI_LANGUAGE = 90001;
inline constexpr std::string_view LANGUAGE = "Language";
inline constexpr std::string_view ORIENTATION = "Orientation";
}  // namespace Notification

namespace Standard {
inline constexpr std::string_view NameSpace = "";
inline constexpr std::string_view FilePrefix = "FD";
inline constexpr std::string_view HFFilePrefix = "HD";
inline constexpr std::string_view HFNameSpace = "";
inline constexpr std::string_view PATH_UI = "UI";
inline constexpr std::string_view PATH_Modules = "Modules";
inline constexpr std::string_view UGuiForm = "QXHFUGuiForm";
}  // namespace Standard

namespace Config {
inline constexpr std::string_view TextFont = "TextFont";
inline constexpr std::string_view TextSize = "TextSize";
inline constexpr std::string_view TextSizeDelta = "TextSizeDelta";
inline constexpr std::string_view AndroidGameVersion = "AndroidGameVersion";
inline constexpr std::string_view AndroidGameCode = "AndroidGameCode";
inline constexpr std::string_view AndroidResourceServer = "AndroidResourceServer";
inline constexpr std::string_view AndroidResourceTestServer = "AndroidResourceTestServer";
inline constexpr std::string_view iOSGameVersion = "iOSGameVersion";
inline constexpr std::string_view iOSGameCode = "iOSGameCode";
inline constexpr std::string_view iOSResourceServer = "iOSResourceServer";
inline constexpr std::string_view GameType = "GameType";
inline constexpr std::string_view AndroidProjName = "AndroidGProjName";
inline constexpr std::string_view AndroidProj = "AndroidGProj";
inline constexpr std::string_view WebProjName = "WebProjName";
inline constexpr std::string_view WebGameVersion = "WebGameVersion";
inline constexpr std::string_view WebGameCode = "WebGameCode";
inline constexpr std::string_view ForcedUpdateVersion = "ForcedUpdateVersion";
inline constexpr std::string_view NeedUpgradeResourceVersion = "NeedUpgradeResourceVersion";
inline constexpr std::string_view InternalResourceVersion = "InternalResourceVersion";
inline constexpr std::string_view CustomNameSpace = "CustomNameSpace";
inline constexpr std::string_view CustomHNameSpace = "CustomHNameSpace";
inline constexpr std::string_view CustomFrameworkNameSpace = "CustomFrameworkNameSpace";
inline constexpr std::string_view CustomFilePrefix = "CustomFilePrefix";
inline constexpr std::string_view CustomHFilePrefix = "CustomHFilePrefix";
inline constexpr std::string_view CustomAssembly = "CustomAssembly";
inline constexpr std::string_view CustomHAssembly = "CustomHAssembly";
inline constexpr std::string_view CustomQXResources = "CustomQXResources";
inline constexpr std::string_view CustomUGuiForm = "CustomUGuiForm";
inline constexpr std::string_view CustomScriptsPath = "CustomScriptsPath";
inline constexpr std::string_view CustomHScriptsPath = "CustomHScriptsPath";
inline constexpr std::string_view ShowAllLog = "ShowAllLog";
inline constexpr std::string_view ShowNetLog = "ShowNetLog";
inline constexpr std::string_view IsGM = "IsGM";
inline constexpr std::string_view OpenCheckNet = "OpenCheckNet";
inline constexpr std::string_view RemoteConfig = "RemoteConfig";
inline constexpr std::string_view CanShowVideoView = "CanShowVideoView";
inline constexpr std::string_view CanShowBannerView = "CanShowBannerView";
inline constexpr std::string_view AdVideoViewNode = "AdVideoViewNode";
inline constexpr std::string_view BottomBannerNode = "BottomBannerNode";
inline constexpr std::string_view TopBannerNode = "TopBannerNode";
/// The custom setting that holds the 16-character vector of the string cipher. The vector is
/// configuration, not code.
inline constexpr std::string_view AesIv = "AesIv";
/// Display names of the advertisement kinds, by kind 0 to 6.
inline constexpr std::array<std::string_view, 7> AdName = {"",         "顶部banner", "底部banner", "插屏广告",
                                                           "激励视频", "",           "全面屏"};
}  // namespace Config

namespace ActionName {
inline constexpr std::string_view GotoReview = "GotoReview";
inline constexpr std::string_view SubmitScore = "SubmitScore";
inline constexpr std::string_view LeaderboardScores = "LeaderboardScores";
inline constexpr std::string_view CopyTextToClipboard = "CopyTextToClipboard";
inline constexpr std::string_view ExitGame = "ExitGame";
inline constexpr std::string_view JoinQQGroup = "JoinQQGroup";
inline constexpr std::string_view LoadTopScores = "LoadTopScores";
inline constexpr std::string_view LoadCurrentPlayerScore = "LoadCurrentPlayerScore";
inline constexpr std::string_view LoadPlayerCenteredScores = "LoadPlayerCenteredScores";
inline constexpr std::string_view GetLeaderboardPlayIcon = "GetLeaderboardPlayIcon";
inline constexpr std::string_view ShowSavedGamesUI = "ShowSavedGamesUI";
inline constexpr std::string_view GPLogin = "Login";
inline constexpr std::string_view WriteSnapshot = "WriteSnapshot";
inline constexpr std::string_view ResolvedSnapshot = "ResolvedSnapshot";
inline constexpr std::string_view LoadSnapshot = "LoadSnapshot";
inline constexpr std::string_view LogNormal = "LogNormal";
inline constexpr std::string_view LogEvent = "LogEvent";
inline constexpr std::string_view LogPerfStart = "LogPerfStart";
inline constexpr std::string_view LogPerfStop = "LogPerfStop";
inline constexpr std::string_view LogException = "LogException";
inline constexpr std::string_view LogExceptionStr = "LogExceptionStr";
inline constexpr std::string_view LocalNotification = "LocalNotification";
inline constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
inline constexpr std::string_view GetDeviceLevel = "GetDeviceLevel";
inline constexpr std::string_view AdBlocking = "AdBlocking";
inline constexpr std::string_view CMPPolicy = "CMPPolicy";
}  // namespace ActionName

namespace NetKey {
inline constexpr std::string_view AcceptEncoding = "lib-encoding";
inline constexpr std::string_view ActionName = "mCommand";
inline constexpr std::string_view RequestMsg = "requestMsg";
inline constexpr std::string_view ResponseMsg = "responseMsg";
inline constexpr std::string_view TimeName = "mTimestamp";
inline constexpr std::string_view NetData = "mData";
inline constexpr std::string_view Error = "mError";
inline constexpr std::string_view ChannelIdKey = "mChannelId";
inline constexpr std::string_view DeviceIdKey = "mDeviceId";
inline constexpr std::string_view PlayerIdKey = "mPlayerId";
inline constexpr std::string_view VersionKey = "mVersion";
inline constexpr std::string_view Time = "time";
inline constexpr std::string_view KeepHeartBeat = "keepHeartBeat";
inline constexpr std::string_view Advice = "advice";
inline constexpr std::string_view FindMail = "findMail";
inline constexpr std::string_view DeleteMail = "deleteMail";
inline constexpr std::string_view CheckMail = "checkMail";
inline constexpr std::string_view ReceiveAward = "receiveAward";
inline constexpr std::string_view ReceiveNotice = "receiveNotice";
inline constexpr std::string_view FindNotice = "findNotice";
inline constexpr std::string_view UploadData = "uploadData";
inline constexpr std::string_view Lottery = "midAutumnLottery";
inline constexpr std::string_view FindCondition = "findCondition";
inline constexpr std::string_view FindDictionaryApi = "findDictionaryApi";
inline constexpr std::string_view FindLeaderBoard = "findLeaderBoard";
inline constexpr std::string_view FindCrossFirstRank = "findCrossFirstRank";
inline constexpr std::string_view CheckAndEditName = "checkAndEditName";
}  // namespace NetKey

namespace Player {
inline constexpr std::string_view DataVersion = "DataVersion";
inline constexpr std::string_view UserData = "UserData";
inline constexpr std::string_view DailyMissionData = "DailyMissionData";
inline constexpr std::string_view AchieveData = "AchieveData";
inline constexpr std::string_view GameData = "GameData";
inline constexpr std::string_view ShopData = "ShopData";
inline constexpr std::string_view LastPlayLevelData = "LastPlayLevelData";
inline constexpr std::string_view NeedOffLine = "play.needOffLine";
inline constexpr std::string_view OfflineTime = "play.offlineTime";
inline constexpr std::string_view OffLineData = "OffLineData";
inline constexpr std::string_view EnterGameTimes = "EnterGameTimes";
inline constexpr std::string_view GamingSoundSwitch = "GamingSoundSwitch";
inline constexpr std::string_view MusicSwitch = "MusicSwitch";
inline constexpr std::string_view VibrateSwitch = "VibrateSwitch";
inline constexpr std::string_view RockerSwitch = "RockerSwitch";
inline constexpr std::string_view CameraCoefficient = "CameraCoefficient";
inline constexpr std::string_view SoundDelay = "SoundDelay";
}  // namespace Player

namespace AssetPriority {
inline constexpr int ConfigAsset = 100;
inline constexpr int DataTableAsset = 100;
inline constexpr int DictionaryAsset = 100;
inline constexpr int FontAsset = 50;
inline constexpr int MusicAsset = 20;
inline constexpr int SceneAsset = 0;
inline constexpr int SoundAsset = 30;
inline constexpr int UIFormAsset = 50;
inline constexpr int MyAircraftAsset = 90;
inline constexpr int AircraftAsset = 80;
inline constexpr int ThrusterAsset = 30;
inline constexpr int WeaponAsset = 30;
inline constexpr int ArmorAsset = 30;
inline constexpr int BulletAsset = 80;
inline constexpr int AsteroiAsset = 80;
inline constexpr int EffectAsset = 80;
}  // namespace AssetPriority

}  // namespace sol::QXConstant

/// The keys of the request envelope.
namespace sol::QXNetKey {
inline constexpr std::string_view Command = "mCommand";
inline constexpr std::string_view Timestamp = "mTimestamp";
inline constexpr std::string_view ChannelId = "mChannelId";
inline constexpr std::string_view Data = "mData";
inline constexpr std::string_view DeviceId = "mDeviceId";
inline constexpr std::string_view PlayerId = "mPlayerId";
inline constexpr std::string_view AreaId = "mAreaId";
inline constexpr std::string_view Version = "mVersion";
inline constexpr std::string_view GameId = "mGameId";
}  // namespace sol::QXNetKey
