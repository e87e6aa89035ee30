#pragma once
/// A picture that plays an MP4 from the content folder: the video's frames land in a texture
/// that this raw image shows. It plays while enabled, on game time, so a paused or stepped
/// game pauses or steps the video too, and it changes (and so redraws) only when a new frame
/// is shown.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/media/VideoPlayer.h"
#include "engine/ui/Image.h"

namespace sol {

class VideoImage : public RawImage {
public:
    VideoPlayer& Player() { return *mPlayer; }
    /// The frame shown, counted from 0 in each pass; -1 before the first.
    std::int64_t ShownFrame() const { return mShown; }

    static constexpr auto Fields() {
        return std::tuple_cat(RawImage::Fields(),
                              std::tuple{Field{"Video", &VideoImage::mVideo}, Field{"Loop", &VideoImage::mLoop}});
    }

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string mVideo;  // a name below the content folder, with its extension
    bool mLoop = true;
    bool mStarted = false;
    std::int64_t mShown = -1;
    std::unique_ptr<VideoPlayer> mPlayer = std::make_unique<VideoPlayer>();
};

}  // namespace sol
