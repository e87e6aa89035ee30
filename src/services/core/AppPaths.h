#pragma once
/// The folders the host hands the game: the data folder (saved state, downloads, logs) and the
/// content folder (the built content, read only). Device folders that the game names, the
/// shared storage "/storage/emulated/0" and the persistent-data folder, both map into the data
/// folder, so the game never writes outside it.
#include <string>
#include <string_view>

namespace sol {

class AppPaths {
public:
    static void SetDataFolder(std::string folder) { sData = std::move(folder); }
    static void SetContentFolder(std::string folder) {
        sContent = std::move(folder);
        sAssets = sContent + "/Assets";
    }
    static const std::string& DataFolder() { return sData; }
    static const std::string& ContentFolder() { return sContent; }
    /// Where the game keeps its own files ("persistent data").
    static const std::string& PersistentDataPath() { return sData; }
    /// What stands for the device's shared storage.
    static const std::string& SharedStoragePath() { return sData; }
    /// The installed application's data path, the root of its packaged assets: the folder that
    /// an asset path's leading "Assets" names.
    static const std::string& ApplicationDataPath() { return sAssets; }
    static constexpr std::string_view kProductName = "Solitaire";

private:
    inline static std::string sData = ".";
    inline static std::string sContent = "content";
    inline static std::string sAssets = "content/Assets";
};

}  // namespace sol
