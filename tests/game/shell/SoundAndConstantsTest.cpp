// The sound functions against the sound table and the settings store, and the constants that
// writers and readers must agree on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/File.h"
#include "engine/media/Sound.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "framework/core/GameEntryBase.h"
#include "framework/util/AssetUtility.h"
#include "game/data/CFSoundInfo.h"
#include "game/shell/Constant.h"
#include "game/shell/SoundExtension.h"
#include "services/datatable/DataTableComponent.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/setting/SettingComponent.h"
#include "services/sound/AudioSource.h"
#include "services/sound/SoundComponent.h"

using namespace sol;
using namespace sol::game;

namespace {

// Runs the sound functions against a small in-memory sound table, a settings store in a temporary
// folder and a player that records calls instead of making sound. A call looks up its row by id,
// may check the stored mute flag, and ends in the recording player, whose entries the tests
// compare with the row. The functions find the store, the table and the resources through the
// GameEntryBase globals, so the fixture sets these before a test and clears them afterwards.
// Sources owned by the caller take another path: they load a clip and leave the player alone.
struct Played {
    int serial;
    std::string asset, group;
    PlaySoundParams params;
};

// The sound component takes ownership of the player, so the records are kept in vectors of the
// fixture, which the tests can still read. The pointers must be set before the first call to Play
// or Stop.
struct RecordingPlayer : SoundPlayer {
    std::vector<Played>* played;
    std::vector<int>* stopped;
    void Play(int serialId, const std::string& asset, const std::string& group, const PlaySoundParams& p) override {
        played->push_back({serialId, asset, group, p});
    }
    void Stop(int serialId, float) override { stopped->push_back(serialId); }
    void Pause(int, bool) override {}
    void GroupChanged(const std::string&, bool, float) override {}
};

class SoundFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("sound-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        settings = std::make_unique<SettingComponent>(std::make_unique<DefaultSettingHelper>((dir / "s.dat").string()));
        GameEntryBase::Setting = settings.get();
        GameEntryBase::DataTable = &tables;
        // Tab-separated rows. The tests rely on the id, the asset name, the volume, the type (1
        // music, 2 sound), the loop flag and the file extension: the first row is id 7, click,
        // 0.8, type 2, no loop, wav. The extensions differ on purpose, to show where the row's own
        // one is used and where ogg replaces it.
        tables.CreateDataTable<CFSoundInfo>().ParseText(
            "n\t7\t\tclick\t0.8\t2\t0\tFalse\twav\n"
            "n\t1\t\ttheme\t0.6\t1\t0\tTrue\twav\n"
            "n\t2\t\tother\t0.5\t1\t0\tTrue\tmp3\n"
            "n\t3\t\tloop\t0.5\t2\t0\tTrue\togg\n",
            nullptr);
        auto player = std::make_unique<RecordingPlayer>();
        // Filled in before the move below, which leaves this pointer empty.
        player->played = &played;
        player->stopped = &stopped;
        sound.SetPlayer(std::move(player));
        for (auto group : {"Music", "Sound", "UISound"})
            sound.AddSoundGroup(group);
    }
    void TearDown() override {
        // The globals are plain pointers to members of this fixture, so they are cleared before
        // the next test builds its own.
        GameEntryBase::Setting = nullptr;
        GameEntryBase::DataTable = nullptr;
        GameEntryBase::Resource = nullptr;
        // The store may still be writing on its worker; it finishes before it goes.
        settings.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    EventComponent events;
    // Built from events, as tables is from both, so the order of these members matters: they are
    // constructed from top to bottom.
    ResourceComponent resources{events};
    DataTableComponent tables{events, resources};
    std::unique_ptr<SettingComponent> settings;
    SoundComponent sound;
    std::vector<Played> played;
    std::vector<int> stopped;
};

}  // namespace

TEST_F(SoundFunctions, PlaysByIdUnlessTheGroupIsMutedInTheSettings) {
    // Just the stored flag is set, not the group's own mute, so the refusal below comes from the
    // settings.
    settings->SetBool("Setting.SoundMuted", true);
    EXPECT_FALSE(SoundExtension::PlaySoundById(sound, Constant::SoundId::Click));
    EXPECT_TRUE(played.empty());
    // UISound is not held back by the flag of Sound, so the same id plays here.
    auto ui = SoundExtension::PlayUISound(sound, Constant::SoundId::Click);
    ASSERT_TRUE(ui);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].group, "UISound");
    EXPECT_NE(played[0].asset.find("Sounds/click.wav"), std::string::npos);
    EXPECT_FLOAT_EQ(played[0].params.VolumeInSoundGroup, 0.8f);
    EXPECT_FALSE(SoundExtension::PlayUISound(sound, 99));  // no row
    // The special sound skips the stored mute flag.
    EXPECT_TRUE(SoundExtension::PlaySpecialSound(sound, "chime", 1.2f, 0.3f, false));
    // "chime" is in no row of the table: this function takes the asset's name and needs no id.
    EXPECT_EQ(played.back().group, "Sound");
    EXPECT_FLOAT_EQ(played.back().params.Pitch, 1.2f);
}

TEST_F(SoundFunctions, MusicReplacesItsTrackAndAlwaysUsesOgg) {
    auto first = SoundExtension::PlayMusic(sound, 1);
    auto second = SoundExtension::PlayMusic(sound, 2);
    ASSERT_TRUE(first && second);
    // Starting the second track stops the first by its serial id, and nothing else is stopped.
    EXPECT_EQ(stopped, (std::vector<int>{*first}));
    EXPECT_NE(played.back().asset.find("Sounds/other.ogg"), std::string::npos);
    EXPECT_FLOAT_EQ(played.back().params.FadeInSeconds, 1.0f);
    EXPECT_TRUE(played.back().params.Loop);
    // Read without a sound component, so the current id is shared state that outlives a single
    // call and has to be reset by StopMusic.
    EXPECT_EQ(SoundExtension::MusicInfoId(), 2);

    settings->SetBool("Setting.MusicMuted", true);
    // The mute is checked before the old track is stopped; otherwise a refused call would leave
    // silence and a stale id.
    EXPECT_FALSE(SoundExtension::PlayMusic(sound, 1));
    EXPECT_EQ(SoundExtension::MusicInfoId(), 2);  // the current track stays
    EXPECT_TRUE(SoundExtension::IsPlayingMusic(sound));
    settings->SetBool("Setting.MusicMuted", false);
    // By the row's type: 2 a sound with the row's loop flag, 1 music.
    ASSERT_TRUE(SoundExtension::PlaySound(sound, 3));
    // Row 3 has type 2, so it goes to the Sound group and does not replace the music.
    EXPECT_EQ(played.back().group, "Sound");
    EXPECT_TRUE(played.back().params.Loop);
    ASSERT_TRUE(SoundExtension::PlaySound(sound, 1));
    EXPECT_EQ(played.back().group, "Music");
    EXPECT_NE(played.back().asset.find("Sounds/theme.ogg"), std::string::npos);  // not the row's wav
    SoundExtension::StopMusic(sound);
    EXPECT_FALSE(SoundExtension::IsPlayingMusic(sound));
    // Zero stands for no current music.
    EXPECT_EQ(SoundExtension::MusicInfoId(), 0);
}

TEST_F(SoundFunctions, MuteAndVolumeAreStoredAndPauseResumeRestoresFullVolume) {
    SoundExtension::Mute(sound, "Music", true);
    EXPECT_TRUE(settings->GetBool("Setting.MusicMuted"));
    EXPECT_TRUE(SoundExtension::IsMuted(sound, "Music"));
    SoundExtension::SetVolume(sound, "Sound", 0.5f);
    EXPECT_FLOAT_EQ(settings->GetFloat("Setting.SoundVolume"), 0.5f);
    SoundExtension::PauseMusic(sound);
    // PauseMusic reaches the Sound group too: its volume goes from 0.5 to 0, and ResumeSound then
    // sets 1, not the earlier 0.5.
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound, "Sound"), 0);
    SoundExtension::ResumeSound(sound);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound, "Sound"), 1);
    // Unknown or empty groups.
    EXPECT_TRUE(SoundExtension::IsMuted(sound, ""));
    // A group that does not exist counts as muted and has volume 0, so callers get silence and not
    // an error.
    EXPECT_TRUE(SoundExtension::IsMuted(sound, "Voices"));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound, "Voices"), 0);
    SoundExtension::Mute(sound, "Voices", true);
    // Muting an unknown group must not leave a key in the store.
    EXPECT_FALSE(settings->HasSetting("Setting.VoicesMuted"));
    std::optional<int> none;
    // An empty id, such as a refused play returns, can be passed on without a check and just gives
    // false.
    EXPECT_FALSE(SoundExtension::StopSound(sound, none));
}

TEST_F(SoundFunctions, ASourceOfTheCallerReadsItsClipOnceAndPlaysThroughTheSoundGroup) {
    // No sound device is open here, so a clip is any file: only its reading is checked.
    const std::string clipAsset = AssetUtility::GetSoundAsset("click", "ogg");
    // The file is an ogg although the row of click says wav: playing through a source loads the
    // ogg name.
    File::CreateDirectories(File::Parent((dir / clipAsset).string()));
    std::ofstream(dir / clipAsset) << "clip";
    resources.SetReadOnlyPath(dir.string());
    resources.RegisterLoader<Sound>([](const std::string& path, const std::string&) { return Sound::Load(path); });
    GameEntryBase::Resource = &resources;
    Scene scene;
    auto& first = scene.Root().CreateChild("Screen").Add<AudioSource>();
    auto& second = scene.Root().CreateChild("Other").Add<AudioSource>();

    SoundExtension::PlaySoundById(sound, Constant::SoundId::Click, first, false, true);
    EXPECT_FALSE(first.clip) << "the clip comes with a later update of the resources";
    // The group is assigned at once, before the clip has arrived.
    EXPECT_EQ(first.OutputGroup(), "Sound");
    resources.Update();
    ASSERT_TRUE(first.clip);
    // The loop flag comes from the last argument, as the row of click says False.
    EXPECT_TRUE(first.loop);
    EXPECT_EQ(first.priority, 128);
    EXPECT_FLOAT_EQ(first.volume, 0.8f);
    EXPECT_TRUE(played.empty()) << "a source plays apart from the groups' serial ids";

    SoundExtension::PlaySoundById(sound, Constant::SoundId::Click, second, false, false);
    EXPECT_EQ(second.clip, first.clip) << "a clip read once is taken from the cache at once";
    EXPECT_FALSE(second.loop);
    // Two plays of the same sound share one cached clip.
    EXPECT_EQ(SoundExtension::ClipDictionary().size(), 1u);

    // The row of id 3 names a file that is not there: the source keeps what it had.
    SoundExtension::PlaySoundById(sound, 3, second, true, true);
    resources.Update();
    EXPECT_EQ(second.clip, first.clip);
    // Both the row and the argument ask for a loop, so a flag that is still false shows that a
    // failed load changes nothing on the source.
    EXPECT_FALSE(second.loop);

    sound.SetVolume("Sound", 0.5f);
    // The source's own volume times the group's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(second.OutputVolume(), 0.4f);
    sound.SetMuted("Sound", true);
    EXPECT_FLOAT_EQ(second.OutputVolume(), 0);
}

TEST(Constants, KeysThatWritersAndReadersShare) {
    // One side builds the key from the group's name and the other is a fixed constant; if they
    // differed, a stored mute would not be found again.
    EXPECT_EQ(SoundExtension::MutedKey("Music"), Constant::Setting::MusicMuted);
    EXPECT_EQ(Constant::Setting::PlayerInfoKey, "PlayerInfo");
    // The stored text ends in 2 although the constant's name does not, so the key cannot be
    // derived from the name.
    EXPECT_EQ(Constant::Setting::SubRewardDay, "SubRewardDay2");
    // Ten at the discount cost as much as eight at the full price, which makes the factor 0.8.
    EXPECT_FLOAT_EQ(10 * Constant::GameLotteryCost::PicCost * Constant::GameLotteryCost::Discount,
                    8 * Constant::GameLotteryCost::PicCost);
}
