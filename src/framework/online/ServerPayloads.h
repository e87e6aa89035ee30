#pragma once
/// The payload records of the game server's commands: conditions, mails, rankings, notices and
/// score uploads. They carry values only; member names are wire names.
#include <cstdint>
#include <string>
#include <tuple>

#include "base/Record.h"

namespace sol {

struct QXCondition {
    int mId = 0;
    int mValue = 0;
    static constexpr auto Fields() {
        return std::tuple{Field{"mId", &QXCondition::mId}, Field{"mValue", &QXCondition::mValue}};
    }
};

struct QXMail {
    std::string mId;
    int mType = 0;
    std::string mContent;
    std::string mTitle;
    std::string mReward;
    std::string mDate;
    int mReceive = 0;
    static constexpr auto Fields() {
        return std::tuple{Field{"mId", &QXMail::mId},           Field{"mType", &QXMail::mType},
                          Field{"mContent", &QXMail::mContent}, Field{"mTitle", &QXMail::mTitle},
                          Field{"mReward", &QXMail::mReward},   Field{"mDate", &QXMail::mDate},
                          Field{"mReceive", &QXMail::mReceive}};
    }
};

struct QXRankingData {
    std::string mId;
    int mOrder = 0;
    std::string mIcon;
    std::string mName;
    int mScore = 0;
    int mCrossId = 0;
    static constexpr auto Fields() {
        return std::tuple{Field{"mId", &QXRankingData::mId},       Field{"mOrder", &QXRankingData::mOrder},
                          Field{"mIcon", &QXRankingData::mIcon},   Field{"mName", &QXRankingData::mName},
                          Field{"mScore", &QXRankingData::mScore}, Field{"mCrossId", &QXRankingData::mCrossId}};
    }
};

struct NoticeData {
    std::string mId;
    std::string mContent;
    std::string mReward;
    std::int64_t mDate = 0;
    int mIsReceive = 0;
    std::string mSignature;
    static constexpr auto Fields() {
        return std::tuple{Field{"mId", &NoticeData::mId},
                          Field{"mContent", &NoticeData::mContent},
                          Field{"mReward", &NoticeData::mReward},
                          Field{"mDate", &NoticeData::mDate},
                          Field{"mIsReceive", &NoticeData::mIsReceive},
                          Field{"mSignature", &NoticeData::mSignature}};
    }
};

struct UploadScoreData {
    int mScore = 0;
    int mCrossId = 0;
    int mType = 0;
    UploadScoreData() = default;
    UploadScoreData(int score, int crossId, int type) : mScore(score), mCrossId(crossId), mType(type) {}
    static constexpr auto Fields() {
        return std::tuple{Field{"mScore", &UploadScoreData::mScore}, Field{"mCrossId", &UploadScoreData::mCrossId},
                          Field{"mType", &UploadScoreData::mType}};
    }
};

}  // namespace sol
