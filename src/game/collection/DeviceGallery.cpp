/*
 * Resolves the gallery folders, tracks one permission per media kind, and writes files into album
 * folders. All calls share a single static state, and the folders are settled at the first use
 * unless a caller has chosen them before. Saving does not consult the permission, so callers go
 * through PermissionState or RequestPermission first.
 */
#include "game/collection/DeviceGallery.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "base/Log.h"
#include "engine/render/Pixels.h"

namespace sol::game {
namespace {

namespace fs = std::filesystem;

struct Folders {
    fs::path pictures, videos;
    bool chosen = false;
    GalleryPermission image = GalleryPermission::Granted;
    GalleryPermission video = GalleryPermission::Granted;
    GalleryPermission answer = GalleryPermission::Granted;
};

Folders& State() {
    static Folders folders;
    return folders;
}

// Only an absolute path from the variable is taken; an unset, empty or relative one falls back to
// the folder below HOME, or below the working directory when HOME is unset or empty.
fs::path UserFolder(const char* variable, const char* fallback) {
    if (const char* set = std::getenv(variable); set && *set == '/') return set;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / fallback;
}

// Keeps an earlier UseDataFolder from being overwritten by the default.
void Choose() {
    if (!State().chosen) DeviceGallery::UseUserFolders();
}

bool WriteFile(const fs::path& file, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    // A failure here is not checked, because opening the file below then fails too and is reported
    // there.
    fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check that follows also catches a write that
    // fails only at the end, such as on a full disk.
    out.close();
    if (!out) Log::Warning("The gallery could not write " + file.string());
    return static_cast<bool>(out);
}

}  // namespace

void DeviceGallery::UseUserFolders() {
    State().pictures = UserFolder("XDG_PICTURES_DIR", "Pictures");
    State().videos = UserFolder("XDG_VIDEOS_DIR", "Videos");
    State().chosen = true;
}

void DeviceGallery::UseDataFolder(const fs::path& dataFolder) {
    State().pictures = dataFolder / "Pictures";
    State().videos = dataFolder / "Videos";
    State().chosen = true;
}

fs::path DeviceGallery::PicturesFolder() {
    Choose();
    return State().pictures;
}

fs::path DeviceGallery::VideosFolder() {
    Choose();
    return State().videos;
}

GalleryPermission DeviceGallery::PermissionState(GalleryMedia media) {
    return media == GalleryMedia::Video ? State().video : State().image;
}

void DeviceGallery::SetPermission(GalleryMedia media, GalleryPermission permission) {
    (media == GalleryMedia::Video ? State().video : State().image) = permission;
}

void DeviceGallery::SetRequestAnswer(GalleryPermission answer) { State().answer = answer; }

// Only the Ask state changes. With Ask and a set answer of Denied, the state becomes Denied, the
// callback gets Denied, and later requests repeat it without asking.
void DeviceGallery::RequestPermission(GalleryMedia media, const std::function<void(GalleryPermission)>& answer) {
    if (PermissionState(media) == GalleryPermission::Ask) SetPermission(media, State().answer);
    if (answer) answer(PermissionState(media));
}

bool DeviceGallery::IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

bool DeviceGallery::SavePicture(const Pixels& pixels, const std::string& album, const std::string& name) {
    if (!IsPlainFileName(name) || !IsPlainFileName(album)) {
        Log::Warning("The gallery refuses the picture name '" + name + "'");
        return false;
    }
    std::string file = name;
    // "photo" becomes "photo.png", while a name that already has an extension is kept.
    if (fs::path(file).extension().empty()) file += ".png";
    return WriteFile(PicturesFolder() / album / file, pixels.EncodePng());
}

// Unlike SavePicture this adds no extension, so the name must bring its own.
bool DeviceGallery::SaveVideo(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& name) {
    if (!IsPlainFileName(name) || !IsPlainFileName(album)) {
        Log::Warning("The gallery refuses the video name '" + name + "'");
        return false;
    }
    return WriteFile(VideosFolder() / album / name, bytes);
}

}  // namespace sol::game
