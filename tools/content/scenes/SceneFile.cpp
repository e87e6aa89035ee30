/*
 * Turns the text of a scene description into a SceneFile and reads typed values out of its layers.
 * ReadScene loads a file and hands its text to ParseScene, which splits it line by line into Layer
 * records. Settings stay text until an accessor asks for them, so a bad number in a painted layer
 * shows up at painting, not at parsing. The "kind" and "loop" lines are the exception: they are
 * used up here and set fields of the scene. Mistakes leave as SceneError with the line kept in the
 * layer.
 */
#include "SceneFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace content::scenes {

namespace {

// The whole text has to be a number: strtod stops at the "p" of "12px", short of the end, so that
// is refused. Empty text needs its own test, since there the stop and the end coincide and it
// would pass as 0.
std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<unsigned> ParseColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        char c = text[i];
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0) return std::nullopt;
        // Two hex digits make one channel: "1f" gives 1 * 16 + 15 = 31. Six digits fill 24 bits,
        // so the value cannot overflow.
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// Never returns, which is why the accessors may dereference an optional right after their check.
void Layer::Fail(const std::string& message) const { throw SceneError(line, kind + ": " + message); }

// The fallback covers a missing key only; a setting that is present but malformed fails instead of
// quietly taking the default.
double Layer::Number(const std::string& key, double fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    auto value = ParseNumber(it->second);
    if (!value) Fail(key + " is not a number: " + it->second);
    return *value;
}

double Layer::Number(const std::string& key) const {
    if (!Has(key)) Fail("needs " + key + "=");
    return Number(key, 0.0);
}

std::pair<double, double> Layer::Range(const std::string& key, std::pair<double, double> fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const std::string& text = it->second;
    // "480..760" splits into 480 and 760. Splitting at the first ".." leaves decimals such as
    // "0.5..1.5" intact.
    auto dots = text.find("..");
    if (dots == std::string::npos) {
        double single = Number(key, 0.0);
        return {single, single};
    }
    auto low = ParseNumber(text.substr(0, dots));
    auto high = ParseNumber(text.substr(dots + 2));
    if (!low || !high) Fail(key + " is not a range: " + text);
    return {*low, *high};
}

std::string Layer::Text(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

unsigned Layer::Colour(const std::string& key, unsigned fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    auto colour = ParseColour(it->second);
    if (!colour) Fail(key + " is not a colour: " + it->second);
    return *colour;
}

unsigned Layer::Colour(const std::string& key) const {
    if (!Has(key)) Fail("needs " + key + "=");
    return Colour(key, 0);
}

std::vector<unsigned> Layer::WordColours() const {
    std::vector<unsigned> colours;
    for (const auto& word : words) {
        auto colour = ParseColour(word);
        if (!colour) Fail("not a colour: " + word);
        colours.push_back(*colour);
    }
    return colours;
}

std::vector<double> Layer::Numbers(const std::string& key) const {
    std::vector<double> numbers;
    auto it = values.find(key);
    if (it == values.end()) return numbers;
    std::stringstream list(it->second);
    std::string item;
    // An empty item, as in "1,,2", fails as a non-number, while a comma at the very end adds no
    // item.
    while (std::getline(list, item, ',')) {
        auto value = ParseNumber(item);
        if (!value) Fail(key + " holds a non-number: " + item);
        numbers.push_back(*value);
    }
    return numbers;
}

SceneFile ParseScene(const std::string& name, const std::string& text) {
    SceneFile scene;
    scene.name = name;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        std::istringstream words(raw);
        std::string word;
        Layer layer;
        layer.line = number;
        while (words >> word) {
            // A word that starts with "#" and is no colour opens a comment to the end of the line.
            if (word[0] == '#' && !ParseColour(word)) break;
            // "@" has this meaning only before the kind; later in the line such a word is an
            // ordinary bare word. "@bc animal fox" gives stages "bc", kind "animal" and the word
            // "fox".
            if (layer.kind.empty() && word[0] == '@') {
                layer.stages = word.substr(1);
                // A lone "@" is refused because empty stages would mean every stage.
                if (layer.stages.empty() || layer.stages.find_first_not_of("abc") != std::string::npos)
                    throw SceneError(number, "stages are letters of a, b and c: " + word);
                continue;
            }
            if (layer.kind.empty()) {
                layer.kind = word;
                continue;
            }
            auto equals = word.find('=');
            if (equals == std::string::npos) {
                layer.words.push_back(word);
            } else {
                if (equals == 0) throw SceneError(number, "a setting without a name: " + word);
                // The split is at the first "=", so a value may hold more of them. A key given
                // twice keeps its last value.
                layer.values[word.substr(0, equals)] = word.substr(equals + 1);
            }
        }
        if (layer.kind.empty()) {
            if (!layer.stages.empty()) throw SceneError(number, "stages without a layer");
            continue;
        }
        if (layer.kind == "kind") {
            if (layer.words.size() != 1) throw SceneError(number, "kind takes one word");
            scene.kind = layer.words[0];
        } else if (layer.kind == "loop") {
            // The current values serve as fallbacks, so "loop fps=30" keeps the 3 seconds.
            scene.loopSeconds = layer.Number("seconds", scene.loopSeconds);
            scene.fps = static_cast<int>(layer.Number("fps", scene.fps));
            if (scene.loopSeconds <= 0 || scene.loopSeconds > 10 || scene.fps < 1 || scene.fps > 60)
                throw SceneError(number, "loop wants 0 < seconds <= 10 and 1 <= fps <= 60");
        } else {
            // The order of the lines is kept, since it is the painting order.
            scene.layers.push_back(std::move(layer));
        }
    }
    if (scene.kind.empty()) throw SceneError(0, "no kind line");
    return scene;
}

// Binary reading leaves any carriage returns in, but the word splitting treats them as white
// space.
SceneFile ReadScene(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(0, "cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    return ParseScene(file.stem().string(), text.str());
}

}  // namespace content::scenes
