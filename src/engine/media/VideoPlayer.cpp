/*
 * Decodes a video with FFmpeg on a worker thread and shows its pictures in a texture by a clock
 * the caller advances. Prepare starts the thread, which converts pictures to RGBA and pushes them
 * into a short queue, waiting while that is full. Update takes out the pictures that are due,
 * uploads the newest and calls the handlers. The Decoder's mutex guards what both threads touch;
 * the player's own fields belong to the thread that calls Update. Stopping sets a flag, wakes the
 * worker and joins it before the Decoder is destroyed.
 */
#include "engine/media/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "base/Log.h"
#include "engine/render/Texture.h"

namespace sol {
namespace {

// Frames decoded ahead of the clock: enough to ride out a slow frame, little memory.
constexpr size_t kFramesAhead = 4;

struct DecodedFrame {
    std::vector<std::uint8_t> rgba;  // bottom row first, opaque
    double time = 0;                 // seconds into the pass
    std::int64_t index = 0;
    bool firstOfPass = false;
};

// These deleters pass the address of their own copy of the pointer, because FFmpeg's free
// functions want a pointer to clear.
struct FormatFree {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleFree {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

}  // namespace

// State shared between the player and its thread. The file is set before the thread starts and not
// changed after, so it is read without the lock.
struct VideoPlayer::Decoder {
    std::filesystem::path file;
    bool looping = false;
    std::thread thread;
    std::mutex mutex;
    // Signalled when Update has taken frames out and when the decoder is told to stop.
    std::condition_variable wake;
    bool stop = false;
    // Written by the thread, read on the main thread under the mutex.
    bool prepared = false, ended = false;
    std::string error;
    PixelSize size;
    double length = 0;
    std::deque<DecodedFrame> frames;

    void Run();
    // Blocks the decoding thread while four frames wait, which bounds memory and keeps it just
    // ahead of the clock. False means stop was asked for and the frame was dropped.
    bool Push(DecodedFrame frame) {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stop || frames.size() < kFramesAhead; });
        if (stop) return false;
        frames.push_back(std::move(frame));
        return true;
    }
    // Leaves the message for the next Update to log and deliver, so handlers don't run on the
    // decoding thread.
    void Fail(const std::string& message) {
        std::lock_guard lock(mutex);
        error = message;
    }
};

// Body of the decoding thread: opens the file, publishes its size and length, then reads packets
// until the end, a stop or a failure. When looping it seeks back and starts another pass with the
// same decoder.
void VideoPlayer::Decoder::Run() {
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, file.string().c_str(), nullptr, nullptr) != 0)
        return Fail("cannot open video " + file.string());
    // Ownership is taken only after success, as a failed avformat_open_input leaves nothing to
    // free.
    std::unique_ptr<AVFormatContext, FormatFree> format(raw);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) return Fail("no streams in video " + file.string());
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) return Fail("no video stream in " + file.string());
    AVStream* st = format->streams[stream];
    std::unique_ptr<AVCodecContext, CodecFree> context(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(context.get(), st->codecpar);
    if (avcodec_open2(context.get(), codec, nullptr) != 0) return Fail("cannot decode video " + file.string());
    const int width = context->width, height = context->height;
    if (width <= 0 || height <= 0) return Fail("video without a picture size: " + file.string());
    const double timeBase = av_q2d(st->time_base);
    // FFmpeg counts this in microseconds: 12500000 becomes 12.5 seconds. An unknown duration
    // becomes 0, and Update then ends a pass by the clock alone.
    double duration = format->duration > 0 ? format->duration / static_cast<double>(AV_TIME_BASE) : 0;
    {
        std::lock_guard lock(mutex);
        size = {width, height};
        length = duration;
    }
    std::unique_ptr<SwsContext, ScaleFree> scale(sws_getContext(
        width, height, context->pix_fmt, width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scale) return Fail("cannot convert the video's pictures: " + file.string());
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    // The scaler's vector code may write a little past the last row: the buffer has room.
    constexpr size_t kScalerSlack = 64;
    const size_t pictureBytes = static_cast<size_t>(width) * height * 4;
    std::vector<std::uint8_t> top(pictureBytes + kScalerSlack);
    std::int64_t index = 0;
    bool firstOfPass = true;

    // Converts the decoded frame, stamps it and queues it; false tells the loop below to end the
    // thread.
    auto emit = [&]() -> bool {
        std::uint8_t* dst[4] = {top.data(), nullptr, nullptr, nullptr};
        int dstStride[4] = {width * 4, 0, 0, 0};
        sws_scale(scale.get(), frame->data, frame->linesize, 0, height, dst, dstStride);
        DecodedFrame out;
        out.rgba.resize(pictureBytes);
        const size_t row = static_cast<size_t>(width) * 4;
        // Turns the picture upside down for the bottom-first layout: with 3 rows, row 0 lands in
        // row 2.
        for (int y = 0; y < height; ++y)
            std::memcpy(&out.rgba[(height - 1 - y) * row], &top[y * row], row);
        const std::int64_t pts = frame->best_effort_timestamp;
        // Times count from the stream's start: with a time base of 1/90000, a start of 90000 and a
        // stamp of 270000 give 2 seconds. A frame without a stamp gets 0 and so is due at once.
        out.time =
            pts == AV_NOPTS_VALUE ? 0 : (pts - (st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time)) * timeBase;
        out.index = index++;
        out.firstOfPass = firstOfPass;
        firstOfPass = false;
        // Size and length were stored earlier, so Update finds them filled in when it sees this
        // flag. The lock ends before Push, which takes the same mutex.
        if (out.index == 0) {
            std::lock_guard lock(mutex);
            prepared = true;
        }
        return Push(std::move(out));
    };

    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stop) return;
        }
        const int read = av_read_frame(format.get(), packet.get());
        if (read >= 0) {
            // Packets of other streams, such as audio, are dropped.
            if (packet->stream_index == stream) avcodec_send_packet(context.get(), packet.get());
            av_packet_unref(packet.get());
        } else {
            avcodec_send_packet(context.get(), nullptr);  // drain what the decoder holds
        }
        // One packet may yield no frame or several, so the decoder is emptied before the next
        // read.
        while (avcodec_receive_frame(context.get(), frame.get()) == 0)
            if (!emit()) return;
        if (read < 0) {
            bool again;
            {
                std::lock_guard lock(mutex);
                again = looping;
                if (index == 0) return Fail("video has no frames: " + file.string());
                if (!again) ended = true;
            }
            if (!again) return;
            av_seek_frame(format.get(), stream, st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time,
                          AVSEEK_FLAG_BACKWARD);
            // A drained decoder takes no more packets until it is flushed, so the next pass
            // depends on this.
            avcodec_flush_buffers(context.get());
            index = 0;
            firstOfPass = true;
        }
    }
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() { StopDecoder(); }

// Safe to call with no decoder. The lock is released before the join, because the thread needs the
// mutex to see the flag and finish.
void VideoPlayer::StopDecoder() {
    if (!mDecoder) return;
    {
        std::lock_guard lock(mDecoder->mutex);
        mDecoder->stop = true;
    }
    mDecoder->wake.notify_all();
    if (mDecoder->thread.joinable()) mDecoder->thread.join();
    mDecoder.reset();
}

void VideoPlayer::SetUrl(const std::filesystem::path& file) {
    if (file == mUrl) return;
    Stop();
    mUrl = file;
}

void VideoPlayer::SetLooping(bool loop) {
    mLooping = loop;
    if (mDecoder) {
        std::lock_guard lock(mDecoder->mutex);
        mDecoder->looping = loop;
    }
}

void VideoPlayer::Prepare() {
    if (mPrepared || mDecoder) return;
    mDecoder = std::make_unique<Decoder>();
    mDecoder->file = mUrl;
    mDecoder->looping = mLooping;
    // The plain pointer stays valid for the thread's whole life, since StopDecoder joins before it
    // frees the Decoder.
    Decoder* d = mDecoder.get();
    mDecoder->thread = std::thread([d] { d->Run(); });
}

void VideoPlayer::Play() {
    if (!mPrepared) {
        mPlayWhenPrepared = true;
        Prepare();
        return;
    }
    mPlaying = true;
}

void VideoPlayer::Pause() {
    mPlaying = false;
    // Also withdraws a Play that is still waiting for preparation.
    mPlayWhenPrepared = false;
}

void VideoPlayer::Stop() {
    StopDecoder();
    mPrepared = mPlaying = mPlayWhenPrepared = false;
    mFrame = -1;
    mClock = 0;
}

void VideoPlayer::Update(float seconds) {
    if (!mDecoder) return;
    std::string error;
    bool justPrepared = false;
    std::vector<DecodedFrame> due;
    {
        std::lock_guard lock(mDecoder->mutex);
        // The error is taken out under the lock but reported after it, since a handler may call
        // SetLooping or Stop, which lock the same mutex.
        error = std::move(mDecoder->error);
        mDecoder->error.clear();
        if (!mPrepared && mDecoder->prepared) {
            justPrepared = true;
            mPrepared = true;
            mSize = mDecoder->size;
            mLength = mDecoder->length;
        }
        if (mPrepared) {
            if (mPlaying && !justPrepared) mClock += seconds;
            // The first frame shows as soon as the video is prepared; the rest by the clock.
            while (!mDecoder->frames.empty()) {
                DecodedFrame& f = mDecoder->frames.front();
                if (f.firstOfPass && mFrame >= 0) {
                    // A new pass begins once the clock has run past the length of the last one.
                    const double passLength = mLength > 0 ? mLength : mClock;
                    if (mClock < passLength) break;
                    // Keeps the overshoot: with a 10 second video and the clock at 10.02, the new
                    // pass starts at 0.02.
                    mClock -= passLength;
                } else if (mFrame >= 0 && f.time > mClock) {
                    break;
                }
                // A slow tick can make several frames due at once; the last is shown, yet each can
                // get its own event.
                due.push_back(std::move(f));
                mDecoder->frames.pop_front();
                mFrame = due.back().index;
            }
            if (!due.empty()) mDecoder->wake.notify_all();
            // Playback ends in an Update that finds nothing left to show, so the last frame has
            // been displayed by then.
            if (mDecoder->ended && mDecoder->frames.empty() && due.empty() && mPlaying) mPlaying = false;
        }
    }
    if (!error.empty()) {
        Log::Warning(error);
        if (mOnError) Guarded("video error handler", [&] { mOnError(*this, error); });
        StopDecoder();
        return;
    }
    if (justPrepared) {
        if (!mTexture || mTexture->Size() != mSize) mTexture = Texture::Blank(mSize);
    }
    if (!due.empty()) mTexture->UpdatePremultiplied(0, 0, mSize.width, mSize.height, due.back().rgba.data());
    if (justPrepared) {
        // Set before the handler runs, so the handler sees the player playing and may still pause
        // it.
        if (mPlayWhenPrepared) {
            mPlaying = true;
            mPlayWhenPrepared = false;
        }
        if (mOnPrepared) Guarded("video prepared handler", [&] { mOnPrepared(*this); });
    }
    if (mSendFrameReady && mOnFrameReady)
        for (const auto& f : due) {
            const std::int64_t index = f.index;
            Guarded("video frame handler", [&] { mOnFrameReady(*this, index); });
            // A handler may turn the events off midway, which drops the rest of this batch.
            if (!mSendFrameReady) break;
        }
}

}  // namespace sol
