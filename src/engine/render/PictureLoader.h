#pragma once
/// Prepares picture files for the GPU on worker threads, ahead of the frame that needs them.
/// Whoever knows early which files a later load will read (the loads due in one update, the
/// pictures start-up is about to show) asks for them here; Texture::Load then takes the
/// prepared picture, waiting for it when it is not ready yet, and only uploads. A file never
/// asked for ahead is prepared on the spot, as before. Errors of a prefetch surface where the
/// picture is taken.
///
/// A frame that must not wait asks Advance instead: it answers at once whether the picture is
/// ready, and once it is, uploads it a band at a time, so that neither decoding nor a large
/// upload lands in one frame; Texture::Load then takes the finished texture. The pictures a
/// frame moves on share one budget, so that a screen opening with several photos sends them
/// over several frames rather than all in its first.
#include <cstddef>
#include <exception>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/render/Texture.h"

namespace sol {

class PictureLoader {
public:
    /// Bytes Advance sends to the GPU in one frame: a 2048 x 512 band, some 10 ms on software GL.
    static constexpr std::size_t kUploadBudgetBytes = std::size_t{4} << 20;

    /// The one loader of the process.
    static PictureLoader& Shared();
    ~PictureLoader();

    /// Starts preparing the file on a worker thread, unless it is already on its way.
    void Prefetch(const std::filesystem::path& file, bool mipmaps = true);
    /// The prepared picture of the file: the prefetched one, or one made now. Throws IoError
    /// when the file cannot be read and ParseError when it is no picture.
    PreparedPicture Take(const std::filesystem::path& file, bool mipmaps = true);
    /// The texture Advance finished for the file with these options, or null when there is
    /// none (Take then gives the picture). Throws the prefetch's error when it failed.
    std::shared_ptr<Texture> TakeTexture(const std::filesystem::path& file, const TextureOptions& options);
    /// Starts a frame: the Advance calls until the next start share this many bytes (making
    /// room for a picture counts as sending it). The frame loop calls it at each pass; until
    /// it is first called, each Advance has a budget of its own.
    void BeginFrame(std::size_t budgetBytes = kUploadBudgetBytes);
    /// What went up since the frame began: the bytes, room made included, and the pictures
    /// they belong to.
    struct FrameSends {
        std::size_t bytes = 0;
        int pictures = 0;
    };
    FrameSends SentThisFrame() const;
    /// Moves a prefetch of the file on without waiting: once it is prepared, uploads as much
    /// of it as the budget allows: the given bytes, else what is left of the frame's. Room for
    /// a picture is made only when the budget covers it or nothing else went up in the frame,
    /// so a picture larger than the budget still goes, alone. True when taking it will not
    /// wait: it is uploaded, it failed (the taker hears why) or it was never asked for. Needs
    /// the GL context.
    bool Advance(const std::filesystem::path& file, const TextureOptions& options,
                 std::optional<std::size_t> budgetBytes = std::nullopt);
    /// Whether a prefetch of the file waits to be taken.
    bool IsPending(const std::filesystem::path& file, bool mipmaps = true) const;
    /// Drops every prefetch not taken, waiting for those still running.
    void Forget();

private:
    struct Job {
        std::future<PreparedPicture> future;
        /// Out of the future once Advance saw it ready; freed when its upload is done.
        std::optional<PreparedPicture> picture;
        std::exception_ptr error;
        /// The upload under way or done, the options it was made with, and where it stands.
        std::shared_ptr<Texture> texture;
        TextureOptions options;
        std::size_t level = 0;
        int row = 0;
        bool uploaded = false;
    };
    static std::string Key(const std::filesystem::path& file, bool mipmaps);
    static bool SameOptions(const TextureOptions& a, const TextureOptions& b);
    mutable std::mutex mMutex;
    std::map<std::string, Job> mJobs;
    /// What is left of the frame's budget, once frames are counted, and what went up in it.
    std::optional<std::size_t> mFrameLeft;
    FrameSends mFrameSent;
};

}  // namespace sol
