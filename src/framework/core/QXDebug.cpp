#include "framework/core/QXDebug.h"

#include <fstream>
#include <memory>

#include "base/DateTime.h"
#include "base/Error.h"
#include "base/Log.h"
#include "base/Number.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/PlatformSeam.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/util/FileUtils.h"
#include "framework/util/QXString.h"
#include "services/core/AppPaths.h"

namespace sol {
namespace {

bool PlatformPresent() { return GameEntryBase::Platform && GameEntryBase::Platform->IsAlive(); }

void Write(LogLevel level, const std::string& line) { sol::Log::Write(level, line); }

struct LogFile {
    std::unique_ptr<std::ofstream> mLocalWriter;
    std::string path;
};

LogFile& File() {
    static LogFile file;
    return file;
}

bool sHooked = false;
/// Set while a line is being forwarded, since the recorder itself writes an error line.
bool sForwarding = false;

void OnLine(const LogEntry& entry) {
    bool serious = entry.level == LogLevel::Error || entry.exception;
    if (serious && PlatformPresent() && !sForwarding) {
        sForwarding = true;
        // An exception is reported by its own text: the place that caught it would give every
        // report from one handler the same name.
        std::string_view message = entry.exception ? entry.message : entry.line;
        // The parts are named, not bound, so that the lambda can capture them in every
        // compiler the code base is checked with.
        const auto parts = QXString::GetMessageParts(message);
        Guarded("crash recorder", [&] {
            GameEntryBase::Platform->RecordCustomException(parts.first, parts.second, std::string(entry.stack));
        });
        sForwarding = false;
    }
    auto& file = File();
    bool writer = GameEntryBase::QXConfig && GameEntryBase::QXConfig->IsLogLocalWriter();
    if (writer && file.mLocalWriter) {
        // A failed write loses the line and nothing else.
        *file.mLocalWriter << entry.line << "\n" << entry.stack << "\n";
        file.mLocalWriter->flush();
        file.mLocalWriter->clear();
    }
}

}  // namespace

bool QXDebug::IsDeBug() {
    if (!GameEntryBase::QXConfig || !PlatformPresent()) return false;
    if (GameEntryBase::QXConfig->CustomBool("ShowAllLog")) return true;
    return GameEntryBase::Platform->IsDebug();
}

std::string QXDebug::Shape(const Arg& message, const Arg& stackTrace) {
    return ">> " + message.ToString() + " \n " + "\n" + stackTrace.ToString();
}

std::string QXDebug::GetMessage(std::string_view format, const Arg& arg0, const Arg& arg1, const Arg& arg2,
                                const Arg& arg3) {
    if (!arg0.IsMissing() && !arg1.IsMissing() && !arg2.IsMissing()) {
        if (!arg3.IsMissing()) return QXString::Format(format, arg0, arg1, arg2, arg3);
        return QXString::Format(format, arg0, arg1, arg2);
    }
    if (!arg0.IsMissing() && !arg1.IsMissing()) return QXString::Format(format, arg0, arg1);
    if (!arg0.IsMissing()) return QXString::Format(format, arg0);
    return std::string(format);
}

void QXDebug::Log(const Arg& message, const Object*) { Write(LogLevel::Info, message.ToString()); }

void QXDebug::Info(Tag tag, std::string_view message) {
    if (IsDeBug()) Write(LogLevel::Info, Shape(sol::Format("{0}={1}", tag.text, message)));
}
void QXDebug::Info(const Arg& message, std::string_view, const Arg& stack) {
    if (IsDeBug()) Write(LogLevel::Info, Shape(message, stack));
}
void QXDebug::Info0(const Arg& message, std::string_view, const Arg& stack) {
    Write(LogLevel::Info, Shape(message, stack));
}
void QXDebug::Log(Tag tag, std::string_view message) { Info(tag, message); }
void QXDebug::Log(const Arg& message, std::string_view color, const Arg& stack) { Info(message, color, stack); }
void QXDebug::Log0(const Arg& message, std::string_view, const Arg& stack) {
    Write(LogLevel::Info, Shape(message, stack));
}
void QXDebug::Log2(const Arg& message, std::string_view color, const Arg& stack) { Info(message, color, stack); }
void QXDebug::LogGreen(const Arg& message, const Arg& stack) { Log2(message, {}, stack); }
void QXDebug::LogError(const Arg& message, const Arg& stack) { Log0(message, {}, stack); }
void QXDebug::Error(const Arg& message, const Arg& stack) { Write(LogLevel::Error, Shape(message, stack)); }
void QXDebug::LogWarning(const Arg& message, const Arg& stack) {
    if (IsDeBug()) LogWarning0(message, stack);
}
void QXDebug::LogWarning0(const Arg& message, const Arg& stack) { Write(LogLevel::Warning, Shape(message, stack)); }

void QXDebug::LogI(std::string_view f, const Arg& a0, const Arg& a1, const Arg& a2, const Arg& a3) {
    if (IsDeBug()) Write(LogLevel::Info, Shape(GetMessage(f, a0, a1, a2, a3)));
}
void QXDebug::LogD(std::string_view f, const Arg& a0, const Arg& a1, const Arg& a2, const Arg& a3) {
    if (IsDeBug()) LogD0(f, a0, a1, a2, a3);
}
void QXDebug::LogD0(std::string_view f, const Arg& a0, const Arg& a1, const Arg& a2, const Arg& a3) {
    Write(LogLevel::Info, Shape(GetMessage(f, a0, a1, a2, a3)));
}
void QXDebug::LogDR(std::string_view f, const Arg& a0, const Arg& a1, const Arg& a2, const Arg& a3) {
    if (IsDeBug()) LogDR0(f, a0, a1, a2, a3);
}
void QXDebug::LogDR0(std::string_view f, const Arg& a0, const Arg& a1, const Arg& a2, const Arg& a3) {
    LogError(GetMessage(f, a0, a1, a2, a3));
}
void QXDebug::LogDG(std::string_view f, const Arg& a0, const Arg& a1, const Arg& a2, const Arg& a3) {
    if (IsDeBug()) LogGreen(GetMessage(f, a0, a1, a2, a3));
}
void QXDebug::LogE(std::string_view f, const Arg& a0, const Arg& a1, const Arg& a2, const Arg& a3) {
    if (IsDeBug()) Error(GetMessage(f, a0, a1, a2, a3));
}
void QXDebug::LogE(const Arg& message, const Arg& stack) {
    if (IsDeBug()) Error(message, stack);
}
void QXDebug::LogE0(const Arg& message, const Arg& stack) { Error(message, stack); }
void QXDebug::LogEST(const Arg& stack, std::string_view f, const Arg& a0, const Arg& a1, const Arg& a2) {
    if (IsDeBug()) Error(GetMessage(f, a0, a1, a2), stack);
}
void QXDebug::LogW(std::string_view f, const Arg& a0, const Arg& a1, const Arg& a2) {
    if (IsDeBug()) LogWarning0(GetMessage(f, a0, a1, a2));
}
void QXDebug::LogW0(std::string_view f, const Arg& a0, const Arg& a1, const Arg& a2) {
    LogWarning0(GetMessage(f, a0, a1, a2));
}

int QXDebug::ParseFileLineStartIndex(std::string_view fileName) {
    int i = static_cast<int>(fileName.size()) - 1;
    while (i >= 0 && !IsNumber(fileName[static_cast<std::size_t>(i)]))
        --i;
    if (i < 0) return -1;
    while (i > 0 && IsNumber(fileName[static_cast<std::size_t>(i - 1)]))
        --i;
    return i;
}

int QXDebug::LogFileNameToFileLine(std::string_view fileName) {
    int start = ParseFileLineStartIndex(fileName);
    // A text without digits names no line.
    if (start < 0) return 0;
    std::size_t end = static_cast<std::size_t>(start);
    while (end < fileName.size() && IsNumber(fileName[end]))
        ++end;
    // The project's own reader, so that a number too long for an int is its typed overflow.
    return ParseInt32(fileName.substr(static_cast<std::size_t>(start), end - static_cast<std::size_t>(start)));
}

std::string QXDebug::GetRealFileName(std::string_view fileName) {
    auto at = fileName.find("(at ");
    int lineStart = ParseFileLineStartIndex(fileName);
    // A line without a source place, or whose last number stands before the place's path,
    // has nothing to link and is shown as it is.
    if (at == std::string_view::npos || lineStart < 1 || static_cast<std::size_t>(lineStart - 1) < at + 4)
        return std::string(fileName);
    std::string prefix(fileName.substr(0, at + 4));
    std::string path(fileName.substr(at + 4, static_cast<std::size_t>(lineStart - 1) - (at + 4)));
    int line = LogFileNameToFileLine(fileName);
    return sol::Format("{0}<a href=\"{1}\" line=\"{2}\">{3}:{4}</a>)", prefix, path, line, path, line);
}

void QXLogHelper::LogMessageReceived() {
    // A device log that cannot be made must not stop the start-up that asked for it: the game
    // runs without the file, and the reason is an error line once the hook is in place.
    std::string fileError;
    if (GameEntryBase::QXConfig && GameEntryBase::QXConfig->IsLogLocalWriter()) {
        try {
            InitFileStream();
        } catch (const IoError& error) {
            fileError = error.what();
        }
    }
    if (!sHooked) {
        sHooked = true;
        sol::Log::AddEntrySink(OnLine);
    }
    if (!fileError.empty()) sol::Log::Error(fileError);
}

void QXLogHelper::InitFileStream() {
    std::string name =
        std::string(AppPaths::kProductName) + "_Log_" + DateTime::Now().Format("yyyy-MM-dd-HH-mm-ss") + ".txt";
    std::string path = VantorPathExtension::Combine({AppPaths::SharedStoragePath(), name});
    if (path.empty()) return;
    auto stream = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*stream) throw IoError("cannot create the device log " + path);
    File().mLocalWriter = std::move(stream);
    File().path = path;
}

const std::string& QXLogHelper::LocalLogPath() { return File().path; }

}  // namespace sol
