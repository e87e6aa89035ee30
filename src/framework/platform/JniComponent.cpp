/*
 * Carries the game's platform calls to static Java methods over JNI and brings Java's messages
 * back. The constructor takes global references to two classes and to one instance of each, and
 * registers the native sendMessage on the framework class. Outgoing calls fetch the thread's
 * JNIEnv, open a local frame and go through StaticCall, which finds the method by name and
 * signature and turns a Java exception into a log line and a default answer. Incoming messages are
 * queued under a mutex by Java's threads and handed to the host when PumpMessages runs. Text is
 * converted between UTF-8 and UTF-16 on the way.
 */
#include "framework/platform/JniComponent.h"

#include <jni.h>

#include <mutex>
#include <string>
#include <utility>

#include "base/Error.h"
#include "base/Log.h"
#include "framework/core/QXDebug.h"
#include "framework/platform/BridgeHost.h"
#include "framework/util/QXString.h"

namespace sol {
namespace {

constexpr jint JniVersion = JNI_VERSION_1_6;
// Local references one bridge call may hold at once; the frame frees them when the call ends.
constexpr jint CallFrameCapacity = 16;

// Messages that Java sent on its own threads, waiting for the main thread. There is one Java
// machine per process, so there is one queue.
struct MessageQueue {
    // Guards messages, which Java's threads append to while PumpMessages empties it.
    std::mutex mutex;
    std::vector<PlatformMessage> messages;
};

// The queue is made on first use, and C++ guarantees that this happens once even if two threads
// arrive together. It belongs to no component, so messages sent before a pump simply wait.
MessageQueue& Messages() {
    static MessageQueue queue;
    return queue;
}

// Java strings are UTF-16. The interface's own "modified UTF-8" writes characters outside
// the basic plane as two three-byte halves, which is not UTF-8, so every text crosses as
// UTF-16. Bytes that are not UTF-8 become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // One UTF-16 unit per byte is the upper bound: four bytes of UTF-8 give two units, and a bad
    // byte gives one.
    out.reserve(text.size());
    std::size_t i = 0;
    // Skips a single byte, not the whole sequence, so a valid character right after a bad byte
    // survives: the bytes C3 41 give U+FFFD and then "A".
    auto replacement = [&] {
        out.push_back(u'\uFFFD');
        ++i;
    };
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many continuation bytes follow: 0xxxxxxx none,
        // 110xxxxx one, 1110xxxx two, 11110xxx three. Anything else, such as a stray continuation
        // byte, gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text is refused here, which keeps text[i + k] below
        // within bounds.
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            replacement();
            continue;
        }
        // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
        // three extra bytes. For C3 A9, C3 leaves 3, and (3 << 6) | 0x29 makes U+00E9.
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code that needs each length. A lower one is an overlong form, which UTF-8
        // forbids: C0 80 decodes to 0, below 0x80, and ends as two U+FFFD, one per byte.
        constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || code < Smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            replacement();
            continue;
        }
        i += extra + 1;
        // Codes past the basic plane become a surrogate pair. U+1F600 leaves 0xF600 after the
        // subtraction; its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

// Writes the shortest form for the code: U+20AC takes the three-byte branch and becomes E2 82 AC.
// The caller must pass a valid code point, since surrogates and values above 0x10FFFF are not
// checked here.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// A lone surrogate half becomes U+FFFD.
std::string Utf16ToUtf8(const jchar* chars, jsize length) {
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        char32_t c = chars[i];
        // The bound on i + 1 comes first, so a high half at the very end is not paired with memory
        // past the text. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is U+1F600, and the
        // extra step skips the low half.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Answers a local reference, so it has to be used before the surrounding frame ends, or deleted by
// the caller. The length is passed explicitly, so a zero character inside the text does not cut it
// short.
jstring NewJavaString(JNIEnv* env, std::string_view text) {
    auto utf16 = Utf8ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

// A null Java string reads as empty text, so callers cannot tell the two apart. The characters are
// copied out before they are released, and the result no longer depends on any Java reference.
std::string FromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) return {};
    std::string out = Utf16ToUtf8(chars, length);
    env->ReleaseStringChars(text, chars);
    return out;
}

// Frees the local references a bridge call made, however it ends.
class LocalFrame {
public:
    // A successful push returns 0. The result is remembered because popping after a refused push
    // would close a frame that belongs to someone else.
    explicit LocalFrame(JNIEnv* env) : mEnv(env) { mPushed = env->PushLocalFrame(CallFrameCapacity) == 0; }
    ~LocalFrame() {
        // Null means that no reference is carried out of the frame. Whatever a call wants to
        // answer must already be a C++ value by then.
        if (mPushed) mEnv->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool Ok() const { return mPushed; }

private:
    JNIEnv* mEnv;
    bool mPushed = false;
};

// Takes a pending Java exception: clears it and writes its description to the log. Answers
// whether there was one; a call that raised one ends there.
bool TakeException(JNIEnv* env, std::string_view where) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // The exception has to be cleared before the lookups below, since JNI allows very few calls
    // while one is pending. The thrown object stays usable through its local reference.
    env->ExceptionClear();
    std::string description = "unknown Java exception";
    if (thrown) {
        jclass objectClass = env->FindClass("java/lang/Object");
        jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
        if (toString) {
            auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            // The exception's own toString may throw as well. That second one is dropped and the
            // default description stays, so describing a failure cannot leave a new one pending.
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
            } else {
                description = FromJavaString(env, text);
            }
            if (text) env->DeleteLocalRef(text);
        } else {
            // Reached when the class or method lookup failed, which leaves an exception of its own
            // behind.
            env->ExceptionClear();
        }
        // Deleted by hand because this also runs where no local frame is open, as in the
        // constructor and the conversions at the end.
        if (objectClass) env->DeleteLocalRef(objectClass);
        env->DeleteLocalRef(thrown);
    }
    Log::Error("Java call " + std::string(where) + " failed: " + description);
    return true;
}

// Runs on whichever thread Java calls from, using that thread's env. Both strings are copied into
// C++ before the lock is taken, so the queue is held just for the append and no Java reference
// outlives the call. Messages keep the order in which they were added.
void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring method, jstring text) {
    PlatformMessage message{FromJavaString(env, method), FromJavaString(env, text)};
    auto& queue = Messages();
    std::lock_guard lock(queue.mutex);
    queue.messages.push_back(std::move(message));
}

// FindClass wants slashes where Java source has dots: "java.lang.Object" becomes
// "java/lang/Object".
std::string JniName(std::string_view dotted) {
    std::string name(dotted);
    for (auto& c : name) {
        if (c == '.') c = '/';
    }
    return name;
}

// One static call on a class: the method is looked up, called with the arguments, and a
// pending exception ends it with the default answer.
class StaticCall {
public:
    // className goes into mWhere, the label for log lines, and nowhere else; cls decides which
    // class is called. A label reads like com.qx.jni.JniService.isIphoneX()Z. The name and
    // signature must match the Java method exactly, including letter case.
    StaticCall(JNIEnv* env, jclass cls, std::string_view className, const char* name, const char* signature)
        : mEnv(env), mWhere(std::string(className) + "." + name + signature) {
        mMethod = env->GetStaticMethodID(cls, name, signature);
        mClass = cls;
        // A failed lookup raises NoSuchMethodError. It is taken here, and the null method then
        // makes the call functions below return their default without touching Java.
        if (TakeException(env, mWhere)) mMethod = nullptr;
    }
    bool Found() const { return mMethod != nullptr; }

    template <class... Args>
    void Void(Args... args) {
        if (!mMethod) return;
        // The leading empty value keeps the array from having zero length when there are no
        // arguments, which C++ does not allow. The call passes values + 1 to step over it.
        jvalue values[] = {jvalue{}, Wrap(args)...};
        mEnv->CallStaticVoidMethodA(mClass, mMethod, values + 1);
        TakeException(mEnv, mWhere);
    }
    template <class... Args>
    bool Bool(Args... args) {
        if (!mMethod) return false;
        jvalue values[] = {jvalue{}, Wrap(args)...};
        jboolean answer = mEnv->CallStaticBooleanMethodA(mClass, mMethod, values + 1);
        // The exception check stands first so that it runs whatever the answer was. A failed call
        // answers false, the same as a Java method that said no.
        return !TakeException(mEnv, mWhere) && answer == JNI_TRUE;
    }
    template <class... Args>
    int Int(Args... args) {
        if (!mMethod) return 0;
        jvalue values[] = {jvalue{}, Wrap(args)...};
        jint answer = mEnv->CallStaticIntMethodA(mClass, mMethod, values + 1);
        // An answer that came with an exception has no meaning, so 0 takes its place.
        return TakeException(mEnv, mWhere) ? 0 : answer;
    }
    template <class... Args>
    std::string Text(Args... args) {
        if (!mMethod) return {};
        jvalue values[] = {jvalue{}, Wrap(args)...};
        auto answer = static_cast<jstring>(mEnv->CallStaticObjectMethodA(mClass, mMethod, values + 1));
        // On an exception the returned reference must not be read. Otherwise the text is copied
        // into a C++ string here, while the caller's local frame still holds it.
        if (TakeException(mEnv, mWhere)) return {};
        return FromJavaString(mEnv, answer);
    }

private:
    // The Wrap overloads fill the union member that matches the signature letter: i for I, f for
    // F, l for objects. The callers' jint, jfloat and jobject casts pick the overload; a value
    // stored in the wrong member would reach Java as different bits.
    static jvalue Wrap(jint v) {
        jvalue value;
        value.i = v;
        return value;
    }
    static jvalue Wrap(jfloat v) {
        jvalue value;
        value.f = v;
        return value;
    }
    static jvalue Wrap(jobject v) {
        jvalue value;
        value.l = v;
        return value;
    }

    JNIEnv* mEnv;
    std::string mWhere;
    jclass mClass = nullptr;
    jmethodID mMethod = nullptr;
};

// Looks the class up by its dotted name and keeps it past the current native call, which a local
// reference does not allow. The caller owns the global reference and has to delete it. A missing
// class throws StateError, with the Java exception already cleared and logged.
jclass GlobalClass(JNIEnv* env, std::string_view dotted) {
    auto name = JniName(dotted);
    jclass local = env->FindClass(name.c_str());
    if (TakeException(env, "FindClass " + name) || !local) throw StateError("Java class not found: " + name);
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// Makes an object with the constructor that takes no arguments and answers a global reference,
// owned by the caller. An exception thrown inside the Java constructor also ends as StateError.
jobject GlobalInstance(JNIEnv* env, jclass cls, std::string_view dotted) {
    jmethodID constructor = env->GetMethodID(cls, "<init>", "()V");
    if (TakeException(env, std::string(dotted) + ".<init>()V") || !constructor) {
        throw StateError("Java class has no public constructor: " + std::string(dotted));
    }
    jobject local = env->NewObject(cls, constructor);
    if (TakeException(env, std::string(dotted) + ".<init>()V") || !local) {
        throw StateError("Java class could not be made: " + std::string(dotted));
    }
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return global;
}

// These two names label calls in the log. The classes actually called come from the constructor's
// className and baseClassName.
constexpr const char* ProjectName = "com.qx.service.JniService";
constexpr const char* FrameworkName = "com.qx.jni.JniService";

}  // namespace

JniComponent::JniComponent(BridgeHost& host, JavaVM* vm, std::string_view className, std::string_view baseClassName)
    : PlatformInterface(host, DesktopBridgeConfig{}), mVm(vm) {
    // Must come before Env, which calls through the pointer.
    if (!mVm) throw StateError("JniComponent needs a Java machine");
    JNIEnv* env = Env();
    // A bridge that cannot be made gives back what it took: no destructor runs for it.
    try {
        // Each reference goes into its member as soon as it exists, so that ReleaseGlobals in the
        // handler below finds those taken before a failure.
        mClass = GlobalClass(env, className);
        mBaseClass = GlobalClass(env, baseClassName);
        mAndroidObject = GlobalInstance(env, mClass, className);
        mBaseAndroidObject = GlobalInstance(env, mBaseClass, baseClassName);
        // The signature string describes two String arguments and no result, and has to agree with
        // NativeSendMessage, whose extra jclass parameter shows that the Java method is static.
        JNINativeMethod natives[] = {{const_cast<char*>("sendMessage"),
                                      const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
                                      reinterpret_cast<void*>(&NativeSendMessage)}};
        // The failure is taken either way: a Java exception left pending would spoil the next call.
        bool registered = env->RegisterNatives(mBaseClass, natives, 1) == 0;
        bool raised = TakeException(env, "RegisterNatives sendMessage");
        if (!registered || raised) throw StateError("the framework class has no native sendMessage(String, String)");
    } catch (...) {
        ReleaseGlobals();
        throw;
    }
}

JniComponent::~JniComponent() { ReleaseGlobals(); }

// Skips null references, so it also serves a half-built component, and sets the members to null so
// that a second run finds nothing to delete.
void JniComponent::ReleaseGlobals() {
    JNIEnv* env = nullptr;
    if (mVm->GetEnv(reinterpret_cast<void**>(&env), JniVersion) != JNI_OK) return;
    for (jobject ref :
         {static_cast<jobject>(mClass), static_cast<jobject>(mBaseClass), mAndroidObject, mBaseAndroidObject}) {
        if (ref) env->DeleteGlobalRef(ref);
    }
    mClass = mBaseClass = nullptr;
    mAndroidObject = mBaseAndroidObject = nullptr;
}

// A JNIEnv is valid on one thread only, so it is asked for anew instead of being stored. A thread
// that Java does not know yet is attached first; any other failure, such as an unsupported
// version, throws StateError.
JNIEnv* JniComponent::Env() {
    JNIEnv* env = nullptr;
    jint status = mVm->GetEnv(reinterpret_cast<void**>(&env), JniVersion);
    if (status == JNI_EDETACHED) {
        status = mVm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    }
    if (status != JNI_OK || !env) throw StateError("no Java environment on this thread");
    return env;
}

// The queue is swapped out under the lock and delivered after it is released. A handler may call
// into Java, and Java may send a message back on the same thread; with the mutex still held, that
// would lock it twice. Messages that arrive during delivery wait for the next pump.
void JniComponent::PumpMessages() {
    std::vector<PlatformMessage> arrived;
    {
        auto& queue = Messages();
        std::lock_guard lock(queue.mutex);
        arrived.swap(queue.messages);
    }
    for (const auto& message : arrived)
        Host().DeliverMessage(message.Method, message.Text);
}

// Each call below runs in a local frame of its own, so its references are freed at its end.
#define SOL_FRAME(env)           \
    JNIEnv* env = Env();         \
    LocalFrame frame_##env(env); \
    if (!frame_##env.Ok()) TakeException(env, "PushLocalFrame")

// This and the similar calls below differ in their target: mBaseClass goes with FrameworkName and
// mClass with ProjectName. A method asked of the wrong class is not found, which shows up as a log
// line and a default answer, not as a crash.
bool JniComponent::IsDebug() {
    SOL_FRAME(env);
    return StaticCall(env, mBaseClass, FrameworkName, "IsDebug", "()Z").Bool();
}

void JniComponent::InitSdk(int type) {
    SOL_FRAME(env);
    StaticCall(env, mClass, ProjectName, "initSdk", "(I)V").Void(jint(type));
}

void JniComponent::HideLogo() {
    SOL_FRAME(env);
    StaticCall(env, mClass, ProjectName, "hideLogo", "()V").Void();
}

void JniComponent::Vibrate(int duration) {
    // The platform side's unit is a third of the game's.
    constexpr int VibrateScale = 3;
    SOL_FRAME(env);
    // A duration of 20 reaches Java as 60.
    StaticCall(env, mClass, ProjectName, "vibrate", "(I)V").Void(jint(duration * VibrateScale));
}

bool JniComponent::IsIphoneX() {
    SOL_FRAME(env);
    return StaticCall(env, mBaseClass, FrameworkName, "isIphoneX", "()Z").Bool();
}

std::string JniComponent::GetChannel() {
    SOL_FRAME(env);
    return StaticCall(env, mBaseClass, FrameworkName, "getChannel", "()Ljava/lang/String;").Text();
}

void JniComponent::Login(int type) {
    SOL_FRAME(env);
    StaticCall(env, mClass, ProjectName, "onLogin", "(I)V").Void(jint(type));
}

bool JniComponent::IsVisitor() {
    SOL_FRAME(env);
    return StaticCall(env, mClass, ProjectName, "isVisitor", "()Z").Bool();
}

// False means either that Java said no or that the call failed; the log tells them apart. The Java
// string made for placeId is freed by the frame.
bool JniComponent::CheckAd(AdsType kind, std::string_view placeId) {
    SOL_FRAME(env);
    return StaticCall(env, mBaseClass, FrameworkName, "checkAd", "(ILjava/lang/String;)Z")
        .Bool(jint(kind), jobject(NewJavaString(env, placeId)));
}

void JniComponent::ShowAd(AdsType kind, std::string_view placeId, int x, int y) {
    SOL_FRAME(env);
    StaticCall(env, mBaseClass, FrameworkName, "showAd", "(ILjava/lang/String;II)V")
        .Void(jint(kind), jobject(NewJavaString(env, placeId)), jint(x), jint(y));
}

void JniComponent::CloseAd(AdsType kind) {
    SOL_FRAME(env);
    StaticCall(env, mBaseClass, FrameworkName, "closeAd", "(I)V").Void(jint(kind));
}

// The whole parameter record crosses as one JSON text. The Java names of the three config calls
// begin with a capital, unlike checkAd and showAd, and JNI lookups are case-sensitive.
bool JniComponent::CheckConfigAd(const AdParam& param) {
    SOL_FRAME(env);
    return StaticCall(env, mBaseClass, FrameworkName, "CheckConfigAd", "(Ljava/lang/String;)Z")
        .Bool(jobject(NewJavaString(env, ToJson(param))));
}

void JniComponent::ShowConfigAd(const AdParam& param) {
    SOL_FRAME(env);
    StaticCall(env, mBaseClass, FrameworkName, "ShowConfigAd", "(Ljava/lang/String;)V")
        .Void(jobject(NewJavaString(env, ToJson(param))));
}

void JniComponent::CloseConfigAd(const AdParam& param) {
    SOL_FRAME(env);
    StaticCall(env, mBaseClass, FrameworkName, "CloseConfigAd", "(Ljava/lang/String;)V")
        .Void(jobject(NewJavaString(env, ToJson(param))));
}

void JniComponent::ToPay(int productId, int payType) {
    SOL_FRAME(env);
    StaticCall(env, mBaseClass, FrameworkName, "toPay", "(II)V").Void(jint(productId), jint(payType));
}

void JniComponent::ToShare(std::string_view title, std::string_view content, std::string_view url) {
    SOL_FRAME(env);
    StaticCall(env, mClass, ProjectName, "toShare", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")
        .Void(jobject(NewJavaString(env, title)), jobject(NewJavaString(env, content)),
              jobject(NewJavaString(env, url)));
}

// Defines a method that passes two texts to a framework method of the same shape. Both strings
// belong to the frame opened inside the body.
#define SOL_TWO_TEXTS(Operation, javaName)                                                              \
    void JniComponent::Operation(std::string_view first, std::string_view second) {                     \
        SOL_FRAME(env);                                                                                 \
        StaticCall(env, mBaseClass, FrameworkName, javaName, "(Ljava/lang/String;Ljava/lang/String;)V") \
            .Void(jobject(NewJavaString(env, first)), jobject(NewJavaString(env, second)));             \
    }
// The first name is the C++ method and the second the Java one; just the second has to match the
// Java side.
SOL_TWO_TEXTS(OnEventCount, "onEventCount")
SOL_TWO_TEXTS(OnTrack, "onTrack")
SOL_TWO_TEXTS(OnTrackTimer, "onTrackTimer")
SOL_TWO_TEXTS(OnEventUserProperty, "onEventUserProperty")
SOL_TWO_TEXTS(OnUserProperty, "onUserProperty")
SOL_TWO_TEXTS(CustomMethod, "customMethod")
#undef SOL_TWO_TEXTS

void JniComponent::Rate(int stars) {
    SOL_FRAME(env);
    StaticCall(env, mClass, ProjectName, "rate", "(I)V").Void(jint(stars));
}

// There is no Java method of its own for this: the first text names the action and the framework's
// customMethod receives both. ExitGame takes the same road with an empty text.
void JniComponent::CopyToClipboard(std::string_view text) { CustomMethod("copyTextToClipboard", text); }

void JniComponent::DownloadApp(std::string_view url) {
    SOL_FRAME(env);
    StaticCall(env, mClass, ProjectName, "downloadApp", "(Ljava/lang/String;)V").Void(jobject(NewJavaString(env, url)));
}

void JniComponent::OnCheckHotfix() {
    SOL_FRAME(env);
    StaticCall(env, mClass, ProjectName, "OnCheckHotfix", "()V").Void();
}

int JniComponent::GetVersionCode() {
    // Asked of Java once and then remembered. Zero stands for "not known yet", so a failed call,
    // which answers 0, is tried again next time.
    if (mVersionCode != 0) return mVersionCode;
    SOL_FRAME(env);
    mVersionCode = StaticCall(env, mClass, ProjectName, "getVersionCode", "()I").Int();
    return mVersionCode;
}

void JniComponent::ExitGame() { CustomMethod("ExitGame", ""); }

void JniComponent::OnLoginOut() {
    SOL_FRAME(env);
    StaticCall(env, mClass, ProjectName, "OnLoginOut", "()V").Void();
}

// Here action is itself the name of the Java method, looked up on the project class, whereas
// CustomMethod passes its action as an argument to one fixed method. An action with no matching
// static method that takes a String is logged and otherwise ignored.
void JniComponent::CustomProjectMethod(std::string_view action, std::string_view text) {
    SOL_FRAME(env);
    // A string_view need not end in a zero character, which the JNI lookup requires, hence the
    // copy.
    std::string name(action);
    StaticCall(env, mClass, ProjectName, name.c_str(), "(Ljava/lang/String;)V").Void(jobject(NewJavaString(env, text)));
}

// The action travels as an argument to one fixed framework method. CustomProjectMethodByString
// uses it as the method name instead. Both answer empty text when the call fails.
std::string JniComponent::CustomMethodByString(std::string_view action, std::string_view text) {
    SOL_FRAME(env);
    return StaticCall(env, mBaseClass, FrameworkName, "customMethodByString",
                      "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;")
        .Text(jobject(NewJavaString(env, action)), jobject(NewJavaString(env, text)));
}

std::string JniComponent::CustomProjectMethodByString(std::string_view action, std::string_view text) {
    SOL_FRAME(env);
    std::string name(action);
    return StaticCall(env, mClass, ProjectName, name.c_str(), "(Ljava/lang/String;)Ljava/lang/String;")
        .Text(jobject(NewJavaString(env, text)));
}

std::string JniComponent::GetAlbumPath() {
    SOL_FRAME(env);
    return StaticCall(env, mClass, ProjectName, "getAlbumPath", "()Ljava/lang/String;").Text();
}

// The Java method is called subscribeState, so searching the Java side for this method's name
// finds nothing.
void JniComponent::CheckSubscribse(std::string_view text) {
    SOL_FRAME(env);
    StaticCall(env, mClass, ProjectName, "subscribeState", "(Ljava/lang/String;)V")
        .Void(jobject(NewJavaString(env, text)));
}

void JniComponent::BuylyCatchException(std::string_view text) {
    SOL_FRAME(env);
    StaticCall(env, mClass, ProjectName, "buylyCatchException", "(Ljava/lang/String;)V")
        .Void(jobject(NewJavaString(env, text)));
}

// Builds a real java.lang.Exception whose stack trace is the game's own, parsed from text, and
// hands it to the framework's logException. Each step depends on the one before, so the first
// failure is logged and drops the whole report. The local frame frees what was made up to that
// point.
void JniComponent::RecordCustomException(std::string_view name, std::string_view reason, std::string_view stack) {
    SOL_FRAME(env);
    constexpr const char* Where = "logException";
    jclass exceptionClass = env->FindClass("java/lang/Exception");
    if (TakeException(env, Where) || !exceptionClass) return;
    jmethodID exceptionInit = env->GetMethodID(exceptionClass, "<init>", "(Ljava/lang/String;)V");
    if (TakeException(env, Where) || !exceptionInit) return;
    // Name "A" and reason "b" give the message "A:b".
    std::string message = std::string(name) + ":" + std::string(reason);
    jobject exception = env->NewObject(exceptionClass, exceptionInit, NewJavaString(env, message));
    if (TakeException(env, Where) || !exception) return;

    jclass elementClass = env->FindClass("java/lang/StackTraceElement");
    if (TakeException(env, Where) || !elementClass) return;
    jmethodID elementInit =
        env->GetMethodID(elementClass, "<init>", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
    if (TakeException(env, Where) || !elementInit) return;
    auto frames = QXString::ParseStackTraceString(stack);
    // The array starts out filled with nulls, and setStackTrace refuses a null element, so each
    // slot must be set before that call. With no parsed frames the array has length zero and the
    // exception gets an empty trace.
    jobjectArray trace = env->NewObjectArray(static_cast<jsize>(frames.size()), elementClass, nullptr);
    if (TakeException(env, Where) || !trace) return;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        auto& frame = frames[i];
        // A frame may lack some keys; a missing one reads as empty text. For "line", std::stoi
        // then throws on the empty text and the line number becomes 0.
        auto field = [&](const char* key) { return frame.contains(key) ? frame.at(key) : std::string(); };
        jint line = 0;
        try {
            line = static_cast<jint>(std::stoi(field("line")));
        } catch (const std::exception&) {
            line = 0;  // a line number too long for an int is as good as none
        }
        jstring cls = NewJavaString(env, field("class"));
        jstring method = NewJavaString(env, field("method"));
        jstring file = NewJavaString(env, field("file"));
        // The order is fixed by the StackTraceElement constructor: class, method, file, line.
        jobject element = env->NewObject(elementClass, elementInit, cls, method, file, line);
        if (TakeException(env, Where)) return;
        env->SetObjectArrayElement(trace, static_cast<jsize>(i), element);
        if (TakeException(env, Where)) return;
        // Four references are made per stack frame and the local frame reserves 16, so a long
        // trace would outgrow it if they stayed. The array keeps its elements alive by itself.
        for (jobject local :
             {static_cast<jobject>(cls), static_cast<jobject>(method), static_cast<jobject>(file), element}) {
            env->DeleteLocalRef(local);
        }
    }
    jmethodID setStackTrace = env->GetMethodID(exceptionClass, "setStackTrace", "([Ljava/lang/StackTraceElement;)V");
    if (TakeException(env, Where) || !setStackTrace) return;
    env->CallVoidMethod(exception, setStackTrace, trace);
    if (TakeException(env, Where)) return;
    jclass frameworkClass = env->FindClass("com/qx/jni/JniService");
    if (TakeException(env, Where) || !frameworkClass) return;
    // The target class is found by name just above and not taken from mBaseClass, so the
    // constructor's baseClassName has no influence on where the report goes.
    StaticCall(env, frameworkClass, FrameworkName, "logException", "(Ljava/lang/Throwable;)V").Void(exception);
}

void JniComponent::ChangeOrientation(int orientation) {
    SOL_FRAME(env);
    StaticCall(env, mClass, ProjectName, "ChangeOrientation", "(I)V").Void(jint(orientation));
}

void JniComponent::StatOpenAppTime(std::string_view key, std::string_view network) {
    SOL_FRAME(env);
    StaticCall(env, mClass, ProjectName, "StatOpenAppTime", "(Ljava/lang/String;Ljava/lang/String;)V")
        .Void(jobject(NewJavaString(env, key)), jobject(NewJavaString(env, network)));
}

// The score is passed as a jfloat in the argument array, where it stays a 32-bit float as the
// signature's F expects.
void JniComponent::OnProcessAction(std::string_view status, std::string_view a, std::string_view b, std::string_view c,
                                   float score) {
    SOL_FRAME(env);
    StaticCall(env, mBaseClass, FrameworkName, "OnProcessAction",
               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;F)V")
        .Void(jobject(NewJavaString(env, status)), jobject(NewJavaString(env, a)), jobject(NewJavaString(env, b)),
              jobject(NewJavaString(env, c)), jfloat(score));
}

void JniComponent::OnResourceAction(int resourceType, std::string_view currency, float amount,
                                    std::string_view itemType, std::string_view itemId) {
    SOL_FRAME(env);
    // The signature lists the arguments in call order: int, text, float, text, text. A change on
    // either side has to be made in the signature and the argument list together.
    StaticCall(env, mBaseClass, FrameworkName, "OnResourceAction",
               "(ILjava/lang/String;FLjava/lang/String;Ljava/lang/String;)V")
        .Void(jint(resourceType), jobject(NewJavaString(env, currency)), jfloat(amount),
              jobject(NewJavaString(env, itemType)), jobject(NewJavaString(env, itemId)));
}

#undef SOL_FRAME

// The conversions answer local references to the caller's frame, so they make no frame.

jobject JniComponent::ToJSONObject(const Value& json) {
    JNIEnv* env = Env();
    constexpr const char* Where = "org.json.JSONObject.<init>(Ljava/lang/String;)V";
    jclass cls = env->FindClass("org/json/JSONObject");
    if (TakeException(env, Where) || !cls) return nullptr;
    jmethodID init = env->GetMethodID(cls, "<init>", "(Ljava/lang/String;)V");
    if (TakeException(env, Where) || !init) return nullptr;
    // The value crosses as JSON text and is parsed again by the Java constructor, which throws
    // when the text is not a JSON object, for instance an array. That ends as a null answer.
    jstring text = NewJavaString(env, json.Dump());
    jobject object = env->NewObject(cls, init, text);
    // References may be deleted while an exception is pending, so both go before the check and are
    // freed on either outcome.
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    if (TakeException(env, Where)) return nullptr;
    return object;
}

// Goes through the object's toString, so it suits objects that print themselves as JSON, such as
// org.json.JSONObject. A java.util.HashMap prints as {a=1}, which is not JSON. A null object or a
// failing toString gives a default Value.
Value JniComponent::FromJavaObject(jobject object) {
    if (!object) return Value();
    JNIEnv* env = Env();
    jclass cls = env->GetObjectClass(object);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    env->DeleteLocalRef(cls);
    if (TakeException(env, "toString") || !toString) return Value();
    auto text = static_cast<jstring>(env->CallObjectMethod(object, toString));
    if (TakeException(env, "toString")) return Value();
    std::string json = FromJavaString(env, text);
    env->DeleteLocalRef(text);
    return Value::Parse(json);
}

// Answers a new local reference that the caller must delete or leave to its frame, or null when
// the kind is not supported or Java failed.
jobject JniComponent::ToJavaObject(const Value& value) {
    JNIEnv* env = Env();
    // Boxes a number through the class's static valueOf. The signature and the union member filled
    // in argument must agree, since nothing checks that here.
    auto boxed = [&](const char* className, const char* signature, jvalue argument) -> jobject {
        jclass cls = env->FindClass(className);
        if (TakeException(env, className) || !cls) return nullptr;
        jmethodID valueOf = env->GetStaticMethodID(cls, "valueOf", signature);
        if (TakeException(env, className) || !valueOf) return nullptr;
        jobject object = env->CallStaticObjectMethodA(cls, valueOf, &argument);
        env->DeleteLocalRef(cls);
        return TakeException(env, className) ? nullptr : object;
    };
    jvalue argument{};
    switch (value.GetKind()) {
        case Value::Kind::Bool:
            // Java receives an Integer of 1 or 0, not a Boolean.
            argument.i = value.AsBool() ? 1 : 0;
            return boxed("java/lang/Integer", "(I)Ljava/lang/Integer;", argument);
        case Value::Kind::Int:
            // The boxed type depends on the size of the number: 5 becomes an Integer and
            // 3000000000 a Long. Java code that reads a large value has to expect both.
            if (value.AsInt() >= INT32_MIN && value.AsInt() <= INT32_MAX) {
                argument.i = static_cast<jint>(value.AsInt());
                return boxed("java/lang/Integer", "(I)Ljava/lang/Integer;", argument);
            }
            argument.j = value.AsInt();
            return boxed("java/lang/Long", "(J)Ljava/lang/Long;", argument);
        case Value::Kind::Float:
            argument.d = value.AsFloat();
            return boxed("java/lang/Double", "(D)Ljava/lang/Double;", argument);
        case Value::Kind::Text: {
            jstring text = NewJavaString(env, value.AsText());
            return TakeException(env, "NewString") ? nullptr : text;
        }
        default:
            QXDebug::LogD("join is not supported{0}type, this kv pair is discarded!", Value::KindName(value.GetKind()));
            return nullptr;
    }
}

namespace {

// Works for a class with a constructor that takes no arguments; className is in slash form. The
// caller gets a local reference, or null after a logged failure.
jobject NewCollection(JNIEnv* env, const char* className) {
    jclass cls = env->FindClass(className);
    if (TakeException(env, className) || !cls) return nullptr;
    jmethodID init = env->GetMethodID(cls, "<init>", "()V");
    if (TakeException(env, className) || !init) return nullptr;
    jobject object = env->NewObject(cls, init);
    env->DeleteLocalRef(cls);
    return TakeException(env, className) ? nullptr : object;
}

bool PutEntry(JNIEnv* env, jobject map, jobject key, jobject value) {
    jclass cls = env->GetObjectClass(map);
    jmethodID put = env->GetMethodID(cls, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    env->DeleteLocalRef(cls);
    if (TakeException(env, "java.util.HashMap.put") || !put) return false;
    // HashMap.put answers the value it replaced, or null for a new key. That reference is deleted
    // too, so filling a large map does not pile up references.
    jobject previous = env->CallObjectMethod(map, put, key, value);
    if (TakeException(env, "java.util.HashMap.put")) return false;
    if (previous) env->DeleteLocalRef(previous);
    return true;
}

}  // namespace

jobject JniComponent::ToHashMap(const Value::Map& map) {
    JNIEnv* env = Env();
    jobject out = NewCollection(env, "java/util/HashMap");
    if (!out) return nullptr;
    for (const auto& [key, item] : map) {
        jobject value = ToJavaObject(item);
        // A value with no Java form is left out together with its key, and the rest of the map
        // still crosses.
        if (!value) continue;
        jstring javaKey = NewJavaString(env, key);
        bool ok = PutEntry(env, out, javaKey, value);
        // The map holds its own references to key and value. The local ones go in each round
        // because this runs in the caller's frame, which may be small.
        env->DeleteLocalRef(javaKey);
        env->DeleteLocalRef(value);
        // A failed put stops the filling, and the caller gets the entries added so far. Null is
        // answered only if the map itself could not be made.
        if (!ok) return out;
    }
    return out;
}

jobject JniComponent::ToHashMap(const std::map<std::string, std::string>* map) {
    JNIEnv* env = Env();
    jobject out = NewCollection(env, "java/util/HashMap");
    // A null input gives an empty HashMap, not null. Unlike the overload above, values here are
    // all Java strings, so "5" stays text.
    if (!out || !map) return out;
    for (const auto& [key, item] : *map) {
        jstring javaKey = NewJavaString(env, key);
        jstring value = NewJavaString(env, item);
        bool ok = PutEntry(env, out, javaKey, value);
        env->DeleteLocalRef(javaKey);
        env->DeleteLocalRef(value);
        if (!ok) return out;
    }
    return out;
}

// Keeps the order of the texts and any duplicates. If add cannot be found the list comes back
// empty, and if one add fails it holds the texts before it; null means that no list could be made.
jobject JniComponent::ToArrayList(const std::vector<std::string>& texts) {
    JNIEnv* env = Env();
    jobject out = NewCollection(env, "java/util/ArrayList");
    if (!out) return nullptr;
    jclass cls = env->GetObjectClass(out);
    jmethodID add = env->GetMethodID(cls, "add", "(Ljava/lang/Object;)Z");
    env->DeleteLocalRef(cls);
    if (TakeException(env, "java.util.ArrayList.add") || !add) return out;
    for (const auto& text : texts) {
        jstring item = NewJavaString(env, text);
        env->CallBooleanMethod(out, add, item);
        env->DeleteLocalRef(item);
        if (TakeException(env, "java.util.ArrayList.add")) return out;
    }
    return out;
}

}  // namespace sol
