#include "framework/widgets/VideoPlayerControl.h"

#include "base/File.h"
#include "engine/media/VideoPlayer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXDebug.h"
#include "services/core/AppPaths.h"
#include "services/resource/ResourceComponent.h"

namespace sol::Solitaire {

namespace {
int sNextWrite = 0;
}  // namespace

VideoPlayerControl::VideoPlayerControl() = default;
VideoPlayerControl::~VideoPlayerControl() = default;

std::string VideoPlayerControl::VideoPath() {
    // The game's own data folder, not the resource manager's folder of updated content.
    return AppPaths::PersistentDataPath() + "/" + kFolder + "/" + kFile;
}

RawImage* VideoPlayerControl::Image() const { return Get<RawImage>(); }

void VideoPlayerControl::Awake() {
    // The image shows the player's own frame texture: a copy into a fixed 512 x 512 target
    // would cost a draw a frame and resample a video made at another size. The player has no
    // play-on-awake or first-frame wait either: it plays when prepared, below.
    // The engine's player is a plain object, so the control makes its own rather than
    // finding one on the object.
    mVideoPlayer = std::make_unique<VideoPlayer>();
    mComptleteCall = {};
}

void VideoPlayerControl::Update() {
    if (mVideoPlayer) mVideoPlayer->Update(Time().delta);
}

// The image goes with the object: only the player, its thread and its texture are let go.
void VideoPlayerControl::OnDestroy() { DropPlayer(); }

void VideoPlayerControl::DropPlayer() {
    if (!mVideoPlayer) return;
    mVideoPlayer->Stop();
    mVideoPlayer.reset();
}

void VideoPlayerControl::Reset() {
    if (!mVideoPlayer) return;
    // The frame texture goes with the player; an image left without it would draw a white
    // box, so it shows nothing.
    if (auto* image = Image()) {
        image->SetTexture(nullptr);
        image->SetColor({1, 1, 1, 0});
    }
    DropPlayer();
}

void VideoPlayerControl::SetData(const std::string& name, bool isCover, std::function<void()> callback) {
    if (auto* image = Image()) image->SetColor({1, 1, 1, 0});
    mComptleteCall = std::move(callback);
    // The mode reaches the player with the new file, below: until then it still plays the
    // video before, whose frames must not pause it or spend this cover's frame-ready.
    mCover = isCover;
    LoadLocalFileUrl(name);
}

void VideoPlayerControl::LoadLocalFileUrl(const std::string& assetName) {
    QXDebug::Log("1111111111:   " + assetName, QXDebug::blackTheme);
    if (!GameEntryBase::Resource) return;
    int load = ++mLoad;
    Handle<VideoPlayerControl> self(this);
    GameEntryBase::Resource->LoadAsset<TextAsset>(
        assetName,
        [self, load](std::shared_ptr<TextAsset> asset) {
            if (!self || !asset || load != self->mLoad || !self->mVideoPlayer) return;
            std::string path = VideoPath();
            try {
                File::CreateDirectories(File::Parent(path));
                QXDebug::Log("222222222:   " + path, QXDebug::blackTheme);
                // Written beside and renamed, so a player still reading the old file keeps
                // its own video; the name stays what every load uses. Of two loads landing in
                // one frame, the first plays the second's video unless it opened its own first.
                std::string beside = path + "." + std::to_string(++sNextWrite) + ".part";
                File::Write(beside, asset->text);
                File::Rename(beside, path);
            } catch (const std::exception& e) {
                QXDebug::Log(std::string("3333333:   ") + e.what(), QXDebug::blackTheme);
                return;
            }
            // Prepared only now, so that a reused player never plays its previous video.
            VideoPlayer& player = *self->mVideoPlayer;
            player.Stop();
            player.SetUrl(path);
            const bool cover = self->mCover;
            player.SetLooping(!cover);
            player.SetSendFrameReadyEvents(cover);
            Handle<VideoPlayerControl> owner = self;
            player.OnPrepared([owner](VideoPlayer&) {
                if (owner) owner->OnPrepared();
            });
            // Looping clears a cover's handler left from a load before.
            VideoPlayer::FrameHandler onFrame;
            if (cover) {
                onFrame = [owner](VideoPlayer&, std::int64_t) {
                    if (owner) owner->OnFrameReady();
                };
            }
            player.OnFrameReady(std::move(onFrame));
            self->mAwaitingPrepare = true;
            player.Prepare();
        },
        [](const std::string&) { QXDebug::Log("5555555:   ", QXDebug::blackTheme); });
}

void VideoPlayerControl::OnPrepared() {
    if (mAwaitingPrepare && mComptleteCall) std::exchange(mComptleteCall, {})();
    if (!mVideoPlayer) return;
    // Heard once per load: a later preparation of the same video does not run this again.
    if (!mAwaitingPrepare) return;
    mAwaitingPrepare = false;
    mVideoPlayer->Play();
    if (auto* image = Image()) {
        image->SetTexture(mVideoPlayer->FrameTexture());
        image->SetColor({1, 1, 1, 1});
    }
}

void VideoPlayerControl::OnFrameReady() {
    if (!mVideoPlayer) return;
    mVideoPlayer->Pause();
    // Off rather than unsubscribed, as the player is calling the handler now; the next load
    // replaces it.
    mVideoPlayer->SetSendFrameReadyEvents(false);
}

}  // namespace sol::Solitaire
