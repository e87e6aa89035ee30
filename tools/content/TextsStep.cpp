/*
 * Turns per-language JSON files of two kinds, default and built-in, into the dictionaries written
 * to the built tree. Plan loads both folders through LoadAll and Load, which check each file
 * alone, then CheckKeys holds each folder against its own English file. Only after these checks
 * and the clash check between the two kinds are jobs added, so a bad source stops the step before
 * it queues a write. The code relies on Fail not returning: CheckKeys, for one, uses the English
 * pointer right after failing on null.
 */
#include "TextsStep.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "Paths.h"

namespace content {

namespace {

using Json = nlohmann::ordered_json;

// One source file in memory. The entries sit in an ordered JSON object, so the order of the file
// carries through to the output; the lines map serves only the messages.
struct Dictionary {
    fs::path file;
    std::string language;
    Json entries;                      ///< key -> text, in file order
    std::map<std::string, int> lines;  ///< key -> 1-based line, for messages
};

// Reads the file once and goes over it twice: the JSON parser gives the entries but no positions,
// so a plain text scan afterwards finds the row of each key. The language is the file name without
// its extension, so "French.json" gives "French".
Dictionary Load(BuildContext& context, const fs::path& file) {
    Dictionary dictionary;
    dictionary.file = file;
    dictionary.language = file.stem().string();
    const std::string text = ReadFile(file);
    try {
        dictionary.entries = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The parser counts bytes; turn that into a row.
        int line = 1;
        // The parser can report a position one past the end when the text stops too early, so the
        // count is capped at the text's size.
        for (std::size_t i = 0; i < std::min<std::size_t>(error.byte, text.size()); ++i)
            line += text[i] == '\n';
        context.Fail(file, line, std::string("not valid JSON: ") + error.what());
    }
    if (!dictionary.entries.is_object()) context.Fail(file, 1, "a dictionary source is one JSON object of key to text");
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') ++line;
        // A quote opens a string here only at the start of the text or after a space, a newline or
        // '{'. Other quotes are passed over.
        if (text[i] != '"' || (i > 0 && text[i - 1] != ' ' && text[i - 1] != '\n' && text[i - 1] != '{')) continue;
        std::size_t close = text.find('"', i + 1);
        if (close == std::string::npos) break;
        std::string key = text.substr(i + 1, close - i - 1);
        std::size_t colon = text.find_first_not_of(' ', close + 1);
        // Only a string followed by a colon is a key. With `"Play": "Go",` on row 3, Play is
        // stored with 3, while "Go" is followed by a comma and is skipped. The first row found for
        // a key is kept.
        if (colon != std::string::npos && text[colon] == ':' && !dictionary.lines.count(key))
            dictionary.lines[key] = line;
        // Jumps to the closing quote, so the loop goes on behind it and does not take it for an
        // opening one.
        i = close;
    }
    for (const auto& [key, value] : dictionary.entries.items()) {
        // Row 0 stands for a key that the text scan did not record.
        const int row = dictionary.lines.count(key) ? dictionary.lines[key] : 0;
        if (key.empty()) context.Fail(file, row, "an empty key");
        // AsArray writes the language under this name into the same object, so such a key would
        // overwrite it.
        if (key == "Language") context.Fail(file, row, "\"Language\" names the language and cannot be a key");
        // CheckKeys later reads each value as a string without testing its type and depends on
        // this check.
        if (!value.is_string()) context.Fail(file, row, "the text of '" + key + "' is not a JSON string");
    }
    return dictionary;
}

std::vector<Dictionary> LoadAll(BuildContext& context, const fs::path& folder) {
    std::vector<Dictionary> list;
    if (!fs::is_directory(folder)) context.Fail(folder, 0, "the dictionary sources are missing");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // A directory is listed in no particular order. Sorting fixes the order of the built-in array,
    // and so the bytes written for it.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        list.push_back(Load(context, file));
    return list;
}

/// The numbered places of a text ("{0}", "{1:D2}"), which every translation must keep.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> places;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t end = open + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        // At least one digit must follow the brace: "{0} of {1:D2}" gives 0 and 1, "{name}" gives
        // nothing. The format part is dropped, and since this is a set, a translation may reorder
        // or repeat its places.
        if (end > open + 1) places.insert(text.substr(open + 1, end - open - 1));
    }
    return places;
}

/// Every language has exactly the reference language's keys.
void CheckKeys(BuildContext& context, const std::vector<Dictionary>& all) {
    const Dictionary* english = nullptr;
    for (const auto& d : all) {
        if (d.language == "English") english = &d;
    }
    if (!english) context.Fail(all.empty() ? fs::path() : all.front().file.parent_path(), 0, "no English.json");
    for (const auto& d : all) {
        for (const auto& [key, value] : english->entries.items()) {
            // The first loop finds keys a language lacks, the second finds changed placeholders
            // and keys that English does not have. English goes through both too, compared with
            // itself.
            if (!d.entries.contains(key)) {
                context.Fail(d.file, english->lines.at(key),
                             "lacks the key '" + key + "' (the row is where English.json has it)");
            }
        }
        for (const auto& [key, value] : d.entries.items()) {
            if (english->entries.contains(key) &&
                Placeholders(value.get<std::string>()) != Placeholders(english->entries[key].get<std::string>())) {
                context.Fail(d.file, d.lines.count(key) ? d.lines.at(key) : 0,
                             "the text of '" + key + "' does not have the placeholders of English.json");
            }
            if (!english->entries.contains(key)) {
                context.Fail(d.file, d.lines.count(key) ? d.lines.at(key) : 0,
                             "the key '" + key + "' is not in English.json");
            }
        }
    }
}

// Gives one object with "Language" first and the entries after it; the callers put it into an
// array.
Json AsArray(const Dictionary& d) {
    Json object = Json::object();
    object["Language"] = d.language;
    for (const auto& [key, value] : d.entries.items())
        object[key] = value;
    return object;
}

}  // namespace

void TextsStep::Plan(BuildContext& context) {
    const fs::path defaults = context.Source() / kDefaultTexts;
    const fs::path builtins = context.Source() / kBuiltinTexts;
    std::vector<Dictionary> defaultList = LoadAll(context, defaults);
    std::vector<Dictionary> builtinList = LoadAll(context, builtins);
    CheckKeys(context, defaultList);
    CheckKeys(context, builtinList);

    // The built-in strings stay when "Default" of the same language is read, and a key present
    // in both would make that read fail.
    std::set<std::string> languages;
    for (const auto& d : defaultList)
        languages.insert(d.language);
    for (const auto& b : builtinList) {
        // The check runs one way: a built-in language needs a default dictionary, but a default
        // language may lack a built-in one.
        if (!languages.count(b.language)) context.Fail(b.file, 0, "has no Default dictionary of its language");
        for (const auto& d : defaultList) {
            if (d.language != b.language) continue;
            for (const auto& [key, value] : b.entries.items()) {
                if (d.entries.contains(key)) {
                    context.Fail(d.file, d.lines.count(key) ? d.lines.at(key) : 0,
                                 "the key '" + key + "' is also in the built-in dictionary");
                }
            }
        }
    }

    const fs::path root = ResourceRoot(context) / "Localization";
    for (const auto& d : defaultList) {
        Job job;
        job.label = "dictionary " + d.language;
        job.inputs = {d.file};
        job.outputs = {root / d.language / "Dictionaries" / "Default.json"};
        job.recipe = "dictionary v1";
        // Even a single language is written as an array, here with one object in it, the same
        // shape as the built-in file.
        Json array = Json::array({AsArray(d)});
        std::string text = array.dump(1) + "\n";
        fs::path out = job.outputs.front();
        // The path and the finished text are captured by value, so the job does not depend on this
        // loop's variables or read the source again.
        job.run = [out, text] { WriteFile(out, text); };
        context.Add(std::move(job));
    }
    // All built-in languages share one job and one output, so each of their files is an input of
    // it.
    Job builtin;
    builtin.label = "built-in dictionary";
    Json array = Json::array();
    for (const auto& b : builtinList) {
        builtin.inputs.push_back(b.file);
        array.push_back(AsArray(b));
    }
    builtin.outputs = {GameMain(context) / kBuiltinDictionary};
    builtin.recipe = "built-in dictionary v1";
    std::string text = array.dump(1) + "\n";
    fs::path out = builtin.outputs.front();
    builtin.run = [out, text] { WriteFile(out, text); };
    context.Add(std::move(builtin));
}

}  // namespace content
