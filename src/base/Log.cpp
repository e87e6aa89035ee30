/*
 * Hands each log entry to the registered sinks and, when echo applies, to stderr. Plain lines,
 * exceptions and caught handler failures are all turned into a LogEntry and go through WriteEntry,
 * and a line-only sink is wrapped as an entry sink, so one table serves both kinds. That table is
 * shared by the whole process and is read and changed under its mutex.
 */
#include "base/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace sol {
namespace {

struct SinkTable {
    std::mutex mutex;
    std::map<int, Log::EntrySink> sinks;
    int next = 1;
    bool echo = true;
};

SinkTable& Table() {
    static SinkTable table;
    return table;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view line) { WriteEntry(LogEntry{level, line, false, {}, {}}); }

void WriteEntry(const LogEntry& entry) {
    LogLevel level = entry.level;
    std::string_view line = entry.line;
    auto& table = Table();
    std::map<int, EntrySink> sinks;
    bool echo = false;
    {
        // Copies the sinks under the lock and calls them after its release, so a sink can add or
        // remove sinks without deadlocking; one removed meanwhile may still get this entry.
        std::lock_guard lock(table.mutex);
        sinks = table.sinks;
        echo = (table.echo || table.sinks.empty()) && level >= LogLevel::Info;
    }
    if (echo) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
    }
    for (auto& [id, sink] : sinks) {
        sink(entry);
    }
}

void Exception(std::string_view where, std::string_view what, std::string_view stack) {
    std::string line(where);
    line += ": ";
    line += what;
    // The entry only views the local line, so a sink that keeps the text must copy it.
    WriteEntry(LogEntry{LogLevel::Error, line, true, what, stack});
}

int AddSink(Sink sink) {
    return AddEntrySink([sink = std::move(sink)](const LogEntry& entry) { sink(entry.level, entry.line); });
}

int AddEntrySink(EntrySink sink) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    // Ids are not reused, and the map's id order makes sinks run in the order they were added.
    int id = table.next++;
    table.sinks.emplace(id, std::move(sink));
    return id;
}

void RemoveSink(int id) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    table.sinks.erase(id);
}

void SetEcho(bool on) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    table.echo = on;
}

}  // namespace Log

namespace detail {
void LogCaught(std::string_view where, const char* what) { Log::Exception(where, what); }
}  // namespace detail

}  // namespace sol
