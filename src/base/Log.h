#pragma once
/// The log sink: every line the game writes passes through here, so that the console, the
/// device log file, the crash recorder and the tests can all listen.
#include <functional>
#include <string>
#include <string_view>

namespace sol {

enum class LogLevel { Debug, Info, Warning, Error };

/// One written line, with what listeners such as the crash recorder need to tell an exception
/// apart from a plain error line.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string_view line;
    /// True for an exception that a handler threw and the caller caught.
    bool exception = false;
    /// The exception's own message (its what()), without the place it was caught.
    std::string_view message;
    /// The stack text, where one is known.
    std::string_view stack;
};

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;
using EntrySink = std::function<void(const LogEntry&)>;

/// Writes one line at a level to every sink (and to stderr while no sink is installed,
/// or always when echo is on).
void Write(LogLevel level, std::string_view line);
inline void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
inline void Info(std::string_view line) { Write(LogLevel::Info, line); }
inline void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
inline void Error(std::string_view line) { Write(LogLevel::Error, line); }

/// Writes one entry to every sink.
void WriteEntry(const LogEntry& entry);
/// An exception caught at `where`: written at error level as "<where>: <what>" and marked as an
/// exception whose message is `what`.
void Exception(std::string_view where, std::string_view what, std::string_view stack = {});

/// Adds a sink; the number it returns removes it again.
int AddSink(Sink sink);
/// Adds a sink that sees whole entries.
int AddEntrySink(EntrySink sink);
void RemoveSink(int id);
/// Whether lines also go to stderr when sinks are installed (default: Info and above do).
void SetEcho(bool on);

}  // namespace Log

/// Runs a handler on behalf of the engine: an exception thrown inside ends this handler only.
/// It is logged at error level as "<where>: <what>" and the function answers false.
template <class F>
bool Guarded(std::string_view where, F&& handler);

namespace detail {
void LogCaught(std::string_view where, const char* what);
}

template <class F>
bool Guarded(std::string_view where, F&& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        detail::LogCaught(where, e.what());
    } catch (...) {
        detail::LogCaught(where, "unknown exception");
    }
    return false;
}

}  // namespace sol
