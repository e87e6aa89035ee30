#pragma once
/// The bridge to the platform side on a phone: two Java classes, the project's service class
/// and the framework's service class, reached through static methods of the Java native
/// interface. It is given the running Java machine; the game itself never starts one.
///
/// Java sends its answers back through the framework class's native method
/// `sendMessage(String method, String text)`, which this bridge registers. Those calls come
/// on Java's own threads, so they are queued here and handed to the platform component on
/// the main thread by PumpMessages.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"
#include "framework/platform/PlatformInterface.h"

// The Java native interface's handle types, declared as its header declares them, so that
// this header stays free of it.
struct JavaVM_;
struct JNIEnv_;
class _jobject;
class _jclass;
using JavaVM = JavaVM_;
using JNIEnv = JNIEnv_;
using jobject = _jobject*;
using jclass = _jclass*;

namespace sol {

class JniComponent : public PlatformInterface {
public:
    /// Makes one instance of each class through its public constructor without arguments.
    /// Throws StateError when a class cannot be found or made.
    JniComponent(BridgeHost& host, JavaVM* vm, std::string_view className, std::string_view baseClassName);
    ~JniComponent() override;

    void PumpMessages() override;
    bool PumpsMessages() const override { return true; }

    bool IsDebug() override;
    void InitSdk(int type) override;
    void HideLogo() override;
    void Vibrate(int duration) override;
    void CheckVersion() override {}  // the platform side is sent nothing
    bool IsIphoneX() override;
    std::string GetChannel() override;
    void Login(int type) override;
    bool IsVisitor() override;
    bool CheckAd(AdsType kind, std::string_view placeId) override;
    void ShowAd(AdsType kind, std::string_view placeId, int x, int y) override;
    void CloseAd(AdsType kind) override;
    bool CheckConfigAd(const AdParam& param) override;
    void ShowConfigAd(const AdParam& param) override;
    void CloseConfigAd(const AdParam& param) override;
    void ToPay(int productId, int payType) override;
    void RestorePurchases() override {}  // the platform side is sent nothing
    void ToShare(std::string_view title, std::string_view content, std::string_view url) override;
    void OnEventCount(std::string_view name, std::string_view json) override;
    void OnTrack(std::string_view name, std::string_view json) override;
    void OnTrackTimer(std::string_view name, std::string_view json) override;
    void OnEventUserProperty(std::string_view name, std::string_view text) override;
    void OnUserProperty(std::string_view kind, std::string_view json) override;
    void Rate(int stars) override;
    void CopyToClipboard(std::string_view text) override;
    void OpenPrivateService(std::string_view) override {}  // the platform side is sent nothing
    void DownloadApp(std::string_view url) override;
    void OnCheckHotfix() override;
    int GetVersionCode() override;
    void ExitGame() override;
    void OnLoginOut() override;
    std::string GetIDFVAndUA() override { return {}; }
    void CustomMethod(std::string_view action, std::string_view text) override;
    void CustomProjectMethod(std::string_view action, std::string_view text) override;
    std::string CustomMethodByString(std::string_view action, std::string_view text) override;
    std::string CustomProjectMethodByString(std::string_view action, std::string_view text) override;
    std::string GetAlbumPath() override;
    void CheckSubscribse(std::string_view text) override;
    void BuylyCatchException(std::string_view text) override;
    void RecordCustomException(std::string_view name, std::string_view reason, std::string_view stack) override;
    void ChangeOrientation(int orientation) override;
    void StatOpenAppTime(std::string_view key, std::string_view network) override;
    void OnProcessAction(std::string_view status, std::string_view a, std::string_view b, std::string_view c,
                         float score) override;
    void OnResourceAction(int resourceType, std::string_view currency, float amount, std::string_view itemType,
                          std::string_view itemId) override;

    /// Conversions for calls that take Java collections. Each answers a new local reference
    /// of the calling frame, or null when the value cannot be made.
    /// A JSON value as an org.json.JSONObject made from its text.
    jobject ToJSONObject(const Value& json);
    /// A Java object as a JSON value read from its toString text.
    Value FromJavaObject(jobject object);
    /// Integers as Integer (Long beyond 32 bits), truth values as Integer 1 or 0, floats as
    /// Double (a value keeps no single-precision kind, so none becomes a Float), texts as
    /// String; any other kind gives null and a debug line.
    jobject ToJavaObject(const Value& value);
    /// A map as a java.util.HashMap; members that give no object are skipped.
    jobject ToHashMap(const Value::Map& map);
    /// A text map as a java.util.HashMap; no map gives an empty one.
    jobject ToHashMap(const std::map<std::string, std::string>* map);
    /// Texts as a java.util.ArrayList.
    jobject ToArrayList(const std::vector<std::string>& texts);

    /// The environment of the calling thread, attached when needed.
    JNIEnv* Env();

private:
    /// Frees the class and instance handles (the destructor, and a construction that failed).
    void ReleaseGlobals();

    JavaVM* mVm;
    jclass mClass = nullptr;
    jclass mBaseClass = nullptr;
    /// Instances of the project class and the framework class.
    jobject mAndroidObject = nullptr;
    jobject mBaseAndroidObject = nullptr;
    /// Unused: the crash report looks its method up on every call.
    void* mLogExceptionMethod = nullptr;
};

}  // namespace sol
