/*
 * Keeps a table from serial id to voice, where a voice is a loaded sound, the channel it runs on
 * and its own volume, mute and pause. Play resolves and loads the asset, works out the volume from
 * the voice and its group, and records the voice once it has a channel. Sounds end without notice,
 * so the methods ask IsPlayingOn before touching a channel.
 */
#include "services/sound/EngineSoundPlayer.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/media/Sound.h"

namespace sol {

EngineSoundPlayer::EngineSoundPlayer(Resolver resolve) : mResolve(std::move(resolve)) {}

EngineSoundPlayer::~EngineSoundPlayer() {
    for (auto& [id, voice] : mVoices)
        if (voice.sound->IsPlayingOn(voice.channel)) Sound::Stop(voice.channel);
}

std::shared_ptr<Sound> EngineSoundPlayer::Find(const std::string& assetName) {
    auto found = mSounds.find(assetName);
    if (found != mSounds.end()) return found->second;
    std::shared_ptr<Sound> sound;
    try {
        sound = Sound::Load(mResolve ? mResolve(assetName) : assetName);
    } catch (const std::exception& e) {
        Log::Warning("sound " + assetName + " stays silent: " + e.what());
    }
    mSounds.emplace(assetName, sound);
    return sound;
}

float EngineSoundPlayer::VolumeFor(const Voice& voice) const {
    // A group not announced through GroupChanged counts as unmuted at full volume.
    auto group = mGroups.find(voice.group);
    const GroupState state = group == mGroups.end() ? GroupState{} : group->second;
    if (state.muted || voice.ownMute) return 0;
    // A group at 0.5 and a sound at 0.8 give 0.4.
    return std::clamp(state.volume * voice.ownVolume, 0.0f, 1.0f);
}

// Runs only at the next Play, so ended voices can linger in the table until then.
void EngineSoundPlayer::Forget() {
    std::erase_if(mVoices, [](const auto& entry) { return !entry.second.sound->IsPlayingOn(entry.second.channel); });
}

void EngineSoundPlayer::Play(int serialId, const std::string& assetName, const std::string& group,
                             const PlaySoundParams& params) {
    Forget();
    auto sound = Find(assetName);
    if (!sound) return;
    Voice voice{sound, group, params.VolumeInSoundGroup, params.MuteInSoundGroup};
    voice.volume = VolumeFor(voice);
    voice.channel = sound->Play(voice.volume, params.Loop, params.FadeInSeconds);
    // No channel was given, so nothing is recorded and the id reads as not playing.
    if (voice.channel < 0) return;
    // A sound started during the general pause is held at once; ownPause stays false, so
    // PauseAll(false) releases it.
    if (mAllPaused) Sound::Pause(voice.channel, true);
    mVoices[serialId] = std::move(voice);
}

void EngineSoundPlayer::Prepare(const std::string& assetName) { Find(assetName); }

void EngineSoundPlayer::Stop(int serialId, float fadeOutSeconds) {
    auto it = mVoices.find(serialId);
    if (it == mVoices.end()) return;
    // The voice is dropped as the fade begins: the id reads as stopped while still fading, and
    // later group changes no longer reach it.
    if (it->second.sound->IsPlayingOn(it->second.channel)) Sound::FadeOut(it->second.channel, fadeOutSeconds);
    mVoices.erase(it);
}

void EngineSoundPlayer::Pause(int serialId, bool paused) {
    auto it = mVoices.find(serialId);
    if (it == mVoices.end() || !it->second.sound->IsPlayingOn(it->second.channel)) return;
    it->second.ownPause = paused;
    // While everything is held, a sound let go on its own waits for the rest.
    if (paused || !mAllPaused) Sound::Pause(it->second.channel, paused);
}

void EngineSoundPlayer::PauseAll(bool paused) {
    mAllPaused = paused;
    for (auto& [id, voice] : mVoices) {
        // Voices paused on their own are skipped both ways, so resuming everything leaves them
        // held.
        if (!voice.sound->IsPlayingOn(voice.channel) || voice.ownPause) continue;
        Sound::Pause(voice.channel, paused);
    }
}

void EngineSoundPlayer::GroupChanged(const std::string& group, bool muted, float volume) {
    // Stored before the loop because VolumeFor reads it, and kept for sounds started later.
    mGroups[group] = GroupState{muted, volume};
    for (auto& [id, voice] : mVoices) {
        if (voice.group != group || !voice.sound->IsPlayingOn(voice.channel)) continue;
        voice.volume = VolumeFor(voice);
        Sound::SetVolume(voice.channel, voice.volume);
    }
}

bool EngineSoundPlayer::IsPlaying(int serialId) const {
    auto it = mVoices.find(serialId);
    return it != mVoices.end() && it->second.sound->IsPlayingOn(it->second.channel);
}

// IsPlaying has proved the entry exists, so at cannot throw here.
int EngineSoundPlayer::ChannelOf(int serialId) const { return IsPlaying(serialId) ? mVoices.at(serialId).channel : -1; }

// An ended sound still answers its last volume until Forget drops it; an unknown id gives 0.
float EngineSoundPlayer::VolumeOf(int serialId) const {
    auto it = mVoices.find(serialId);
    return it == mVoices.end() ? 0 : it->second.volume;
}

}  // namespace sol
