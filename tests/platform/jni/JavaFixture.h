#pragma once
/// The Java machine of the bridge tests, made once per process with the fixture classes of the
/// platform side on its class path, and the test's handles on those fixtures.
#include <jni.h>

#include <string>
#include <string_view>

namespace sol::test {

/// Checked JNI, no signal handlers of its own; the C locale is as it was before.
JavaVM* TestJavaMachine();
JNIEnv* TestEnv();

/// The fixture's call log since the last take, one call a line: "side nameSignature|arg|...".
std::string TakeJavaCalls();
/// What the Java machine wrote since the last take: its checked-interface warnings among it.
std::string TakeJavaOutput();

/// What a fixture method answers.
void SetJavaAnswer(std::string_view method, std::string_view value);
/// The next call of the method throws.
void ThrowInJava(std::string_view method);
/// After the method runs, the fixture sends this message from a Java thread of its own.
void ReplyFromJava(std::string_view method, std::string_view message, std::string_view text);

}  // namespace sol::test
