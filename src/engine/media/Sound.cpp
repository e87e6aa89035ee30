/*
 * Opens one SDL_mixer device for the process and plays sounds decoded from files on its channels.
 * The open flag below gates the work: until Audio::Open succeeds, loading checks only that the
 * file exists and playback calls do nothing. Load keeps the decoded chunk, Play hands it to a
 * channel, and the static calls steer that channel by its number afterwards.
 */
#include "engine/media/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Error.h"
#include "base/Log.h"

namespace sol {
namespace {

bool gOpen = false;
// Filled by Mix_QuerySpec with what the device really gave, which may differ from the request;
// Length computes from these.
int gFrequency = 0, gChannels = 0;
Uint16 gFormat = 0;
// Enough channels for overlapping card sounds, a jingle and music.
constexpr int kChannels = 24;
constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;

// Clamps before scaling to the mixer's 0 to 128: 0.5 gives 64 and 1.5 gives 128.
int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// Holds null when the sound was loaded with no device open; Play then answers -1 even if a device
// opens later.
struct Sound::Chunk {
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

bool Audio::Open() {
    if (gOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("no sound device, playing silent: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        Log::Info(std::string("no sound device, playing silent: ") + Mix_GetError());
        // Undoes the subsystem start above, so a later Open begins afresh.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_QuerySpec(&gFrequency, &gFormat, &gChannels);
    gOpen = true;
    return true;
}

void Audio::Close() {
    if (!gOpen) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

bool Audio::Silent() { return !gOpen; }

std::shared_ptr<Sound> Sound::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw IoError("no sound file " + file.string());
    std::shared_ptr<Sound> sound(new Sound());
    sound->mChunk = std::make_unique<Chunk>();
    if (gOpen) {
        // The stream is closed here rather than by the mixer, which forgets to on bytes it
        // cannot decode.
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        if (!rw) throw IoError("cannot read sound " + file.string());
        // The 0 leaves the stream open, so the close below is the one that ends it.
        sound->mChunk->chunk = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
        if (!sound->mChunk->chunk) throw ParseError("cannot decode sound " + file.string() + ": " + Mix_GetError());
    }
    return sound;
}

Sound::~Sound() = default;

int Sound::Play(float volume, bool loop, float fadeInSeconds) const {
    if (!gOpen || !mChunk->chunk) return -1;
    const int loops = loop ? -1 : 0;
    const int fadeMs = static_cast<int>(std::max(fadeInSeconds, 0.0f) * 1000);
    const int channel =
        fadeMs > 0 ? Mix_FadeInChannel(-1, mChunk->chunk, loops, fadeMs) : Mix_PlayChannel(-1, mChunk->chunk, loops);
    // A channel keeps its volume from the sound before, so it is set on every successful play.
    if (channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
    return channel;
}

float Sound::Length() const {
    if (!gOpen || !mChunk->chunk || gFrequency <= 0 || gChannels <= 0) return 0;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(gFormat) / 8;
    // For 16-bit stereo at 44100 Hz, 176400 bytes / (2 * 2) / 44100 is 1 second.
    return static_cast<float>(mChunk->chunk->alen) / (bytesPerSample * gChannels) / gFrequency;
}

void Sound::Stop(int channel) {
    // The mixer takes -1 as every channel, so a failed Play's -1 must not reach it.
    if (gOpen && channel >= 0) Mix_HaltChannel(channel);
}
bool Sound::IsPlayingOn(int channel) const {
    return gOpen && mChunk->chunk && channel >= 0 && Mix_Playing(channel) != 0 &&
           Mix_GetChunk(channel) == mChunk->chunk;
}

void Sound::FadeOut(int channel, float seconds) {
    if (!gOpen || channel < 0) return;
    const int ms = static_cast<int>(std::max(seconds, 0.0f) * 1000);
    if (ms > 0) {
        Mix_FadeOutChannel(channel, ms);
    } else {
        Mix_HaltChannel(channel);
    }
}

void Sound::Pause(int channel, bool paused) {
    if (!gOpen || channel < 0) return;
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

void Sound::StopAll() {
    if (gOpen) Mix_HaltChannel(-1);
}
bool Sound::Playing(int channel) { return gOpen && channel >= 0 && Mix_Playing(channel) != 0; }
bool Sound::Paused(int channel) { return gOpen && channel >= 0 && Mix_Paused(channel) != 0; }
void Sound::SetVolume(int channel, float volume) {
    if (gOpen && channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
}

}  // namespace sol
