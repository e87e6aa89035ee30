/*
 * Plays tones synthesized by ffmpeg through the sound component and checks what reaches the mixer.
 * Each test gets a new fixture: SetUp writes the files, opens the audio and hands a player to the
 * component, and TearDown undoes this in reverse. Tests act through the component by sound id,
 * then look through a raw pointer to the same player to see the channel and volume behind that id.
 * The player asks the fixture where a file lies, and that lookup is counted, which shows when a
 * sound is read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/media/Sound.h"
#include "services/sound/EngineSoundPlayer.h"
#include "services/sound/SoundComponent.h"

namespace sol {
namespace {

namespace fs = std::filesystem;

// Real Ogg files played on the dummy device, through the sound component as the game uses it.
class MixerSounds : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("sol_sounds_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Sounds");
        // The long tone outlasts the checks that need a sound still playing; the blip, at 50 ms,
        // is over soon enough to wait for.
        Tone("Sounds/long.ogg", 3);
        Tone("Sounds/blip.ogg", 0.05);
        // This file exists but holds no Ogg data, so it fails at a later point than a name with no
        // file at all.
        std::ofstream(dir / "Sounds/junk.ogg") << "not a sound";
        // SDL reads the variable when audio is initialised, so it has to be set before the open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(Audio::Open());
        auto made = std::make_unique<EngineSoundPlayer>([this](const std::string& name) {
            ++reads;
            return (dir / name).string();
        });
        // Taken before the move below, which leaves the unique_ptr empty; the component owns the
        // player from then on.
        player = made.get();
        // One group is added before the player and one after it, so both orders are exercised.
        sound.AddSoundGroup("Music", 0.5f);
        sound.SetPlayer(std::move(made));
        sound.AddSoundGroup("Sound");
    }
    void TearDown() override {
        // The fixture's members outlive TearDown, so the player is taken out here, while the audio
        // it plays on is still open.
        sound.SetPlayer(nullptr);
        Audio::Close();
        fs::remove_all(dir);
    }
    void Tone(const std::string& name, double seconds) {
        // The -y flag overwrites a leftover file without asking, which would otherwise block the
        // run.
        const std::string command =
            "ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:duration=" + std::to_string(seconds) +
            " -c:a libvorbis '" + (dir / name).string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    fs::path dir;
    SoundComponent sound;
    EngineSoundPlayer* player = nullptr;
    int reads = 0;  // sound files looked up to be read
};

TEST_F(MixerSounds, PlayAtTheirGroupsVolumeFollowMuteAndStop) {
    PlaySoundParams params;
    params.VolumeInSoundGroup = 0.8f;
    params.Loop = true;
    auto music = sound.PlaySound("Sounds/long.ogg", "Music", 0, params);
    ASSERT_TRUE(music);
    EXPECT_GE(player->ChannelOf(*music), 0);
    EXPECT_TRUE(sound.IsPlaying(*music));
    // The volume heard is group times sound: 0.5 * 0.8 = 0.4. With the group raised to 1 further
    // down it becomes 0.8.
    EXPECT_FLOAT_EQ(player->VolumeOf(*music), 0.4f) << "a group added before the player was installed counts too";

    sound.SetMuted("Music", true);
    EXPECT_FLOAT_EQ(player->VolumeOf(*music), 0);
    sound.SetMuted("Music", false);
    sound.SetVolume("Music", 1);
    EXPECT_FLOAT_EQ(player->VolumeOf(*music), 0.8f);

    auto effect = sound.PlaySound("Sounds/long.ogg", "Sound", 0, {});
    ASSERT_TRUE(effect);
    EXPECT_NE(player->ChannelOf(*effect), player->ChannelOf(*music)) << "two plays of one sound overlap";
    EXPECT_FLOAT_EQ(player->VolumeOf(*music), 0.8f) << "another group's sound leaves this one alone";
    sound.PauseSound(*music);
    sound.ResumeSound(*music);
    EXPECT_TRUE(sound.IsPlaying(*music));

    EXPECT_TRUE(sound.StopSound(*music));
    EXPECT_FALSE(sound.IsPlaying(*music));
    // A stopped sound's id stays valid to ask about, but has no channel any more, which reads as
    // -1.
    EXPECT_EQ(player->ChannelOf(*music), -1);
    EXPECT_TRUE(sound.IsPlaying(*effect));
    sound.StopAllSounds();
    EXPECT_FALSE(sound.IsPlaying(*effect));
}

// A sound read ahead plays from what was read: its first play reads nothing.
TEST_F(MixerSounds, APreparedSoundIsReadBeforeItsFirstPlay) {
    sound.PrepareSound("Sounds/blip.ogg");
    EXPECT_EQ(reads, 1);
    auto blip = sound.PlaySound("Sounds/blip.ogg", "Sound", 0, {});
    ASSERT_TRUE(blip);
    EXPECT_GE(player->ChannelOf(*blip), 0);
    // Preparing a sound that is already read must not look its file up again.
    sound.PrepareSound("Sounds/blip.ogg");
    EXPECT_EQ(reads, 1);
}

TEST_F(MixerSounds, AShortSoundEndsByItselfAndABadFileStaysSilent) {
    auto blip = sound.PlaySound("Sounds/blip.ogg", "Sound", 0, {});
    ASSERT_TRUE(blip);
    EXPECT_TRUE(sound.IsPlaying(*blip));
    // Polls for at most 100 * 20 ms = 2 s and leaves as soon as the blip has ended, so a slow
    // machine has slack and a fast one does not wait.
    for (int i = 0; i < 100 && sound.IsPlaying(*blip); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(sound.IsPlaying(*blip)) << "a one-shot sound is not playing for ever";

    // Each bad file is reported once (a warning, not an error) and then plays nothing.
    for (int i = 0; i < 2; ++i) {
        // The second round asks for files that have failed before, which must behave just as the
        // first time.
        auto missing = sound.PlaySound("Sounds/none.ogg", "Sound", 0, {});
        ASSERT_TRUE(missing) << "the component still hands out an id";
        EXPECT_FALSE(sound.IsPlaying(*missing));
        auto junk = sound.PlaySound("Sounds/junk.ogg", "Sound", 0, {});
        EXPECT_FALSE(sound.IsPlaying(*junk));
    }
    // An unknown group gives no id, unlike a bad file, which gives an id that never plays.
    EXPECT_FALSE(sound.PlaySound("Sounds/long.ogg", "NoGroup", 0, {}));
}

TEST_F(MixerSounds, PausingEverythingHoldsEverySoundAndKeepsOwnPauses) {
    auto music = sound.PlaySound("Sounds/long.ogg", "Music", 0, {});
    auto effect = sound.PlaySound("Sounds/long.ogg", "Sound", 0, {});
    ASSERT_TRUE(music && effect);
    // This sound now has two reasons to be silent, its own pause and the hold on everything that
    // follows; the rest of the test lifts them separately.
    sound.PauseSound(*effect);

    sound.SetAllPaused(true);
    EXPECT_TRUE(Sound::Paused(player->ChannelOf(*music)));
    auto late = sound.PlaySound("Sounds/long.ogg", "Sound", 0, {});
    ASSERT_TRUE(late);
    EXPECT_TRUE(Sound::Paused(player->ChannelOf(*late))) << "a sound started while held starts held";
    sound.ResumeSound(*effect);
    EXPECT_TRUE(Sound::Paused(player->ChannelOf(*effect))) << "let go on its own, it waits for the rest";
    // Paused again during the hold, so that lifting the hold has an own pause to preserve.
    sound.PauseSound(*effect);

    sound.SetAllPaused(false);
    EXPECT_FALSE(Sound::Paused(player->ChannelOf(*music)));
    EXPECT_FALSE(Sound::Paused(player->ChannelOf(*late)));
    EXPECT_TRUE(Sound::Paused(player->ChannelOf(*effect))) << "a sound paused on its own stays paused";
    EXPECT_TRUE(sound.IsPlaying(*music));
}

}  // namespace
}  // namespace sol
