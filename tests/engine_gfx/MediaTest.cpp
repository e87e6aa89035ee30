/*
 * Tests video playback and sound on small files that ffmpeg makes on the spot. Video is decoded on
 * another thread while its results and callbacks reach the test through Update, so the tests
 * alternate short sleeps with updates until a condition holds. Playback time is what the test
 * passes to Update, not the clock. The video tests need the fixture's window for their textures;
 * the sound test needs only an audio driver chosen through the environment before the device is
 * opened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "GfxFixture.h"
#include "engine/media/Sound.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/Texture.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

namespace fs = std::filesystem;

// Media made at test time with ffmpeg, our own test patterns.
fs::path MakeMedia(const std::string& name, const std::string& arguments) {
    // TearDown builds the same name from the process id to remove the folder, so the two have to
    // stay alike.
    fs::path dir = fs::temp_directory_path() / ("sol_media_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / name;
    const std::string command = "ffmpeg -loglevel error -y " + arguments + " '" + file.string() + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "ffmpeg failed: " << command;
    return file;
}

// Updates with no time passing until the condition holds (decoding runs on its own thread).
template <class F>
bool Until(VideoPlayer& player, F condition) {
    // Gives up after 500 rounds of 5 ms, at least 2.5 seconds, so a decoder that never delivers
    // fails the test instead of hanging it.
    for (int i = 0; i < 500 && !condition(); ++i) {
        player.Update(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more, so a condition met by the last update still counts.
    return condition();
}

// Steps playback by whole frame times, waiting for the decoder between steps as a real frame
// loop would.
void Step(VideoPlayer& player, float seconds, int steps) {
    for (int i = 0; i < steps; ++i) {
        // This sleep gives the decoder real time to work; playback itself advances only by the
        // seconds passed below.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        player.Update(seconds);
    }
}

class MediaTest : public test::GfxTest {
protected:
    void TearDown() override {
        // The players are locals of the test body and already gone by now, so their textures are
        // released while the window still exists. The base class closes it last.
        fs::remove_all(fs::temp_directory_path() / ("sol_media_" + std::to_string(::getpid())));
        GfxTest::TearDown();
    }
};

TEST_F(MediaTest, VideoPreparesOffTheMainThreadThenPlaysAndLoops) {
    // Ten frames a second for one second; the moving pattern makes each frame different.
    fs::path file = MakeMedia("clip.mp4", "-f lavfi -i testsrc=size=64x48:rate=10 -t 1 -c:v libx264 -pix_fmt yuv420p");
    VideoPlayer player;
    player.SetUrl(file);
    player.SetLooping(true);
    int prepared = 0;
    std::vector<std::int64_t> frames;
    // The callbacks are set before Prepare, so neither the prepared event nor frame 0 can be
    // missed.
    player.OnPrepared([&](VideoPlayer& p) {
        ++prepared;
        p.Play();
    });
    player.OnFrameReady([&](VideoPlayer&, std::int64_t f) { frames.push_back(f); });
    player.SetSendFrameReadyEvents(true);
    EXPECT_FALSE(player.IsPrepared());
    player.Prepare();
    ASSERT_TRUE(Until(player, [&] { return player.IsPrepared(); }));
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player.Size(), (PixelSize{64, 48}));
    EXPECT_NEAR(player.Length(), 1.0, 0.05);
    ASSERT_TRUE(player.FrameTexture());
    // Playing was started from the callback, but updates of 0 seconds leave it on the first frame.
    EXPECT_EQ(player.Frame(), 0);
    Pixels first = player.FrameTexture()->Read();
    EXPECT_GT(first.At(32, 24).a, 0.99f);

    Step(player, 0.1f, 5);
    // Five steps of 0.1 s at ten frames a second lead to about frame 5; one frame of lag is
    // allowed.
    EXPECT_GE(player.Frame(), 4);
    EXPECT_NE(player.FrameTexture()->Read().rgba, first.rgba);
    // Past the end it starts again from frame 0.
    Step(player, 0.1f, 8);
    // Thirteen steps make 1.3 s of a one-second clip, so a looping player stands near frame 3,
    // while one that stopped at the end would show a later frame.
    EXPECT_LT(player.Frame(), 5);
    ASSERT_GE(frames.size(), 10u);
    EXPECT_EQ(frames[0], 0);
    EXPECT_EQ(frames[1], 1);
    // The search skips the first two entries, so the 0 it finds comes from the second round and
    // not from the start.
    EXPECT_NE(std::find(frames.begin() + 2, frames.end(), 0), frames.end());
    // Starting over must not report the video as prepared a second time.
    EXPECT_EQ(prepared, 1);
}

TEST_F(MediaTest, TwoPlayersShowTheirOwnVideosAndAMissingFileReportsAnError) {
    fs::path red = MakeMedia("red.mp4", "-f lavfi -i color=c=red:size=32x32:rate=5 -t 1 -c:v libx264 -pix_fmt yuv420p");
    fs::path blue =
        MakeMedia("blue.mp4", "-f lavfi -i color=c=blue:size=32x32:rate=5 -t 1 -c:v libx264 -pix_fmt yuv420p");
    VideoPlayer a, b;
    a.SetUrl(red);
    b.SetUrl(blue);
    a.Play();  // preparing first, then playing
    b.Prepare();
    ASSERT_TRUE(Until(a, [&] { return a.IsPrepared(); }));
    // The wait above updated only the first player; this one gets its updates here.
    ASSERT_TRUE(Until(b, [&] { return b.IsPrepared(); }));
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_FALSE(b.IsPlaying());
    Color ca = a.FrameTexture()->Read().At(16, 16), cb = b.FrameTexture()->Read().At(16, 16);
    // The limits are loose because the encoded colours do not come back exactly.
    EXPECT_GT(ca.r, 0.8f);
    EXPECT_LT(ca.b, 0.2f);
    EXPECT_GT(cb.b, 0.8f);
    EXPECT_LT(cb.r, 0.2f);

    // A new address on a used player plays that one.
    a.SetUrl(blue);
    // Changing the address drops the prepared state at once, so Prepare has to be called again.
    EXPECT_FALSE(a.IsPrepared());
    a.Prepare();
    ASSERT_TRUE(Until(a, [&] { return a.IsPrepared(); }));
    EXPECT_GT(a.FrameTexture()->Read().At(16, 16).b, 0.8f);

    VideoPlayer missing;
    missing.SetUrl(red.parent_path() / "none.mp4");
    std::string error;
    bool preparedMissing = false;
    missing.OnError([&](VideoPlayer&, const std::string& e) { error = e; });
    missing.OnPrepared([&](VideoPlayer&) { preparedMissing = true; });
    missing.Prepare();
    // The error comes through the callback during updates, not as an exception from Prepare.
    EXPECT_TRUE(Until(missing, [&] { return !error.empty(); }));
    EXPECT_FALSE(preparedMissing);
    EXPECT_FALSE(missing.FrameTexture());
}

TEST(Sound, OggPlaysOnTheDummyDeviceAndNoDeviceIsSilent) {
    fs::path dir = fs::temp_directory_path() / ("sol_sound_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path ogg = dir / "tone.ogg";
    ASSERT_EQ(std::system(("ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:duration=0.5 -c:a libvorbis '" +
                           ogg.string() + "'")
                              .c_str()),
              0);
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is loaded.
    std::ofstream(dir / "junk.ogg") << "not a sound";

    // SDL reads the driver name when audio is opened, so it has to be set first.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::Open());
    auto tone = Sound::Load(ogg);
    EXPECT_NEAR(tone->Length(), 0.5f, 0.05f);
    const int channel = tone->Play(0.5f);
    EXPECT_GE(channel, 0);
    EXPECT_TRUE(Sound::Playing(channel));
    Sound::Stop(channel);
    EXPECT_FALSE(Sound::Playing(channel));
    // A file that is there but not a sound and a file that is missing raise different errors.
    EXPECT_THROW(Sound::Load(dir / "junk.ogg"), ParseError);
    EXPECT_THROW(Sound::Load(dir / "none.ogg"), IoError);
    // Closed first, so that the next Open really has to try the other driver.
    Audio::Close();

    // No device: everything still works, silently.
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    EXPECT_FALSE(Audio::Open());
    EXPECT_TRUE(Audio::Silent());
    auto quiet = Sound::Load(ogg);
    // Without a device a sound still loads, but Play answers -1 for no channel and the length is
    // 0.
    EXPECT_EQ(quiet->Play(), -1);
    EXPECT_EQ(quiet->Length(), 0);
    // A missing file is still an error when silent, so a wrong path shows up on machines without
    // sound too.
    EXPECT_THROW(Sound::Load(dir / "none.ogg"), IoError);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sol
