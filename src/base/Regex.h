#pragma once
/// Regular expressions with named groups ("(?<name>...)"), over PCRE2, in UTF-8 mode. Matching
/// is not anchored unless the pattern says so; quantifiers are greedy.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sol {

/// One match: the whole text matched and each group, absent where the group took no part.
class RegexMatch {
public:
    std::size_t Position() const { return mPosition; }
    const std::string& Text() const { return mText; }
    /// Group 0 is the whole match.
    std::optional<std::string> Group(std::size_t index) const;
    std::optional<std::string> Group(std::string_view name) const;

private:
    friend class Regex;
    std::size_t mPosition = 0;
    std::string mText;
    std::vector<std::optional<std::string>> mGroups;
    std::vector<std::pair<std::string, std::size_t>> mNames;
};

class Regex {
public:
    /// Throws ParseError for a pattern that does not compile.
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    /// The first match at or after `start` (a byte offset).
    std::optional<RegexMatch> Search(std::string_view text, std::size_t start = 0) const;
    /// Every match from left to right, not overlapping.
    std::vector<RegexMatch> FindAll(std::string_view text) const;
    bool IsMatch(std::string_view text) const { return Search(text).has_value(); }

private:
    struct Compiled;
    std::unique_ptr<Compiled> mCompiled;
};

}  // namespace sol
