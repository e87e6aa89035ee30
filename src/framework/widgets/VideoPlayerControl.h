#pragma once
/// Plays a video shipped as the bytes of a content asset inside a raw image: the bytes are
/// written to the one video file in the persistent-data folder and the player reads that
/// file. Looping playback, or a cover mode that shows the first frame and stops. The image is
/// transparent until the player has prepared this load's video.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace sol {

class RawImage;
class VideoPlayer;

namespace Solitaire {

class VideoPlayerControl : public Component {
public:
    static inline const std::string kFolder = "SolitaireVideo";
    static inline const std::string kFile = "temp_video.mp4";

    VideoPlayerControl();
    ~VideoPlayerControl() override;

    /// Loads the asset and plays it; the callback runs once the player has prepared it.
    void SetData(const std::string& videoAssetName, bool isCover, std::function<void()> callback);
    /// The asset load and the file write on their own; the player prepares once written.
    void LoadLocalFileUrl(const std::string& assetName);
    /// Stops the player and lets the picture go; nothing makes a new one afterwards, so a
    /// later SetData shows nothing and never runs its callback (no white box in its place).
    void Reset();
    VideoPlayer* Player() const { return mVideoPlayer.get(); }
    /// The file every load writes.
    static std::string VideoPath();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Stops the player and lets it go, with its decoding thread and frame texture.
    void DropPlayer();
    void OnPrepared();
    void OnFrameReady();
    RawImage* Image() const;
    std::unique_ptr<VideoPlayer> mVideoPlayer;
    std::function<void()> mComptleteCall;
    bool mCover = false;
    bool mAwaitingPrepare = false;
    int mLoad = 0;  // the latest load; an older one that arrives late is ignored
};

}  // namespace Solitaire
}  // namespace sol
