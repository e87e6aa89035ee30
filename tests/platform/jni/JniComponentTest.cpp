/*
 * Drives one JniComponent against a real Java machine and compares what the fixture classes logged
 * with the text each operation should produce. A test sets answers, failures or replies on the
 * Java side first, then calls the bridge, then takes the log or the host's messages. The Java
 * machine and its fixture state are shared by the whole process, while the host and the bridge are
 * made anew for each test, so taking a log also clears it for whoever comes next. Later tests
 * cover text conversion, messages from other threads, Java failures and boxed values.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/Error.h"

#include <clocale>
#include <cstdlib>
#include <functional>
#include <thread>

#include "framework/platform/JniComponent.h"
#include "jni/JavaFixture.h"
#include "support/LogWatch.h"
#include "support/TestBridgeHost.h"

namespace sol {
namespace {

// Class names are given to the bridge with dots, unlike the slashes FindClass wants. The fixture
// logs calls to this class as "project" and calls to the other as "framework", which is how the
// tests see where an operation went.
constexpr const char* ProjectClass = "com.qx.service.JniService";
constexpr const char* FrameworkClass = "com.qx.jni.JniService";

// The bridge is built per test on the shared machine, and the check after each test covers
// everything the machine wrote since SetUp, unless the test took that output itself.
class JniBridge : public ::testing::Test {
protected:
    void SetUp() override {
        // The bridge comes first and the takes after it, so that whatever its construction logs or
        // writes is dropped and the first comparison starts from an empty log.
        bridge = std::make_unique<JniComponent>(host, test::TestJavaMachine(), ProjectClass, FrameworkClass);
        test::TakeJavaCalls();
        test::TakeJavaOutput();
    }
    // The checked interface reports misuse as a warning and goes on; here it fails the test.
    void TearDown() override { EXPECT_EQ(test::TakeJavaOutput().find("WARNING"), std::string::npos); }
    // Declared before the bridge, so it is destroyed after it; the bridge is constructed with this
    // host.
    test::TestBridgeHost host;
    std::unique_ptr<JniComponent> bridge;
};

// One row of the operation table. The name is the trace label and, for rows without an expected
// text, also the Java method name, so it must then match the Java spelling exactly.
struct CallCase {
    const char* what;
    std::function<void(JniComponent&)> call;
    // An empty text means the operation must not reach Java at all; null means the loop builds the
    // expectation from the row's name and the banner JSON.
    const char* expected;
};

// One bridge serves all rows, so a row also shows that the calls before it left the bridge usable.
TEST_F(JniBridge, EveryOperationCallsItsJavaMethodWithItsSignatureAndArguments) {
    AdParam banner = AdParam::CreateParam(AdsType::AT_Banner_Bottom, "ba_001");
    // The whole AdParam crosses as one JSON text, with the unset members written as 0. The type is
    // written as its number: AT_Banner_Bottom is 2 here, the same number the CloseAd row expects.
    const std::string bannerJson =
        R"({"mCpPlaceId":"ba_001","mType":2,"mPosX":0,"mPosY":0,"mValue":0,"mHeight":0,"mWidth":0,"mGameCount":0,"mRoundCount":0,"mStage":0})";
    // Signatures are part of the expectation, so a changed parameter type fails even if the values
    // print alike. Arguments are not always passed through as given: Vibrate(100) must arrive as
    // 300. CopyToClipboard and ExitGame share customMethod and put their action name in the first
    // argument, while CustomProjectMethod uses its first argument as the name of the Java method
    // itself, leaving only "p" as an argument in its row.
    const std::vector<CallCase> cases = {
        {"IsDebug", [](auto& b) { b.IsDebug(); }, "framework IsDebug()Z"},
        {"InitSdk", [](auto& b) { b.InitSdk(0); }, "project initSdk(I)V|0"},
        {"HideLogo", [](auto& b) { b.HideLogo(); }, "project hideLogo()V"},
        {"Vibrate", [](auto& b) { b.Vibrate(100); }, "project vibrate(I)V|300"},
        {"CheckVersion", [](auto& b) { b.CheckVersion(); }, ""},
        {"IsIphoneX", [](auto& b) { b.IsIphoneX(); }, "framework isIphoneX()Z"},
        {"GetChannel", [](auto& b) { b.GetChannel(); }, "framework getChannel()Ljava/lang/String;"},
        {"Login", [](auto& b) { b.Login(2); }, "project onLogin(I)V|2"},
        {"IsVisitor", [](auto& b) { b.IsVisitor(); }, "project isVisitor()Z"},
        {"CheckAd", [](auto& b) { b.CheckAd(AdsType::AT_RewardVideo, "sp_001"); },
         "framework checkAd(ILjava/lang/String;)Z|4|sp_001"},
        {"ShowAd", [](auto& b) { b.ShowAd(AdsType::AT_Interstitial, "cp_001", 5, 6); },
         "framework showAd(ILjava/lang/String;II)V|3|cp_001|5|6"},
        {"CloseAd", [](auto& b) { b.CloseAd(AdsType::AT_Banner_Bottom); }, "framework closeAd(I)V|2"},
        {"CheckConfigAd", [&](auto& b) { b.CheckConfigAd(banner); }, nullptr},
        {"ShowConfigAd", [&](auto& b) { b.ShowConfigAd(banner); }, nullptr},
        {"CloseConfigAd", [&](auto& b) { b.CloseConfigAd(banner); }, nullptr},
        {"ToPay", [](auto& b) { b.ToPay(7, 2); }, "framework toPay(II)V|7|2"},
        {"RestorePurchases", [](auto& b) { b.RestorePurchases(); }, ""},
        {"ToShare", [](auto& b) { b.ToShare("t", "c", "u"); },
         "project toShare(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V|t|c|u"},
        {"OnEventCount", [](auto& b) { b.OnEventCount("level_start", R"({"level_name":"3"})"); },
         R"(framework onEventCount(Ljava/lang/String;Ljava/lang/String;)V|level_start|{"level_name":"3"})"},
        {"OnTrack", [](auto& b) { b.OnTrack("e", ""); }, "framework onTrack(Ljava/lang/String;Ljava/lang/String;)V|e|"},
        {"OnTrackTimer", [](auto& b) { b.OnTrackTimer("e", "{}"); },
         "framework onTrackTimer(Ljava/lang/String;Ljava/lang/String;)V|e|{}"},
        {"OnEventUserProperty", [](auto& b) { b.OnEventUserProperty("n", "v"); },
         "framework onEventUserProperty(Ljava/lang/String;Ljava/lang/String;)V|n|v"},
        {"OnUserProperty", [](auto& b) { b.OnUserProperty("userSet", R"({"gold":30})"); },
         R"(framework onUserProperty(Ljava/lang/String;Ljava/lang/String;)V|userSet|{"gold":30})"},
        {"Rate", [](auto& b) { b.Rate(5); }, "project rate(I)V|5"},
        {"CopyToClipboard", [](auto& b) { b.CopyToClipboard("deal 42"); },
         "framework customMethod(Ljava/lang/String;Ljava/lang/String;)V|copyTextToClipboard|deal 42"},
        {"OpenPrivateService", [](auto& b) { b.OpenPrivateService("privacy"); }, ""},
        {"DownloadApp", [](auto& b) { b.DownloadApp("https://store.example/app"); },
         "project downloadApp(Ljava/lang/String;)V|https://store.example/app"},
        {"OnCheckHotfix", [](auto& b) { b.OnCheckHotfix(); }, "project OnCheckHotfix()V"},
        {"ExitGame", [](auto& b) { b.ExitGame(); },
         "framework customMethod(Ljava/lang/String;Ljava/lang/String;)V|ExitGame|"},
        {"OnLoginOut", [](auto& b) { b.OnLoginOut(); }, "project OnLoginOut()V"},
        {"GetIDFVAndUA", [](auto& b) { EXPECT_EQ(b.GetIDFVAndUA(), ""); }, ""},
        {"CustomMethod", [](auto& b) { b.CustomMethod("GotoReview", "5"); },
         "framework customMethod(Ljava/lang/String;Ljava/lang/String;)V|GotoReview|5"},
        {"CustomProjectMethod", [](auto& b) { b.CustomProjectMethod("shareScreenshot", "p"); },
         "project shareScreenshot(Ljava/lang/String;)V|p"},
        {"CustomMethodByString", [](auto& b) { b.CustomMethodByString("CMPPolicy", "consentStatus"); },
         "framework customMethodByString(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;|CMPPolicy|"
         "consentStatus"},
        {"CustomProjectMethodByString", [](auto& b) { b.CustomProjectMethodByString("readNotchHeight", "x"); },
         "project readNotchHeight(Ljava/lang/String;)Ljava/lang/String;|x"},
        {"GetAlbumPath", [](auto& b) { b.GetAlbumPath(); }, "project getAlbumPath()Ljava/lang/String;"},
        {"CheckSubscribse", [](auto& b) { b.CheckSubscribse("s"); }, "project subscribeState(Ljava/lang/String;)V|s"},
        {"BuylyCatchException", [](auto& b) { b.BuylyCatchException("e"); },
         "project buylyCatchException(Ljava/lang/String;)V|e"},
        {"ChangeOrientation", [](auto& b) { b.ChangeOrientation(static_cast<int>(Orientation::PORTRAIT)); },
         "project ChangeOrientation(I)V|2"},
        {"StatOpenAppTime", [](auto& b) { b.StatOpenAppTime("k", "wifi"); },
         "project StatOpenAppTime(Ljava/lang/String;Ljava/lang/String;)V|k|wifi"},
        {"OnProcessAction", [](auto& b) { b.OnProcessAction("start", "a", "b", "c", 1.5f); },
         "framework OnProcessAction(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;F)V|"
         "start|a|b|c|1.5"},
        {"OnResourceAction", [](auto& b) { b.OnResourceAction(2, "gold", -20.0f, "wand", "magic"); },
         "framework OnResourceAction(ILjava/lang/String;FLjava/lang/String;Ljava/lang/String;)V|2|gold|-20.0|wand|"
         "magic"},
        {"ShuShuEvent", [](auto& b) { b.ShuShuEvent("n", "{}"); }, ""},
        {"SendGameWinNum", [](auto& b) { b.SendGameWinNum(3); }, ""},
    };
    // The expectations do not stop the loop, so one wrong row still lets the rest run, and the
    // trace names the row.
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        item.call(*bridge);
        std::string expected = item.expected ? item.expected : "";
        // For ShowConfigAd this gives "framework ShowConfigAd(Ljava/lang/String;)V|" followed by
        // the JSON. Of the three rows built here only CheckConfigAd returns a boolean, hence Z
        // instead of V.
        if (!item.expected) {
            expected = std::string("framework ") + item.what + "(Ljava/lang/String;)" +
                       (std::string(item.what) == "CheckConfigAd" ? "Z" : "V") + "|" + bannerJson;
        }
        // The take covers all calls since the previous row, so an extra Java call would show up as
        // a second line and fail the row.
        EXPECT_EQ(test::TakeJavaCalls(), expected);
    }
}

TEST_F(JniBridge, AnswersComeBackAndTheVersionCodeIsAskedOnce) {
    // Answers are set as text under the Java method's own name, so the capital in IsDebug matters;
    // the fixture turns "true" or "120" into the type the method returns.
    test::SetJavaAnswer("IsDebug", "true");
    test::SetJavaAnswer("checkAd", "true");
    test::SetJavaAnswer("getVersionCode", "120");
    test::SetJavaAnswer("customMethodByString", "Obtained");
    EXPECT_TRUE(bridge->IsDebug());
    EXPECT_TRUE(bridge->CheckAd(AdsType::AT_RewardVideo, "sp_001"));
    // No answer is set for this method in the test, and the bridge reports false.
    EXPECT_FALSE(bridge->IsIphoneX());
    EXPECT_EQ(bridge->CustomMethodByString("CMPPolicy", "consentStatus"), "Obtained");
    EXPECT_EQ(bridge->GetVersionCode(), 120);
    // The second ask must be met from what the bridge kept of the first; only the call count below
    // can tell the two apart.
    EXPECT_EQ(bridge->GetVersionCode(), 120);
    auto calls = test::TakeJavaCalls();
    // Newlines stand between entries and not after the last, so five calls make four. A second
    // version ask would make five.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 4) << calls;  // five calls, one version ask
    // The fixture reads this marker as an order to return a null reference instead of a text.
    test::SetJavaAnswer("getChannel", "<null>");
    EXPECT_EQ(bridge->GetChannel(), "") << "a null text from Java reads as the empty text";
}

TEST_F(JniBridge, TextsOutsideTheBasicPlaneCrossIntactBothWays) {
    // Holds characters of one, two, three and four UTF-8 bytes. The four-byte one is a surrogate
    // pair in Java, and JNI's own modified UTF-8 would spell it as two three-byte halves, so the
    // plain UTF calls of JNI cannot carry it unchanged.
    const std::string text = "Ace \xF0\x9F\x82\xA1 \xE2\x99\xA5 caf\xC3\xA9";
    test::SetJavaAnswer("getChannel", text);
    EXPECT_EQ(bridge->GetChannel(), text);
    bridge->CustomMethod("LogNormal", text);
    EXPECT_EQ(test::TakeJavaCalls(),
              "framework getChannel()Ljava/lang/String;\n"
              "framework customMethod(Ljava/lang/String;Ljava/lang/String;)V|LogNormal|" +
                  text);
    // Bytes that are not UTF-8 arrive as replacement characters, one a byte, never as broken text.
    bridge->CustomMethod("LogNormal",
                         "a\xFF"
                         "b\xF0\x9F");
    // The stray byte after "a" gives one replacement character, and the cut-off sequence after "b"
    // gives two, one for each byte present. The literal passed in is split before "b" because b is
    // a hex digit and would otherwise be read into the escape.
    EXPECT_EQ(test::TakeJavaCalls(),
              "framework customMethod(Ljava/lang/String;Ljava/lang/String;)V|LogNormal|"
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD");
    // An overlong form and an encoded surrogate half are not UTF-8 either: no hidden NUL, no lone half.
    bridge->CustomMethod("LogNormal", "\xC0\x80|\xED\xA0\x80");
    // Two bytes before the bar and three after it become two and three replacement characters.
    // JNI's modified UTF-8 accepts both forms, so a conversion that leaned on it would let them
    // through.
    EXPECT_EQ(test::TakeJavaCalls(),
              "framework customMethod(Ljava/lang/String;Ljava/lang/String;)V|LogNormal|"
              "\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    // A Java text may hold a lone surrogate half; it arrives as a replacement character.
    JNIEnv* env = test::TestEnv();
    // The x keeps the high and the low half apart; side by side they would form a valid pair.
    const jchar halves[] = {0xD800, u'x', 0xDC00};
    // NewString takes UTF-16 units as they are, which lets the lone halves into a Java string.
    jstring lone = env->NewString(halves, 3);
    jstring method = env->NewStringUTF("getChannel");
    jclass fixture = env->FindClass("com/qx/jni/JniService");
    // The fixture's answer method is called directly because a lone half has no valid UTF-8 form
    // to hand to SetJavaAnswer.
    env->CallStaticVoidMethod(
        fixture, env->GetStaticMethodID(fixture, "answer", "(Ljava/lang/String;Ljava/lang/String;)V"), method, lone);
    ASSERT_FALSE(env->ExceptionCheck());
    // No Java method returns here to release these local references, so they are deleted by hand.
    for (jobject local : {static_cast<jobject>(lone), static_cast<jobject>(method), static_cast<jobject>(fixture)})
        env->DeleteLocalRef(local);
    EXPECT_EQ(bridge->GetChannel(), "\xEF\xBF\xBDx\xEF\xBF\xBD");
    test::TakeJavaCalls();
}

TEST_F(JniBridge, MessagesFromJavaThreadsWaitForTheMainThread) {
    const std::string login = R"({"mState":1,"openid":"p-\u00e9","name":"Ren )"
                              "\xF0\x9F\xA6\x8A"
                              R"("})";
    // Replies are arranged before the calls that set them off, one for each Java method.
    test::ReplyFromJava("onLogin", "LoginData", login);
    test::ReplyFromJava("toPay", "PaymentReturnData", R"({"mPayId":7,"mStatus":1})");
    bridge->Login(1);
    bridge->ToPay(7, 2);
    EXPECT_TRUE(host.Messages.empty()) << "nothing runs on a Java thread";
    // One pump must hand over everything waiting, in the order it was sent: the login first, then
    // the payment.
    bridge->PumpMessages();
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[0].Method, "LoginData");
    EXPECT_EQ(host.Messages[0].Text, login);
    EXPECT_EQ(host.Messages[1].Method, "PaymentReturnData");
    // The host notes the thread of each delivery, and each must be the thread that pumped.
    for (auto id : host.DeliveryThreads)
        EXPECT_EQ(id, std::this_thread::get_id());
    // A delivered message leaves the queue, so a second pump adds nothing.
    bridge->PumpMessages();
    EXPECT_EQ(host.Messages.size(), 2u);
}

TEST_F(JniBridge, AJavaExceptionEndsOnlyTheCallThatRaisedIt) {
    // The expected error is announced before the call that logs it. The text names class, method
    // and signature as well as the Java exception with its message.
    test::ExpectErrorLog(
        "Java call com.qx.jni.JniService.checkAd(ILjava/lang/String;)Z failed: "
        "java.lang.IllegalStateException: asked to fail in checkAd");
    // With the answer set to true, the first false can come only from the exception, and the
    // second call shows that the throw was used up.
    test::SetJavaAnswer("checkAd", "true");
    test::ThrowInJava("checkAd");
    EXPECT_FALSE(bridge->CheckAd(AdsType::AT_RewardVideo, "sp_001"));
    EXPECT_TRUE(bridge->CheckAd(AdsType::AT_RewardVideo, "sp_001"));
    // A pending exception would make nearly every later JNI call on this thread illegal, so the
    // bridge has to clear it before returning.
    EXPECT_FALSE(test::TestEnv()->ExceptionCheck());
}

TEST_F(JniBridge, AMissingMethodIsLoggedAndAnswersNothing) {
    test::ExpectErrorLog(
        "Java call com.qx.service.JniService.noSuchAction(Ljava/lang/String;)Ljava/lang/String; failed: "
        "java.lang.NoSuchMethodError");
    // The lookup itself raises the Java error here, before any method runs; the caller gets an
    // empty text and no C++ exception.
    EXPECT_EQ(bridge->CustomProjectMethodByString("noSuchAction", "x"), "");
}

TEST_F(JniBridge, ABridgeThatCannotBeMadeLeavesNoJavaFailurePending) {
    // A class that is not there, one that cannot be made, and a framework class without the native
    // method the answers come back through: no bridge, the failure logged, the next call sound.
    test::ExpectErrorLog("FindClass com/example/Missing");
    test::ExpectErrorLog("java.lang.Runnable.<init>()V");
    test::ExpectErrorLog("RegisterNatives sendMessage");
    // The pairs follow the order of the expected errors above. Runnable is found but, being an
    // interface, has no constructor, and Object can be found but has no native sendMessage to
    // register.
    for (auto [project, framework] :
         std::vector<std::pair<const char*, const char*>>{{"com.example.Missing", FrameworkClass},
                                                          {"java.lang.Runnable", FrameworkClass},
                                                          {ProjectClass, "java.lang.Object"}}) {
        SCOPED_TRACE(framework);
        // Each failed bridge is a temporary on the same machine and host, next to the working
        // bridge from SetUp.
        EXPECT_THROW(JniComponent(host, test::TestJavaMachine(), project, framework), StateError);
        EXPECT_FALSE(test::TestEnv()->ExceptionCheck()) << "the Java failure is taken, not left pending";
        test::SetJavaAnswer("getChannel", "gp");
        // The bridge made in SetUp must still reach its own classes after another one failed to
        // come up.
        EXPECT_EQ(bridge->GetChannel(), "gp");
    }
}

TEST_F(JniBridge, TheCrashReportIsAJavaExceptionWithOurFrames) {
    bridge->RecordCustomException("NullReference", "deck id missing",
                                  "GameSolitaireService.SendEventGameWin () (at Game/Service.cpp:42)\n"
                                  "Board.Update (float) (at Game/Board.cpp:7)\n"
                                  "no frame here\n");
    EXPECT_EQ(test::TakeJavaCalls(),
              "framework logException(Ljava/lang/Throwable;)V|java.lang.Exception|NullReference:deck id missing|"
              "GameSolitaireService.SendEventGameWin@Service.cpp:42;Board.Update@Board.cpp:7");
    // With an empty stack the exception is still sent, and the frame list after the last bar is
    // empty.
    bridge->RecordCustomException("Exception", "no stack", "");
    EXPECT_EQ(test::TakeJavaCalls(),
              "framework logException(Ljava/lang/Throwable;)V|java.lang.Exception|Exception:no stack|");
}

TEST_F(JniBridge, ValuesBecomeJavaObjectsAndBack) {
    JNIEnv* env = test::TestEnv();
    // The conversions below hand out local references; this frame has room for at least 32 and
    // releases them together at the pop.
    env->PushLocalFrame(32);
    auto json = Value::Parse(R"({"a":1,"b":"x"})");
    EXPECT_EQ(bridge->FromJavaObject(bridge->ToJSONObject(json)), json);
    // Each pair is a value and what it reads as after the round trip. A boolean comes back as the
    // number 1, and 1 << 40 needs 64 bits, so it would be lost in a Java int.
    const std::vector<std::pair<Value, Value>> boxed = {
        {Value(7), Value(7)},
        {Value(true), Value(1)},
        {Value(std::int64_t{1} << 40), Value(std::int64_t{1} << 40)},
        {Value(2.5), Value(2.5)},
    };
    for (const auto& [in, out] : boxed)
        EXPECT_TRUE(bridge->FromJavaObject(bridge->ToJavaObject(in)) == out) << in.Dump();
    // A list has no single Java object here and gives null, which the map case below relies on.
    EXPECT_EQ(bridge->ToJavaObject(Value::MakeList()), nullptr);
    // A text becomes a Java string, and a float keeps its double precision.
    jobject text = bridge->ToJavaObject(Value("ace"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(env->IsInstanceOf(text, env->FindClass("java/lang/String")));
    EXPECT_EQ(env->GetStringLength(static_cast<jstring>(text)), 3);
    // The value 0.1 has no exact binary form, so passing through a Java Float would change it.
    EXPECT_TRUE(env->IsInstanceOf(bridge->ToJavaObject(Value(0.1)), env->FindClass("java/lang/Double")));
    // The collections as Java writes them out: their entries, not only their sizes.
    auto shown = [&](jobject collection) {
        jclass cls = env->GetObjectClass(collection);
        auto written = static_cast<jstring>(
            env->CallObjectMethod(collection, env->GetMethodID(cls, "toString", "()Ljava/lang/String;")));
        EXPECT_FALSE(env->ExceptionCheck());
        const char* chars = env->GetStringUTFChars(written, nullptr);
        // The characters are copied before they are released, since the pointer is not valid
        // afterwards.
        std::string out = chars;
        env->ReleaseStringUTFChars(written, chars);
        // Deleted at once so that repeated use does not fill the local frame.
        env->DeleteLocalRef(written);
        env->DeleteLocalRef(cls);
        return out;
    };
    // A member that gives no object is passed over, and the members after it still go in.
    Value::Map map;
    // The unconvertible member goes in first, so stopping at it would lose n as well.
    map.set("skipped", Value::MakeList());
    map.set("n", Value(3));
    EXPECT_EQ(shown(bridge->ToHashMap(map)), "{n=3}");
    // A null map is accepted and gives an empty Java map, not a null reference.
    EXPECT_EQ(shown(bridge->ToHashMap(nullptr)), "{}");
    const std::map<std::string, std::string> texts{{"a", "1"}, {"b", "2"}};
    EXPECT_EQ(shown(bridge->ToHashMap(&texts)), "{a=1, b=2}");
    EXPECT_EQ(shown(bridge->ToArrayList({"x", "y"})), "[x, y]");
    // Null because no object has to outlive the frame.
    env->PopLocalFrame(nullptr);
}

TEST(JavaMachine, StartingItLeavesTheCLocaleAsItWas) {
    // The Java machine takes its locale from the environment; it must not stay in force.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    test::TestJavaMachine();
    // Setlocale with a null name only reports the current locale and changes nothing.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

}  // namespace
}  // namespace sol
