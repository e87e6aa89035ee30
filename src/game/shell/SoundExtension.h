#pragma once
/// How the game plays its sounds: by sound id from the sound table into the groups "Music",
/// "Sound" and "UISound", with each group's mute flag and volume kept in the settings store. A
/// sound is not even started while its group's stored mute flag is set. It also keeps the one
/// music track. The settings and the sound table are the game entry's.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/Constant.h"

namespace sol {
class AudioSource;
class Sound;
class SoundComponent;
struct PlaySoundParams;
}  // namespace sol

namespace sol::game {

class CFSoundInfo;

class SoundExtension {
public:
    static constexpr std::string_view SoundGroupMuted = Constant::Setting::SoundGroupMuted;
    static constexpr std::string_view SoundGroupVolume = Constant::Setting::SoundGroupVolume;
    static constexpr std::string_view SoundGroupName = "Sound";
    static constexpr std::string_view MusicGroupName = "Music";
    static constexpr std::string_view UISoundGroupName = "UISound";
    static constexpr float FadeVolumeDuration = 1.0f;  // seconds

    /// The settings key of a group's mute flag or volume ("Setting.MusicMuted").
    static std::string MutedKey(std::string_view group);
    static std::string VolumeKey(std::string_view group);

    /// Nothing while the group's stored mute flag is set or the id has no row.
    static std::optional<int> PlaySoundById(SoundComponent& sound, int soundId, bool isLoop = false,
                                            std::string_view groupName = SoundGroupName,
                                            const void* userData = nullptr);
    /// Reads the sound of a row ahead of its first play; nothing for an id with no row.
    static void PrepareSoundById(SoundComponent& sound, int soundId);
    static std::optional<int> PlayUISound(SoundComponent& sound, int soundId, bool isLoop = false,
                                          const void* userData = nullptr);
    /// By the row's Type: 2 a sound with the row's loop flag, 1 the music track.
    static std::optional<int> PlaySound(SoundComponent& sound, int soundId);
    /// Replaces the music track; while music is muted in the settings the current track stays.
    static std::optional<int> PlayMusic(SoundComponent& sound, int musicId, const void* userData = nullptr);
    static std::optional<int> RestPlayMusic(SoundComponent& sound, const void* userData = nullptr);
    static bool IsPlayingMusic(SoundComponent& sound);
    static void StopMusic(SoundComponent& sound);
    /// False for an empty id; otherwise stops it, empties it and gives the component's answer.
    static bool StopSound(SoundComponent& sound, std::optional<int>& serialId);
    /// Pauses the music and sets every group's volume to 0.
    static void PauseMusic(SoundComponent& sound);
    /// Every group back at volume 1, and the music started anew.
    static void ResumeSound(SoundComponent& sound);
    /// A sound file by asset name, with no table row and no stored mute check.
    static std::optional<int> PlaySpecialSound(SoundComponent& sound, std::string_view assetName, float pitch,
                                               float volume, bool isLoop);
    static bool IsMuted(SoundComponent& sound, std::string_view soundGroupName);
    /// Sets the group's mute state and stores it; an unknown group is left alone.
    static void Mute(SoundComponent& sound, std::string_view soundGroupName, bool mute);
    static float GetVolume(SoundComponent& sound, std::string_view soundGroupName);
    static void SetVolume(SoundComponent& sound, std::string_view soundGroupName, float volume);

    /// Plays a sound of the table on a source the caller owns rather than in a group: its
    /// clip ("ogg") is read once through the resources and kept, and the source plays through
    /// the group "Sound". A clip that does not load leaves the source as it was. userData is
    /// the caller's; the load does not carry it.
    static void PlaySoundById(SoundComponent& sound, int soundId, AudioSource& audioSource, bool isPlay, bool isLoop,
                              const void* userData = nullptr);
    /// The clips read for sources, by asset name.
    static const std::map<std::string, std::shared_ptr<Sound>>& ClipDictionary() { return sClipDictionary; }

    /// The music track now playing and its sound id (0 when none).
    static std::optional<int> MusicSerialId() { return sMusicSerialId; }
    static int MusicInfoId() { return sMusicInfoId; }

private:
    static const CFSoundInfo* GetSoundInfoById(int soundId);
    static void SetAudioClip(AudioSource& audioSource, std::shared_ptr<Sound> audioClip,
                             const PlaySoundParams& soundParams, bool isPlay);
    inline static std::map<std::string, std::shared_ptr<Sound>> sClipDictionary;
    inline static std::optional<int> sMusicSerialId;
    inline static int sMusicInfoId = 0;
    inline static std::vector<std::string> sGroups;
};

}  // namespace sol::game
