#include "framework/util/FileUtils.h"

#include <filesystem>

#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"
#include "base/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXDebug.h"
#include "services/core/AppPaths.h"
#include "services/resource/ResourceComponent.h"

namespace sol {
namespace fs = std::filesystem;

namespace {
// Tools and bare tests run without a resource component; the data folder stands in for its
// read-write area there.
std::string ReadWriteRoot() {
    return GameEntryBase::Resource ? GameEntryBase::Resource->ReadWritePath() : AppPaths::DataFolder();
}
}  // namespace

std::string VantorPathExtension::Combine(const std::vector<std::string>& paths) {
    std::string result;
    std::size_t total = 0;
    for (auto& part : paths)
        total += part.size() + 1;
    result.reserve(total);
    std::string previous;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::string part = Utf8::ReplaceAll(paths[i], "\\", "/");
        if (i == 0) {
            result += part;
        } else {
            bool ends = !previous.empty() && previous.back() == '/';
            bool starts = !part.empty() && part.front() == '/';
            if (ends && starts) {
                result += part.substr(1);
            } else if (ends || starts) {
                result += part;
            } else {
                result += "/" + part;
            }
        }
        previous = part;
    }
    return result;
}

std::string VantorPathExtension::Combine(std::initializer_list<std::string_view> paths) {
    std::vector<std::string> parts;
    for (auto part : paths)
        parts.emplace_back(part);
    return Combine(parts);
}

// A path shorter than "Assets" maps to the data path itself rather than failing.
std::string VantorPathExtension::Assets2SystemPath(std::string_view assetPath) {
    return Combine({AppPaths::ApplicationDataPath(), assetPath.size() > 6 ? assetPath.substr(6) : std::string_view()});
}

// A path shorter than the data path maps to "Assets" itself rather than failing.
std::string VantorPathExtension::System2AssetsPath(std::string_view systemPath) {
    auto skip = std::min(systemPath.size(), AppPaths::ApplicationDataPath().size());
    return Combine({mAssetsFloderName, systemPath.substr(skip)});
}

std::vector<std::string> FileUtils::GetFiles(std::string_view path) {
    // "Assets/..." names the packaged asset folder wherever the game runs, not the working folder.
    std::string folder = VantorPathExtension::Assets2SystemPath("Assets/GameMain/" + std::string(path));
    std::vector<std::string> names;
    if (!File::IsDirectory(folder)) return names;
    auto files = File::ListFiles(folder);
    // Every file found is counted, ".meta" files included; the label says what the number is.
    Log::Info("files found: " + std::to_string(files.size()));
    for (auto& file : files) {
        std::string name = File::Name(file);
        if (name.size() >= 5 && name.substr(name.size() - 5) == ".meta") continue;
        names.push_back(name);
    }
    return names;
}

std::string FileUtils::GetCustomPath(std::string_view path) {
    std::string folder = VantorPathExtension::Combine({AppPaths::SharedStoragePath(), std::string(path) + "/"});
    File::CreateDirectories(folder);
    return folder;
}

bool FileUtils::IsExists(const std::string& fileName) { return File::Exists(fileName) && !File::IsDirectory(fileName); }

void FileUtils::IsNotExistsToCreateDirectory(const std::string& filePath) {
    try {
        File::CreateDirectories(filePath);
    } catch (const IoError& e) {
        throw IoError(std::string("Failed to create target directory:") + e.what());
    }
}

void FileUtils::CreateFile(const std::string& path, std::string_view contents) {
    File::Write(path, contents);
    QXDebug::Log("Create" + path);
}

std::string FileUtils::GetReadWritePath(std::string_view path) {
    std::string folder = VantorPathExtension::Combine({ReadWriteRoot(), std::string(path) + "/"});
    File::CreateDirectories(folder);
    return folder;
}

std::string FileUtils::GetFileInReadWritePath(std::string_view fileName) {
    return VantorPathExtension::Combine({ReadWriteRoot(), fileName});
}

void FileUtils::DeleteDirectory(std::string path, bool isReadWritePath) {
    if (isReadWritePath) path = VantorPathExtension::Combine({ReadWriteRoot(), path + "/"});
    if (!File::IsDirectory(path)) return;
    File::RemoveAll(path);
    QXDebug::Log("Remove:" + path);
}

void FileUtils::RemoveEmptyDirectory(const std::string& sourcePath) {
    if (!File::IsDirectory(sourcePath)) return;
    for (auto& file : File::ListFiles(sourcePath)) {
        if (file.find(".gitkeep") == std::string::npos) File::Remove(file);
    }
    QXDebug::Log("Remove:" + sourcePath);
    // Deepest folders first, so that a parent sees its emptied children gone.
    std::vector<fs::path> folders;
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(sourcePath, ec)) {
        if (entry.is_directory()) folders.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end(), [](auto& a, auto& b) { return a.string().size() > b.string().size(); });
    for (auto& folder : folders) {
        if (fs::is_empty(folder, ec)) fs::remove(folder, ec);
    }
    if (fs::is_empty(sourcePath, ec)) fs::remove(sourcePath, ec);
}

std::string FileUtils::GetPlatformPath() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "IOS";
#else
    return "Windows64";
#endif
}

std::string FilesDataManager::PathURL() { return "jar:file://" + AppPaths::ApplicationDataPath() + "!/assets/"; }

FilesDataManager::FilesDataManager() : filepath("jar:file://" + AppPaths::ApplicationDataPath() + "!/assets//my.xml") {}

void FilesDataManager::CreateFile(std::string_view name, std::string_view info) {
    CreateFile(AppPaths::PersistentDataPath(), name, info);
}

void FilesDataManager::CreateFile(std::string_view path, std::string_view name, std::string_view info) {
    QXDebug::Log(std::string(path), "FFCC00");
    File::Append(std::string(path) + "//" + std::string(name), std::string(info) + "\n");
}

std::optional<std::vector<std::string>> FilesDataManager::LoadFile(std::string_view path, std::string_view name) {
    auto text = File::TryRead(std::string(path) + "//" + std::string(name));
    if (!text) return std::nullopt;
    // A line ends at "\n", "\r\n" or a lone "\r"; a last line end opens no further line.
    std::vector<std::string> lines;
    std::string line;
    // A UTF-8 byte-order mark says how the file is written; it is not text of its first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::size_t start =
        std::string_view(*text).substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    for (std::size_t i = start; i < text->size(); ++i) {
        char c = (*text)[i];
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') ++i;
        lines.push_back(Utf8::Sanitize(line));
        line.clear();
    }
    // Lines are UTF-8 text: a broken sequence becomes the replacement character.
    if (!line.empty()) lines.push_back(Utf8::Sanitize(line));
    return lines;
}

void FilesDataManager::DeleteFile(std::string_view path, std::string_view name) {
    // Only a file is deleted: a folder of that name is no file, as for IsExists.
    const std::string file = std::string(path) + "//" + std::string(name);
    if (!File::IsDirectory(file)) File::Remove(file);
}

}  // namespace sol
