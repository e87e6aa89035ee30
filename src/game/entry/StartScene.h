#pragma once
/// The start scene's settings: the configuration component's values, the procedures, the UI
/// and sound groups, the resource mode and the built-in texts, read from the start scene's
/// JSON with an optional second document laid over it. Objects of the second document merge
/// member by member into the first; any other value replaces the first's.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sol {
class QXConfigComponent;
}

namespace sol::game {

struct StartScene {
    /// The file the content build puts beside the built tree's layouts.
    static constexpr std::string_view kFileName = "startscene/StartScene.json";

    /// The procedure entered first, and every procedure made.
    std::string Entrance = "ProcedureLaunch";
    std::vector<std::string> Available;
    /// "Package", "Updatable" or "Editor".
    std::string ResourceMode = "Updatable";
    /// Attempts per file before a resource update gives the file up.
    int UpdateRetryCount = 3;
    /// Form groups by name and depth (a group of depth d sorts at d x 10000).
    std::vector<std::pair<std::string, int>> UIGroups;
    std::vector<std::string> SoundGroups;
    /// Asset names of the built-in default dictionary and local version record, and the
    /// built-in build record as JSON text.
    std::string DefaultDictionaryAsset;
    std::string VersionInfoAsset;
    std::string BuildInfoText;
    /// The whole merged document, for the configuration component.
    std::string Text;

    /// The procedures that the start runs through, in their order, from the one entered first
    /// to the one it rests in; and every procedure the game has.
    static constexpr std::array<std::string_view, 6> kStartRoad{"ProcedureLaunch",       "ProcedureSplash",
                                                                "ProcedureCheckVersion", "ProcedureUpdateResource",
                                                                "ProcedurePreload",      "ProcedureMain"};
    static constexpr std::array<std::string_view, 7> kProcedures{
        "ProcedureLaunch",  "ProcedureSplash", "ProcedureCheckVersion", "ProcedureUpdateResource",
        "ProcedurePreload", "ProcedureMain",   "ProcedureChangeScene"};

    /// Throws ParseError naming the document for text that is not a JSON object, and naming the
    /// member for a value of the wrong kind (a number where a text belongs, an unknown mode).
    static StartScene Read(std::string_view sceneJson, std::optional<std::string_view> overlayJson = std::nullopt);
    /// Throws ParseError, with the reason in one line, when the game could not get home with
    /// these settings: an entrance other than the first procedure of the start, a list of
    /// procedures without one the start needs, or built-in data that is missing or names no
    /// file of the content.
    void Check(const std::string& contentFolder) const;
    /// Sets every configuration value the document names. Custom and advertisement entries
    /// take their type from the JSON value: truth, integer, real or text; an object or list
    /// is kept as its JSON text.
    void Apply(QXConfigComponent& config) const;
};

}  // namespace sol::game
