/*
 * Plays one clip at a time on a mixer channel, fixing its volume at the start, so later group
 * changes count from the next Play.
 */
#include "services/sound/AudioSource.h"

#include <algorithm>

#include "engine/media/Sound.h"
#include "services/sound/SoundComponent.h"

namespace sol {

void AudioSource::SetOutput(const SoundComponent* sounds, std::string group) {
    mSounds = sounds;
    mGroup = std::move(group);
}

float AudioSource::OutputVolume() const {
    float out = volume;
    if (mSounds && mSounds->HasSoundGroup(mGroup)) {
        if (mSounds->IsMuted(mGroup)) return 0;
        out *= mSounds->Volume(mGroup);
    }
    return std::clamp(out, 0.0f, 1.0f);
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    // Remembered apart from clip, which the owner may swap while this one sounds.
    mPlaying = clip;
    mChannel = clip->Play(OutputVolume(), loop);
}

void AudioSource::Stop() {
    // Another sound now using the channel is left alone.
    if (mPlaying && mPlaying->IsPlayingOn(mChannel)) Sound::Stop(mChannel);
    mPlaying.reset();
    mChannel = -1;
}

bool AudioSource::IsPlaying() const { return mPlaying && mPlaying->IsPlayingOn(mChannel); }

}  // namespace sol
