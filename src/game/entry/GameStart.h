#pragma once
/// How a program starts the game: the game itself, its tour and its bench all read the same
/// start scene, hand the entry the same host and open the same layout, so that what the tour
/// pictures and the bench times is the start a player gets.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Error.h"
#include "engine/render/Pixels.h"
#include "game/entry/GameHost.h"

namespace sol {
class App;
}

namespace sol::game {

struct GameStart {
    /// The layout the game starts with, below the content's layout folder.
    static constexpr std::string_view kStartLayout = "UI/StartScene";

    /// The built content and the player's folder (made already).
    std::filesystem::path Content;
    std::filesystem::path Data;
    /// A JSON document laid over the start scene's settings.
    std::optional<std::string> Config;
    /// The outside world: the device's language and platform, reachability and the opener.
    /// Layouts, atlases, folders and the scene are filled in by the start; a quit left empty
    /// ends the frame loop.
    GameHost World;
};

/// A start configuration the game could not get home with (not JSON, a value of the wrong
/// kind, an unknown entrance procedure ...); what() is the reason in one line.
class StartConfigError : public ParseError {
public:
    using ParseError::ParseError;
};

/// Reads the start scene with the configuration over it, hands the entry its host, makes the
/// game's components known, lets screen captures read the frame drawn and opens the start
/// layout. Throws StartConfigError for a configuration that cannot be used, before anything
/// is opened, and Error with a one-line reason for the rest (a missing start scene, a data
/// folder another process holds).
void StartGame(App& app, GameStart start);

/// "540x960" as a size; none for anything else, zero sides included.
std::optional<PixelSize> ParseWindowSize(std::string_view text);

/// The built content beside the running program: build/bin/solitaire reads build/content, an
/// installed game reads share/solitaire/content beside bin/.
std::filesystem::path ProgramContentFolder();

}  // namespace sol::game
