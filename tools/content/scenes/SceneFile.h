#pragma once
/// A scene description as written in content/scenes: one layer a line, painted back to front.
///
///     # comment
///     kind picture                 what the scene makes (see ScenesStep)
///     loop seconds=3 fps=24        length of a moving loop
///     sky #1f2450 #6b3f78 #e8756a  a layer: its kind, bare words, then key=value settings
///     @bc animal fox x=540 y=1600  "@" limits a layer to some of the stages a, b and c
///
/// Coordinates are canvas units of the 1080 x 1920 portrait frame, y down.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace content::scenes {

/// A mistake in a scene description, with the 1-based line it is on (0 for the whole file).
class SceneError : public std::runtime_error {
public:
    SceneError(int line, const std::string& message) : std::runtime_error(message), mLine(line) {}
    int Line() const { return mLine; }

private:
    int mLine;
};

/// One line of a description. The accessors throw SceneError naming the line, so a typo in a
/// number or a colour stops the build at the place it was made.
class Layer {
public:
    std::string kind;
    std::vector<std::string> words;             ///< bare words after the kind, in order
    std::map<std::string, std::string> values;  ///< key=value settings
    std::string stages;                         ///< "" for every stage, else letters of a, b, c
    int line = 0;

    bool Has(const std::string& key) const { return values.count(key) > 0; }
    double Number(const std::string& key, double fallback) const;
    double Number(const std::string& key) const;  ///< required
    /// "a..b" gives both ends, a single number gives it twice.
    std::pair<double, double> Range(const std::string& key, std::pair<double, double> fallback) const;
    std::string Text(const std::string& key, const std::string& fallback) const;
    /// A colour "#rrggbb" as 0xRRGGBB.
    unsigned Colour(const std::string& key, unsigned fallback) const;
    unsigned Colour(const std::string& key) const;  ///< required
    /// The bare words read as colours.
    std::vector<unsigned> WordColours() const;
    std::vector<double> Numbers(const std::string& key) const;  ///< "1,2,3"; empty when absent
    [[noreturn]] void Fail(const std::string& message) const;
    /// Whether this layer is drawn in `stage` (0 for a scene without stages, else 'a'..'c').
    bool InStage(char stage) const { return stages.empty() || stage == 0 || stages.find(stage) != std::string::npos; }
};

struct SceneFile {
    std::string name;  ///< the file name without extension: the asset name
    std::string kind;  ///< from the "kind" line
    double loopSeconds = 3.0;
    int fps = 24;
    std::vector<Layer> layers;
};

/// Parses a description; throws SceneError on a malformed line.
SceneFile ParseScene(const std::string& name, const std::string& text);
SceneFile ReadScene(const std::filesystem::path& file);

/// Parses "#rrggbb"; nullopt when it is not one.
std::optional<unsigned> ParseColour(const std::string& text);

}  // namespace content::scenes
