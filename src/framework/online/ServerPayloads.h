/*
 * Defines five plain records that check nothing: a setter stores whatever it is given, and the
 * accessors read it back unchanged. Each record's Fields() returns a constexpr tuple that pairs a
 * key string with a member pointer, so generic code can walk a record without knowing its type.
 * The records share no base and no state, and a record can be filled in any order.
 */
#pragma once
/// The payload records of the game server's commands: conditions, mails, rankings, notices and
/// score uploads. They carry values only; member names are wire names.
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "base/Record.h"

namespace sol {

// Both numbers start at 0, so a default record looks the same as one set to 0 and 0.
struct QXCondition {
    int mId = 0;
    int mValue = 0;
    int Id() const { return mId; }
    void SetId(int id) { mId = id; }
    int Value() const { return mValue; }
    void SetValue(int value) { mValue = value; }
    // The key is a string of its own, apart from the member pointer. Renaming a member must leave
    // the string as it is, or the wire name changes with it.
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
    // Text here, while NoticeData keeps its mDate as a 64-bit integer, so the two cannot be copied
    // or compared without a conversion.
    std::string mDate;
    int mReceive = 0;
    const std::string& Id() const { return mId; }
    // Taking the string by value and moving it copies a caller's named string once and a temporary
    // not at all. The other text setters work the same way.
    void SetId(std::string id) { mId = std::move(id); }
    int Type() const { return mType; }
    void SetType(int type) { mType = type; }
    const std::string& Content() const { return mContent; }
    void SetContent(std::string content) { mContent = std::move(content); }
    const std::string& Title() const { return mTitle; }
    void SetTitle(std::string title) { mTitle = std::move(title); }
    const std::string& Reward() const { return mReward; }
    void SetReward(std::string reward) { mReward = std::move(reward); }
    const std::string& Date() const { return mDate; }
    void SetDate(std::string date) { mDate = std::move(date); }
    int Receive() const { return mReceive; }
    void SetReceive(int receive) { mReceive = receive; }
    // Lists all seven members. A new member also needs an entry here, or code that walks the tuple
    // will pass over it.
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
    const std::string& Id() const { return mId; }
    void SetId(std::string id) { mId = std::move(id); }
    int Order() const { return mOrder; }
    void SetOrder(int order) { mOrder = order; }
    const std::string& Icon() const { return mIcon; }
    void SetIcon(std::string icon) { mIcon = std::move(icon); }
    /// The ranked player's display name, sent as "mName".
    const std::string& NickName() const { return mName; }
    // Writes mName; only the accessors use the longer name, so the key in Fields() stays "mName".
    void SetNickName(std::string name) { mName = std::move(name); }
    int Score() const { return mScore; }
    void SetScore(int score) { mScore = score; }
    int CrossId() const { return mCrossId; }
    void SetCrossId(int crossId) { mCrossId = crossId; }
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
    // Needs 64 bits end to end: a value above 2,147,483,647 does not fit in a 32-bit int.
    std::int64_t mDate = 0;
    int mIsReceive = 0;
    std::string mSignature;
    const std::string& Id() const { return mId; }
    void SetId(std::string id) { mId = std::move(id); }
    const std::string& Content() const { return mContent; }
    void SetContent(std::string content) { mContent = std::move(content); }
    const std::string& Reward() const { return mReward; }
    void SetReward(std::string reward) { mReward = std::move(reward); }
    std::int64_t Date() const { return mDate; }
    void SetDate(std::int64_t date) { mDate = date; }
    // Returns the stored integer rather than a bool, so a value such as 2 comes back as 2.
    int IsReceive() const { return mIsReceive; }
    void SetIsReceive(int isReceive) { mIsReceive = isReceive; }
    const std::string& Signature() const { return mSignature; }
    void SetSignature(std::string signature) { mSignature = std::move(signature); }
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
    // Has to be declared because the constructor below suppresses the implicit one; without it no
    // empty record could be made and filled afterwards.
    UploadScoreData() = default;
    // Three ints in a row, so the compiler accepts them in the wrong order: (1200, 3, 1) means
    // score 1200, cross id 3, type 1.
    UploadScoreData(int score, int crossId, int type) : mScore(score), mCrossId(crossId), mType(type) {}
    int Score() const { return mScore; }
    void SetScore(int score) { mScore = score; }
    int CrossId() const { return mCrossId; }
    void SetCrossId(int crossId) { mCrossId = crossId; }
    int Type() const { return mType; }
    void SetType(int type) { mType = type; }
    static constexpr auto Fields() {
        return std::tuple{Field{"mScore", &UploadScoreData::mScore}, Field{"mCrossId", &UploadScoreData::mCrossId},
                          Field{"mType", &UploadScoreData::mType}};
    }
};

}  // namespace sol
