#pragma once
/// The device gallery on the desktop: pictures and videos are written into albums (folders)
/// below the user's pictures and videos folders, or below the data folder when the game was
/// given one, behind a write permission per media kind that the host (or a test) sets.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace sol {
struct Pixels;
}

namespace sol::game {

enum class GalleryMedia { Image = 1, Video = 2 };
enum class GalleryPermission { Denied = 0, Granted = 1, Ask = 2 };

class DeviceGallery {
public:
    /// The user's folders: $XDG_PICTURES_DIR and $XDG_VIDEOS_DIR, else ~/Pictures and ~/Videos.
    static void UseUserFolders();
    /// "<dir>/Pictures" and "<dir>/Videos", for a game started with its own data folder.
    static void UseDataFolder(const std::filesystem::path& dataFolder);
    static std::filesystem::path PicturesFolder();
    static std::filesystem::path VideosFolder();

    static GalleryPermission PermissionState(GalleryMedia media);
    static void SetPermission(GalleryMedia media, GalleryPermission permission);
    /// What a request answers while the state is Ask; the state then takes the answer.
    static void SetRequestAnswer(GalleryPermission answer);
    /// Asks for the permission; the answer arrives before the call returns.
    static void RequestPermission(GalleryMedia media, const std::function<void(GalleryPermission)>& answer);

    /// Whether a file name from the tables may be used as it is: no folder part, no "..".
    static bool IsPlainFileName(const std::string& name);
    /// Writes a PNG into the album; ".png" is added to a name without an extension. False,
    /// with a warning, when the name is not plain or the file cannot be written.
    static bool SavePicture(const Pixels& pixels, const std::string& album, const std::string& name);
    static bool SaveVideo(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& name);
};

}  // namespace sol::game
