#pragma once
/// Plays an MP4 (H.264) file into a texture. Preparing opens the file and decodes the first
/// frame on a thread of the player's own; decoding runs ahead there while playing. Events
/// (prepared, frame ready, error) are delivered on the main thread, from Update, which the
/// frame loop calls with the frame's time so that a stepped clock steps the video too.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Pixels.h"

namespace sol {

class Texture;

class VideoPlayer {
public:
    VideoPlayer();
    /// Stops the decoding thread and waits for it.
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    /// The file to play; a new address stops what was playing and forgets its preparation.
    void SetUrl(const std::filesystem::path& file);
    const std::filesystem::path& Url() const { return mUrl; }
    void SetLooping(bool loop);
    bool Looping() const { return mLooping; }
    /// Frame-ready events are only sent while this is on.
    void SetSendFrameReadyEvents(bool on) { mSendFrameReady = on; }

    using Handler = std::function<void(VideoPlayer&)>;
    using FrameHandler = std::function<void(VideoPlayer&, std::int64_t frame)>;
    using ErrorHandler = std::function<void(VideoPlayer&, const std::string& message)>;
    /// Each replaces the one before; an empty function unsubscribes.
    void OnPrepared(Handler handler) { mOnPrepared = std::move(handler); }
    void OnFrameReady(FrameHandler handler) { mOnFrameReady = std::move(handler); }
    void OnError(ErrorHandler handler) { mOnError = std::move(handler); }

    /// Starts preparing the current address off the main thread; the prepared event follows
    /// in a later Update. Preparing again while prepared or preparing does nothing.
    void Prepare();
    /// Plays from where it is, preparing first when needed.
    void Play();
    void Pause();
    /// Stops, rewinds and forgets the preparation; the texture keeps its last picture.
    void Stop();
    bool IsPrepared() const { return mPrepared; }
    bool IsPlaying() const { return mPlaying; }
    /// The index of the frame shown, counted from 0 in each pass through the video; -1 before.
    std::int64_t Frame() const { return mFrame; }
    /// Seconds into the current pass.
    double Time() const { return mClock; }
    PixelSize Size() const { return mSize; }
    /// Seconds; 0 until prepared.
    double Length() const { return mLength; }
    /// The texture the frames land in; null until the first preparation.
    const std::shared_ptr<Texture>& FrameTexture() const { return mTexture; }

    /// Main thread, once per frame: advances playback by the frame's seconds, shows the
    /// frame that is due and delivers events.
    void Update(float seconds);

private:
    struct Decoder;
    void StopDecoder();
    std::filesystem::path mUrl;
    bool mLooping = false, mSendFrameReady = false;
    bool mPrepared = false, mPlaying = false, mPlayWhenPrepared = false;
    std::int64_t mFrame = -1;
    double mClock = 0, mLength = 0;
    PixelSize mSize;
    std::shared_ptr<Texture> mTexture;
    std::unique_ptr<Decoder> mDecoder;
    Handler mOnPrepared;
    FrameHandler mOnFrameReady;
    ErrorHandler mOnError;
};

}  // namespace sol
