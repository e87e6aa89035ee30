/*
 * Describes each answer as a struct with default values and a static Fields() list that pairs a
 * wire name with a member pointer. Larger answers nest smaller ones, so a score list or a
 * submission result is described through the lists of its parts. The names in the lists are the
 * contract with the platform side: a member may be renamed in C++, but its text must stay. A
 * member missing from its list is unknown to code that goes by Fields().
 */
#pragma once
/// The answers of the platform's leaderboards and saved games, read by member name. They are
/// plain values, not table rows: a row id would always be 0 here and is never on the wire.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "base/Record.h"

namespace sol {

// A fresh record has status 0, so a 0 alone does not show that an answer was read into it. The
// display texts stand beside the raw numbers; use rank and rawScore to compare or sort.
struct LeaderboardScore {
    int status = 0;
    std::string playerId, callBackName, displayRank, displayScore;
    std::int64_t rank = 0, rawScore = 0;
    std::string scoreTag;
    // Needs 64 bits: a 32-bit int of milliseconds overflows after about 25 days.
    std::int64_t timestampMillis = 0;
    std::string scoreHolderDisplayName;
    // The members differ in type, hence a tuple and not an array. It is a function because its
    // body is compiled once the struct is complete, so the member pointers can be formed.
    static constexpr auto Fields() {
        using S = LeaderboardScore;
        return std::tuple{Field{"status", &S::status},
                          Field{"playerId", &S::playerId},
                          Field{"callBackName", &S::callBackName},
                          Field{"displayRank", &S::displayRank},
                          Field{"displayScore", &S::displayScore},
                          Field{"rank", &S::rank},
                          Field{"rawScore", &S::rawScore},
                          Field{"scoreTag", &S::scoreTag},
                          Field{"timestampMillis", &S::timestampMillis},
                          Field{"scoreHolderDisplayName", &S::scoreHolderDisplayName}};
    }
};

// The status here is for the list as a whole; each score in it has a status of its own.
struct LeaderboardScores {
    std::string callBackName;
    int status = 0;
    std::string leaderboardDisplayName;
    std::vector<LeaderboardScore> scores;
    static constexpr auto Fields() {
        using S = LeaderboardScores;
        return std::tuple{Field{"callBackName", &S::callBackName}, Field{"status", &S::status},
                          Field{"leaderboardDisplayName", &S::leaderboardDisplayName}, Field{"scores", &S::scores}};
    }
};

// The picture stays text here, about four characters for three bytes, and has to be decoded before
// use.
struct PlayerIconData {
    /// The picture as Base64.
    std::string playerIcon;
    int status = 0;
    std::string callBackName, playerId;
    static constexpr auto Fields() {
        using S = PlayerIconData;
        return std::tuple{Field{"playerIcon", &S::playerIcon}, Field{"status", &S::status},
                          Field{"callBackName", &S::callBackName}, Field{"playerId", &S::playerId}};
    }
};

// Has no status or callback name; those are in the submission result that holds it.
struct ScoreResult {
    std::string formattedScore;
    bool newBest = false;
    std::int64_t rawScore = 0;
    std::string scoreTag;
    static constexpr auto Fields() {
        using S = ScoreResult;
        return std::tuple{Field{"formattedScore", &S::formattedScore}, Field{"newBest", &S::newBest},
                          Field{"rawScore", &S::rawScore}, Field{"scoreTag", &S::scoreTag}};
    }
};

struct ScoreSubmissionDataResult {
    std::string callBackName;
    int status = 0;
    std::string leaderboardId, playerId;
    // Held by value, so all three exist even when nothing was read into them; such a one shows an
    // empty text, newBest false and rawScore 0.
    ScoreResult scoreResultDaily, scoreResultWeekly, scoreResultAllTime;
    static constexpr auto Fields() {
        using S = ScoreSubmissionDataResult;
        return std::tuple{Field{"callBackName", &S::callBackName},
                          Field{"status", &S::status},
                          Field{"leaderboardId", &S::leaderboardId},
                          Field{"playerId", &S::playerId},
                          Field{"scoreResultDaily", &S::scoreResultDaily},
                          Field{"scoreResultWeekly", &S::scoreResultWeekly},
                          Field{"scoreResultAllTime", &S::scoreResultAllTime}};
    }
};

// Can hold two versions of a save, each with its own data and save time, under one playerId and
// saveName. Look at isConflict before using the conflict members, which otherwise may just be
// empty or 0.
struct SnapshotData {
    int status = 0;
    bool isConflict = false;
    std::string playerId, snapshotData, conflictSnapshotData, conflictId, saveName;
    std::int64_t snapshotSaveTime = 0, conflictSnapshotSaveTime = 0;
    static constexpr auto Fields() {
        using S = SnapshotData;
        return std::tuple{Field{"status", &S::status},
                          Field{"isConflict", &S::isConflict},
                          Field{"playerId", &S::playerId},
                          Field{"snapshotData", &S::snapshotData},
                          Field{"conflictSnapshotData", &S::conflictSnapshotData},
                          Field{"conflictId", &S::conflictId},
                          Field{"saveName", &S::saveName},
                          Field{"snapshotSaveTime", &S::snapshotSaveTime},
                          Field{"conflictSnapshotSaveTime", &S::conflictSnapshotSaveTime}};
    }
};

// Carries no status of its own; each entry has one. An empty list is a valid value.
struct SnapshotDataList {
    std::vector<SnapshotData> snapshotDatas;
    static constexpr auto Fields() { return std::tuple{Field{"snapshotDatas", &SnapshotDataList::snapshotDatas}}; }
};

// Unlike SnapshotData it names a callback and has room for one version of the data only.
struct SnapshotResult {
    int status = 0;
    std::string callBackName, snapshotData;
    static constexpr auto Fields() {
        using S = SnapshotResult;
        return std::tuple{Field{"status", &S::status}, Field{"callBackName", &S::callBackName},
                          Field{"snapshotData", &S::snapshotData}};
    }
};

}  // namespace sol
