#pragma once
/// Text formats and key-value lists: composite formatting, separator lists and pair lists
/// (entries joined by "&", key and value by "|") read into typed arrays and maps, clock texts
/// of second counts, and the splitting of error messages and stack texts for crash reports.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/OrderedMap.h"
#include "base/Record.h"
#include "base/Text.h"
#include "framework/util/TextConvert.h"

namespace sol {

class DateTime;

class QXStringExt {
public:
    static bool IsNullOrEmpty(std::optional<std::string_view> text) { return !text || text->empty(); }
    /// The fields between every occurrence of the separator, empty ones kept.
    static std::vector<std::string> Fields(std::string_view text, char32_t separator);
    /// One element per field, empty fields kept and converted like any other.
    template <class T>
    static std::vector<T> ToArray(std::string_view text, char32_t separator) {
        std::vector<T> out;
        for (auto& field : Fields(text, separator))
            out.push_back(ConvertText<T>(field));
        return out;
    }
    /// Each field maps to its 1-based position; a repeated field throws KeyError. An absent
    /// text throws ArgumentError.
    template <class T>
    static OrderedMap<T, int> ToDictionary(std::optional<std::string_view> text, char32_t separator) {
        if (!text) throw ArgumentError("text is absent");
        OrderedMap<T, int> out;
        int position = 0;
        for (auto& field : Fields(*text, separator)) {
            T key = ConvertText<T>(field);
            if (out.contains(key)) throw KeyError("An item with the same key has already been added.");
            out[key] = ++position;
        }
        return out;
    }
    /// Every backslash-n pair becomes a line feed.
    static std::string ToWrap(std::string_view text) { return Utf8::ReplaceAll(text, "\\n", "\n"); }
    /// Every backslash-u3000 becomes the ideographic space.
    static std::string ToBlank(std::string_view text) { return Utf8::ReplaceAll(text, "\\u3000", "\u3000"); }
    static std::string RemoveWhitespace(std::string_view text);
    /// Positions, in UTF-16 units, where the character occurs.
    static std::vector<int> AllIndexOf(std::string_view text, char32_t character);
};

class QXString {
public:
    using FrameRecord = OrderedMap<std::string, std::string>;

    /// Composite formatting; an absent format throws ArgumentError "Format is invalid.".
    template <class... A>
    static std::string Format(std::optional<std::string_view> format, const A&... args) {
        if (!format) throw ArgumentError("Format is invalid.");
        return sol::Format(*format, args...);
    }
    static std::string Format(std::optional<std::string_view> format, std::span<const FormatArg> args) {
        if (!format) throw ArgumentError("Format is invalid.");
        return FormatText(*format, args);
    }
    template <class T>
    static std::string ToJson(const T& record) {
        return sol::ToJson(record);
    }
    template <class T>
    static T ToObject(std::string_view json) {
        return FromJson<T>(json);
    }
    /// Nothing for an absent or empty text, else QXStringExt::ToArray.
    template <class T>
    static std::optional<std::vector<T>> ToArray(std::optional<std::string_view> text, char32_t separator) {
        if (QXStringExt::IsNullOrEmpty(text)) return std::nullopt;
        return QXStringExt::ToArray<T>(*text, separator);
    }
    /// An empty map for an absent or empty text, else QXStringExt::ToDictionary.
    template <class T>
    static OrderedMap<T, int> ToDictionary(std::optional<std::string_view> text, char32_t separator) {
        if (QXStringExt::IsNullOrEmpty(text)) return {};
        return QXStringExt::ToDictionary<T>(text, separator);
    }
    /// The pairs of a pair list in text order; entries without exactly two fields are dropped
    /// with an error line. An absent text throws ArgumentError.
    template <class T1, class T2>
    static std::vector<std::pair<T1, T2>> ToKeyValArray(std::optional<std::string_view> text) {
        if (!text) throw ArgumentError("Object reference not set to an instance of an object.");
        std::vector<std::pair<T1, T2>> out;
        for (auto& entry : Utf8::Split(*text, '&')) {
            std::pair<T1, T2> pair;
            if (TryGetKeyVal(entry, pair)) out.push_back(std::move(pair));
        }
        return out;
    }
    template <class T1, class T2>
    static bool TryGetKeyVal(std::string_view entry, std::pair<T1, T2>& pair) {
        return TryGetKeyValWith(entry, pair, "QXString.TryGetKeyVal.keyValue.count is error");
    }
    /// The shared body of the pair readers, with the caller's error line.
    template <class T1, class T2>
    static bool TryGetKeyValWith(std::string_view entry, std::pair<T1, T2>& pair, std::string_view errorLine) {
        auto fields = Utf8::Split(entry, '|');
        if (fields.size() == 2) {
            pair = {ConvertText<T1>(fields[0]), ConvertText<T2>(fields[1])};
            return true;
        }
        pair = {ConvertText<T1>("0"), ConvertText<T2>("0")};
        Log::Error(errorLine);
        return false;
    }

    /// "hh:mm:ss" with hours not wrapped at 24; counts of zero or less give zeros.
    static std::string GetHourAndMinAndSec(int seconds);
    /// "mm:ss" within the hour.
    static std::string GetMinAndSec(int seconds);
    static std::string GetDayAndHourAndMinAndSec(int seconds, std::string_view dayUnit = "天");
    /// Whole days, the unit and a blank.
    static std::string GetDay(int seconds, std::string_view dayUnit = "天");
    static std::string FormatYYYYMMDD(const DateTime& date);

    /// The text before the first ":" and the rest, both trimmed; "Exception" and the whole
    /// message when there is no ":".
    static std::pair<std::string, std::string> GetMessageParts(std::string_view message);
    /// One record per frame line of a stack text (see the patterns below).
    static std::vector<FrameRecord> ParseStackTraceString(std::string_view stack);
    static std::optional<FrameRecord> ParseFrameString(std::string_view pattern, std::string_view line);

    static constexpr std::string_view FrameArgsRegex = R"(\s?\(.*\))";
    static constexpr std::string_view FrameRegexWithoutFileInfo = R"((?<class>[^\s]+)\.(?<method>[^\s\.]+)\s?\(.*\))";
    static constexpr std::string_view FrameRegexWithFileInfo =
        R"((?<class>[^\s]+)\.(?<method>[^\s\.]+)\s?\(.*\) .*[/|\\](?<file>.+):(?<line>\d+))";
    static constexpr std::string_view NoFileMarker = "<filename unknown>";
#ifdef _WIN32
    static constexpr std::string_view PlatformLineBreak = "\r\n";
#else
    static constexpr std::string_view PlatformLineBreak = "\n";
#endif
    /// The line separators of a stack text: the platform's line break, then a lone line feed.
    static constexpr std::array<std::string_view, 2> StringDelimiters{PlatformLineBreak, "\n"};
};

}  // namespace sol
