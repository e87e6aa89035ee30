#pragma once
/// Short sounds and music in Ogg (or WAV), played through the mixer. A machine with no sound
/// device is not an error: the game runs silent, sounds still load (their files are checked)
/// and playing one does nothing.
#include <filesystem>
#include <memory>

namespace sol {

/// The mixer device, opened once by the host.
class Audio {
public:
    /// Opens the device; answers false, logs one information line and stays silent when
    /// there is none. Opening twice is harmless.
    static bool Open();
    static void Close();
    static bool Silent();
};

class Sound {
public:
    /// Reads a sound; throws IoError for a missing file and ParseError for one the mixer
    /// cannot decode (decoding is only tried while a device is open).
    static std::shared_ptr<Sound> Load(const std::filesystem::path& file);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Plays on a free channel at a volume from 0 to 1, looping for ever when asked and
    /// fading in over the given seconds; the channel number, or -1 when silent or no channel
    /// is free.
    int Play(float volume = 1, bool loop = false, float fadeInSeconds = 0) const;
    /// Whether this sound is what is playing on the channel now: a channel is reused once its
    /// sound has ended, so a channel number alone may name another sound later.
    bool IsPlayingOn(int channel) const;
    /// Seconds of sound; 0 when silent.
    float Length() const;

    static void Stop(int channel);
    /// Lowers the channel to silence over the given seconds, then stops it.
    static void FadeOut(int channel, float seconds);
    static void Pause(int channel, bool paused);
    static void StopAll();
    static bool Playing(int channel);
    /// Whether the channel is held by Pause; a held channel still counts as playing.
    static bool Paused(int channel);
    static void SetVolume(int channel, float volume);

private:
    struct Chunk;
    Sound() = default;
    std::unique_ptr<Chunk> mChunk;
};

}  // namespace sol
