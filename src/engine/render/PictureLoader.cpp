#include "engine/render/PictureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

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

void PictureLoader::Prefetch(const std::filesystem::path& file, bool mipmaps) {
    // The image library readies its decoders on first use; that must not race between workers.
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
    std::lock_guard lock(mMutex);
    const std::string key = Key(file, mipmaps);
    auto& job = mJobs[key];
    if (job.valid()) return;
    try {
        job = std::async(std::launch::async, PrepareOnWorker, file, mipmaps);
    } catch (const std::system_error&) {
        // No thread to be had: the picture is prepared where it is taken, as without a prefetch.
        mJobs.erase(key);
    }
}

PreparedPicture PictureLoader::Take(const std::filesystem::path& file, bool mipmaps) {
    std::future<PreparedPicture> job;
    {
        std::lock_guard lock(mMutex);
        if (auto it = mJobs.find(Key(file, mipmaps)); it != mJobs.end()) {
            job = std::move(it->second);
            mJobs.erase(it);
        }
    }
    return job.valid() ? job.get() : Prepare(file, mipmaps);
}

bool PictureLoader::IsPending(const std::filesystem::path& file, bool mipmaps) const {
    std::lock_guard lock(mMutex);
    return mJobs.count(Key(file, mipmaps)) > 0;
}

void PictureLoader::Forget() {
    std::map<std::string, std::future<PreparedPicture>> jobs;
    {
        std::lock_guard lock(mMutex);
        jobs.swap(mJobs);
    }
    // Each running job is waited for as its future goes.
}

}  // namespace sol
