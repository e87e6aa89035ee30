#pragma once
/// The platform's leaderboards and cloud saved games for the rest of the game. Each call goes
/// to the platform side as a custom call; its answer is read into its record and handed to
/// the caller's callback once. A callback is never called without an answer. The game's
/// platform component makes one of each over itself and keeps them as long as the game.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Pixels.h"
#include "framework/platform/GPRecords.h"

namespace sol {

class PlatformComponentBase;

class GPLeaderboardService {
public:
    explicit GPLeaderboardService(PlatformComponentBase& platform) : mPlatform(platform) {}

    void LoadTopScores(int type, std::string_view timeSpan, std::string_view collection, int maxResults,
                       bool forceReload, std::function<void(const LeaderboardScores&)> callBack);
    void SubmitScoreByCallBack(int type, std::int64_t score,
                               std::function<void(const ScoreSubmissionDataResult&)> callBack);
    void LoadCurrentPlayerScore(int type, std::string_view timeSpan, std::string_view collection,
                                std::function<void(const LeaderboardScore&)> callBack);
    void LoadPlayerCenteredScores(int type, std::string_view timeSpan, std::string_view collection, int maxResults,
                                  bool forceReload, std::function<void(const LeaderboardScores&)> callBack);
    /// An answer with a picture is kept under its player id.
    void GetLeaderboardPlayIcon(std::string_view playerId, std::function<void(const PlayerIconData&)> callBack);
    const PlayerIconData* GetPlayerIconData(const std::string& playerId) const;
    void SetPlayerIconData(const PlayerIconData& record);
    /// A player's picture from its Base64 text. The encoded image brings its own size, which
    /// wins over the one asked for; text that is not Base64 of a picture throws ParseError.
    static Pixels Base64StringToTexture(int width, int height, std::string_view base64);

    std::map<std::string, PlayerIconData> PlayerIconDict;

private:
    PlatformComponentBase& mPlatform;
    /// Expires with the service, so that a picture answered after it went is not kept.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

class GPSaveGameService {
public:
    /// Receives the platform component's snapshot messages.
    explicit GPSaveGameService(PlatformComponentBase& platform);
    virtual ~GPSaveGameService();

    virtual void OnGetSnapshot(const std::string& json);
    virtual void OnGetMultipleSnapshots(const std::string& json);
    virtual void WriteSnapshot(std::string_view saveData, std::function<void(const SnapshotResult&)> callBack);
    virtual void ResolvedSnapshot(bool isSaveConflict, std::function<void(const SnapshotResult&)> callBack);
    virtual void LoadSnapshot(std::string_view saveName);
    virtual void LoadSnapshotByPlayerId();
    virtual void ShowSavedGamesUI();

    std::function<void(const SnapshotData&)> OnGetSnapshotCallBack;
    std::function<void(const SnapshotDataList&)> OnGetMultipleSnapshotsCallBack;
    std::optional<sol::SnapshotData> SnapshotData;
    std::optional<sol::SnapshotDataList> SnapshotDataList;

private:
    PlatformComponentBase& mPlatform;
};

}  // namespace sol
