/*
 * Tests the platform component from both of its sides: calls go in through its methods and are
 * read back from a recording bridge, and answers come in as text through DeliverMessage. Between
 * the two the component keeps the state most of these tests are about: the full-screen ad lock,
 * the callbacks waiting by name, the stack of banner forms and the cached flags. A factory makes
 * the bridge at its first use, so tests that set a bridge flag call Platform() or some service
 * first. Clock, volumes, pause and debugger are fields of the fixture, so time moves when a test
 * moves it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "base/Log.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/platform/AnalyticsData.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/platform/PlatformInterface.h"
#include "support/LogWatch.h"
#include "support/TestBridgeHost.h"

namespace sol {
namespace {

// A bridge that records what reaches the platform side and answers nothing by itself.
class RecordingBridge : public PlatformInterface {
public:
    // The log belongs to the caller and is held by reference, so several bridges can write into
    // one list and it can be read after a bridge is gone.
    RecordingBridge(BridgeHost& host, std::vector<std::string>& calls)
        : PlatformInterface(host, DesktopBridgeConfig{}), mCalls(calls) {}
    // Recorded like a request, so a test can count how often the component really asks.
    bool IsDebug() override {
        mCalls.push_back("IsDebug");
        return Debug;
    }
    void InitSdk(int type) override { mCalls.push_back("InitSdk " + std::to_string(type)); }
    // The whole request is recorded as JSON so a test can see which fields a readiness question
    // carries. Ready switches every kind off at once, NotReady single kinds.
    bool CheckConfigAd(const AdParam& param) override {
        mCalls.push_back("CheckConfigAd " + ToJson(param));
        return Ready && !NotReady.count(param.Kind());
    }
    bool CheckAd(AdsType kind, std::string_view placeId) override {
        mCalls.push_back("CheckAd " + std::to_string(static_cast<int>(kind)) + " " + std::string(placeId));
        return Ready && !NotReady.count(kind);
    }
    void ShowAd(AdsType kind, std::string_view placeId, int x, int y) override {
        mCalls.push_back("ShowAd " + std::to_string(static_cast<int>(kind)) + " " + std::string(placeId) + " " +
                         std::to_string(x) + " " + std::to_string(y));
    }
    void CloseAd(AdsType kind) override { mCalls.push_back("CloseAd " + std::to_string(static_cast<int>(kind))); }
    // The log line keeps kind and place; the full request stays in LastShown for the test that
    // compares its fields one by one.
    void ShowConfigAd(const AdParam& param) override {
        LastShown = param;
        mCalls.push_back("ShowConfigAd " + std::to_string(param.mType) + " " + param.mCpPlaceId);
    }
    void CloseConfigAd(const AdParam& param) override {
        mCalls.push_back("CloseConfigAd " + std::to_string(param.mType) + " " + param.mCpPlaceId);
    }
    void ToPay(int productId, int payType) override {
        mCalls.push_back("ToPay " + std::to_string(productId) + " " + std::to_string(payType));
    }
    void Login(int type) override { mCalls.push_back("Login " + std::to_string(type)); }
    void CustomMethod(std::string_view action, std::string_view text) override {
        mCalls.push_back("CustomMethod " + std::string(action) + " " + std::string(text));
    }
    // Returns the text the test has put in Answer, so a test can check how the component reads a
    // reply.
    std::string CustomMethodByString(std::string_view action, std::string_view text) override {
        mCalls.push_back("CustomMethodByString " + std::string(action) + " " + std::string(text));
        return Answer;
    }
    // An empty json leaves a trailing blank in the line, which the expected texts of the analytics
    // test contain.
    void OnEventCount(std::string_view name, std::string_view json) override {
        mCalls.push_back("OnEventCount " + std::string(name) + " " + std::string(json));
    }
    void OnTrack(std::string_view name, std::string_view json) override {
        mCalls.push_back("OnTrack " + std::string(name) + " " + std::string(json));
    }
    void OnTrackTimer(std::string_view name, std::string_view json) override {
        mCalls.push_back("OnTrackTimer " + std::string(name) + " " + std::string(json));
    }
    // The third argument is not recorded; the crash test sees the stack text through a
    // CustomMethod line instead.
    void RecordCustomException(std::string_view name, std::string_view reason, std::string_view) override {
        mCalls.push_back("RecordCustomException " + std::string(name) + " " + std::string(reason));
    }
    // A debug build unless a test says otherwise; the release case changes it before the bridge is
    // handed over.
    bool Debug = true;
    bool Ready = true;
    // Kinds refused while Ready is true. With AT_NativeBanner in here the bottom banner is still
    // reported ready, which is what the fallback from one kind to the other needs.
    std::set<AdsType> NotReady;
    AdParam LastShown;
    std::string Answer;

private:
    std::vector<std::string>& mCalls;
};

// A bridge that records the calls the platform component only passes on, with their arguments.
class ForwardingBridge : public PlatformInterface {
public:
    explicit ForwardingBridge(BridgeHost& host) : PlatformInterface(host, DesktopBridgeConfig{}) {}
    std::vector<std::string> Calls;

    void HideLogo() override { Record("HideLogo"); }
    void Vibrate(int duration) override { Record("Vibrate", duration); }
    // The methods with a return value give a fixed answer, so the test can see that it comes back
    // through the component unchanged.
    bool IsIphoneX() override {
        Record("IsIphoneX");
        return true;
    }
    void CheckVersion() override { Record("CheckVersion"); }
    std::string GetChannel() override {
        Record("GetChannel");
        return "channel";
    }
    bool IsVisitor() override {
        Record("IsVisitor");
        return true;
    }
    void ToShare(std::string_view title, std::string_view content, std::string_view url) override {
        Record("ToShare", title, content, url);
    }
    void Rate(int stars) override { Record("Rate", stars); }
    void CopyToClipboard(std::string_view text) override { Record("CopyToClipboard", text); }
    void DownloadApp(std::string_view url) override { Record("DownloadApp", url); }
    int GetVersionCode() override {
        Record("GetVersionCode");
        return 120;
    }
    void ExitGame() override { Record("ExitGame"); }
    void OnLoginOut() override { Record("OnLoginOut"); }
    std::string GetIDFVAndUA() override {
        Record("GetIDFVAndUA");
        return "idfv";
    }
    void OpenPrivateService(std::string_view type) override { Record("OpenPrivateService", type); }
    void OnEventUserProperty(std::string_view name, std::string_view text) override {
        Record("OnEventUserProperty", name, text);
    }
    void OnUserProperty(std::string_view kind, std::string_view json) override { Record("OnUserProperty", kind, json); }
    void ShuShuEvent(std::string_view name, std::string_view json) override { Record("ShuShuEvent", name, json); }
    void ShuShuPublicEvent(std::string_view json) override { Record("ShuShuPublicEvent", json); }
    void ShuShuActionPublicEvent(std::string_view json) override { Record("ShuShuActionPublicEvent", json); }
    void ShuShuUserProperties(std::string_view json) override { Record("ShuShuUserProperties", json); }
    void SendGameWinNum(int count) override { Record("SendGameWinNum", count); }
    void OnProcessAction(std::string_view status, std::string_view a, std::string_view b, std::string_view c,
                         float score) override {
        Record("OnProcessAction", status, a, b, c, score);
    }
    void OnResourceAction(int resourceType, std::string_view currency, float amount, std::string_view itemType,
                          std::string_view itemId) override {
        Record("OnResourceAction", resourceType, currency, amount, itemType, itemId);
    }
    void OnEventCount(std::string_view name, std::string_view json) override { Record("OnEventCount", name, json); }

private:
    // Joins the name and the arguments with blanks through the stream operator, so numbers take
    // the stream's default form: 1.5f becomes 1.5 and the float -20 becomes -20. The fold keeps
    // the argument order, so swapped arguments show up in the text.
    template <class... Args>
    void Record(const char* name, const Args&... args) {
        std::ostringstream line;
        line << name;
        ((line << ' ' << args), ...);
        Calls.push_back(line.str());
    }
};

// Gives each test a fresh component whose environment reads and writes the fields below, so a test
// changes the outside world by assigning a field.
class PlatformComponent : public ::testing::Test {
protected:
    PlatformComponent() {
        PlatformEnvironment environment;
        // Captures this, not the value: after nowMillis += 10'000 in a test, the component sees
        // the new time at its next look at the clock.
        environment.NowMillis = [this] { return nowMillis; };
        // Each read returns a new number, 1, 2, 3 and so on, so no two reads are equal.
        environment.LocalTicks = [this] { return ++ticks; };
        // A group that is not in the map yet is added with volume 0 by operator[].
        environment.GetVolume = [this](std::string_view group) { return volumes[std::string(group)]; };
        environment.SetVolume = [this](std::string_view group, float volume) { volumes[std::string(group)] = volume; };
        environment.PauseGame = [this](bool paused) { gamePaused = paused; };
        environment.DebuggerActive = [this] { return debuggerActive; };
        // Marks the window as open, so the component finds it active next time; the count tells a
        // second opening from a window that stayed open.
        environment.ActivateDebugger = [this] {
            debuggerActive = true;
            ++debuggerActivations;
        };
        // Runs when the component first needs its bridge, not here. The component owns the bridge;
        // the raw pointer lets a test change its flags and stays null until then.
        component = std::make_unique<PlatformComponentBase>(timers, std::move(environment), [this](auto& host) {
            auto made = std::make_unique<RecordingBridge>(host, calls);
            bridge = made.get();
            return made;
        });
    }
    // Returns the calls recorded since the last Take, one per line in order, and forgets them, so
    // each expectation covers just the steps since the one before. Some tests ignore the result
    // and use it to drop the calls of their setup.
    std::string Take() {
        std::string all;
        for (auto& call : calls)
            all += (all.empty() ? "" : "\n") + call;
        calls.clear();
        return all;
    }
    // Builds the message with the component's own record type and ToJson, so the tests need not
    // spell out the field names of an ad result.
    static std::string Result(AdsType kind, std::string_view place, CallBackStatus status) {
        QXAdData record;
        record.mType = kind;
        record.mPlaceId = std::string(place);
        record.mStatus = status;
        return ToJson(record);
    }

    // The component is made with these timers, so they are declared before it and destroyed after
    // it.
    Timers timers;
    std::int64_t nowMillis = 1'000'000;
    std::int64_t ticks = 0;
    std::map<std::string, float> volumes{{"Music", 0.7f}, {"Sound", 0.5f}};
    bool gamePaused = false;
    bool debuggerActive = false;
    int debuggerActivations = 0;
    std::vector<std::string> calls;
    RecordingBridge* bridge = nullptr;
    // Last of the fields, so it is destroyed first: its environment and its bridge refer to the
    // ones above.
    std::unique_ptr<PlatformComponentBase> component;
};

TEST_F(PlatformComponent, TheAdLockRefusesASecondFullScreenAdUntilTheFirstAnswersOrThirtySecondsPass) {
    std::vector<std::string> heard;
    // Each recorder copies its name, since the returned lambda outlives this call, and writes
    // name, kind, place and status: the refused interstitial below reads "refused 3 cp_001 2".
    auto recorder = [&](std::string name) {
        return [&heard, name](const QXAdData& r) {
            heard.push_back(name + " " + std::to_string(static_cast<int>(r.mType)) + " " + r.mPlaceId + " " +
                            std::to_string(static_cast<int>(r.mStatus)));
        };
    };
    // Takes the lock at 1'000'000 ms; its callback is not run until a final result comes.
    component->ShowConfigAd(AdsType::AT_RewardVideo, "sp_001", recorder("first"));
    nowMillis += 10'000;
    // Ten seconds later the lock still holds: the callback is run at once with status 2 and the
    // bridge is not asked, which is why the log below has no line for it.
    component->ShowConfigAd(AdsType::AT_Interstitial, "cp_001", recorder("refused"));
    // A banner is not a full-screen advertisement and goes out while the lock is held.
    component->ShowConfigAd(AdsType::AT_Banner_Bottom, "ba_001", nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"refused 3 cp_001 2"});
    EXPECT_EQ(Take(), "ShowConfigAd 4 sp_001\nShowConfigAd 2 ba_001");
    // An interim report changes nothing; the final result runs the callback once and unlocks.
    component->DeliverMessage("OnVideoAdReward",
                              Result(AdsType::AT_RewardVideo, "sp_001", CallBackStatus::CALL_AD_SHOW));
    EXPECT_TRUE(component->mIsShowingAd);
    component->DeliverMessage("OnVideoAdReward",
                              Result(AdsType::AT_RewardVideo, "sp_001", CallBackStatus::CALL_SUCCESS));
    // The same result again finds no callback, because the first delivery removed it, so heard
    // stays at two entries.
    component->DeliverMessage("OnVideoAdReward",
                              Result(AdsType::AT_RewardVideo, "sp_001", CallBackStatus::CALL_SUCCESS));
    EXPECT_FALSE(component->mIsShowingAd);
    EXPECT_EQ(heard.back(), "first 4 sp_001 1");
    EXPECT_EQ(heard.size(), 2u);
    // An advertisement that never answers holds the lock for thirty seconds, no longer.
    component->ShowConfigAd(AdsType::AT_Interstitial, "cp_001", recorder("silent"));
    // The boundary is exact: at 29'999 ms a request is refused, at 30'000 ms it passes. This also
    // shows that the refused request did not start the time anew, or the next one would have to
    // wait thirty seconds more.
    nowMillis += 29'999;
    component->ShowConfigAd(AdsType::AT_RewardVideo, "sp_002", recorder("early"));
    EXPECT_EQ(heard.back(), "early 4 sp_002 2");
    nowMillis += 1;
    component->ShowConfigAd(AdsType::AT_RewardVideo, "sp_002", recorder("late"));
    // The early request is missing here: the component answered it alone.
    EXPECT_EQ(Take(), "ShowConfigAd 3 cp_001\nShowConfigAd 4 sp_002");
    EXPECT_TRUE(component->HasCallBack("AD_cp_001")) << "a forced unlock keeps the silent one's callback";
}

TEST_F(PlatformComponent, AFinalResultFreesTheLockOnlyForTheFullScreenKindsThatEndWithIt) {
    // The rewarded interstitial takes the lock but its result does not free it: the lock then
    // opens by itself after its time.
    const std::vector<std::pair<AdsType, bool>> frees = {{AdsType::AT_Interstitial, true},
                                                         {AdsType::AT_RewardVideo, true},
                                                         {AdsType::AT_FullScreenVideo, true},
                                                         {AdsType::AT_Reward_IntVideo, false},
                                                         {AdsType::AT_Banner_Bottom, false}};
    // The flag is set by hand and no callback is registered for this place, so each round tests
    // the release of the lock by itself. A banner's result must leave the lock closed, or a banner
    // that closes would let a second full-screen advertisement in over the first.
    for (auto [kind, freed] : frees) {
        component->mIsShowingAd = true;
        component->DeliverMessage("OnVideoAdReward", Result(kind, "any", CallBackStatus::CALL_SUCCESS));
        EXPECT_EQ(component->mIsShowingAd, !freed) << static_cast<int>(kind);
    }
}

TEST_F(PlatformComponent, APlainAdvertisementRequestKeepsTheSameLockAndPassesItsPosition) {
    std::vector<std::string> heard;
    auto recorder = [&](std::string name) {
        return [&heard, name](const QXAdData& r) {
            heard.push_back(name + " " + std::to_string(static_cast<int>(r.mType)) + " " + r.mPlaceId + " " +
                            std::to_string(static_cast<int>(r.mStatus)));
        };
    };
    // Cleared first, so a pointer found afterwards can only come from the factory that Platform()
    // runs.
    bridge = nullptr;
    component->Platform();
    // The interstitial is not ready in this test, yet its refusal below comes from the lock: the
    // log shows no further CheckAd line for it and no ShowAd line.
    bridge->NotReady = {AdsType::AT_Interstitial};
    EXPECT_TRUE(component->CheckAd(AdsType::AT_RewardVideo, "sp_009"));
    EXPECT_FALSE(component->CheckAd(AdsType::AT_Interstitial, "cp_001"));
    // The last two arguments are the position, 5 and 6 in the log; left out, as for the banner
    // below, they go out as 0 0.
    component->ShowAd(AdsType::AT_RewardVideo, "sp_009", recorder("shown"), 5, 6);
    nowMillis += 1'000;
    component->ShowAd(AdsType::AT_Interstitial, "cp_001", recorder("refused"));
    component->ShowAd(AdsType::AT_Banner_Bottom, "ba_001", nullptr);
    component->CloseAd(AdsType::AT_Banner_Bottom);
    EXPECT_EQ(heard, std::vector<std::string>{"refused 3 cp_001 2"});
    EXPECT_EQ(Take(), "CheckAd 4 sp_009\nCheckAd 3 cp_001\nShowAd 4 sp_009 5 6\nShowAd 2 ba_001 0 0\nCloseAd 2");
    // Neither the refused request nor showing and closing a banner has released the lock.
    EXPECT_TRUE(component->mIsShowingAd);
    // A plain request is answered by the same message as a configured one.
    component->DeliverMessage("OnVideoAdReward",
                              Result(AdsType::AT_RewardVideo, "sp_009", CallBackStatus::CALL_SUCCESS));
    EXPECT_EQ(heard.back(), "shown 4 sp_009 1");
    EXPECT_FALSE(component->mIsShowingAd);
}

TEST_F(PlatformComponent, AFilledRequestIsAskedWithItsCountsAndShownWithAllItsFields) {
    // The plain number fields get the values 1 to 8, each its own, so two of them swapped on the
    // way would show in the JSON.
    AdParamStruct request;
    request.mCpPlaceId = "sp_002";
    request.mType = AdsType::AT_RewardVideo;
    request.mPosX = 1;
    request.mPosY = 2;
    request.mValue = 3;
    request.mGameCount = 4;
    request.mRoundCount = 5;
    request.mStage = 6;
    request.mHeight = 7;
    request.mWidth = 8;
    // Asking whether it is ready carries no position or size.
    EXPECT_TRUE(component->CheckConfigAd(request));
    // The value and the counts 3, 4, 5 and 6 go along, while the position 1, 2 and the size 7, 8
    // set above become 0.
    EXPECT_EQ(Take(), R"(CheckConfigAd {"mCpPlaceId":"sp_002","mType":4,"mPosX":0,"mPosY":0,"mValue":3,)"
                      R"("mHeight":0,"mWidth":0,"mGameCount":4,"mRoundCount":5,"mStage":6})");
    // The cast picks the pointer overload; a null request is answered with false.
    EXPECT_FALSE(component->CheckConfigAd(static_cast<const AdParam*>(nullptr)));
    component->ShowConfigAd(request, [](const QXAdData&) {});
    EXPECT_EQ(ToJson(bridge->LastShown), R"({"mCpPlaceId":"sp_002","mType":4,"mPosX":1,"mPosY":2,"mValue":3,)"
                                         R"("mHeight":7,"mWidth":8,"mGameCount":4,"mRoundCount":5,"mStage":6})");
    EXPECT_TRUE(component->mIsShowingAd);
    // The callback waits under AD_ plus the place id, so a result finds it by the place it names.
    EXPECT_TRUE(component->HasCallBack("AD_sp_002"));
}

TEST_F(PlatformComponent, ACallbackThatAsksAgainKeepsItsNewRequest) {
    int runs = 0;
    // A named std::function, because the lambda has to pass itself on. The counter ends the chain:
    // run 1 asks again, run 2 does not.
    std::function<void(const QXAdData&)> again = [&](const QXAdData&) {
        if (++runs == 1) component->ShowConfigAd(AdsType::AT_RewardVideo, "sp_001", again);
    };
    component->ShowConfigAd(AdsType::AT_RewardVideo, "sp_001", again);
    // The order inside the component matters: the old callback has to be removed and the lock
    // freed before the callback runs. Freed later, the new request would be refused; removed
    // later, the new callback would be deleted along with the old one.
    component->DeliverMessage("OnVideoAdReward", Result(AdsType::AT_RewardVideo, "sp_001", CallBackStatus::CALL_CLOSE));
    EXPECT_TRUE(component->HasCallBack("AD_sp_001"));
    component->DeliverMessage("OnVideoAdReward", Result(AdsType::AT_RewardVideo, "sp_001", CallBackStatus::CALL_CLOSE));
    EXPECT_EQ(runs, 2);

    std::vector<int> paid;
    // The same pattern for a purchase: the result for product 7 starts the purchase of 8 from
    // inside the callback that is running, and both use the one key ToPay.
    std::function<void(const QXPayData&)> buyAgain = [&](const QXPayData& result) {
        paid.push_back(result.mPayId);
        if (paid.size() == 1) component->ToPay(8, QXPayType::Sku, buyAgain);
    };
    component->ToPay(7, QXPayType::Sku, buyAgain);
    // An additional field in the message does not keep it from being read.
    component->DeliverMessage("PaymentReturnData", R"({"mPayId":7,"mStatus":1,"extra":[1,2]})");
    component->DeliverMessage("PaymentReturnData", R"({"mPayId":8,"mStatus":1})");
    // By now nothing waits, so the result for product 9 goes nowhere and paid ends at 7, 8.
    component->DeliverMessage("PaymentReturnData", R"({"mPayId":9,"mStatus":1})");
    EXPECT_EQ(paid, (std::vector<int>{7, 8}));
    // The second number of a ToPay line is the payment type; Sku goes out as 2.
    EXPECT_EQ(Take(), "ShowConfigAd 4 sp_001\nShowConfigAd 4 sp_001\nToPay 7 2\nToPay 8 2");
}

TEST_F(PlatformComponent, APurchaseResultReachesOnlyThePurchaseOfItsOwnProduct) {
    // A late result of an earlier purchase, or one of a restore, names another product: it must
    // not pay for the purchase that is waiting.
    std::vector<std::string> heard;
    // Writes product and status, so a result let through by mistake would show which one it was.
    component->ToPay(7, QXPayType::Sku, [&](const QXPayData& result) {
        heard.push_back(std::to_string(result.mPayId) + " " + std::to_string(static_cast<int>(result.mStatus)));
    });
    component->DeliverMessage("PaymentReturnData", R"({"mPayId":1,"mStatus":1})");
    // A result that names no product matches no waiting purchase either.
    component->DeliverMessage("PaymentReturnData", R"({"mStatus":1})");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(component->HasCallBack("ToPay"));
    // The status is 4, not the 1 of a success, yet it ends the purchase: the callback hears it and
    // is removed, so the key is free for the next one.
    component->DeliverMessage("PaymentReturnData", R"({"mPayId":7,"mStatus":4})");
    EXPECT_EQ(heard, std::vector<std::string>{"7 4"});
    EXPECT_FALSE(component->HasCallBack("ToPay"));
    // A restore is never answered: its callback stays, and a purchase result does not reach it.
    component->RestorePurchases([&](const QXPayData&) { heard.push_back("restored"); });
    // The id matches a purchase that is already over; with just the restore waiting, the message
    // has to be dropped.
    component->DeliverMessage("PaymentReturnData", R"({"mPayId":7,"mStatus":1})");
    EXPECT_TRUE(component->HasCallBack("RestorePurchases"));
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(PlatformComponent, AnUnreadableMessageIsLoggedAndHasNoEffect) {
    // Running one of these three callbacks fails the test, since ADD_FAILURE reports as soon as it
    // is reached.
    component->ShowConfigAd(AdsType::AT_RewardVideo, "sp_001", [](const QXAdData&) { ADD_FAILURE(); });
    component->ToPay(7, QXPayType::Sku, [](const QXPayData&) { ADD_FAILURE(); });
    component->Login([](const NetLoginData*) { ADD_FAILURE(); }, 0);
    // The texts go wrong in different ways: syntax that does not parse, a word where a status
    // number belongs, a list where an object belongs, a fraction for a product id, a missing
    // callback name, and an object or a text where a list belongs.
    const std::vector<std::pair<const char*, const char*>> unreadable = {
        {"OnVideoAdReward", "{broken"},
        {"OnVideoAdReward", R"({"mStatus":"one"})"},
        {"AdStatusListen", "[]"},
        {"PaymentReturnData", R"({"mPayId":1.5})"},
        {"LoginData", "not json"},
        {"PlatformCallBack", R"({"no":"name"})"},
        {"FireBaseRemoteConfigData", R"({"mValue":{}})"},
        {"PaymentDataList", R"({"mValue":"x"})"},
    };
    // The expected lines are announced before the first message is sent, so none of them is logged
    // unannounced.
    for (auto [method, text] : unreadable)
        test::ExpectErrorLog(std::string("platform message ") + method);
    for (auto [method, text] : unreadable)
        component->DeliverMessage(method, text);
    // A broken message is not an answer: the lock and the callbacks stay, so the proper result can
    // still arrive.
    EXPECT_TRUE(component->mIsShowingAd);
    EXPECT_TRUE(component->HasCallBack("AD_sp_001"));
    EXPECT_TRUE(component->HasCallBack("ToPay"));
    EXPECT_TRUE(component->HasCallBack("Login"));
    // Login text that is not JSON must not sign the player in, just as the broken remote
    // configuration must not add an entry.
    EXPECT_FALSE(component->IsGPLogin);
    EXPECT_EQ(component->GetFBCData("a"), nullptr);
    // A name without a receiver has to come back without an exception.
    component->DeliverMessage("NoSuchReceiver", "x");
}

TEST_F(PlatformComponent, EveryMessageOfThePlatformSideHasItsReceiver) {
    std::vector<std::string> unknown;
    // Collects the warning written for a message name nobody receives. The sink refers to the
    // local list unknown, so it is removed again before that list ends.
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning && line.find("no receiver") != std::string_view::npos)
            unknown.emplace_back(line);
    });
    const std::string ad = Result(AdsType::AT_Banner_Bottom, "ba_001", CallBackStatus::CALL_CLOSE);
    // Short texts will do, since what is tested is the lookup of the name. A new message name
    // belongs in this list as well, or nothing here would notice that it has no receiver.
    const std::vector<std::pair<const char*, std::string>> messages = {
        {"AdStatusListen", ad},
        {"OnVideoAdReward", ad},
        {"PaymentDataList", R"({"mValue":[]})"},
        {"PaymentReturnData", R"({"mPayId":1})"},
        {"RecheckReturnData", R"({"mPayId":1})"},
        {"RefreshSubscribeData", "sub"},
        {"LoginData", ""},
        {"PlatformCallBack", R"({"callBackName":"none"})"},
        {"FireBaseRemoteConfigData", R"({"mValue":[]})"},
        {"OnGetSnapshot", "{}"},
        {"OnGetMultipleSnapshots", "[]"},
        {"RecoveryCheckNetWork", ""},
        {"SimulateBackgroundAction", "0"},
        {"EnterForeground", ""},
    };
    for (const auto& [method, text] : messages)
        component->DeliverMessage(method, text);
    Log::RemoveSink(sink);
    // front() is evaluated when the expectation fails, and then the list has an entry.
    EXPECT_TRUE(unknown.empty()) << unknown.front();
}

TEST_F(PlatformComponent, CustomCallsRegisterOneShotCallbacksByName) {
    std::vector<std::string> answers;
    component->LoadTopScores(1, "TimeSpan.TIME_SPAN_DAILY", "CollectionType.COLLECTION_PUBLIC", 10, true,
                             [&](const std::string& text) { answers.push_back("first " + text); });
    // The same method with one argument changed: this request must not replace the callback of the
    // first, so each gets a register name with its own number.
    component->LoadTopScores(1, "TimeSpan.TIME_SPAN_DAILY", "CollectionType.COLLECTION_PUBLIC", 10, false,
                             [&](const std::string& text) { answers.push_back("second " + text); });
    component->ResolvedSnapshot(true, [&](const std::string&) { answers.push_back("resolved"); });
    component->LocalNotification("T", "C", 60, "");
    // One counter serves all the names, hence LoadTopScores_1, LoadTopScores_2 and
    // WriteSnapshot_3; the notification has no callback and takes no number. Numbers and booleans
    // travel as text, with the type as a suffix of the key, such as _int, _long or _boolean. A
    // resolved snapshot is answered under the WriteSnapshot name.
    EXPECT_EQ(Take(),
              R"(CustomMethod LoadTopScores {"type_int":"1","timeSpan":"TimeSpan.TIME_SPAN_DAILY",)"
              R"("collection":"CollectionType.COLLECTION_PUBLIC","maxResults_int":"10","forceReload_boolean":"True",)"
              R"("callBackName":"LoadTopScores_1"})"
              "\n"
              R"(CustomMethod LoadTopScores {"type_int":"1","timeSpan":"TimeSpan.TIME_SPAN_DAILY",)"
              R"("collection":"CollectionType.COLLECTION_PUBLIC","maxResults_int":"10","forceReload_boolean":"False",)"
              R"("callBackName":"LoadTopScores_2"})"
              "\n"
              R"(CustomMethod ResolvedSnapshot {"isSaveConflict_boolean":"True","callBackName":"WriteSnapshot_3"})"
              "\n"
              R"(CustomMethod LocalNotification {"type":"PushContent","title":"T","content":"C","time_long":"60"})");
    // The callback gets the complete reply text, so it can read fields such as status for itself.
    const std::string reply = R"({"callBackName":"LoadTopScores_1","status":0})";
    component->DeliverMessage("PlatformCallBack", reply);
    // The repeat finds no callback, since the first delivery used it up. The second request keeps
    // waiting, because nothing has answered LoadTopScores_2.
    component->DeliverMessage("PlatformCallBack", reply);
    component->DeliverMessage("PlatformCallBack", R"({"callBackName":"WriteSnapshot_3"})");
    EXPECT_EQ(answers, (std::vector<std::string>{"first " + reply, "resolved"}));

    // A custom call with a callback named by its caller.
    component->CustomMethodByCallBack("GotoReview", "5", "Review_9",
                                      [&](const std::string&) { answers.push_back("review"); });
    // The text goes out as given; the caller's register name is not added to it.
    EXPECT_EQ(Take(), "CustomMethod GotoReview 5");
    component->DeliverMessage("PlatformCallBack", R"({"callBackName":"Review_9"})");
    EXPECT_EQ(answers.back(), "review");
    // A second callback under the same name replaces the first.
    component->AddCustomCallBack("Review_10", [&](const std::string&) { answers.push_back("replaced"); });
    component->AddCustomCallBack("Review_10", [&](const std::string&) { answers.push_back("review again"); });
    component->DeliverMessage("PlatformCallBack", R"({"callBackName":"Review_10"})");
    EXPECT_EQ(answers.back(), "review again");
    EXPECT_EQ(std::count(answers.begin(), answers.end(), "replaced"), 0);

    // With no callback the call still carries a register name, so the answer is dropped quietly.
    component->WriteSnapshot("save", nullptr);
    // The number is 4 although callbacks named by the test were added in between: names chosen by
    // a caller do not move the counter.
    EXPECT_EQ(Take(), R"(CustomMethod WriteSnapshot {"saveData":"save","callBackName":"WriteSnapshot_4"})");
    component->DeliverMessage("PlatformCallBack", R"({"callBackName":"WriteSnapshot_4"})");
    EXPECT_FALSE(component->HasCallBack("WriteSnapshot_4"));
}

TEST_F(PlatformComponent, LoginKeepsTheFirstPendingCallbackAndAnEmptyReplyIsAFailure) {
    std::vector<std::string> heard;
    component->Login(
        [&](const NetLoginData* login) {
            // A null pointer is how the callback learns that the login failed.
            heard.push_back(login ? login->openid : "none");
            if (login) {
                EXPECT_EQ(login->mState, CallBackStatus::CALL_SUCCESS) << "a login that answers succeeded";
            }
        },
        0);
    // The request still goes to the bridge, but this callback is dropped because the first one is
    // waiting, so "second" must not appear in heard.
    component->Login([&](const NetLoginData*) { heard.push_back("second"); }, 1);
    EXPECT_EQ(Take(), "Login 0\nLogin 1") << "every login goes out, a pending one or not";
    // The message carries state 2, but the callback above expects CALL_SUCCESS: the component sets
    // the state itself when login data has arrived.
    component->DeliverMessage("LoginData", R"({"openid":"p1","mState":2})");
    EXPECT_TRUE(component->IsGPLogin);
    // A reply with no callback waiting still tells whether the player is signed in.
    component->DeliverMessage("LoginData", "");
    EXPECT_FALSE(component->IsGPLogin);
    component->DeliverMessage("LoginData", R"({"openid":"p1"})");
    EXPECT_TRUE(component->IsGPLogin);
    // With the first callback used up a new one can register, and the empty reply then runs it
    // with null.
    component->Login([&](const NetLoginData* login) { heard.push_back(login ? login->openid : "none"); }, 0);
    component->DeliverMessage("LoginData", "");
    EXPECT_FALSE(component->IsGPLogin);
    EXPECT_EQ(heard, (std::vector<std::string>{"p1", "none"}));
}

TEST_F(PlatformComponent, RemoteConfigurationLaterEntriesWinAndTypedReadsAreCached) {
    // The null and the entry without a key must not stop the others from being taken in. Entry b
    // is sent again below with another value.
    component->FireBaseRemoteConfigData(
        R"({"mType":1,"mValue":[{"mKey":"a","mValue":"1"},{"mKey":"b","mValue":"12"},null,{"mValue":"x"}]})");
    // Merged into what is there, not put in its place: a keeps its 1 from the first message while
    // b goes from 12 to 20.
    component->FireBaseRemoteConfigData(
        R"({"mValue":[{"mKey":"b","mValue":"20"},{"mKey":"c","mValue":"abc"},{"mKey":"d","mValue":"12abc"},)"
        R"({"mKey":"e","mValue":"2147483648"}]})");
    EXPECT_EQ(component->GetConfigStr("a"), "1");
    EXPECT_EQ(component->GetConfigInt("b"), 20);
    // The int read above has settled the cached value of this entry, so a read as another type
    // gives 0 instead of parsing the 20 again.
    EXPECT_EQ(component->GetConfigLong("b"), 0) << "one typed read per entry";
    EXPECT_EQ(component->GetConfigInt("c"), 0);
    // A missing key gives the zero value of the type asked for and no error. Where the difference
    // matters, GetFBCData tells it by returning null.
    EXPECT_EQ(component->GetConfigInt("missing"), 0);
    EXPECT_EQ(component->GetConfigStr("missing"), "");
    EXPECT_FALSE(component->GetConfigBool("missing"));
    EXPECT_EQ(component->GetConfigDouble("missing"), 0.0);
    EXPECT_EQ(component->GetConfigOldLong("missing"), 0);
    // Having read a as text before does not stand in the way of this number read.
    EXPECT_EQ(component->GetConfigOldLong("a"), 1);
    EXPECT_EQ(component->GetConfigOldLong("d"), 0) << "a text that is not a whole number";
    // 2147483648 is one more than the largest signed 32-bit integer, 2147483647. The read gives 0,
    // not a wrapped or cut-off value.
    EXPECT_EQ(component->GetConfigOldLong("e"), 0) << "a number beyond 32 bits";
    EXPECT_EQ(component->GetFBCData(""), nullptr) << "an entry without a key is passed over";
}

TEST_F(PlatformComponent, TheBackgroundSimulationGivesBackTheVolumesItTook) {
    // The messages to send in order, and the music volume expected after the last of them.
    struct Case {
        std::vector<const char*> messages;
        float music;
    };
    // "1" starts the background state and "0" ends it. The case 1, 1, 0 guards the saved volumes:
    // if the second "1" saved again, it would store the 0 already set and the end would bring back
    // silence. A lone "0" has nothing saved and must leave 0.7 as it is.
    const std::vector<Case> cases = {
        {{"1", "0"}, 0.7f},
        {{"0"}, 0.7f},
        {{"1", "1", "0"}, 0.7f},
        {{"1"}, 0.0f},
    };
    for (const auto& item : cases) {
        volumes = {{"Music", 0.7f}, {"Sound", 0.5f}};
        for (auto message : item.messages) {
            component->DeliverMessage("SimulateBackgroundAction", message);
            EXPECT_EQ(gamePaused, std::string_view(message) == "1");
        }
        EXPECT_FLOAT_EQ(volumes["Music"], item.music) << item.messages.size();
        // Ends the state that the case with a lone "1" leaves open, so no saved volume is carried
        // into another case.
        component->DeliverMessage("SimulateBackgroundAction", "0");
        EXPECT_FALSE(gamePaused);
    }
}

TEST_F(PlatformComponent, TheSdkStartsOnceAndTheDebugFlagIsAskedOnce) {
    // The start is remembered for the whole process, so a test that started the SDK earlier in the
    // same process would take away the line expected below.
    component->InitSdk(0);
    component->InitSdk(0);
    // Once per process, whichever component asks.
    PlatformComponentBase other(timers, PlatformEnvironment{},
                                [this](auto& host) { return std::make_unique<RecordingBridge>(host, calls); });
    // The bridge of this component would write into the same log, so a second start would show
    // there.
    other.InitSdk(0);
    // A hundred questions and a single IsDebug line: the first answer is kept and the bridge is
    // not asked again.
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(component->IsDebug());
    EXPECT_EQ(Take(), "InitSdk 0\nIsDebug");
    // A debug build opens the debugger window, and opens it again whenever it was closed.
    EXPECT_EQ(debuggerActivations, 1);
    debuggerActive = false;
    component->IsDebug();
    EXPECT_EQ(debuggerActivations, 2);
    PlatformEnvironment releaseEnvironment;
    releaseEnvironment.DebuggerActive = [this] { return debuggerActive; };
    releaseEnvironment.ActivateDebugger = [this] { ++debuggerActivations; };
    PlatformComponentBase release(timers, std::move(releaseEnvironment), [this](auto& host) {
        auto made = std::make_unique<RecordingBridge>(host, calls);
        made->Debug = false;
        return made;
    });
    // The window counts as closed again, so what can hold back an activation here is the bridge's
    // answer that this is no debug build.
    debuggerActive = false;
    EXPECT_FALSE(release.IsDebug());
    EXPECT_EQ(debuggerActivations, 2) << "a release build opens no debugger window";
}

TEST_F(PlatformComponent, TheBridgeIsMadeOnceWithTheClassNamesASubclassChose) {
    // Inherits the constructors and overrides the hook for the class names. A base class
    // constructor cannot reach this override, so the names can be right only if the hook is called
    // after construction.
    struct Renaming : PlatformComponentBase {
        using PlatformComponentBase::PlatformComponentBase;
        void ChangingClassName() override { mClassName = "com.example.Service"; }
    };
    std::vector<std::string> names;
    Renaming renaming(timers, PlatformEnvironment{}, [&](PlatformComponentBase& host) {
        // Notes the names as they stand when the bridge is made; the hook must have run by then.
        names.push_back(PlatformComponentBase::mClassName + " " + PlatformComponentBase::mBaseClassName);
        return std::make_unique<RecordingBridge>(host, calls);
    });
    // Both calls return the same object, and names holds one entry below, so the factory ran once.
    EXPECT_EQ(&renaming.Platform(), &renaming.Platform());
    EXPECT_EQ(names, std::vector<std::string>{"com.example.Service com.qx.jni.JniService"});
}

TEST_F(PlatformComponent, ACrashReportNeverRecordsItself) {
    // With the log gate open the report writes its own error line.
    QXConfigComponent config;
    // Opens the gate for the error line a report writes. Without that line the sink below would
    // not be reached, and the case of a report inside a report would go untested.
    config.mCustomDic.Set("ShowAllLog", QXGroup(QXGroup::DataType::Bool, "ShowAllLog", true));
    // Both globals point to objects that end with this test, so they are set back to null once the
    // report is done.
    GameEntryBase::QXConfig = &config;
    GameEntryBase::Platform = component.get();
    test::ExpectErrorLog("NullReference-deck id missing");
    // This sink closes a loop: report, error line, sink, report again. The inner report has to be
    // ignored while the outer one runs, or the loop would not end.
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        // The log hook sends every error line to the crash recorder.
        if (level == LogLevel::Error) component->RecordCustomException("Exception", std::string(line), "");
    });
    component->RecordCustomException("NullReference", "deck id missing", "Game.Win() (at Game.cpp:3)");
    Log::RemoveSink(sink);
    GameEntryBase::QXConfig = nullptr;
    GameEntryBase::Platform = nullptr;
    // The stack goes out first as a LogNormal call, then the exception itself. A single
    // RecordCustomException line means the inner report was dropped.
    EXPECT_EQ(Take(),
              "CustomMethod LogNormal Game.Win() (at Game.cpp:3)\nRecordCustomException NullReference deck id "
              "missing");
}

TEST_F(PlatformComponent, TheBannerStackShowsTheWantedBannerAndHandsItDown) {
    // First the place of the bottom banner, then that of the native one. The forms name just a
    // kind, and these ids are what the bridge gets for it.
    component->SetChangeBannerCpPlaceId("ba_001", "nb_001");
    bridge = nullptr;
    component->Platform();
    ASSERT_NE(bridge, nullptr);
    bridge->Ready = false;
    // With neither kind ready there is nothing to give way to, so the entry keeps the kind the
    // form asked for.
    component->ShowBottomBanner(10000, AdsType::AT_NativeBanner, "home", 0, 0, 0);
    EXPECT_EQ(component->ShowBannerFormList.back().ShowAdsType, AdsType::AT_NativeBanner);
    Take();
    bridge->Ready = true;
    // This form asks for the same kind as the one below it, so a second show request would be
    // needless.
    component->ShowBottomBanner(20002, AdsType::AT_NativeBanner, "settings", 0, 0, 0);
    auto shown = Take();
    EXPECT_EQ(shown.find("ShowConfigAd"), std::string::npos) << "the same banner is already on screen";
    component->CloseBottomBanner(10000);
    EXPECT_EQ(component->ShowBannerFormList.size(), 2u) << "a close for a form not on top changes nothing";
    // These two closes pass the banner down: the first leaves it to the home form, the second
    // empties the stack and takes it away, which gives the single CloseConfigAd line below.
    component->CloseBottomBanner(20002);
    component->CloseBottomBanner(10000);
    EXPECT_TRUE(component->ShowBannerFormList.empty());
    EXPECT_EQ(Take(), "CloseConfigAd 8 nb_001");
}

TEST_F(PlatformComponent, ABannerThatIsNotReadyGivesWayToTheOtherKind) {
    component->SetChangeBannerCpPlaceId("ba_001", "nb_001");
    component->Platform();
    bridge->NotReady = {AdsType::AT_NativeBanner};
    Take();
    // Form 10000 asks for the native banner with a game count of 3, the number found again in
    // mGameCount below.
    component->ShowBottomBanner(10000, AdsType::AT_NativeBanner, "home", 3, 0, 0);
    // Hides the fixture's list of the same name, which Take has just emptied.
    auto calls = Take();
    EXPECT_NE(calls.find("ShowConfigAd 2 ba_001"), std::string::npos) << calls;
    // The flags follow the kind that was requested from the bridge, not the one the form asked
    // for.
    EXPECT_TRUE(component->DoShowBanner);
    EXPECT_FALSE(component->DoShowNativeBanner);
    EXPECT_NE(calls.find(R"("mCpPlaceId":"nb_001","mType":8,"mPosX":0,"mPosY":0,"mValue":0,"mHeight":0,)"
                         R"("mWidth":0,"mGameCount":3)"),
              std::string::npos)
        << "the native banner was asked with the form's counts";
}

TEST_F(PlatformComponent, ClosingAFormBringsBackTheWantedBannerOnlyWhenItIsReady) {
    component->SetChangeBannerCpPlaceId("ba_001", "nb_001");
    component->Platform();
    // Like Take, but leaves out the readiness questions, whose number and order are not the point
    // here. rfind with position 0 tests for a prefix.
    auto shown = [&] {
        std::string kept;
        for (auto& call : calls)
            if (call.rfind("CheckConfigAd", 0) != 0) kept += (kept.empty() ? "" : "\n") + call;
        calls.clear();
        return kept;
    };
    component->ShowBottomBanner(1, AdsType::AT_Banner_Bottom, "home", 0, 0, 0);
    // A change of kind closes the old banner before it shows the new one, so the two are not
    // requested side by side.
    component->ShowBottomBanner(2, AdsType::AT_NativeBanner, "shop", 0, 0, 0);
    EXPECT_EQ(shown(), "ShowConfigAd 2 ba_001\nCloseConfigAd 2 ba_001\nShowConfigAd 8 nb_001");
    // The form below wants the bottom banner, which is not ready: the native one stays for it.
    bridge->NotReady = {AdsType::AT_Banner_Bottom};
    component->CloseBottomBanner(2);
    EXPECT_EQ(shown(), "");
    ASSERT_EQ(component->ShowBannerFormList.size(), 1u);
    // ShowAdsType tells what the form has, not what it wanted. The wish must be kept apart from
    // it, since the end of this test gives the form its bottom banner back.
    EXPECT_EQ(component->ShowBannerFormList.back().ShowAdsType, AdsType::AT_NativeBanner);
    // A form whose choice is the banner on screen shows nothing; once it closes and the wanted
    // banner is ready, the form below gets its own back.
    component->ShowBottomBanner(3, AdsType::AT_Banner_Bottom, "settings", 0, 0, 0);
    // Form 3 wants the bottom banner too, falls back to the native one and finds that already on
    // screen.
    EXPECT_EQ(shown(), "");
    bridge->NotReady = {};
    // Now the bottom banner is ready, so form 1 gets what it first asked for, again by closing the
    // old one before showing the new.
    component->CloseBottomBanner(3);
    EXPECT_EQ(shown(), "CloseConfigAd 8 nb_001\nShowConfigAd 2 ba_001");
    EXPECT_EQ(component->ShowBannerFormList.back().ShowAdsType, AdsType::AT_Banner_Bottom);
}

TEST_F(PlatformComponent, AFormWithoutBannerHidesItAndTheFormBelowGetsItBack) {
    component->SetChangeBannerCpPlaceId("ba_001", "nb_001");
    auto shown = [&] {
        std::string kept;
        for (auto& call : calls) {
            if (call.rfind("CheckConfigAd", 0) != 0) kept += (kept.empty() ? "" : "\n") + call;
        }
        calls.clear();
        return kept;
    };
    // Reports a banner's state through AdStatusListen, the message that moves DoShowBanner and
    // BannerIsShowed in this test.
    auto status = [&](AdsType kind, CallBackStatus state) {
        component->DeliverMessage("AdStatusListen", Result(kind, "ba_001", state));
    };
    component->ShowBottomBanner(10000, AdsType::AT_Banner_Bottom, "home", 0, 0, 0);
    // DoShowBanner covers the time between the request and the report that the banner is shown;
    // from then on BannerIsShowed holds.
    EXPECT_TRUE(component->DoShowBanner);
    status(AdsType::AT_Banner_Bottom, CallBackStatus::CALL_AD_SHOW);
    EXPECT_FALSE(component->DoShowBanner);
    EXPECT_TRUE(component->BannerIsShowed);
    EXPECT_EQ(shown(), "ShowConfigAd 2 ba_001");
    // The form's own entry and the banner reported on screen each close it.
    component->NotShowBanner(20002);
    EXPECT_EQ(shown(), "CloseConfigAd 2 ba_001\nCloseConfigAd 2 ba_001");
    // A banner that reports itself shown late, under a form that wants none, is closed again.
    status(AdsType::AT_Banner_Bottom, CallBackStatus::CALL_AD_SHOW);
    EXPECT_EQ(shown(), "CloseConfigAd 2 ba_001");
    // The close report clears the flag. The banner is then really gone, so the form below needs a
    // new show request, as the next close proves.
    status(AdsType::AT_Banner_Bottom, CallBackStatus::CALL_CLOSE);
    EXPECT_FALSE(component->BannerIsShowed);
    component->CloseBottomBanner(20002);
    EXPECT_EQ(shown(), "ShowConfigAd 2 ba_001");
    ASSERT_EQ(component->ShowBannerFormList.size(), 1u);
    EXPECT_EQ(component->ShowBannerFormList.back().ShowAdsType, AdsType::AT_Banner_Bottom);
    component->CloseBottomBanner(20002);
    EXPECT_EQ(component->ShowBannerFormList.size(), 1u) << "a close for a form that is not on top";
    // The second of these closes meets an empty stack and must return without sending anything.
    component->CloseBottomBanner(10000);
    component->CloseBottomBanner(10000);
    EXPECT_EQ(shown(), "CloseConfigAd 2 ba_001") << "the last form takes its banner away; an empty stack nothing";
}

TEST_F(PlatformComponent, DeviceServicesGoOutAsCustomCallsWithTheirTexts) {
    // One service call and the single line it must produce at the bridge.
    struct Case {
        std::function<void()> call;
        const char* sent;
    };
    // The spelling is part of what the platform side receives: AdBlocking sends true in small
    // letters, ShowSplashStatus sends True. Services that return a text go through
    // CustomMethodByString, the others through CustomMethod. GetDeviceLevel has no text to send,
    // hence the blank at the end of its line.
    const std::vector<Case> cases = {
        {[&] { component->GotoReview(4); }, "CustomMethod GotoReview 4"},
        {[&] { component->SetAdBlockingStatus(true); }, "CustomMethod AdBlocking true"},
        {[&] { component->SetAdBlockingStatus(false); }, "CustomMethod AdBlocking false"},
        {[&] { component->ShowSplashStatus(true); }, "CustomMethod ShowSplashStatus True"},
        {[&] { component->ShowSplashStatus(false); }, "CustomMethod ShowSplashStatus False"},
        {[&] { component->LogPerfStart("load"); }, "CustomMethod LogPerfStart load"},
        {[&] { component->LogPerfStop("load"); }, "CustomMethod LogPerfStop load"},
        {[&] { component->PrivacyPolicy(); }, "CustomMethod PrivacyPolicy privacy"},
        {[&] { component->OpenSubscribeUrl(); }, "CustomMethod PrivacyPolicy subscribe"},
        {[&] { component->CMPPolicyRequest(); }, "CustomMethod CMPPolicy request"},
        {[&] { component->CMPPolicyReset(); }, "CustomMethod CMPPolicy reset"},
        {[&] { component->GetPrivacyPolicyUrl(); }, "CustomMethodByString PrivacyPolicy privacy"},
        {[&] { component->GetSubscribeUrl(); }, "CustomMethodByString PrivacyPolicy subscribe"},
        {[&] { component->GetDeviceLevel(); }, "CustomMethodByString GetDeviceLevel "},
        {[&] { component->CMPPolicyStatus(); }, "CustomMethodByString CMPPolicy consentStatus"},
        {[&] { component->LoadSnapshotByPlayerId(); }, R"(CustomMethod LoadSnapshot {"saveName":""})"},
        {[&] { component->SubmitScore(2, 99, "board"); },
         R"(CustomMethod SubmitScore {"type_int":"2","score_long":"99"})"},
        {[&] { component->LeaderboardsData(3); }, R"(CustomMethod LeaderboardScores {"type_int":"3"})"},
    };
    // Taking the log after each call keeps the cases apart, so an extra line is charged to the
    // case that caused it.
    for (const auto& item : cases) {
        item.call();
        EXPECT_EQ(Take(), item.sent);
    }
    // The answer is a text and is read without regard to case: TRUE counts as joined, yes does
    // not.
    for (auto [answer, joined] :
         std::vector<std::pair<const char*, bool>>{{"TRUE", true}, {"yes", false}, {"", false}}) {
        bridge->Answer = answer;
        EXPECT_EQ(component->JoinQQGroup("k1"), joined) << answer;
        EXPECT_EQ(Take(), "CustomMethodByString JoinQQGroup k1");
    }
}

TEST_F(PlatformComponent, AnIpadIsToldByItsModelName) {
    // The model is compared without its outer blanks and without regard to case. Three letters are
    // enough: ipa counts, ip does not, and iPhone14,2 differs at its third letter.
    for (auto [model, ipad] : std::vector<std::pair<const char*, bool>>{{"iPad13,1", true},
                                                                        {"  IPAD ", true},
                                                                        {"ipa", true},
                                                                        {"iPhone14,2", false},
                                                                        {"ip", false},
                                                                        {"desktop", false}}) {
        PlatformEnvironment environment;
        environment.DeviceModel = model;
        // No factory is given, because the question is answered from the device model and needs no
        // bridge.
        PlatformComponentBase device(timers, std::move(environment), nullptr);
        EXPECT_EQ(device.IsIpad(), ipad) << model;
    }
}

TEST_F(PlatformComponent, AnalyticsPassThroughAddsTheTrackType) {
    AnalyticsData data;
    data.SetValue("level_name", "12");
    data.SetValue("success", true);
    // The track type is added behind the data's own fields and as a number, so TrackType 7 stands
    // last.
    component->Track("level_end", &data, 7);
    // Without data no JSON is made, so the track type is left out too and the bridge gets an empty
    // text. The empty data object and the empty map below end the same way.
    component->Track("level_start", nullptr, 7);
    AnalyticsData empty;
    component->TrackTimer("timer", &empty);
    PlatformComponentBase::ParamMap map;
    component->SendEvent("empty", &map);
    map.set("k", "v");
    // The last argument adds a field ShuShu behind the map's own fields, with the text "true" and
    // not a boolean.
    component->SendEvent("one", &map, true);
    // The lines that end in a blank are the events sent with an empty text.
    EXPECT_EQ(Take(), R"(OnTrack level_end {"level_name":"12","success":true,"TrackType":7})"
                      "\nOnTrack level_start \nOnTrackTimer timer \nOnEventCount empty \n"
                      R"(OnEventCount one {"k":"v","ShuShu":"true"})");
}

TEST(PlatformForwarding, EveryPassedOnServiceReachesTheBridgeWithItsArguments) {
    Timers timers;
    // Filled in when the first service below makes the bridge; the check for null comes before
    // Calls is read through it.
    ForwardingBridge* bridge = nullptr;
    PlatformComponentBase component(timers, PlatformEnvironment{}, [&](auto& host) {
        auto made = std::make_unique<ForwardingBridge>(host);
        bridge = made.get();
        return made;
    });
    // The services run one after another with arguments that can be told apart, so a lost or
    // swapped argument changes the recorded line.
    component.HideLogo();
    component.Vibrate(40);
    EXPECT_TRUE(component.IsIphoneX());
    component.CheckVersion();
    EXPECT_EQ(component.GetChannel(), "channel");
    EXPECT_TRUE(component.IsVisitor());
    component.ToShare("title", "content", "url");
    component.Rate(4);
    component.CopyToClipboard("deal 42");
    component.DownloadApp("store");
    EXPECT_EQ(component.GetVersionCode(), 120);
    component.ExitGame();
    component.OnLoginOut();
    EXPECT_EQ(component.GetIDFVAndUA(), "idfv");
    component.OpenPrivateService("privacy");
    component.OnEventUserProperty("name", "text");
    component.OnUserProperty("userSet", "{}");
    component.ShuShuEvent("event", "{}");
    component.ShuShuPublicEvent("p");
    component.ShuShuActionPublicEvent("a");
    component.ShuShuUserProperties("u");
    component.SendGameWinNum(3);
    component.OnProcessAction("start", "a", "b", "c", 1.5f);
    // The amount may be negative. It reaches the bridge as a float and prints as -20, without a
    // decimal point.
    component.OnResourceAction(2, "gold", -20, "wand", "magic");
    // This overload takes finished JSON and hands it on unchanged to OnEventCount, while the one
    // with a map builds the JSON itself.
    component.SendEvent("named", R"({"k":1})");
    ASSERT_NE(bridge, nullptr);
    // Comparing the complete list checks order and number as well: a call sent twice, or to
    // another service, fails here.
    EXPECT_EQ(bridge->Calls, (std::vector<std::string>{"HideLogo",
                                                       "Vibrate 40",
                                                       "IsIphoneX",
                                                       "CheckVersion",
                                                       "GetChannel",
                                                       "IsVisitor",
                                                       "ToShare title content url",
                                                       "Rate 4",
                                                       "CopyToClipboard deal 42",
                                                       "DownloadApp store",
                                                       "GetVersionCode",
                                                       "ExitGame",
                                                       "OnLoginOut",
                                                       "GetIDFVAndUA",
                                                       "OpenPrivateService privacy",
                                                       "OnEventUserProperty name text",
                                                       "OnUserProperty userSet {}",
                                                       "ShuShuEvent event {}",
                                                       "ShuShuPublicEvent p",
                                                       "ShuShuActionPublicEvent a",
                                                       "ShuShuUserProperties u",
                                                       "SendGameWinNum 3",
                                                       "OnProcessAction start a b c 1.5",
                                                       "OnResourceAction 2 gold -20 wand magic",
                                                       R"(OnEventCount named {"k":1})"}));
}

}  // namespace
}  // namespace sol
