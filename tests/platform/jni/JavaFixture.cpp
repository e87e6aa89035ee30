/*
 * Runs one Java machine inside the test process and drives the static methods of a Java fixture
 * class, through which tests set answers, provoke exceptions, send replies and collect the
 * recorded calls. The machine starts on first use, and the helpers reach it through the calling
 * thread's environment. Its own messages go into a buffer under a mutex, which is emptied when a
 * test takes it.
 */
#include "jni/JavaFixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <codecvt>
#include <cstdarg>
#include <locale>
#include <mutex>
#include <stdexcept>

namespace sol::test {
namespace {

// The tests convert with the standard library's own converter, independent of the bridge's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::u16string ToUtf16(std::string_view text) {
    // Malformed UTF-8 makes the converter throw std::range_error. A character beyond the basic
    // plane becomes two UTF-16 units.
    return std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t>{}.from_bytes(text.data(),
                                                                                          text.data() + text.size());
}
std::string ToUtf8(const std::u16string& text) {
    return std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t>{}.to_bytes(text);
}
#pragma GCC diagnostic pop

// NewString takes UTF-16 with a length, so embedded zeros and surrogate pairs survive;
// NewStringUTF would expect modified UTF-8. The caller owns the local reference returned.
jstring Text(JNIEnv* env, std::string_view text) {
    auto utf16 = ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

// Passes one to three texts to a static void method; their number must match the signature, and
// the array below holds no more than three. A failed ASSERT leaves only this helper, so the
// calling test goes on.
void CallFixture(const char* name, const char* signature, std::initializer_list<std::string_view> texts) {
    JNIEnv* env = TestEnv();
    jclass cls = env->FindClass("com/qx/jni/JniService");
    ASSERT_NE(cls, nullptr);
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    ASSERT_NE(method, nullptr);
    jvalue args[3]{};
    int i = 0;
    for (auto text : texts)
        args[i++].l = Text(env, text);
    env->CallStaticVoidMethodA(cls, method, args);
    ASSERT_FALSE(env->ExceptionCheck());
    // A native thread has no Java frame whose return would free local references, so they are
    // released by hand.
    for (int k = 0; k < i; ++k)
        env->DeleteLocalRef(args[k].l);
    env->DeleteLocalRef(cls);
}

std::mutex sOutputMutex;
std::string sOutput;

// The Java machine writes its messages through this, so that a test can see the warnings of
// the checked interface (a call made with an exception pending, a leaked local reference).
jint JNICALL CaptureOutput(FILE* stream, const char* format, va_list arguments) {
    char buffer[4096];
    // Formatting uses up an argument list, and the original is still needed for the real stream
    // below.
    va_list copy;
    va_copy(copy, arguments);
    int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (length > 0) {
        std::lock_guard lock(sOutputMutex);
        // vsnprintf returns the length the full text needs, not what it stored. A message of 5000
        // characters adds 4095 here; without the limit the append would read past the buffer.
        sOutput.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
    }
    return std::vfprintf(stream, format, arguments);
}

}  // namespace

// Reading and emptying happen under one lock, so no message is lost or returned twice. Calling it
// before an action drops earlier output.
std::string TakeJavaOutput() {
    std::lock_guard lock(sOutputMutex);
    return std::exchange(sOutput, {});
}

JavaVM* TestJavaMachine() {
    static JavaVM* machine = [] {
        // Starting the Java machine sets the C locale from the environment; numbers and texts
        // of the game must not change with it.
        std::string locale = std::setlocale(LC_ALL, nullptr);
        std::string classPath = std::string("-Djava.class.path=") + SOL_TEST_JAVA_CLASSES;
        // The checked interface produces the warnings that CaptureOutput collects, and -Xrs
        // reduces the machine's use of process signals. The strings must stay alive until the
        // machine is created, since the options only point at them.
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr},
                                  {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureOutput)}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 4;
        args.options = options;
        // An option the machine does not know makes the start fail instead of being dropped
        // unnoticed.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            throw std::runtime_error("the Java machine did not start");
        }
        // The name was copied into a string beforehand because a later setlocale call may
        // overwrite the text the earlier one returned.
        std::setlocale(LC_ALL, locale.c_str());
        return vm;
    }();
    return machine;
}

// Gives null on a thread that is not attached to the machine; the thread that first started it is
// attached.
JNIEnv* TestEnv() {
    JNIEnv* env = nullptr;
    TestJavaMachine()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

std::string TakeJavaCalls() {
    JNIEnv* env = TestEnv();
    jclass cls = env->FindClass("com/qx/jni/JniService");
    jmethodID take = env->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, take));
    // A pending exception must be cleared before further calls into Java, so it is printed,
    // cleared and turned into a test failure with an empty result.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "takeCalls threw";
        return {};
    }
    const jchar* chars = env->GetStringChars(text, nullptr);
    jsize length = env->GetStringLength(text);
    // The characters need not end in a zero, so the length is given, and they are copied before
    // being released.
    std::u16string utf16(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length));
    env->ReleaseStringChars(text, chars);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    return ToUtf8(utf16);
}

void SetJavaAnswer(std::string_view method, std::string_view value) {
    CallFixture("answer", "(Ljava/lang/String;Ljava/lang/String;)V", {method, value});
}

void ThrowInJava(std::string_view method) { CallFixture("throwOn", "(Ljava/lang/String;)V", {method}); }

void ReplyFromJava(std::string_view method, std::string_view message, std::string_view text) {
    CallFixture("replyTo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {method, message, text});
}

}  // namespace sol::test
