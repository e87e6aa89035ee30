#pragma once
/// Sound groups ("Music", "Sound", "UISound" ...) with their mute state and volume, and the
/// sounds playing in them by serial id. The playing itself is the audio device's, reached
/// through a player (the framework installs the mixer's, EngineSoundPlayer); without one,
/// sounds are counted but silent.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sol {

struct PlaySoundParams {
    float Time = 0;
    bool MuteInSoundGroup = false;
    bool Loop = false;
    int Priority = 0;
    float VolumeInSoundGroup = 1;
    float FadeInSeconds = 0;
    float Pitch = 1;
    float PanStereo = 0;
    float SpatialBlend = 0;
};

/// What the audio device does for the sound component.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(int serialId, const std::string& assetName, const std::string& group,
                      const PlaySoundParams& params) = 0;
    virtual void Stop(int serialId, float fadeOutSeconds) = 0;
    virtual void Pause(int serialId, bool paused) = 0;
    /// A group was added, or its mute state or volume changed.
    virtual void GroupChanged(const std::string& group, bool muted, float volume) = 0;
    /// Whether the sound is still playing; a sound that ended by itself answers false.
    virtual bool IsPlaying(int) const { return true; }
    /// Holds every sound while the application is paused, and lets go of them again; a sound
    /// paused on its own stays paused when the rest resume.
    virtual void PauseAll(bool) {}
    /// Reads a sound ahead of its first play, so that the play itself stalls no frame.
    virtual void Prepare(const std::string&) {}
};

class SoundComponent {
public:
    /// Installs the player and tells it every group's state.
    void SetPlayer(std::unique_ptr<SoundPlayer> player);
    SoundPlayer* Player() const { return mPlayer.get(); }
    void AddSoundGroup(const std::string& name, float volume = 1);
    bool HasSoundGroup(std::string_view name) const { return mGroups.count(std::string(name)) != 0; }
    std::vector<std::string> GetAllSoundGroups() const;
    /// Throws KeyError for a group that does not exist.
    bool IsMuted(std::string_view group) const;
    void SetMuted(std::string_view group, bool muted);
    float Volume(std::string_view group) const;
    void SetVolume(std::string_view group, float volume);

    /// Plays an asset in a group; the serial id, or nothing for a group that does not exist.
    std::optional<int> PlaySound(const std::string& assetName, const std::string& group, int priority,
                                 const PlaySoundParams& params, const void* userData = nullptr);
    /// Reads an asset now that is to be played soon.
    void PrepareSound(const std::string& assetName);
    bool StopSound(int serialId, float fadeOutSeconds = 0);
    void StopAllSounds();
    void PauseSound(int serialId);
    void ResumeSound(int serialId);
    /// The whole audio output held (the application is paused) or let go; sounds paused one
    /// by one keep their own state.
    void SetAllPaused(bool paused);
    bool AllPaused() const { return mAllPaused; }
    /// Started, not stopped, and (as far as the player knows) not yet ended by itself.
    bool IsPlaying(int serialId) const {
        return mPlaying.count(serialId) != 0 && (!mPlayer || mPlayer->IsPlaying(serialId));
    }

private:
    struct Group {
        bool muted = false;
        float volume = 1;
    };
    std::unique_ptr<SoundPlayer> mPlayer;
    std::map<std::string, Group> mGroups;
    std::map<int, std::string> mPlaying;
    int mNext = 1;
    bool mAllPaused = false;
};

}  // namespace sol
