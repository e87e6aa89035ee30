/*
 * Turns a sound id into a row of the sound table, the row into an asset path and play parameters,
 * and hands these to the sound component. Plays by id into a group give no serial id when the
 * group's stored mute flag is set or the row is missing. The music track is held in static state,
 * a serial id and a sound id, which PlayMusic sets, StopMusic clears and the pause and resume pair
 * reads. Sounds played on a caller's own source take another path, through a clip cache filled as
 * loads finish.
 */
#include "game/shell/SoundExtension.h"

#include <map>

#include "engine/media/Sound.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConstant.h"
#include "framework/core/QXDebug.h"
#include "framework/util/AssetUtility.h"
#include "game/data/CFSoundInfo.h"
#include "services/datatable/DataTableComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/setting/SettingComponent.h"
#include "services/sound/AudioSource.h"
#include "services/sound/SoundComponent.h"

namespace sol::game {
namespace {

constexpr int kMusicPriority = 64;
constexpr float kMusicFadeIn = 1.0f;  // seconds
constexpr std::string_view kMusicExtension = "ogg";
constexpr int kSoundTypeMusic = 1;
constexpr int kSoundTypeSound = 2;
/// A source's priority sits above every group sound's: the group's 0 to 128 come first.
constexpr int kSourcePriorityBase = 128;

// The pattern must contain "{0}": without it find gives npos and replace throws std::out_of_range.
// Only the first placeholder is filled.
std::string Fill(std::string_view pattern, std::string_view group) {
    std::string out(pattern);
    out.replace(out.find("{0}"), 3, group);
    return out;
}

bool StoredMute(std::string_view group) {
    // With no settings store, or no flag stored for the group, the group counts as unmuted.
    return GameEntryBase::Setting && GameEntryBase::Setting->GetBool(SoundExtension::MutedKey(group), false);
}

/// The row cache, filled from the table on first use. The game never replaces its sound table,
/// so the cache is built once; it follows the table only so that it can never outlive it.
struct RowCache {
    const DataTable<CFSoundInfo>* table = nullptr;
    // Points at rows that belong to the table, so the entries are good only as long as that table
    // is.
    std::map<int, const CFSoundInfo*> rows;
};
RowCache sRows;

}  // namespace

std::string SoundExtension::MutedKey(std::string_view group) { return Fill(SoundGroupMuted, group); }
std::string SoundExtension::VolumeKey(std::string_view group) { return Fill(SoundGroupVolume, group); }

const CFSoundInfo* SoundExtension::GetSoundInfoById(int soundId) {
    auto* table = GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<CFSoundInfo>() : nullptr;
    if (!table) return nullptr;
    // Built again only when the table's address differs from the one cached; the old rows are
    // cleared first because they point into the former table. If two rows share an id, the later
    // one wins.
    if (sRows.table != table) {
        sRows.table = table;
        sRows.rows.clear();
        for (auto* row : table->GetAllDataRows())
            sRows.rows[row->Id()] = row;
    }
    auto it = sRows.rows.find(soundId);
    return it == sRows.rows.end() ? nullptr : it->second;
}

std::optional<int> SoundExtension::PlaySoundById(SoundComponent& sound, int soundId, bool isLoop,
                                                 std::string_view groupName, const void* userData) {
    if (StoredMute(groupName)) return std::nullopt;
    const auto* row = GetSoundInfoById(soundId);
    if (!row) return std::nullopt;
    PlaySoundParams params;
    params.Loop = isLoop;
    params.VolumeInSoundGroup = row->Volume();
    params.SpatialBlend = 0;
    return sound.PlaySound(AssetUtility::GetSoundAsset(row->AssetName(), row->AssetType()), std::string(groupName),
                           QXConstant::AssetPriority::SoundAsset, params, userData);
}

void SoundExtension::PrepareSoundById(SoundComponent& sound, int soundId) {
    if (const auto* row = GetSoundInfoById(soundId))
        sound.PrepareSound(AssetUtility::GetSoundAsset(row->AssetName(), row->AssetType()));
}

std::optional<int> SoundExtension::PlayUISound(SoundComponent& sound, int soundId, bool isLoop, const void* userData) {
    return PlaySoundById(sound, soundId, isLoop, UISoundGroupName, userData);
}

std::optional<int> SoundExtension::PlaySound(SoundComponent& sound, int soundId) {
    const auto* row = GetSoundInfoById(soundId);
    if (!row) return std::nullopt;
    // The mute flag that counts depends on the type: a row of type 2 is checked against "Sound",
    // one of type 1 against "Music". A row of another type plays nothing.
    if (row->Type() == kSoundTypeSound) return PlaySoundById(sound, soundId, row->Loop(), SoundGroupName, nullptr);
    if (row->Type() == kSoundTypeMusic) return PlayMusic(sound, soundId, nullptr);
    return std::nullopt;
}

std::optional<int> SoundExtension::PlayMusic(SoundComponent& sound, int musicId, const void* userData) {
    if (StoredMute(MusicGroupName)) return std::nullopt;
    // The old track stops only once the mute check has passed. StopMusic also zeroes sMusicInfoId,
    // so the new id must be stored after it.
    StopMusic(sound);
    sMusicInfoId = musicId;
    const auto* row = GetSoundInfoById(musicId);
    if (!row) return std::nullopt;
    PlaySoundParams params;
    params.Priority = kMusicPriority;
    params.Loop = true;
    params.FadeInSeconds = kMusicFadeIn;
    params.SpatialBlend = 0;
    params.VolumeInSoundGroup = row->Volume();
    sMusicSerialId =
        sound.PlaySound(AssetUtility::GetSoundAsset(row->AssetName(), kMusicExtension), std::string(MusicGroupName),
                        QXConstant::AssetPriority::MusicAsset, params, userData);
    return sMusicSerialId;
}

std::optional<int> SoundExtension::RestPlayMusic(SoundComponent& sound, const void* userData) {
    // The id is passed by value, so it survives StopMusic zeroing the field during the restart.
    // After a plain StopMusic the field is 0, and the row lookup is made with 0.
    return PlayMusic(sound, sMusicInfoId, userData);
}

// Tells whether a serial id is held; the component is not asked, so a paused track counts as
// playing.
bool SoundExtension::IsPlayingMusic(SoundComponent&) { return sMusicSerialId.has_value(); }

void SoundExtension::StopMusic(SoundComponent& sound) {
    if (!sMusicSerialId) return;
    sound.StopSound(*sMusicSerialId, 0);
    sMusicInfoId = 0;
    sMusicSerialId.reset();
}

bool SoundExtension::StopSound(SoundComponent& sound, std::optional<int>& serialId) {
    if (!serialId) return false;
    bool stopped = sound.StopSound(*serialId);
    // Emptied even when the component answers false, so a second call with the same variable
    // returns false without asking it.
    serialId.reset();
    return stopped;
}

void SoundExtension::PauseMusic(SoundComponent& sound) {
    if (sMusicSerialId) sound.PauseSound(*sMusicSerialId);
    // The group names are fetched on the first pause and reused by later pauses and by
    // ResumeSound.
    if (sGroups.empty()) sGroups = sound.GetAllSoundGroups();
    // Goes to the component directly; this class's own SetVolume would also write the 0 into the
    // settings store.
    for (auto& group : sGroups)
        sound.SetVolume(group, 0);
}

void SoundExtension::ResumeSound(SoundComponent& sound) {
    for (auto& group : sGroups)
        sound.SetVolume(group, 1);
    if (sMusicSerialId) PlayMusic(sound, sMusicInfoId);
}

std::optional<int> SoundExtension::PlaySpecialSound(SoundComponent& sound, std::string_view assetName, float pitch,
                                                    float volume, bool isLoop) {
    PlaySoundParams params;
    params.Priority = 0;
    params.VolumeInSoundGroup = volume;
    params.SpatialBlend = 0;
    params.Loop = isLoop;
    params.Pitch = pitch;
    return sound.PlaySound(AssetUtility::GetSoundAsset(assetName, kMusicExtension), std::string(SoundGroupName),
                           QXConstant::AssetPriority::SoundAsset, params);
}

bool SoundExtension::IsMuted(SoundComponent& sound, std::string_view group) {
    if (group.empty() || !sound.HasSoundGroup(group)) return true;
    return sound.IsMuted(group);
}

void SoundExtension::Mute(SoundComponent& sound, std::string_view group, bool mute) {
    if (group.empty() || !sound.HasSoundGroup(group)) return;
    sound.SetMuted(group, mute);
    if (GameEntryBase::Setting) {
        GameEntryBase::Setting->SetBool(MutedKey(group), mute);
        GameEntryBase::Setting->SaveInBackground();
    }
}

float SoundExtension::GetVolume(SoundComponent& sound, std::string_view group) {
    if (group.empty() || !sound.HasSoundGroup(group)) return 0;
    return sound.Volume(group);
}

void SoundExtension::SetVolume(SoundComponent& sound, std::string_view group, float volume) {
    if (group.empty() || !sound.HasSoundGroup(group)) return;
    sound.SetVolume(group, volume);
    if (GameEntryBase::Setting) {
        GameEntryBase::Setting->SetFloat(VolumeKey(group), volume);
        GameEntryBase::Setting->SaveInBackground();
    }
}

void SoundExtension::SetAudioClip(AudioSource& audioSource, std::shared_ptr<Sound> audioClip,
                                  const PlaySoundParams& soundParams, bool isPlay) {
    audioSource.clip = std::move(audioClip);
    // With the base of 128, a priority of 0 becomes 128 and one of 64 becomes 192.
    audioSource.priority = soundParams.Priority + kSourcePriorityBase;
    audioSource.loop = soundParams.Loop;
    audioSource.pitch = soundParams.Pitch;
    audioSource.volume = soundParams.VolumeInSoundGroup;
    if (isPlay) audioSource.Play();
}

void SoundExtension::PlaySoundById(SoundComponent& sound, int soundId, AudioSource& audioSource, bool isPlay,
                                   bool isLoop, const void* userData) {
    (void)userData;
    if (const CFSoundInfo* row = GetSoundInfoById(soundId)) {
        PlaySoundParams params;
        params.Loop = isLoop;
        params.SpatialBlend = 0;
        params.VolumeInSoundGroup = row->Volume();
        const std::string name = row->AssetName();
        if (auto cached = sClipDictionary.find(name); cached != sClipDictionary.end()) {
            SetAudioClip(audioSource, cached->second, params, isPlay);
        } else if (GameEntryBase::Resource) {
            // The source may be gone by the time its clip has loaded; the clip is kept anyway.
            Handle<AudioSource> source(&audioSource);
            // name, params and isPlay are captured by value because the callback may run after
            // this method has returned.
            GameEntryBase::Resource->LoadAsset<Sound>(
                AssetUtility::GetSoundAsset(name, kMusicExtension),
                [source, name, params, isPlay](std::shared_ptr<Sound> clip) {
                    // Two requests for one name may both start loading before either clip is
                    // cached. emplace then keeps the first clip, and at->second gives the second
                    // source that same clip.
                    auto [at, added] = sClipDictionary.emplace(name, std::move(clip));
                    if (AudioSource* target = source.Get()) SetAudioClip(*target, at->second, params, isPlay);
                },
                [name](const std::string& error) { QXDebug::Log("sound clip " + name + " not loaded: " + error); });
        }
    }
    // Reached for an id with no row and while a load is still pending as well; without a group
    // "Sound" the source gets no component.
    audioSource.SetOutput(sound.HasSoundGroup(SoundGroupName) ? &sound : nullptr, std::string(SoundGroupName));
}

}  // namespace sol::game
