/*
 * Pins down the JSON form and read behaviour of the records exchanged with the platform side and
 * the server. The usual path is text through FromJson into a typed record, then its fields or
 * accessors, or a record built in code and written back through ToJson. Output is compared as
 * whole strings, so a renamed, reordered, added or dropped member fails a test even when reading
 * still works. The tests share no state, though within one test the order of reads and setter
 * calls often matters, most of all for FBCData, whose first successful choice of type sticks.
 */
#include <gtest/gtest.h>

#include "base/Error.h"
#include "framework/online/NetLoginData.h"
#include "framework/online/QXValue.h"
#include "framework/online/ServerPayloads.h"
#include "framework/platform/AdParam.h"
#include "framework/platform/FBCData.h"
#include "framework/platform/QXAdData.h"
#include "framework/platform/QXPayData.h"
#include "framework/platform/QXShowBannerData.h"

namespace sol {
namespace {

TEST(BridgeRecords, ReadByNameWithDefaultsForWhatIsMissing) {
    // A result that names nothing is no success: kind and status are 0, every text empty.
    EXPECT_EQ(ToJson(FromJson<QXAdData>("{}")),
              R"({"mType":0,"mStatus":0,"adUnitId":"","adSourceName":"","adSourceId":"","ecpm":"","mPlaceId":"",)"
              R"("mErrorCode":"","mErrorMessage":""})");
    EXPECT_EQ(ToJson(FromJson<QXPayData>("{}")),
              R"({"mPayId":0,"mPayType":0,"mType":0,"mStatus":0,"mProductId":"","mPrice":"","mPurchaseTime":0,)"
              R"("mPriceAmountMicros":0,"mPriceCurrencyCode":"","mQuantity":0,"mOrderId":""})");
    // An unknown member is skipped even when it holds a nested object, and it does not disturb the
    // known members around it.
    auto ad = FromJson<QXAdData>(R"({"mType":4,"mStatus":1,"unknown":{"x":1}})");
    EXPECT_EQ(ad.mPlaceId, "") << "its result goes to the callback stored under \"AD_\" alone";
    EXPECT_EQ(ad.mStatus, CallBackStatus::CALL_SUCCESS);
    // Each text differs from the others, so two members swapped in the mapping would show up in
    // the tuple below.
    auto full = FromJson<QXAdData>(R"({"mType":4,"mStatus":1,"adUnitId":"u","adSourceName":"n","adSourceId":"s",)"
                                   R"("ecpm":"0.5","mPlaceId":"sp_001","mErrorCode":"c","mErrorMessage":"m"})");
    EXPECT_EQ(std::tuple(full.adUnitId, full.adSourceName, full.adSourceId, full.ecpm, full.mPlaceId, full.mErrorCode,
                         full.mErrorMessage),
              std::tuple("u", "n", "s", "0.5", "sp_001", "c", "m"));
    // The price text is kept exactly as sent, comma and currency sign included. The micros carry
    // the same amount as a number: 1.99 times 1,000,000 is 1990000.
    auto pay = FromJson<QXPayData>(R"({"mPayId":3,"mPrice":"1,99 €","mPriceAmountMicros":1990000,"extra":true})");
    EXPECT_EQ(pay.mPrice, "1,99 €");
    EXPECT_EQ(pay.mPriceAmountMicros, 1990000);
    // A null element keeps its slot as an empty entry instead of being dropped, so later elements
    // hold their index. Code walking mValue must test an entry before dereferencing it.
    auto list = FromJson<QXPayList>(R"({"mValue":[null,{"mPayId":2,"mType":2}],"mType":1})");
    EXPECT_EQ(list.mType, 1);
    // ASSERT stops the test here on a wrong size, because the lines below index the vector and
    // would read past its end.
    ASSERT_EQ(list.mValue.size(), 2u);
    EXPECT_FALSE(list.mValue[0]);
    EXPECT_EQ(list.mValue[1]->mType, QXPayType::Sku);
    // A kind or status is read from its number as it stands: one beyond the type's range is no
    // number of the type, and must not wrap round to a success.
    EXPECT_EQ(FromJson<QXPayData>(R"({"mStatus":-1})").mStatus, static_cast<CallBackStatus>(-1));
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, which is CALL_SUCCESS, so an
    // unpaid order could pass as paid.
    EXPECT_THROW(FromJson<QXPayData>(R"({"mStatus":4294967297})"), CastError);
    // 4294967300 is 2^32 + 4 and would shrink to the valid-looking kind 4, here beside a success
    // status. The whole read throws; no half-filled record comes back.
    EXPECT_THROW(FromJson<QXAdData>(R"({"mType":4294967300,"mStatus":1})"), CastError);
}

TEST(BridgeRecords, AdParamsGoOutWithTheirTenMembersInOrderAndStartCleared) {
    AdParam used = AdParam::CreateParam(AdsType::AT_Banner_Bottom, "ba_001");
    EXPECT_EQ(ToJson(used), R"({"mCpPlaceId":"ba_001","mType":2,"mPosX":0,"mPosY":0,"mValue":0,"mHeight":0,)"
                            R"("mWidth":0,"mGameCount":0,"mRoundCount":0,"mStage":0})");
    // Makes a counter non-zero as well, next to the place id and type already set by CreateParam,
    // so Clear has both kinds of member to reset.
    used.mStage = 4;
    used.Clear();
    EXPECT_EQ(ToJson(used), ToJson(AdParam{}));
    // A banner-stack entry clears every field as well.
    QXShowBannerData entry{20002, AdsType::AT_NativeBanner, AdsType::AT_Banner_Bottom, "settings", 1, 2, 3, true};
    // Every field of the entry starts with a value other than its cleared one, so a field that
    // Clear misses fails the comparison.
    entry.Clear();
    EXPECT_EQ(std::tuple(entry.UIFormId, entry.TargetAdsType, entry.ShowAdsType, entry.SceneId, entry.GameCount,
                         entry.RoundCount, entry.Stage, entry.NotShowBanner),
              std::tuple(0, AdsType::None, AdsType::None, std::string(), 0, 0, 0, false));
}

// The first typed read of an entry that has a value uses it up: a later read as another type gives
// that type's zero, even if the text would parse.
TEST(BridgeRecords, RemoteEntriesParseOnceWithOneType) {
    struct Case {
        const char* value;
        int asInt;
        // Result of Long() on the entry that Int() has already read. It is 0 in every row, while
        // asLong is what an unread copy gives.
        std::int64_t thenLong;
        bool asBool;
        double asDouble;
        std::int64_t asLong;
    };
    // Text that does not fit the asked type as a whole gives zero, not a partial result: "2.5"
    // read as an int is 0, not 2.
    const std::vector<Case> cases = {
        {"12", 12, 0, false, 12.0, 12},
        {"abc", 0, 0, false, 0.0, 0},
        {"TRUE", 0, 0, true, 0.0, 0},
        {"2.5", 0, 0, false, 2.5, 0},
        // Only "true" in some case is true; a digit is no boolean.
        {"1", 1, 0, false, 1.0, 1},
        // Too wide for an int, not for a long.
        {"2147483648", 0, 0, false, 2147483648.0, 2147483648},
        // A double may carry an exponent; an integer may not.
        {"1e3", 0, 0, false, 1000.0, 0},
    };
    for (const auto& item : cases) {
        FBCData entry;
        entry.mValue = item.value;
        // The copies must be taken before the first read, since reading changes the entry and a
        // later copy would not start unread.
        FBCData copy = entry, other = entry, wide = entry;
        // Int() has to come before Long() on this entry. For "2147483648" Int() fails with 0 and
        // Long() still gives 0, so a failed parse uses up the entry too.
        EXPECT_EQ(entry.Int(), item.asInt) << item.value;
        EXPECT_EQ(entry.Long(), item.thenLong) << item.value;
        EXPECT_EQ(copy.Bool(), item.asBool) << item.value;
        EXPECT_DOUBLE_EQ(other.Double(), item.asDouble) << item.value;
        EXPECT_EQ(wide.Long(), item.asLong) << item.value;
    }
    // Every wire member by its name; the store never asks the declared type.
    auto wire = FromJson<FBCData>(R"({"mDataType":5,"mSource":2,"mKey":"ad_opts","mValue":"{}"})");
    EXPECT_EQ(std::tuple(wire.mDataType, wire.mSource, wire.mKey, wire.Value()),
              std::tuple(QXDataType::Json, 2, std::string("ad_opts"), std::string("{}")));
    // An empty value is the exception to the single read: the entry stays unread, so a value that
    // arrives later can still be parsed.
    FBCData empty;
    EXPECT_EQ(empty.Int(), 0);
    empty.mValue = "7";
    EXPECT_EQ(empty.Int(), 7) << "a read without a value marks nothing";
}

TEST(ServerRecords, ListsCountTheirElementsAndCopyWhatTheyAreGiven) {
    // "mValue" names the list on the outer level and a number inside each element; the two must
    // not be confused. The second element leaves its own out.
    auto array = FromJson<QXArray<QXCondition>>(R"({"mType":2,"mValue":[{"mId":1,"mValue":5},{"mId":2}]})");
    EXPECT_EQ(array.Type(), 2);
    EXPECT_EQ(array.Count(), 2u);
    EXPECT_EQ(array.Item(0).mValue, 5);
    EXPECT_EQ(std::pair(array.Item(0).Id(), array.Item(0).Value()), std::pair(1, 5));
    // Equal addresses prove that Value() hands out the list itself and not a copy.
    EXPECT_EQ(&array.Value(), &array.mValue);
    // With two elements the valid indexes are 0 and 1, so an index equal to Count() already
    // throws.
    EXPECT_THROW(array.Item(2), IndexError);
    EXPECT_EQ(FromJson<QXArray<QXMail>>(R"({"mType":1})").Count(), 0u);
    EXPECT_EQ(FromJson<QXArray<QXMail>>(R"({"mError":7,"mValue":[]})").Error(), 7) << "a list reply is a value too";
    std::vector<QXCondition> source{{1, 1}};
    QXArray<QXCondition> copy(source);
    // Changing the source after construction must not reach the array, which still holds 1.
    source[0].mValue = 9;
    EXPECT_EQ(copy.Item(0).mValue, 1);
    // The two names are easily crossed: wire "name" is read by NickName(), while wire "mNickName"
    // is read by PlayerName().
    auto login = FromJson<NetLoginData>(
        R"({"mState":1,"openid":"o","name":"n","iconurl":"i","mNickName":"p","mUid":"u","mType":3})");
    EXPECT_EQ(login.mState, CallBackStatus::CALL_SUCCESS);
    EXPECT_EQ(
        std::tuple(login.OpenId(), login.NickName(), login.Icon(), login.PlayerName(), login.PlayerId(), login.Type()),
        std::tuple("o", "n", "i", "p", "u", 3));
    // Nothing in the reply above feeds Id(); the "mUid" text goes to PlayerId() and leaves this
    // number at 0.
    EXPECT_EQ(login.Id(), 0);
    EXPECT_EQ(FromJson<QXIntValue>(R"({"mError":-3,"mValue":4})").Error(), -3);
    // A whole number in the JSON is accepted where a float is expected.
    EXPECT_FLOAT_EQ(FromJson<QXFloatValue>(R"({"mValue":2})").Value(), 2.0f);
    // A float value is 32 bits wide, as the server sends it: 0.1 reads as the float 0.1.
    EXPECT_EQ(FromJson<QXFloatValue>(R"({"mValue":0.1})").Value(), 0.1f);
    EXPECT_EQ(ToJson(QXFloatValue(1.5f)), R"({"mError":0,"mValue":1.5})");
}

// The accessors read the wire members they stand for, and what they write goes out under those
// members; a ranking's nickname is its "mName".
TEST(ServerRecords, PayloadAccessorsReadAndWriteTheirWireMembers) {
    auto mail = FromJson<QXMail>(
        R"({"mId":"m1","mType":2,"mContent":"c","mTitle":"t","mReward":"1:5","mDate":"2026-01-02","mReceive":1})");
    EXPECT_EQ(
        std::tuple(mail.Id(), mail.Type(), mail.Content(), mail.Title(), mail.Reward(), mail.Date(), mail.Receive()),
        std::tuple("m1", 2, "c", "t", "1:5", "2026-01-02", 1));
    auto rank = FromJson<QXRankingData>(R"({"mId":"r","mOrder":3,"mIcon":"i","mName":"Ann","mScore":90,"mCrossId":7})");
    EXPECT_EQ(std::tuple(rank.Id(), rank.Order(), rank.Icon(), rank.NickName(), rank.Score(), rank.CrossId()),
              std::tuple("r", 3, "i", "Ann", 90, 7));
    // The date here is a number too large for 32 bits, so it needs the 64-bit type all the way
    // through; a mail's date is plain text.
    auto notice = FromJson<NoticeData>(
        R"({"mId":"n","mContent":"c","mReward":"2:1","mDate":1767225600000,"mIsReceive":1,"mSignature":"s"})");
    EXPECT_EQ(std::tuple(notice.Id(), notice.Content(), notice.Reward(), notice.Date(), notice.IsReceive(),
                         notice.Signature()),
              std::tuple("n", "c", "2:1", std::int64_t{1767225600000}, 1, "s"));

    QXCondition condition;
    condition.SetId(4);
    condition.SetValue(9);
    EXPECT_EQ(ToJson(condition), R"({"mId":4,"mValue":9})");
    rank.SetNickName("Bo");
    // Only the renamed member is searched for, as the rest of the record still holds what was read
    // above.
    EXPECT_NE(ToJson(rank).find(R"("mName":"Bo")"), std::string::npos);
    UploadScoreData score(10, 2, 1);
    score.SetScore(11);
    EXPECT_EQ(std::tuple(score.Score(), score.CrossId(), score.Type()), std::tuple(11, 2, 1));
    // The constructor takes the type first and then the payload, which already carries the score
    // changed to 11.
    UploadData<UploadScoreData> upload(5, score);
    upload.SetType(6);
    EXPECT_EQ(ToJson(upload), R"({"mType":6,"mData":{"mScore":11,"mCrossId":2,"mType":1}})");
    EXPECT_EQ(upload.Data().Score(), 11);
    QXKeyValue<std::string, int> pair("k", 3);
    EXPECT_EQ(std::pair(pair.Key(), pair.Value()), std::pair(std::string("k"), 3));
    EXPECT_EQ(ToJson(pair), R"({"mError":0,"mKey":"k","mValue":3})");
}

// Every member set through its own setter goes out under its own wire name.
TEST(ServerRecords, EachSetterWritesItsOwnMember) {
    // Starting from an empty record and giving neighbouring members different values exposes a
    // setter that writes to the wrong member.
    QXMail mail;
    mail.SetId("m");
    mail.SetType(2);
    mail.SetContent("c");
    mail.SetTitle("t");
    mail.SetReward("1:5");
    mail.SetDate("d");
    mail.SetReceive(1);
    EXPECT_EQ(ToJson(mail),
              R"({"mId":"m","mType":2,"mContent":"c","mTitle":"t","mReward":"1:5","mDate":"d","mReceive":1})");
    QXRankingData rank;
    rank.SetId("r");
    rank.SetOrder(3);
    rank.SetIcon("i");
    rank.SetNickName("n");
    rank.SetScore(90);
    rank.SetCrossId(7);
    EXPECT_EQ(ToJson(rank), R"({"mId":"r","mOrder":3,"mIcon":"i","mName":"n","mScore":90,"mCrossId":7})");
    NoticeData notice;
    notice.SetId("n");
    notice.SetContent("c");
    notice.SetReward("2:1");
    notice.SetDate(1767225600000);
    notice.SetIsReceive(1);
    notice.SetSignature("s");
    EXPECT_EQ(ToJson(notice),
              R"({"mId":"n","mContent":"c","mReward":"2:1","mDate":1767225600000,"mIsReceive":1,"mSignature":"s"})");
    UploadScoreData score;
    score.SetScore(11);
    score.SetCrossId(2);
    score.SetType(1);
    EXPECT_EQ(ToJson(score), R"({"mScore":11,"mCrossId":2,"mType":1})");
    UploadData<UploadScoreData> upload;
    upload.SetType(6);
    upload.SetData(score);
    EXPECT_EQ(ToJson(upload), R"({"mType":6,"mData":{"mScore":11,"mCrossId":2,"mType":1}})");
    QXIntValue value(4);
    // Setting an error leaves the value in place, so a reader must check the error and not expect
    // the value to be zeroed.
    value.SetError(-404);
    EXPECT_EQ(ToJson(value), R"({"mError":-404,"mValue":4})");
}

}  // namespace
}  // namespace sol
