#pragma once
/// What the program around the game hands its entry before the start scene opens: the frame
/// loop's layouts and atlases, the folders, the start scene's settings, and the outside world
/// (the device's language and platform, reachability, how an address is opened), so that a
/// test can stand in for any of them.
#include <functional>
#include <string>
#include <vector>

#include "game/entry/StartScene.h"
#include "services/localization/Language.h"

namespace sol {
class AtlasLibrary;
class LayoutLibrary;
}  // namespace sol

namespace sol::game {

/// The device family, which picks the check and download addresses of a build record.
enum class HostPlatform { Android, IOS, Other };

struct GameHost {
    LayoutLibrary* Layouts = nullptr;
    AtlasLibrary* Atlases = nullptr;
    std::string DataFolder;
    std::string ContentFolder;
    StartScene Scene;
    Language DeviceLanguage = Language::English;
    HostPlatform Platform = HostPlatform::Other;
    /// Whether a load waits inside the frame for pictures still being prepared on worker
    /// threads, so that a run on a stepped clock repeats exactly (tests and the tour), or
    /// finishes at a later frame once they are ready and uploaded, so that no frame stalls
    /// (the game itself).
    bool LoadsWaitForWorkers = true;
    /// Whether the device reports any internet reachability; none means it does.
    std::function<bool()> InternetReachable;
    /// Starts a program with these arguments and no shell (the first is the program); none
    /// means the desktop's own opener.
    std::function<bool(const std::vector<std::string>& argv)> Launcher;
    /// Ends the program in order (the back key's and the dialogs' quit).
    std::function<void()> Quit;
    /// Turns the screen to landscape or portrait (on a desktop the window takes that shape);
    /// none leaves the screen as it is.
    std::function<void(bool landscape)> TurnScreen;

    /// The device's language of a tag such as "ja", "pt-BR" or "zh-Hant": unspecified for no
    /// tag or the neutral locale, English for a tag that names no language known here.
    static Language LanguageOfTag(std::string_view tag);
};

}  // namespace sol::game
