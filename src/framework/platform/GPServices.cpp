/*
 * Forwards leaderboard and saved-game requests to the platform component and turns its JSON
 * answers into typed records. Requests that take a callback hand it over wrapped in a function
 * that parses the text first. Snapshot messages arrive instead through two receivers that the
 * saved-game service installs on the component and clears when it is destroyed; it stores the
 * parsed record and then tells its current listener. Of the leaderboard answers, just player
 * pictures are kept, in a map by player id.
 */
#include "framework/platform/GPServices.h"

#include "base/Base64.h"
#include "framework/platform/PlatformComponentBase.h"

namespace sol {
namespace {

// The platform component's text callback that reads the answer into T for the caller.
template <class T>
PlatformComponentBase::TextCallback Reading(std::function<void(const T&)> callBack) {
    // The closure owns the callback and holds no pointer to a service, so an answer that arrives
    // after the service is gone can still be delivered.
    return [callBack = std::move(callBack)](const std::string& json) {
        T record = FromJson<T>(json);
        if (callBack) callBack(record);
    };
}

}  // namespace

void GPLeaderboardService::LoadTopScores(int type, std::string_view timeSpan, std::string_view collection,
                                         int maxResults, bool forceReload,
                                         std::function<void(const LeaderboardScores&)> callBack) {
    mPlatform.LoadTopScores(type, timeSpan, collection, maxResults, forceReload, Reading(std::move(callBack)));
}

void GPLeaderboardService::SubmitScoreByCallBack(int type, std::int64_t score,
                                                 std::function<void(const ScoreSubmissionDataResult&)> callBack) {
    mPlatform.SubmitScoreByCallBack(type, score, Reading(std::move(callBack)));
}

void GPLeaderboardService::LoadCurrentPlayerScore(int type, std::string_view timeSpan, std::string_view collection,
                                                  std::function<void(const LeaderboardScore&)> callBack) {
    mPlatform.LoadCurrentPlayerScore(type, timeSpan, collection, Reading(std::move(callBack)));
}

void GPLeaderboardService::LoadPlayerCenteredScores(int type, std::string_view timeSpan, std::string_view collection,
                                                    int maxResults, bool forceReload,
                                                    std::function<void(const LeaderboardScores&)> callBack) {
    mPlatform.LoadPlayerCenteredScores(type, timeSpan, collection, maxResults, forceReload,
                                       Reading(std::move(callBack)));
}

void GPLeaderboardService::GetLeaderboardPlayIcon(std::string_view playerId,
                                                  std::function<void(const PlayerIconData&)> callBack) {
    mPlatform.GetLeaderboardPlayIcon(
        playerId, [this, alive = std::weak_ptr<bool>(mAlive), callBack = std::move(callBack)](const std::string& json) {
            auto record = FromJson<PlayerIconData>(json);
            if (callBack) callBack(record);
            // The caller hears the answer first, so inside callBack the dictionary does not hold
            // this picture yet. The alive check has to come after that call, because the callback
            // itself may end the service. The key is the id in the answer, not the playerId
            // argument.
            if (!record.playerIcon.empty() && alive.lock()) SetPlayerIconData(record);
        });
}

// Answers null for an unknown id. The pointer leads into the map: adding other players leaves it
// valid, while a new record for the same id changes what it points to.
const PlayerIconData* GPLeaderboardService::GetPlayerIconData(const std::string& playerId) const {
    auto it = PlayerIconDict.find(playerId);
    return it == PlayerIconDict.end() ? nullptr : &it->second;
}

void GPLeaderboardService::SetPlayerIconData(const PlayerIconData& record) { PlayerIconDict[record.playerId] = record; }

Pixels GPLeaderboardService::Base64StringToTexture(int width, int height, std::string_view base64) {
    (void)width;
    (void)height;
    auto bytes = Base64::Decode(base64);
    return Pixels::Decode(bytes);
}

// Both receivers capture this, so the service must stay at one address, and a component can serve
// one such service at a time.
GPSaveGameService::GPSaveGameService(PlatformComponentBase& platform) : mPlatform(platform) {
    mPlatform.OnGetSnapshotReceiver = [this](const std::string& json) { OnGetSnapshot(json); };
    mPlatform.OnGetMultipleSnapshotsReceiver = [this](const std::string& json) { OnGetMultipleSnapshots(json); };
}

GPSaveGameService::~GPSaveGameService() {
    mPlatform.OnGetSnapshotReceiver = nullptr;
    mPlatform.OnGetMultipleSnapshotsReceiver = nullptr;
}

// The record is stored before the listener runs, so the listener can also read it from the member.
// Its reference points at that member, which the next answer overwrites; copy what must last. The
// type needs its sol:: prefix because the member of the same name hides it.
void GPSaveGameService::OnGetSnapshot(const std::string& json) {
    SnapshotData = FromJson<sol::SnapshotData>(json);
    // Called through a copy: a listener may replace or clear itself while it hears the answer.
    if (auto callBack = OnGetSnapshotCallBack) callBack(*SnapshotData);
}

void GPSaveGameService::OnGetMultipleSnapshots(const std::string& json) {
    SnapshotDataList = FromJson<sol::SnapshotDataList>(json);
    if (auto callBack = OnGetMultipleSnapshotsCallBack) callBack(*SnapshotDataList);
}

void GPSaveGameService::WriteSnapshot(std::string_view saveData, std::function<void(const SnapshotResult&)> callBack) {
    mPlatform.WriteSnapshot(saveData, Reading(std::move(callBack)));
}

void GPSaveGameService::ResolvedSnapshot(bool isSaveConflict, std::function<void(const SnapshotResult&)> callBack) {
    mPlatform.ResolvedSnapshot(isSaveConflict, Reading(std::move(callBack)));
}

void GPSaveGameService::LoadSnapshot(std::string_view saveName) { mPlatform.LoadSnapshot(saveName); }
void GPSaveGameService::LoadSnapshotByPlayerId() { mPlatform.LoadSnapshotByPlayerId(); }
void GPSaveGameService::ShowSavedGamesUI() { mPlatform.ShowSavedGamesUI(); }

}  // namespace sol
