#include "engine/render/PictureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <system_error>

namespace sol {
namespace {

PreparedPicture Prepare(const std::filesystem::path& file, bool mipmaps) {
    return PreparedPicture::Make(Pixels::Load(file), mipmaps);
}

/// On a worker: the image library keeps a failure's message in the thread's own storage,
/// which only goes with the thread when it is handed back.
PreparedPicture PrepareOnWorker(const std::filesystem::path& file, bool mipmaps) {
    struct HandBack {
        ~HandBack() { SDL_TLSCleanup(); }
    } handBack;
    return Prepare(file, mipmaps);
}

}  // namespace

PictureLoader& PictureLoader::Shared() {
    static PictureLoader loader;
    return loader;
}

PictureLoader::~PictureLoader() { Forget(); }

std::string PictureLoader::Key(const std::filesystem::path& file, bool mipmaps) {
    return (mipmaps ? "m:" : "p:") + file.lexically_normal().string();
}

bool PictureLoader::SameOptions(const TextureOptions& a, const TextureOptions& b) {
    return a.mipmaps == b.mipmaps && a.smooth == b.smooth && a.repeat == b.repeat && a.skipLevels == b.skipLevels;
}

void PictureLoader::Prefetch(const std::filesystem::path& file, bool mipmaps) {
    // The image library readies its decoders on first use; that must not race between workers.
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
    std::lock_guard lock(mMutex);
    const std::string key = Key(file, mipmaps);
    if (mJobs.count(key)) return;
    try {
        mJobs[key].future = std::async(std::launch::async, PrepareOnWorker, file, mipmaps);
    } catch (const std::system_error&) {
        // No thread to be had: the picture is prepared where it is taken, as without a prefetch.
        mJobs.erase(key);
    }
}

PreparedPicture PictureLoader::Take(const std::filesystem::path& file, bool mipmaps) {
    std::optional<Job> job;
    {
        std::lock_guard lock(mMutex);
        if (auto it = mJobs.find(Key(file, mipmaps)); it != mJobs.end()) {
            job = std::move(it->second);
            mJobs.erase(it);
        }
    }
    if (job && job->error) std::rethrow_exception(job->error);
    if (job && job->picture) return std::move(*job->picture);
    if (job && job->future.valid()) return job->future.get();
    return Prepare(file, mipmaps);
}

std::shared_ptr<Texture> PictureLoader::TakeTexture(const std::filesystem::path& file, const TextureOptions& options) {
    std::lock_guard lock(mMutex);
    auto it = mJobs.find(Key(file, options.mipmaps));
    if (it == mJobs.end()) return nullptr;
    Job& job = it->second;
    if (job.error) {
        auto error = job.error;
        mJobs.erase(it);
        std::rethrow_exception(error);
    }
    if (!job.uploaded || !SameOptions(job.options, options)) return nullptr;
    auto texture = std::move(job.texture);
    mJobs.erase(it);
    return texture;
}

void PictureLoader::BeginFrame(std::size_t budgetBytes) {
    std::lock_guard lock(mMutex);
    mFrameLeft = budgetBytes;
    mFrameSent = {};
}

PictureLoader::FrameSends PictureLoader::SentThisFrame() const {
    std::lock_guard lock(mMutex);
    return mFrameSent;
}

bool PictureLoader::Advance(const std::filesystem::path& file, const TextureOptions& options,
                            std::optional<std::size_t> givenBudget) {
    std::lock_guard lock(mMutex);
    const std::size_t budgetBytes = givenBudget.value_or(mFrameLeft.value_or(kUploadBudgetBytes));
    auto it = mJobs.find(Key(file, options.mipmaps));
    if (it == mJobs.end()) return true;
    Job& job = it->second;
    if (job.error || job.uploaded) return true;
    if (!job.picture) {
        if (job.future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        try {
            job.picture = job.future.get();
        } catch (...) {
            job.error = std::current_exception();
            return true;
        }
    }
    const PreparedPicture& picture = *job.picture;
    const bool allocating = !job.texture;
    // Making room costs about as much as sending as many bytes (a software driver clears
    // what it allocates), so it counts against the budget; it waits for a frame of its own
    // when it would take more than is left, unless nothing else went up in this frame yet.
    std::size_t room = 0;
    if (allocating) {
        const std::size_t first = Texture::FirstLevel(picture, options);
        const std::size_t kept = options.mipmaps ? picture.levels.size() - first : 1;
        for (std::size_t level = 0; level < kept; ++level)
            room += picture.levels[first + level].size();
        if (room > budgetBytes && !givenBudget && mFrameSent.bytes > 0) return false;
        job.options = options;
        job.texture = Texture::Allocate(picture, options);
    }
    // The levels the texture takes, counted from the first it keeps, as FromPrepared takes them.
    const std::size_t first = Texture::FirstLevel(picture, job.options);
    const PixelSize top = job.texture->Size();
    const std::size_t levels =
        std::min<std::size_t>(job.options.mipmaps ? picture.levels.size() - first : 1,
                              static_cast<std::size_t>(Texture::LevelCount(top, job.options.mipmaps)));
    std::size_t sent = room;
    while (job.level < levels && sent < budgetBytes) {
        const int width = std::max(top.width >> job.level, 1);
        const int height = std::max(top.height >> job.level, 1);
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
        int rows = std::min(static_cast<int>((budgetBytes - sent) / rowBytes), height - job.row);
        if (rows == 0) {
            // A row wider than what is left of the frame's budget waits for the next frame,
            // unless nothing has gone up in this one.
            if (sent > 0 || (!givenBudget && mFrameSent.bytes > 0)) break;
            rows = 1;
        }
        job.texture->UploadRows(static_cast<int>(job.level), job.row, rows,
                                picture.levels[first + job.level].data() + rowBytes * job.row);
        sent += rowBytes * rows;
        job.row += rows;
        if (job.row == height) {
            ++job.level;
            job.row = 0;
        }
    }
    mFrameSent.bytes += sent;
    mFrameSent.pictures += sent > 0 ? 1 : 0;
    if (!givenBudget && mFrameLeft) *mFrameLeft -= std::min(sent, *mFrameLeft);
    if (job.level < levels) return false;
    job.texture->MarkOpaque(picture.opaque);
    job.uploaded = true;
    job.picture.reset();
    return true;
}

bool PictureLoader::IsPending(const std::filesystem::path& file, bool mipmaps) const {
    std::lock_guard lock(mMutex);
    return mJobs.count(Key(file, mipmaps)) > 0;
}

void PictureLoader::Forget() {
    std::map<std::string, Job> jobs;
    {
        std::lock_guard lock(mMutex);
        jobs.swap(mJobs);
    }
    // Each running job is waited for as its future goes.
}

}  // namespace sol
