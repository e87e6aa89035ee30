/*
 * Connects the game to a single platform bridge that is created on first use. Calls go out through
 * Platform(), either directly or as a named custom action with a JSON text, and answers come back
 * through DeliverMessage, which picks a receiver by its message name. Callbacks wait in maps or
 * single slots between the two and are taken out before they run, so each answers one request.
 * Update has to be called regularly for bridges that queue their messages. The same object also
 * keeps the remote configuration, the network state with its timed re-checks, and the volumes
 * saved during a simulated background pause.
 */
#include "framework/platform/PlatformComponentBase.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/Log.h"
#include "base/Text.h"
#include "framework/core/QXConstant.h"
#include "framework/core/QXDebug.h"
#include "framework/online/CheckNetService.h"
#include "framework/online/QXValue.h"
#include "framework/platform/AnalyticsData.h"
#include "framework/platform/PlatformInterface.h"
#include "framework/util/QXTimeUtils.h"

namespace sol {
namespace {

// At most this many cleared parameter maps wait for reuse.
constexpr std::size_t ParamPoolSize = 20;
// The network watcher re-checks a failed reachability check this often, at most this often.
constexpr float NetRecheckSeconds = 60;
// Each counted failure books one re-check. With no other trigger the tenth re-check therefore runs
// roughly 10 × 60 = 600 seconds after the first failure, and if that fails too nothing more is
// booked.
constexpr int NetRecheckLimit = 10;

}  // namespace

// Only stores its helpers and fills the receiver table; the bridge is not made yet. The table's
// functions hold `this`, so the object must stay at its address for as long as it lives.
PlatformComponentBase::PlatformComponentBase(Timers& timers, PlatformEnvironment environment, BridgeFactory makeBridge)
    : mEnvironment(std::move(environment)), mTimers(timers), mMakeBridge(std::move(makeBridge)) {
    // The game clock is the framework's unless the caller brings its own.
    if (!mEnvironment.NowMillis) mEnvironment.NowMillis = [] { return QXTimeUtils::CurrentTimeMillis(); };
    // These two adapters give member functions the one signature the table needs. `none` drops the
    // payload for receivers that take no argument.
    auto text = [this](void (PlatformComponentBase::*receiver)(std::string_view)) {
        return [this, receiver](std::string_view payload) { (this->*receiver)(payload); };
    };
    auto none = [this](void (PlatformComponentBase::*receiver)()) {
        return [this, receiver](std::string_view) { (this->*receiver)(); };
    };
    // The keys are the exact method names the platform side sends. A changed spelling here makes
    // DeliverMessage log a warning and drop the message.
    mReceivers = {
        {"AdStatusListen", text(&PlatformComponentBase::AdStatusListen)},
        {"OnVideoAdReward", text(&PlatformComponentBase::OnVideoAdReward)},
        {"PaymentDataList", text(&PlatformComponentBase::PaymentDataList)},
        {"PaymentReturnData", text(&PlatformComponentBase::PaymentReturnData)},
        {"RecheckReturnData", text(&PlatformComponentBase::RecheckReturnData)},
        {"RefreshSubscribeData", text(&PlatformComponentBase::RefreshSubscribeData)},
        {"LoginData", text(&PlatformComponentBase::LoginData)},
        {"PlatformCallBack", text(&PlatformComponentBase::PlatformCallBack)},
        {"FireBaseRemoteConfigData", text(&PlatformComponentBase::FireBaseRemoteConfigData)},
        {"RecoveryCheckNetWork", none(&PlatformComponentBase::RecoveryCheckNetWork)},
        {"SimulateBackgroundAction", text(&PlatformComponentBase::SimulateBackgroundAction)},
        {"EnterForeground", none(&PlatformComponentBase::EnterForeground)},
        {"OnGetSnapshot",
         [this](std::string_view payload) {
             // The receiver is looked up at delivery, so it may be set or replaced at any time
             // after construction. With none set, the message has no effect.
             if (OnGetSnapshotReceiver) OnGetSnapshotReceiver(std::string(payload));
         }},
        {"OnGetMultipleSnapshots",
         [this](std::string_view payload) {
             if (OnGetMultipleSnapshotsReceiver) OnGetMultipleSnapshotsReceiver(std::string(payload));
         }},
    };
}

// The waiting re-check holds `this` and would otherwise run on a destroyed object.
PlatformComponentBase::~PlatformComponentBase() {
    if (mRecheckTimer) mTimers.Cancel(mRecheckTimer);
}

// Replaces a receiver already registered under the name, including the ones from the constructor.
void PlatformComponentBase::SetReceiver(std::string method, std::function<void(std::string_view)> receiver) {
    mReceivers[std::move(method)] = std::move(receiver);
}

// Looks up the receiver and runs a copy of it, so a receiver that calls SetReceiver for its own
// name does not destroy the function being executed.
void PlatformComponentBase::DeliverMessage(std::string_view method, std::string_view text) {
    auto it = mReceivers.find(method);
    if (it == mReceivers.end()) {
        Log::Warning("no receiver for the platform message " + std::string(method));
        return;
    }
    // An unreadable payload ends its receiver before it changes anything; the error is logged.
    auto receiver = it->second;
    Guarded("platform message " + std::string(method), [&] { receiver(text); });
}

// Does not create the bridge: without one there can be no queued messages.
void PlatformComponentBase::Update() {
    if (mPlatform) mPlatform->PumpMessages();
}

// Before the bridge exists nobody can say whether it queues messages, so the answer is yes until
// the bridge itself can be asked.
bool PlatformComponentBase::NeedsUpdates() const { return !mPlatform || mPlatform->PumpsMessages(); }

// The single way to the bridge for the operations here, so whichever comes first creates it. The
// factory must return a bridge, since the result is dereferenced without a test.
PlatformInterface& PlatformComponentBase::Platform() {
    if (!mPlatform) InitPlatform();
    return *mPlatform;
}

// mPlatform stays null until the factory returns. A factory that calls an operation needing
// Platform() on this host would therefore enter here again.
void PlatformComponentBase::InitPlatform() {
    ChangingClassName();
    mPlatform = mMakeBridge(*this);
}

// The flag is set before the call, so a nested call cannot initialise a second time. Later calls
// are ignored even when they bring another type.
void PlatformComponentBase::InitSdk(int type) {
    if (isInit) return;
    isInit = true;
    Platform().InitSdk(type);
}

// The bridge is asked once and its answer kept. The debugger test below runs on each call, so a
// debugger found inactive is switched on again; it needs both hooks to be present.
bool PlatformComponentBase::IsDebug() {
    if (mDebugStatus == 0) {
        mIsDebug = Platform().IsDebug();
        mDebugStatus = 1;
    }
    if (mIsDebug && mEnvironment.DebuggerActive && !mEnvironment.DebuggerActive() && mEnvironment.ActivateDebugger) {
        mEnvironment.ActivateDebugger();
    }
    return mIsDebug;
}

void PlatformComponentBase::HideLogo() { Platform().HideLogo(); }
void PlatformComponentBase::Vibrate(int duration) { Platform().Vibrate(duration); }
bool PlatformComponentBase::IsIphoneX() { return Platform().IsIphoneX(); }
void PlatformComponentBase::CheckVersion() { Platform().CheckVersion(); }
std::string PlatformComponentBase::GetChannel() { return Platform().GetChannel(); }
bool PlatformComponentBase::IsVisitor() { return Platform().IsVisitor(); }
void PlatformComponentBase::ToShare(std::string_view title, std::string_view content, std::string_view url) {
    Platform().ToShare(title, content, url);
}
void PlatformComponentBase::Rate(int stars) { Platform().Rate(stars); }
void PlatformComponentBase::CopyToClipboard(std::string_view text) { Platform().CopyToClipboard(text); }
void PlatformComponentBase::DownloadApp(std::string_view url) { Platform().DownloadApp(url); }
int PlatformComponentBase::GetVersionCode() { return Platform().GetVersionCode(); }
void PlatformComponentBase::ExitGame() { Platform().ExitGame(); }
void PlatformComponentBase::OnLoginOut() { Platform().OnLoginOut(); }
std::string PlatformComponentBase::GetIDFVAndUA() { return Platform().GetIDFVAndUA(); }
void PlatformComponentBase::OpenPrivateService(std::string_view type) { Platform().OpenPrivateService(type); }
void PlatformComponentBase::ChangeOrientation(int orientation) { Platform().ChangeOrientation(orientation); }

// Compares the trimmed, lower-case model by its first three letters: " iPad13,4" becomes
// "ipad13,4" and gives true, "iPhone14,2" gives false. Models shorter than three characters give
// false.
bool PlatformComponentBase::IsIpad() const {
    auto model = Utf8::ToLowerAscii(Utf8::Trim(mEnvironment.DeviceModel));
    if (model.size() < 3 || model.rfind("iph", 0) == 0) return false;
    return model.rfind("ipa", 0) == 0;
}

// Custom calls.

void PlatformComponentBase::CustomMethod(std::string_view action, std::string_view text) {
    // Actions that contain the LogNormal name are not logged here. They carry log text themselves,
    // and each would otherwise produce a second debug line.
    if (action.find(QXConstant::ActionName::LogNormal) == std::string_view::npos) {
        QXDebug::LogD("CustomMethod eventName: {0} , param:  {1}", action, text);
    }
    Platform().CustomMethod(action, text);
}

// Uses up the map. The JSON has to be made first, because RecycleDic clears the map for its next
// user.
void PlatformComponentBase::CustomMethod(std::string_view action, ParamMap&& param) {
    std::string json = ParamJson(param);
    RecycleDic(std::move(param));
    CustomMethod(action, json);
}

// The platform's answer is the return value here, so no callback is registered and
// PlatformCallBack is not involved.
std::string PlatformComponentBase::CustomMethodByString(std::string_view action, std::string_view text) {
    QXDebug::LogD("CustomMethodByString call eventName: {0} , paramJoson:  {1}", action, text);
    std::string answer = Platform().CustomMethodByString(action, text);
    QXDebug::LogD("CustomMethodByString retString: {0}", answer);
    return answer;
}

std::string PlatformComponentBase::CustomMethodByString(std::string_view action, ParamMap&& param) {
    std::string json = ParamJson(param);
    RecycleDic(std::move(param));
    return CustomMethodByString(action, json);
}

// The callback is stored before the call goes out, so even an immediate answer finds it.
// registerName is not added to the text: the caller has to make sure that the answer carries it as
// "callBackName".
void PlatformComponentBase::CustomMethodByCallBack(std::string_view action, std::string_view text,
                                                   const std::string& registerName, TextCallback callBack) {
    AddCustomCallBack(registerName, std::move(callBack));
    CustomMethod(action, text);
}

// An empty callback is ignored and leaves an earlier one under the same name in place; a real one
// replaces it.
void PlatformComponentBase::AddCustomCallBack(const std::string& registerName, TextCallback callBack) {
    if (!callBack) return;
    mCustomCallBacks[registerName] = std::move(callBack);
}

// The ticks keep several waiting calls of one action apart: action "Load" at tick 500 gives
// "Load_500". Without a LocalTicks hook each call of that action gets "Load_0", and a newer
// callback replaces the waiting one.
std::string PlatformComponentBase::RegisterName(std::string_view action) const {
    std::int64_t ticks = mEnvironment.LocalTicks ? mEnvironment.LocalTicks() : 0;
    return std::string(action) + "_" + std::to_string(ticks);
}

std::string PlatformComponentBase::ParamJson(const ParamMap& param) {
    Value object = Value::MakeMap();
    for (const auto& [key, value] : param)
        object[key] = value;
    return object.Dump();
}

// Hands out a map from the pool, or a new one when the pool is empty. Pooled maps are already
// empty, as RecycleDic clears them on the way in.
PlatformComponentBase::ParamMap PlatformComponentBase::ParamDic() {
    if (mParamList.empty()) return ParamMap{};
    ParamMap map = std::move(mParamList.front());
    mParamList.erase(mParamList.begin());
    return map;
}

// With 20 maps waiting, the map is neither cleared nor taken and stays with the caller. Callers
// here pass maps they no longer need.
void PlatformComponentBase::RecycleDic(ParamMap&& param) {
    if (mParamList.size() >= ParamPoolSize) return;
    param.clear();
    mParamList.push_back(std::move(param));
}

// Finds the callback by the name RegisterName produced and passes it the whole reply, not just a
// data member. Since the entry is removed first, a second answer under the same name is dropped,
// and the callback may register that name again.
void PlatformComponentBase::PlatformCallBack(std::string_view text) {
    Value reply = Value::Parse(text);
    // A reference into `reply`, so the parsed value has to outlive every use of the name.
    const std::string& name = reply.At("callBackName").AsText();
    QXDebug::LogD("DoCustomCallBack callBackName: {0}, data: {1}", name, text);
    auto it = mCustomCallBacks.find(name);
    if (it == mCustomCallBacks.end()) return;
    auto callBack = std::move(it->second);
    mCustomCallBacks.erase(it);
    callBack(std::string(text));
}

void PlatformComponentBase::GotoReview(int stars) {
    CustomMethod(QXConstant::ActionName::GotoReview, std::to_string(stars));
}

// Letter case does not matter: "True" and "true" both count as success. Any other answer, an empty
// one included, is false.
bool PlatformComponentBase::JoinQQGroup(std::string_view key) {
    return Utf8::EqualsIgnoreCaseAscii(CustomMethodByString(QXConstant::ActionName::JoinQQGroup, key), "true");
}

// Sent in lower case, whereas ShowSplashStatus sends "True" and "False". These spellings are what
// crosses the bridge, so bringing them into line would change the messages.
void PlatformComponentBase::SetAdBlockingStatus(bool blocking) {
    CustomMethod(QXConstant::ActionName::AdBlocking, blocking ? "true" : "false");
}
void PlatformComponentBase::ShowSplashStatus(bool show) { CustomMethod("ShowSplashStatus", show ? "True" : "False"); }
void PlatformComponentBase::LogNormal(std::string_view text) { CustomMethod(QXConstant::ActionName::LogNormal, text); }
void PlatformComponentBase::LogPerfStart(std::string_view text) {
    CustomMethod(QXConstant::ActionName::LogPerfStart, text);
}
void PlatformComponentBase::LogPerfStop(std::string_view text) {
    CustomMethod(QXConstant::ActionName::LogPerfStop, text);
}
// One action name serves both pages, and the text "privacy" or "subscribe" selects which.
// CustomMethod sends the request without an answer, while the Get variants use
// CustomMethodByString and return a text.
void PlatformComponentBase::PrivacyPolicy() { CustomMethod(QXConstant::ActionName::PrivacyPolicy, "privacy"); }
std::string PlatformComponentBase::GetPrivacyPolicyUrl() {
    return CustomMethodByString(QXConstant::ActionName::PrivacyPolicy, "privacy");
}
void PlatformComponentBase::OpenSubscribeUrl() { CustomMethod(QXConstant::ActionName::PrivacyPolicy, "subscribe"); }
std::string PlatformComponentBase::GetSubscribeUrl() {
    return CustomMethodByString(QXConstant::ActionName::PrivacyPolicy, "subscribe");
}
std::string PlatformComponentBase::GetDeviceLevel() {
    return CustomMethodByString(QXConstant::ActionName::GetDeviceLevel, "");
}
void PlatformComponentBase::CMPPolicy(std::string_view text) { CustomMethod(QXConstant::ActionName::CMPPolicy, text); }
// Shares its action name with the call above; the text "consentStatus" and the use of
// CustomMethodByString make it a query.
std::string PlatformComponentBase::CMPPolicyStatus() {
    return CustomMethodByString(QXConstant::ActionName::CMPPolicy, "consentStatus");
}

// Values travel as text even when the key has a type suffix: a time of 1500 goes out as
// "time_long" with "1500". The button title is left out entirely when empty, so the key's presence
// shows that one was given.
void PlatformComponentBase::LocalNotification(std::string_view title, std::string_view content, std::int64_t time,
                                              std::string_view buttonTitle) {
    ParamMap param = ParamDic();
    param.set("type", "PushContent");
    param.set("title", std::string(title));
    param.set("content", std::string(content));
    param.set("time_long", std::to_string(time));
    if (!buttonTitle.empty()) param.set("btnTitle", std::string(buttonTitle));
    CustomMethod(QXConstant::ActionName::LocalNotification, std::move(param));
}

void PlatformComponentBase::RecordCustomException(const std::string& name, const std::string& reason,
                                                  const std::string& stack) {
    // The error line below comes back here through the log hook; a report never records itself.
    if (mRecordingException) return;
    // The local guard clears the flag on every way out, also when one of the calls below throws.
    // Otherwise a single failed report would silence all later ones.
    mRecordingException = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{mRecordingException};
    // One exception goes three ways: to the local error log, as log text through the custom
    // action, and to the bridge's own exception report.
    QXDebug::LogEST(stack, "{0}-{1}", name, reason);
    CustomMethod(QXConstant::ActionName::LogNormal, stack);
    Platform().RecordCustomException(name, reason, stack);
}

// Payments and login.

void PlatformComponentBase::ToPay(int productId, PayCallback callBack) {
    ToPay(productId, static_cast<QXPayType>(0), std::move(callBack));
}

// There is one slot for a waiting purchase, so a new call replaces both the callback and the
// product id of the previous one. Both are stored before the bridge is called, because
// PaymentReturnData compares against them.
void PlatformComponentBase::ToPay(int productId, QXPayType payType, PayCallback callBack) {
    mPayCallBacks["ToPay"] = std::move(callBack);
    mPayProductId = productId;
    Platform().ToPay(productId, static_cast<int>(payType));
}

// Kept under its own key, so a restore does not displace the callback of a waiting purchase.
void PlatformComponentBase::RestorePurchases(PayCallback callBack) {
    mPayCallBacks["RestorePurchases"] = std::move(callBack);
    Platform().RestorePurchases();
}

void PlatformComponentBase::PaymentDataList(std::string_view text) { (void)FromJson<QXPayList>(text); }

// The payload is read before the entry is touched, so unreadable text leaves the purchase waiting.
// So does a result for another product: after ToPay for product 5, a result for product 3 is
// dropped and the callback still waits for 5.
void PlatformComponentBase::PaymentReturnData(std::string_view text) {
    auto it = mPayCallBacks.find("ToPay");
    if (it == mPayCallBacks.end()) return;
    auto result = FromJson<QXPayData>(text);
    // The result names its product: a late result of an earlier purchase, or one of a restore,
    // must not pay for the purchase that is waiting.
    if (result.mPayId != mPayProductId) {
        Log::Warning("a purchase result for product " + std::to_string(result.mPayId) +
                     " is dropped: the waiting purchase is product " + std::to_string(mPayProductId));
        return;
    }
    // Taken out before it runs: a callback that starts the next purchase stores its own.
    auto callBack = std::move(it->second);
    mPayCallBacks.erase(it);
    if (callBack) callBack(result);
}

void PlatformComponentBase::RecheckReturnData(std::string_view text) { (void)FromJson<QXPayData>(text); }

// While a login is waiting its first callback is kept and later ones are dropped, the opposite of
// ToPay. The platform is asked to log in each time regardless.
void PlatformComponentBase::Login(LoginCallback callBack, int type) {
    if (callBack && !mLoginCallBack) mLoginCallBack = std::move(callBack);
    Platform().Login(type);
}

// An empty text means that there is no login: IsGPLogin becomes false and the callback receives
// null. Unreadable text throws before either the flag or the callback changes. The record passed
// on is a local one, so the callback must copy what it wants to keep.
void PlatformComponentBase::LoginData(std::string_view text) {
    std::optional<NetLoginData> login;
    if (!text.empty()) {
        login = FromJson<NetLoginData>(text);
        login->mState = CallBackStatus::CALL_SUCCESS;
    }
    IsGPLogin = !text.empty();
    if (!mLoginCallBack) return;
    // Taken out before it runs: a callback that logs in again stores its own.
    auto callBack = std::move(mLoginCallBack);
    // A moved-from std::function is in an unspecified state. The explicit null makes the emptiness
    // tests in Login and HasCallBack reliable.
    mLoginCallBack = nullptr;
    callBack(login ? &*login : nullptr);
}

// Analytics pass-through.

void PlatformComponentBase::SendEvent(std::string_view name, ParamMap* param, bool shuShu) {
    // Writes into the caller's map, which keeps the "ShuShu" entry afterwards. Unlike
    // CustomMethod, SendEvent neither clears nor recycles the map.
    if (param && shuShu) param->set("ShuShu", "true");
    // No parameters are sent as an empty text, not as an empty JSON object.
    if (!param || param->empty()) {
        Platform().OnEventCount(name, "");
    } else {
        Platform().OnEventCount(name, ParamJson(*param));
    }
}

void PlatformComponentBase::SendEvent(std::string_view name, std::string_view json) {
    Platform().OnEventCount(name, json);
}

// The track type is written into the caller's data before it is turned into text. Without data
// there is nowhere to put it, so only the name and an empty text are sent.
void PlatformComponentBase::Track(std::string_view name, AnalyticsData* data, int trackType) {
    if (data) data->SetValue("TrackType", trackType);
    Platform().OnTrack(name, data && data->Count() > 0 ? data->ToString() : "");
}

void PlatformComponentBase::TrackTimer(std::string_view name, AnalyticsData* data) {
    Platform().OnTrackTimer(name, data && data->Count() > 0 ? data->ToString() : "");
}

void PlatformComponentBase::OnEventUserProperty(std::string_view name, std::string_view text) {
    Platform().OnEventUserProperty(name, text);
}
void PlatformComponentBase::OnUserProperty(std::string_view kind, std::string_view json) {
    Platform().OnUserProperty(kind, json);
}
void PlatformComponentBase::ShuShuEvent(std::string_view name, std::string_view json) {
    Platform().ShuShuEvent(name, json);
}
void PlatformComponentBase::ShuShuPublicEvent(std::string_view json) { Platform().ShuShuPublicEvent(json); }
void PlatformComponentBase::ShuShuActionPublicEvent(std::string_view json) { Platform().ShuShuActionPublicEvent(json); }
void PlatformComponentBase::ShuShuUserProperties(std::string_view json) { Platform().ShuShuUserProperties(json); }
void PlatformComponentBase::SendGameWinNum(int count) { Platform().SendGameWinNum(count); }
void PlatformComponentBase::OnProcessAction(std::string_view status, std::string_view a, std::string_view b,
                                            std::string_view c, float score) {
    Platform().OnProcessAction(status, a, b, c, score);
}
void PlatformComponentBase::OnResourceAction(int resourceType, std::string_view currency, float amount,
                                             std::string_view itemType, std::string_view itemId) {
    Platform().OnResourceAction(resourceType, currency, amount, itemType, itemId);
}

// Leaderboards and saved games.

void PlatformComponentBase::CustomCall(std::string_view action, ParamMap&& param, TextCallback callBack) {
    // The name goes out even with no callback to keep: the platform side answers every such call
    // by it, and an answer for a name with nothing stored is dropped quietly.
    std::string name = RegisterName(
        action == QXConstant::ActionName::ResolvedSnapshot ? QXConstant::ActionName::WriteSnapshot : action);
    // For ResolvedSnapshot the stored name starts with the WriteSnapshot action, while the call
    // itself still goes out as ResolvedSnapshot. The same name must be stored and sent, since
    // PlatformCallBack matches on it exactly.
    AddCustomCallBack(name, std::move(callBack));
    param.set("callBackName", name);
    CustomMethod(action, std::move(param));
}

// Sends no "callBackName", so no answer is routed back to the caller. SubmitScoreByCallBack sends
// the same two values through CustomCall when an answer is wanted.
void PlatformComponentBase::SubmitScore(int type, std::int64_t score, std::string_view leaderboardId) {
    (void)leaderboardId;
    ParamMap param = ParamDic();
    param.set("type_int", std::to_string(type));
    param.set("score_long", std::to_string(score));
    CustomMethod(QXConstant::ActionName::SubmitScore, std::move(param));
}

void PlatformComponentBase::LeaderboardsData(int type) {
    ParamMap param = ParamDic();
    param.set("type_int", std::to_string(type));
    CustomMethod(QXConstant::ActionName::LeaderboardScores, std::move(param));
}

void PlatformComponentBase::GetMyScore(std::string_view leaderboardId, TextCallback callBack) {
    (void)leaderboardId;
    (void)callBack;
}

void PlatformComponentBase::LoadTopScores(int type, std::string_view timeSpan, std::string_view collection,
                                          int maxResults, bool forceReload, TextCallback callBack) {
    CustomCall(QXConstant::ActionName::LoadTopScores,
               ScoreQuery(type, timeSpan, collection, std::pair{maxResults, forceReload}), std::move(callBack));
}

void PlatformComponentBase::SubmitScoreByCallBack(int type, std::int64_t score, TextCallback callBack) {
    ParamMap param = ParamDic();
    param.set("type_int", std::to_string(type));
    param.set("score_long", std::to_string(score));
    CustomCall(QXConstant::ActionName::SubmitScore, std::move(param), std::move(callBack));
}

void PlatformComponentBase::LoadCurrentPlayerScore(int type, std::string_view timeSpan, std::string_view collection,
                                                   TextCallback callBack) {
    CustomCall(QXConstant::ActionName::LoadCurrentPlayerScore, ScoreQuery(type, timeSpan, collection),
               std::move(callBack));
}

// Collects what the score queries have in common. The two paging keys are present only when `page`
// is given: {25, true} adds "maxResults_int" as "25" and "forceReload_boolean" as "True", while
// LoadCurrentPlayerScore leaves both out.
PlatformComponentBase::ParamMap PlatformComponentBase::ScoreQuery(int type, std::string_view timeSpan,
                                                                  std::string_view collection,
                                                                  std::optional<std::pair<int, bool>> page) {
    ParamMap param = ParamDic();
    param.set("type_int", std::to_string(type));
    param.set("timeSpan", std::string(timeSpan));
    param.set("collection", std::string(collection));
    if (page) {
        param.set("maxResults_int", std::to_string(page->first));
        param.set("forceReload_boolean", page->second ? "True" : "False");
    }
    return param;
}

void PlatformComponentBase::LoadPlayerCenteredScores(int type, std::string_view timeSpan, std::string_view collection,
                                                     int maxResults, bool forceReload, TextCallback callBack) {
    CustomCall(QXConstant::ActionName::LoadPlayerCenteredScores,
               ScoreQuery(type, timeSpan, collection, std::pair{maxResults, forceReload}), std::move(callBack));
}

void PlatformComponentBase::GetLeaderboardPlayIcon(std::string_view playerId, TextCallback callBack) {
    ParamMap param = ParamDic();
    param.set("playerId", std::string(playerId));
    CustomCall(QXConstant::ActionName::GetLeaderboardPlayIcon, std::move(param), std::move(callBack));
}

// Goes straight to the bridge and so skips the debug line that CustomMethod writes.
void PlatformComponentBase::ShowSavedGamesUI() {
    // The bridge carries texts only, so "no parameter" goes as the empty text.
    Platform().CustomMethod(QXConstant::ActionName::ShowSavedGamesUI, "");
}

void PlatformComponentBase::WriteSnapshot(std::string_view saveData, TextCallback callBack) {
    ParamMap param = ParamDic();
    param.set("saveData", std::string(saveData));
    CustomCall(QXConstant::ActionName::WriteSnapshot, std::move(param), std::move(callBack));
}

// Answers a save conflict. CustomCall registers the callback under a WriteSnapshot name, so the
// reply is matched like that of a write.
void PlatformComponentBase::ResolvedSnapshot(bool isSaveConflict, TextCallback callBack) {
    ParamMap param = ParamDic();
    param.set("isSaveConflict_boolean", isSaveConflict ? "True" : "False");
    CustomCall(QXConstant::ActionName::ResolvedSnapshot, std::move(param), std::move(callBack));
}

void PlatformComponentBase::LoadSnapshot(std::string_view saveName) {
    ParamMap param = ParamDic();
    param.set("saveName", std::string(saveName));
    CustomMethod(QXConstant::ActionName::LoadSnapshot, std::move(param));
}

// Sends "saveName" as an empty text; the key itself is still present.
void PlatformComponentBase::LoadSnapshotByPlayerId() { LoadSnapshot(""); }

// Remote configuration.

void PlatformComponentBase::FireBaseRemoteConfigData(std::string_view text) {
    // Created before the text is read, so after an unreadable first message the store exists but
    // is empty. Lookups treat that like an unknown key.
    if (!mConfigData) mConfigData = std::make_unique<std::map<std::string, FBCData, std::less<>>>();
    QXDebug::LogD("{0}-{1}", "RemoteConfig", text);
    // Read everything first, so that unreadable text leaves the store as it was. An entry may be
    // null on the wire; it is passed over.
    auto entries = FromJson<QXArray<std::optional<FBCData>>>(text);
    for (auto& entry : entries.mValue) {
        // Entries without a key are passed over. The rest are merged: a known key is overwritten,
        // the last one wins within a message, and keys the message does not mention keep their old
        // entry.
        if (!entry || entry->mKey.empty()) continue;
        // Copied first, because the entry that owns the key is moved away in the next statement.
        std::string key = entry->mKey;
        (*mConfigData)[key] = std::move(*entry);
    }
}

// Gives a pointer into the store, or null for an unknown key or before any configuration has
// arrived. A later message with the same key overwrites the entry behind the pointer.
FBCData* PlatformComponentBase::GetFBCData(std::string_view key) {
    if (!mConfigData) return nullptr;
    auto it = mConfigData->find(key);
    return it == mConfigData->end() ? nullptr : &it->second;
}

// An unknown key gives an empty text here, and 0 or false in the numeric and truth-value getters
// below. Callers who must tell a missing entry from such a value have to use GetFBCData.
std::string PlatformComponentBase::GetConfigStr(std::string_view key) {
    auto* entry = GetFBCData(key);
    return entry ? entry->Value() : std::string();
}

int PlatformComponentBase::GetConfigInt(std::string_view key) {
    auto* entry = GetFBCData(key);
    return entry ? entry->Int() : 0;
}

std::int64_t PlatformComponentBase::GetConfigLong(std::string_view key) {
    auto* entry = GetFBCData(key);
    return entry ? entry->Long() : 0;
}

double PlatformComponentBase::GetConfigDouble(std::string_view key) {
    auto* entry = GetFBCData(key);
    return entry ? entry->Double() : 0;
}

bool PlatformComponentBase::GetConfigBool(std::string_view key) {
    auto* entry = GetFBCData(key);
    return entry ? entry->Bool() : false;
}

// Reads the text as an int although it returns 64 bits, and accepts only a text that is a number
// from end to end. "42" gives 42, while "42a", " 42", "+42" and an empty text give 0, as does
// "3000000000" where int has 32 bits.
std::int64_t PlatformComponentBase::GetConfigOldLong(std::string_view key) {
    std::string text = GetConfigStr(key);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Network state.

EnumNetWorkState PlatformComponentBase::GetNetWorkState() const {
    // Asks the device each time and does not touch the stored state; without a hook the answer is
    // None.
    return mEnvironment.DeviceNetwork ? mEnvironment.DeviceNetwork() : EnumNetWorkState::None;
}

// Judges by the stored state, not by the device, so it is only as fresh as the last UpdateNetWork
// or OnNetCheck. AloneAPPNotNet counts as closed even when the device reports a connection.
bool PlatformComponentBase::GetNetWorkIsOpen() const {
    return mEnumNetWorkState == EnumNetWorkState::Wifi || mEnumNetWorkState == EnumNetWorkState::Mobile;
}

// Brings the stored state up to date and starts a reachability check where one is due. The checks
// hold `this`, so NetCheck must not report after this component is gone.
void PlatformComponentBase::UpdateNetWork() {
    EnumNetWorkState device = GetNetWorkState();
    if (mEnumNetWorkState == EnumNetWorkState::AloneAPPNotNet) {
        // In this state the device's own report is not adopted. Only a successful check, through
        // OnNetCheck, leads out of it.
        if (NetCheck) NetCheck->StartDoCheckNet([this](bool reachable) { OnNetCheck(reachable); });
    } else if (device != mEnumNetWorkState) {
        mEnumNetWorkState = device;
    }
    // Without a network a reachability check could only fail, so a running one is stopped and none
    // is started.
    if (mEnumNetWorkState == EnumNetWorkState::No) {
        if (NetCheck) NetCheck->StopCheckNet();
        return;
    }
    // A missing CustomBool hook counts as switched off.
    if (NetCheck && mEnvironment.CustomBool && mEnvironment.CustomBool(QXConstant::Config::OpenCheckNet)) {
        NetCheck->StartDoCheckNet([this](bool reachable) { OnNetCheck(reachable); });
    }
}

void PlatformComponentBase::OnNetCheck(bool reachable) {
    if (reachable) {
        // The connection works, so the device's current report replaces AloneAPPNotNet.
        mEnumNetWorkState = GetNetWorkState();
        return;
    }
    // After ten counted failures a further one changes neither the state nor the timer. A success
    // above does not lower the count.
    if (mAloneNotNetCheckCount >= NetRecheckLimit) return;
    mEnumNetWorkState = EnumNetWorkState::AloneAPPNotNet;
    ++mAloneNotNetCheckCount;
    // One re-check waits at a time: a check that failed while another re-check waited (after a
    // recovery message) replaces it, so that none is left behind when the component goes.
    if (mRecheckTimer) mTimers.Cancel(mRecheckTimer);
    // The id is not reset when the timer fires, so the Cancel calls here and in the destructor may
    // receive the id of a timer that has already run.
    mRecheckTimer = mTimers.Once(NetRecheckSeconds, [this] { UpdateNetWork(); });
}

// Background simulation.

void PlatformComponentBase::SimulateBackgroundAction(std::string_view text) {
    // Only the exact text "1" pauses; everything else, an empty text included, resumes. PauseGame
    // is called for each message, even a repeated one, while the volumes are guarded by
    // mBackgroundPaused.
    QXDebug::LogD("SimulateBackgroundAction{0}", text);
    if (text == "1") {
        if (mEnvironment.PauseGame) mEnvironment.PauseGame(true);
        // Only the first pause keeps the volumes: a second one would keep the silence.
        if (!mBackgroundPaused && mEnvironment.GetVolume) {
            // Has to be read before the two channels are set to 0 below. With music at 0.8, pause,
            // pause, resume stores 0.8 once, skips the second reading and restores 0.8.
            _MusicVolume = mEnvironment.GetVolume("Music");
            _SoundVolume = mEnvironment.GetVolume("Sound");
        }
        mBackgroundPaused = true;
        if (mEnvironment.SetVolume) {
            mEnvironment.SetVolume("Music", 0);
            mEnvironment.SetVolume("Sound", 0);
        }
    } else {
        if (mEnvironment.PauseGame) mEnvironment.PauseGame(false);
        // A resume without a pause has no volumes to give back and leaves them as they are.
        if (mBackgroundPaused && mEnvironment.SetVolume) {
            mEnvironment.SetVolume("Music", _MusicVolume);
            mEnvironment.SetVolume("Sound", _SoundVolume);
        }
        // Cleared so that the next pause saves the volumes in force at that time, including
        // changes the player makes in between.
        mBackgroundPaused = false;
    }
}

}  // namespace sol
