/*
 * Converts a map of texts to a JSON object on disk and back, and tends the files left beside it.
 * Read loads the whole file and hands it to Reader, a cursor that walks the text once and stores
 * each pair as soon as it is complete, so a fault costs only what follows it. Write goes through
 * Encode and replaces the file in one step. SetAside and RemoveLeftovers work on sibling names
 * derived from the same path.
 */
#include "services/setting/SettingsFile.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "base/Error.h"
#include "base/File.h"
#include "base/Text.h"

namespace sol::SettingsFile {
namespace {

/// A reader of a JSON object of texts that stops at the first fault.
class Reader {
public:
    // Only a reference is kept, so the text must outlive the reader.
    explicit Reader(const std::string& text) : mText(text) {}

    // Pairs are added to what the caller passed, which is not cleared first. For {"a":"1","b":"2
    // the result is false with a = 1 stored, since the text of b never closes. A comma must be
    // followed by another pair, so {"a":"1",} is damaged too.
    bool ReadAll(Pairs& pairs) {
        SkipBlanks();
        if (!Take('{')) return false;
        SkipBlanks();
        if (Take('}')) return AtEnd();
        while (true) {
            std::string key, value;
            SkipBlanks();
            if (!String(key)) return false;
            SkipBlanks();
            if (!Take(':')) return false;
            SkipBlanks();
            if (!String(value)) return false;
            // Reached only when key and value are both whole; a repeated key keeps its last value.
            pairs[key] = value;
            SkipBlanks();
            if (Take(',')) continue;
            if (Take('}')) return AtEnd();
            return false;
        }
    }

private:
    // Anything but blanks after the closing brace makes the file damaged, though its pairs are
    // already stored.
    bool AtEnd() {
        SkipBlanks();
        return mAt == mText.size();
    }
    void SkipBlanks() {
        while (mAt < mText.size() &&
               (mText[mAt] == ' ' || mText[mAt] == '\n' || mText[mAt] == '\r' || mText[mAt] == '\t'))
            ++mAt;
    }
    bool Take(char c) {
        if (mAt < mText.size() && mText[mAt] == c) {
            ++mAt;
            return true;
        }
        return false;
    }
    bool Hex4(unsigned& out) {
        // One check covers all four digits, so the loop can index freely. The digits 00e9 build up
        // as 0, 0, 0xE, 0xE9.
        if (mAt + 4 > mText.size()) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = mText[mAt++];
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }
    bool String(std::string& out) {
        if (!Take('"')) return false;
        while (mAt < mText.size()) {
            char c = mText[mAt++];
            // A text that is not UTF-8 would not be written back as it was read: damage.
            if (c == '"') return Utf8::Sanitize(out) == out;
            // Without the cast, a signed char would make bytes from 0x80 up negative and refuse
            // every non-ASCII text.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (mAt >= mText.size()) return false;
            char e = mText[mAt++];
            switch (e) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    unsigned unit = 0;
                    if (!Hex4(unit)) return false;
                    char32_t point = unit;
                    if (unit >= 0xD800 && unit <= 0xDBFF) {
                        unsigned low = 0;
                        if (!Take('\\') || !Take('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        point = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    }
                    Utf8::Append(out, point);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }

    const std::string& mText;
    std::size_t mAt = 0;
};

}  // namespace

// A file that exists but cannot be opened counts as damaged, not missing, so the caller can tell
// it from a first run.
ReadResult Read(const std::string& path, Pairs& pairs) {
    if (!File::Exists(path)) return ReadResult::Missing;
    auto text = File::TryRead(path);
    if (!text) return ReadResult::Damaged;
    Reader reader(*text);
    return reader.ReadAll(pairs) ? ReadResult::Complete : ReadResult::Damaged;
}

std::string Encode(const Pairs& pairs) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (auto& [key, value] : pairs)
        object[key] = value;
    // Indents by one tab and leaves non-ASCII characters as they are. The replace handler matters:
    // the default one throws on bytes that are not UTF-8.
    return object.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Write(const std::string& path, const Pairs& pairs) { File::WriteAtomic(path, Encode(pairs)); }

std::string SetAside(const std::string& path) {
    std::string target = path + ".unreadable";
    // Earlier set-aside copies are kept: with .unreadable and .unreadable.1 present, the new name
    // ends in .unreadable.2.
    for (int n = 1; File::Exists(target); ++n)
        target = path + ".unreadable." + std::to_string(n);
    File::Rename(path, target);
    return target;
}

void RemoveLeftovers(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code error;
    // A bare file name has an empty parent, which stands for the current folder. The error code
    // forms end the loop quietly when the folder cannot be listed.
    for (fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Only the prefix followed by digits alone matches: for a.dat, a.dat.tmp123 goes, while
        // a.dat.tmp and a.dat.tmp12x stay.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
        // Kept apart from the loop's own error, so one file that cannot be removed does not end
        // the sweep.
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

}  // namespace sol::SettingsFile
