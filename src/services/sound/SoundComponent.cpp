/*
 * Holds the lasting state of sound groups, the general pause and the table of started sounds, and
 * forwards each change to the player when there is one. PlaySound hands out the serial id that the
 * stop, pause and resume calls take. Since group and pause state live here, they can be set before
 * a player exists; SetPlayer then passes them on.
 */
#include "services/sound/SoundComponent.h"

#include <vector>

#include "base/Error.h"

namespace sol {

// The new player learns group states and the pause, but sounds already in the table are not
// started again on it.
void SoundComponent::SetPlayer(std::unique_ptr<SoundPlayer> player) {
    mPlayer = std::move(player);
    if (!mPlayer) return;
    for (auto& [name, group] : mGroups)
        mPlayer->GroupChanged(name, group.muted, group.volume);
    if (mAllPaused) mPlayer->PauseAll(true);
}

void SoundComponent::AddSoundGroup(const std::string& name, float volume) {
    // Adding a name that exists resets it: unmuted, at the given volume.
    mGroups[name] = Group{false, volume};
    if (mPlayer) mPlayer->GroupChanged(name, false, volume);
}

std::vector<std::string> SoundComponent::GetAllSoundGroups() const {
    std::vector<std::string> names;
    for (auto& [name, group] : mGroups)
        names.push_back(name);
    return names;
}

bool SoundComponent::IsMuted(std::string_view group) const {
    auto it = mGroups.find(std::string(group));
    if (it == mGroups.end()) throw KeyError("no sound group " + std::string(group));
    return it->second.muted;
}

void SoundComponent::SetMuted(std::string_view group, bool muted) {
    auto it = mGroups.find(std::string(group));
    if (it == mGroups.end()) throw KeyError("no sound group " + std::string(group));
    it->second.muted = muted;
    if (mPlayer) mPlayer->GroupChanged(it->first, muted, it->second.volume);
}

float SoundComponent::Volume(std::string_view group) const {
    auto it = mGroups.find(std::string(group));
    if (it == mGroups.end()) throw KeyError("no sound group " + std::string(group));
    return it->second.volume;
}

void SoundComponent::SetVolume(std::string_view group, float volume) {
    auto it = mGroups.find(std::string(group));
    if (it == mGroups.end()) throw KeyError("no sound group " + std::string(group));
    it->second.volume = volume;
    if (mPlayer) mPlayer->GroupChanged(it->first, it->second.muted, volume);
}

std::optional<int> SoundComponent::PlaySound(const std::string& assetName, const std::string& group, int,
                                             const PlaySoundParams& params, const void*) {
    if (!HasSoundGroup(group)) return std::nullopt;
    // Sounds that ended by themselves are forgotten here, so the table stays small.
    if (mPlayer) std::erase_if(mPlaying, [this](const auto& entry) { return !mPlayer->IsPlaying(entry.first); });
    int id = mNext++;
    // Entered after the sweep, as a player that does not know the new id yet could report it ended
    // and have it erased. The id is returned even if the player then plays nothing.
    mPlaying[id] = group;
    if (mPlayer) mPlayer->Play(id, assetName, group, params);
    return id;
}

void SoundComponent::PrepareSound(const std::string& assetName) {
    if (mPlayer) mPlayer->Prepare(assetName);
}

bool SoundComponent::StopSound(int serialId, float fadeOutSeconds) {
    // An unknown or already stopped id gives false; a sound that ended by itself but is not yet
    // swept still gives true.
    if (!mPlaying.erase(serialId)) return false;
    if (mPlayer) mPlayer->Stop(serialId, fadeOutSeconds);
    return true;
}

void SoundComponent::StopAllSounds() {
    // StopSound erases from mPlaying, which would break a loop running over it, so the loop walks
    // a copy.
    auto playing = mPlaying;
    for (auto& [id, group] : playing)
        StopSound(id);
}

void SoundComponent::PauseSound(int serialId) {
    if (mPlayer && IsPlaying(serialId)) mPlayer->Pause(serialId, true);
}

void SoundComponent::ResumeSound(int serialId) {
    if (mPlayer && IsPlaying(serialId)) mPlayer->Pause(serialId, false);
}

void SoundComponent::SetAllPaused(bool paused) {
    // A repeated call stops here, so pauses do not nest: one false undoes any number of trues.
    if (mAllPaused == paused) return;
    mAllPaused = paused;
    if (mPlayer) mPlayer->PauseAll(paused);
}

}  // namespace sol
