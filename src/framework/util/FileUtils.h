#pragma once
/// Paths and small files: joining path parts with one "/" at each seam, folders in the
/// read-write area and on the shared storage (both inside the data folder), and appending and
/// reading lines of small text files.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/QXInstance.h"

namespace sol {

class VantorPathExtension {
public:
    static constexpr char DirectorySeparatorChar = '/';
    static constexpr char ObsoleteDirectorySeparatorChar = '\\';
    static constexpr std::string_view mAssetsFloderName = "Assets";

    /// Backslashes become "/"; at each seam one "/" is dropped when both sides have one and one
    /// is added when neither has. Parts are values, so there is no absent part to refuse.
    static std::string Combine(const std::vector<std::string>& paths);
    static std::string Combine(std::initializer_list<std::string_view> paths);
    static std::string Assets2SystemPath(std::string_view assetPath);
    static std::string System2AssetsPath(std::string_view systemPath);
};

class FileUtils {
public:
    /// The names (without folder) of every file below "Assets/GameMain/<path>" except ".meta"
    /// files; empty when the folder is missing.
    static std::vector<std::string> GetFiles(std::string_view path);
    /// The shared-storage folder of that name, made when missing, ending in "/".
    static std::string GetCustomPath(std::string_view path);
    /// Whether a file (not a folder) is there.
    static bool IsExists(const std::string& fileName);
    /// Throws IoError "Failed to create target directory:" and the cause.
    static void IsNotExistsToCreateDirectory(const std::string& filePath);
    static void CreateFile(const std::string& path, std::string_view contents);
    /// The read-write folder of that name, made when missing, ending in "/".
    static std::string GetReadWritePath(std::string_view path);
    static std::string GetFileInReadWritePath(std::string_view fileName);
    /// Removes the folder with everything below it (a name in the read-write area when asked);
    /// a missing folder is left alone.
    static void DeleteDirectory(std::string path, bool isReadWritePath);
    /// Deletes every file below the folder except those whose path holds ".gitkeep", then the
    /// folders left empty; a missing folder is left alone.
    static void RemoveEmptyDirectory(const std::string& sourcePath);
    /// The folder of platform files, chosen when the game is built: "IOS" on Apple systems (the
    /// devices, and the Mac the game is worked on), "Android" on Android, "Windows64" elsewhere.
    static std::string GetPlatformPath();
};

/// Lines appended to and read from small text files.
class FilesDataManager : public QXInstance<FilesDataManager> {
public:
    /// A function rather than a stored text: the data path is known only once the host sets it.
    static std::string PathURL();
    std::string filepath;

    void CreateFile(std::string_view name, std::string_view info);
    void CreateFile(std::string_view path, std::string_view name, std::string_view info);
    /// The lines in order, read as UTF-8 without a leading byte-order mark; nothing when the
    /// file cannot be opened or is a folder.
    std::optional<std::vector<std::string>> LoadFile(std::string_view path, std::string_view name);
    /// A missing file, or a folder of that name, is no error: nothing happens.
    void DeleteFile(std::string_view path, std::string_view name);

private:
    friend class QXInstance<FilesDataManager>;
    FilesDataManager();
};

}  // namespace sol
