#pragma once
/// The sound component's player on the engine's mixer: sound assets are read once by name
/// (through the resolver, which maps an asset name to its file) and kept for the run; each
/// serial id plays on a channel of its own at its group's volume. With no sound device it
/// plays nothing, quietly; a sound file that is missing or unreadable is reported once and
/// then stays silent.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "services/sound/SoundComponent.h"

namespace sol {

class Sound;

class EngineSoundPlayer : public SoundPlayer {
public:
    /// Maps an asset name to the file to read.
    using Resolver = std::function<std::string(const std::string& assetName)>;
    explicit EngineSoundPlayer(Resolver resolve);
    ~EngineSoundPlayer() override;

    void Play(int serialId, const std::string& assetName, const std::string& group,
              const PlaySoundParams& params) override;
    void Stop(int serialId, float fadeOutSeconds) override;
    void Pause(int serialId, bool paused) override;
    void GroupChanged(const std::string& group, bool muted, float volume) override;
    bool IsPlaying(int serialId) const override;
    void PauseAll(bool paused) override;
    void Prepare(const std::string& assetName) override;

    /// The mixer channel of a playing serial id; -1 when it is not playing.
    int ChannelOf(int serialId) const;
    /// The volume (0 to 1) a serial id was last given.
    float VolumeOf(int serialId) const;

private:
    struct Voice {
        std::shared_ptr<Sound> sound;
        std::string group;
        float ownVolume = 1;  // the sound's share of its group's volume
        bool ownMute = false;
        bool ownPause = false;  // paused on its own, apart from the pause of everything
        int channel = -1;
        float volume = 0;
    };
    struct GroupState {
        bool muted = false;
        float volume = 1;
    };
    std::shared_ptr<Sound> Find(const std::string& assetName);
    float VolumeFor(const Voice& voice) const;
    void Forget();

    Resolver mResolve;
    std::map<std::string, std::shared_ptr<Sound>> mSounds;  // null: failed once, stays silent
    std::map<std::string, GroupState> mGroups;
    std::map<int, Voice> mVoices;
    bool mAllPaused = false;
};

}  // namespace sol
