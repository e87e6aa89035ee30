/*
 * Checks sound recipes from text to file: synthesis into float samples, encoding as WAV, and the
 * build step that writes Ogg. The first test reads the shipped recipes under CONTENT_SOURCE, so
 * editing one can fail it; the others bring their own input.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <fstream>
#include <iterator>

#include "MiniBuild.h"
#include "SoundsStep.h"
#include "Synth.h"

using namespace content;
namespace fs = std::filesystem;

TEST(Synth, EverySoundOfTheGameIsSoftLevelAndClean) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(CONTENT_SOURCE) / "sounds")) {
        if (entry.path().extension() != ".sound") continue;
        auto samples = sounds::Synthesise(scenes::ReadScene(entry.path()));
        ++count;
        float peak = 0;
        for (float s : samples)
            peak = std::max(peak, std::abs(s));
        // Loudness and peak are checked apart, since one short spike hardly moves the loudness. It
        // must lie between -20.6 and -19.4, while a peak of 0.71 is about 3 dB below full scale.
        EXPECT_NEAR(sounds::Loudness(samples), -20.0, 0.6) << entry.path();
        EXPECT_LE(peak, 0.71f) << entry.path();
        // Starting and ending at silence: no click when a sound starts or stops.
        EXPECT_LT(std::abs(samples.front()), 0.01f) << entry.path();
        EXPECT_LT(std::abs(samples.back()), 0.01f) << entry.path();
        EXPECT_LT(samples.size(), static_cast<std::size_t>(2 * sounds::kSampleRate)) << entry.path();
    }
    // Keeps the loop from passing with nothing to check; adding or removing a recipe changes this
    // number.
    EXPECT_EQ(count, 11);
}

TEST(Synth, WavHeaderMatchesItsSamples) {
    std::vector<float> samples(1000, 0.5f);
    std::string wav = sounds::EncodeWav(samples);
    // A 44-byte header, then 1000 samples of two bytes each. A wrong size stops the test before
    // the fixed offsets below are read.
    ASSERT_EQ(wav.size(), 44u + 2000u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    auto at = [&](std::size_t i) {
        return static_cast<unsigned char>(wav[i]) | static_cast<unsigned char>(wav[i + 1]) << 8;
    };
    EXPECT_EQ(at(40), 2000);  // data bytes
    EXPECT_EQ(at(24), 44100 & 0xffff);
    EXPECT_EQ(static_cast<std::int16_t>(at(44)), 16384);  // 0.5 of full scale
}

TEST(Synth, BadLinesAreNamed) {
    // The line counts from 1 and includes blank ones, as the second case shows; 0 marks a fault of
    // the whole recipe, here one without any sound.
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"kind sound\ntone pitch=440 wave=buzz\n", 2},
        {"kind sound\n\ntone pitch=0..440\n", 3},
        {"kind sound\nchord pitch=440\n", 2},
        {"kind sound\n", 0},
        // A start before the sound's own would be written outside it.
        {"kind sound\ntone pitch=440 length=0.1\nnoise at=-0.2 length=0.3\n", 3},
        {"kind sound\ntone pitch=440 at=-1 length=0.1\n", 2},
        {"kind sound\ntone pitch=440 length=1e9\n", 2},
    };
    for (const auto& c : cases) {
        try {
            sounds::Synthesise(scenes::ParseScene("bad", c.text));
            ADD_FAILURE() << c.text;
        } catch (const scenes::SceneError& error) {
            EXPECT_EQ(error.Line(), c.line) << c.text;
        }
    }
}

TEST(SoundsStep, WritesOggFiles) {
    fs::path root = fs::temp_directory_path() / ("sounds_step_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content/sounds");
    // The temporary stream closes at the end of this statement, so the recipe is written out
    // before the build reads it.
    std::ofstream(root / "content/sounds/ping.sound") << "kind sound\ntone pitch=880 length=0.2\n";
    test::MiniBuild build(root / "content", root / "out", root / "cache");
    std::vector<std::unique_ptr<Step>> steps;
    steps.push_back(MakeSoundsStep());
    EXPECT_EQ(build.Run(steps, 2), 1);
    auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string ogg = bytes(root / "out" / sounds::kSoundsFolder / "ping.ogg");
    EXPECT_EQ(ogg.substr(0, 4), "OggS");
    EXPECT_EQ(build.Run(steps, 2), 0);
    // Another build of the same recipe gives the same bytes, so that the version list and
    // whatever a seeded run of the game does are the same in every build.
    test::MiniBuild again(root / "content", root / "out2", root / "cache2");
    // With its own output and cache folders this build cannot reuse the first result, so it
    // reports 1 again, not 0.
    EXPECT_EQ(again.Run(steps, 2), 1);
    EXPECT_EQ(bytes(root / "out2" / sounds::kSoundsFolder / "ping.ogg"), ogg);
    fs::remove_all(root);
}
