#pragma once
/// The logging facade. Every line has the shape ">> {0} \n {1}": the message, then a line break
/// and the caller's stack text or nothing. The gated writes go out only while the gate is
/// open: the configuration and platform components are both registered and either the custom
/// setting "ShowAllLog" is on or the platform reports a debug build. The rest always write.
#include <string>
#include <string_view>

#include "base/Format.h"

namespace sol {

class Object;

class QXDebug {
public:
    using Arg = FormatArg;
    /// The tag of the "{0}={1}" forms. Named apart, so that a call with a message and a colour
    /// text never lands on the tag form.
    struct Tag {
        std::string_view text;
    };
    static constexpr std::string_view blackTheme = "FFCC00";
    static constexpr std::string_view lightTheme = "000000";

    /// The gate, evaluated at every call.
    static bool IsDeBug();
    /// The line shape.
    static std::string Shape(const Arg& message, const Arg& stackTrace = {});
    /// The format filled with as many arguments as are present from the first on (four when
    /// arg0 to arg2 are present; else three, two, one or none).
    static std::string GetMessage(std::string_view format, const Arg& arg0 = {}, const Arg& arg1 = {},
                                  const Arg& arg2 = {}, const Arg& arg3 = {});

    /// The bare message at info level, whatever the gate: the form that names a scene object.
    /// The log has no links to objects, so the object is accepted and not written.
    static void Log(const Arg& message, const Object* context);
    static void Info(Tag tag, std::string_view message);
    static void Info(const Arg& message, std::string_view colorStr = {}, const Arg& stackTrace = {});
    static void Info0(const Arg& message, std::string_view colorStr = {}, const Arg& stackTrace = {});
    static void Log(Tag tag, std::string_view message);
    static void Log(const Arg& message, std::string_view colorStr = {}, const Arg& stackTrace = {});
    static void Log0(const Arg& message, std::string_view colorStr = {}, const Arg& stackTrace = {});
    static void Log2(const Arg& message, std::string_view colorStr = {}, const Arg& stackTrace = {});
    static void LogGreen(const Arg& message, const Arg& stackTrace = {});
    /// Always written, at info level (not error level, so never a crash report).
    static void LogError(const Arg& message, const Arg& stackTrace = {});
    /// Always written at error level, and so forwarded to the crash recorder.
    static void Error(const Arg& message, const Arg& stackTrace = {});
    static void LogWarning(const Arg& message, const Arg& stackTrace = {});
    static void LogWarning0(const Arg& message, const Arg& stackTrace = {});
    static void LogI(std::string_view format, const Arg& a0 = {}, const Arg& a1 = {}, const Arg& a2 = {},
                     const Arg& a3 = {});
    static void LogD(std::string_view format, const Arg& a0 = {}, const Arg& a1 = {}, const Arg& a2 = {},
                     const Arg& a3 = {});
    static void LogD0(std::string_view format, const Arg& a0 = {}, const Arg& a1 = {}, const Arg& a2 = {},
                      const Arg& a3 = {});
    static void LogDR(std::string_view format, const Arg& a0 = {}, const Arg& a1 = {}, const Arg& a2 = {},
                      const Arg& a3 = {});
    static void LogDR0(std::string_view format, const Arg& a0 = {}, const Arg& a1 = {}, const Arg& a2 = {},
                       const Arg& a3 = {});
    static void LogDG(std::string_view format, const Arg& a0 = {}, const Arg& a1 = {}, const Arg& a2 = {},
                      const Arg& a3 = {});
    static void LogE(std::string_view format, const Arg& a0, const Arg& a1 = {}, const Arg& a2 = {},
                     const Arg& a3 = {});
    /// A literal first text is a format, as with the other formatted writes; without this a
    /// call with a literal and one argument could be either form.
    static void LogE(const char* format, const Arg& a0, const Arg& a1 = {}, const Arg& a2 = {}, const Arg& a3 = {}) {
        LogE(std::string_view(format), a0, a1, a2, a3);
    }
    static void LogE(const Arg& message, const Arg& stackTrace = {});
    static void LogE0(const Arg& message, const Arg& stackTrace = {});
    static void LogEST(const Arg& stackTrace, std::string_view format, const Arg& a0 = {}, const Arg& a1 = {},
                       const Arg& a2 = {});
    static void LogW(std::string_view format, const Arg& a0 = {}, const Arg& a1 = {}, const Arg& a2 = {});
    static void LogW0(std::string_view format, const Arg& a0 = {}, const Arg& a1 = {}, const Arg& a2 = {});

    /// Console links for lines ending in "(at path:line)".
    static int ParseFileLineStartIndex(std::string_view fileName);
    static int LogFileNameToFileLine(std::string_view fileName);
    static bool IsNumber(char c) { return c >= '0' && c <= '9'; }
    static std::string GetRealFileName(std::string_view fileName);
};

/// The log hook: forwards error lines and exceptions to the platform's crash recorder, and with
/// the custom setting "LogLocalWriter" copies every line into the device log file.
class QXLogHelper {
public:
    /// Installs the hook once; with "LogLocalWriter" on it opens the log file first. A file
    /// that cannot be made is reported as an error line and the game runs on without it.
    static void LogMessageReceived();
    /// Opens a new device log file; one that cannot be made throws IoError.
    static void InitFileStream();
    /// The device log file in use, or the empty text.
    static const std::string& LocalLogPath();
};

}  // namespace sol
