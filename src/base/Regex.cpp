#include "base/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "base/Error.h"

namespace sol {

struct Regex::Compiled {
    pcre2_code* code = nullptr;
    std::vector<std::pair<std::string, std::size_t>> names;
    ~Compiled() { pcre2_code_free(code); }
};

namespace {
struct MatchData {
    pcre2_match_data* data;
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
    ~MatchData() { pcre2_match_data_free(data); }
};
}  // namespace

std::optional<std::string> RegexMatch::Group(std::size_t index) const {
    return index < mGroups.size() ? mGroups[index] : std::nullopt;
}

std::optional<std::string> RegexMatch::Group(std::string_view name) const {
    for (auto& [groupName, index] : mNames) {
        if (groupName == name) return Group(index);
    }
    return std::nullopt;
}

Regex::Regex(std::string_view pattern) : mCompiled(std::make_unique<Compiled>()) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    mCompiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                    PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (!mCompiled->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        throw ParseError("bad pattern at " + std::to_string(offset) + ": " + reinterpret_cast<char*>(message));
    }
    uint32_t count = 0, entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(mCompiled->code, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(mCompiled->code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(mCompiled->code, PCRE2_INFO_NAMETABLE, &table);
    for (uint32_t i = 0; i < count; ++i) {
        PCRE2_SPTR entry = table + i * entrySize;
        std::size_t index = (static_cast<std::size_t>(entry[0]) << 8) | entry[1];
        mCompiled->names.emplace_back(reinterpret_cast<const char*>(entry + 2), index);
    }
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<RegexMatch> Regex::Search(std::string_view text, std::size_t start) const {
    if (start > text.size()) return std::nullopt;
    MatchData match(mCompiled->code);
    int found = pcre2_match(mCompiled->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, 0,
                            match.data, nullptr);
    if (found < 0) return std::nullopt;
    PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.data);
    uint32_t pairs = pcre2_get_ovector_count(match.data);
    RegexMatch result;
    result.mPosition = ovector[0];
    result.mText = std::string(text.substr(ovector[0], ovector[1] - ovector[0]));
    for (uint32_t i = 0; i < pairs; ++i) {
        if (ovector[2 * i] == PCRE2_UNSET || static_cast<int>(i) >= found) {
            result.mGroups.emplace_back(std::nullopt);
        } else {
            result.mGroups.emplace_back(std::string(text.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i])));
        }
    }
    result.mNames = mCompiled->names;
    return result;
}

std::vector<RegexMatch> Regex::FindAll(std::string_view text) const {
    std::vector<RegexMatch> matches;
    std::size_t start = 0;
    while (auto match = Search(text, start)) {
        std::size_t end = match->Position() + match->Text().size();
        bool empty = match->Text().empty();
        matches.push_back(std::move(*match));
        // An empty match moves on by one, so that the search ends.
        start = empty ? end + 1 : end;
        if (start > text.size()) break;
    }
    return matches;
}

}  // namespace sol
