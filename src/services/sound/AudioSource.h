#pragma once
/// A sound player that a screen owns, apart from the sound groups' serial ids: one clip with
/// its own loop, pitch, priority and volume, played through the mute state and volume of the
/// group it is routed to. It stops when its object goes.
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace sol {

class Sound;
class SoundComponent;

class AudioSource : public Component {
public:
    std::shared_ptr<Sound> clip;
    bool loop = false;
    /// Kept with the clip; the mixer plays every sound at its recorded pitch.
    float pitch = 1;
    int priority = 128;
    /// The source's own volume, 0 to 1, within the group it plays through.
    float volume = 1;

    /// Routes the output through a group of the sound component; no component, or a group
    /// it does not have, plays at the source's own volume alone.
    void SetOutput(const SoundComponent* sounds, std::string group);
    const std::string& OutputGroup() const { return mGroup; }

    /// Plays the clip from its start, replacing what the source played before.
    void Play();
    void Stop();
    /// Whether the clip is sounding now; never with no sound device.
    bool IsPlaying() const;
    /// The volume the clip starts at: the source's volume times its group's, 0 when muted.
    float OutputVolume() const;

protected:
    void OnDestroy() override { Stop(); }

private:
    const SoundComponent* mSounds = nullptr;
    std::string mGroup;
    std::shared_ptr<Sound> mPlaying;
    int mChannel = -1;
};

}  // namespace sol
