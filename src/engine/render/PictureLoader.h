#pragma once
/// Prepares picture files for the GPU on worker threads, ahead of the frame that needs them.
/// Whoever knows early which files a later load will read (the loads due in one update, the
/// pictures start-up is about to show) asks for them here; Texture::Load then takes the
/// prepared picture, waiting for it when it is not ready yet, and only uploads. A file never
/// asked for ahead is prepared on the spot, as before. Errors of a prefetch surface where the
/// picture is taken.
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <string>

#include "engine/render/Texture.h"

namespace sol {

class PictureLoader {
public:
    /// The one loader of the process.
    static PictureLoader& Shared();
    ~PictureLoader();

    /// Starts preparing the file on a worker thread, unless it is already on its way.
    void Prefetch(const std::filesystem::path& file, bool mipmaps = true);
    /// The prepared picture of the file: the prefetched one, or one made now. Throws IoError
    /// when the file cannot be read and ParseError when it is no picture.
    PreparedPicture Take(const std::filesystem::path& file, bool mipmaps = true);
    /// Whether a prefetch of the file waits to be taken.
    bool IsPending(const std::filesystem::path& file, bool mipmaps = true) const;
    /// Drops every prefetch not taken, waiting for those still running.
    void Forget();

private:
    static std::string Key(const std::filesystem::path& file, bool mipmaps);
    mutable std::mutex mMutex;
    std::map<std::string, std::future<PreparedPicture>> mJobs;
};

}  // namespace sol
