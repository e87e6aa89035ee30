/*
 * Splits and measures UTF-8 text, writes second counts as clock texts and turns error texts into
 * records. Stack parsing runs in two stages: ParseStackTraceString cuts the text into lines and
 * chooses one frame pattern from a single sample line, then ParseFrameString applies that pattern
 * to each line. The functions keep no state between calls.
 */
#include "framework/util/QXString.h"

#include "base/DateTime.h"
#include "base/Regex.h"

namespace sol {

// Encoding the separator first lets a character beyond ASCII, which takes several bytes in UTF-8,
// be matched as one whole string.
std::vector<std::string> QXStringExt::Fields(std::string_view text, char32_t separator) {
    std::string encoded;
    Utf8::Append(encoded, separator);
    return Utf8::Split(text, encoded);
}

std::string QXStringExt::RemoveWhitespace(std::string_view text) {
    std::string out;
    for (char32_t point : Utf8::Decode(text)) {
        if (!Utf8::IsWhiteSpace(point)) Utf8::Append(out, point);
    }
    return out;
}

std::vector<int> QXStringExt::AllIndexOf(std::string_view text, char32_t character) {
    std::vector<int> positions;
    int unit = 0;
    for (char32_t point : Utf8::Decode(text)) {
        if (point == character) positions.push_back(unit);
        // Points from 0x10000 up take two UTF-16 units, so a character that follows one such point
        // at the start of the text is reported at 2, not 1.
        unit += point >= 0x10000 ? 2 : 1;
    }
    return positions;
}

std::string QXString::GetHourAndMinAndSec(int seconds) {
    int s = seconds > 0 ? seconds : 0;
    return sol::Format("{0:D2}:{1:D2}:{2:D2}", s / 3600, s / 60 % 60, s % 60);
}

std::string QXString::GetMinAndSec(int seconds) {
    int s = seconds > 0 ? seconds : 0;
    // Whole hours are dropped by the % 3600: 3725 seconds give "02:05".
    return sol::Format("{0:D2}:{1:D2}", s % 3600 / 60, s % 60);
}

std::string QXString::GetDayAndHourAndMinAndSec(int seconds, std::string_view dayUnit) {
    int s = seconds > 0 ? seconds : 0;
    return sol::Format("{0:D}{1} {2:D2}:{3:D2}:{4:D2}", s / 86400, dayUnit, s % 86400 / 3600, s % 3600 / 60, s % 60);
}

std::string QXString::GetDay(int seconds, std::string_view dayUnit) {
    int s = seconds > 0 ? seconds : 0;
    return sol::Format("{0:D}{1} ", s / 86400, dayUnit);
}

std::string QXString::FormatYYYYMMDD(const DateTime& date) { return date.Format("yyyy-MM-dd"); }

std::pair<std::string, std::string> QXString::GetMessageParts(std::string_view message) {
    auto colon = message.find(':');
    if (colon == std::string_view::npos) return {"Exception", std::string(message)};
    return {std::string(Utf8::Trim(message.substr(0, colon))), std::string(Utf8::Trim(message.substr(colon + 1)))};
}

std::optional<QXString::FrameRecord> QXString::ParseFrameString(std::string_view pattern, std::string_view line) {
    Regex regex(pattern);
    auto match = regex.Search(line);
    if (!match) return std::nullopt;
    auto klass = match->Group("class");
    auto method = match->Group("method");
    if (!klass || !method) return std::nullopt;
    std::string file = match->Group("file").value_or(*klass);
    std::string number = match->Group("line").value_or("0");
    // A frame whose file is the marker has no usable source position, so the class name takes the
    // file's place and the line becomes "0".
    if (file == NoFileMarker) {
        file = *klass;
        number = "0";
    }
    FrameRecord record;
    record.set("class", *klass);
    record.set("method", *method);
    record.set("file", file);
    record.set("line", number);
    return record;
}

std::vector<QXString::FrameRecord> QXString::ParseStackTraceString(std::string_view stack) {
    // Split at whichever delimiter occurs first, the earlier delimiter winning a tie; empty
    // lines are kept.
    std::vector<std::string> lines;
    std::size_t start = 0, at = 0;
    while (at < stack.size()) {
        std::size_t length = 0;
        for (auto delimiter : StringDelimiters) {
            if (stack.substr(at, delimiter.size()) == delimiter) {
                length = delimiter.size();
                break;
            }
        }
        if (length == 0) {
            ++at;
            continue;
        }
        lines.emplace_back(stack.substr(start, at - start));
        at += length;
        start = at;
    }
    lines.emplace_back(stack.substr(start));
    // From three lines on, the second is the sample, so a first line that is no frame does not
    // decide the pattern. The tail is added even for an empty stack, so lines[0] exists.
    std::string sample = lines.size() < 3 ? lines[0] : lines[1];
    std::string_view pattern;
    // The longer pattern has to be tried first: the shorter one also matches lines with file
    // details and would lose them.
    if (Regex(FrameRegexWithFileInfo).FindAll(sample).size() == 1) {
        pattern = FrameRegexWithFileInfo;
    } else if (Regex(FrameRegexWithoutFileInfo).FindAll(sample).size() == 1) {
        pattern = FrameRegexWithoutFileInfo;
    } else {
        return {};
    }
    std::vector<FrameRecord> records;
    for (auto& line : lines) {
        // Lines that do not fit the chosen pattern are left out, so there may be fewer records
        // than lines.
        if (auto record = ParseFrameString(pattern, line)) records.push_back(std::move(*record));
    }
    return records;
}

}  // namespace sol
