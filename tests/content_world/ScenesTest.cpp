/*
 * Checks scene descriptions from parsing through painting to finished files. ParseScene turns text
 * into layers, PaintScene draws them as SVG for a phase of the loop and a stage, and RenderSvg
 * makes pixels that Difference compares. The step tests run the scenes step through MiniBuild in a
 * temporary folder and look at the files it writes. Two tests read the shipped scenes, so adding
 * or removing one there can change the counts expected here.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "MiniBuild.h"
#include "Painter.h"
#include "Picture.h"
#include "SceneFile.h"
#include "ScenesStep.h"

using namespace content::scenes;
namespace fs = std::filesystem;

namespace {

// The circle spans y from -80 to 0, so the animal stands on its origin and a layer's x and y say
// where it touches the ground.
const AnimalLibrary kAnimals{{"dot", "<circle cx=\"0\" cy=\"-40\" r=\"40\" fill=\"#ffb43a\"/>"}};

/// Mean absolute difference of two frames per channel, 0..255.
double Difference(const Pixels& a, const Pixels& b) {
    // Shifts 0, 8 and 16 cover the three colour channels, and the top byte, alpha, is left out.
    // Both frames must have the same size, since the loop runs over the first one's pixels.
    double sum = 0;
    for (std::size_t i = 0; i < a.data.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            sum +=
                std::abs(static_cast<int>((a.data[i] >> shift) & 0xff) - static_cast<int>((b.data[i] >> shift) & 0xff));
    return sum / (a.data.size() * 3.0);
}

// A file shorter than asked for leaves zero bytes at the end, so a comparison with an expected
// signature simply fails.
std::string ReadHead(const fs::path& file, std::size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    return head;
}

/// Width and height from a JPEG's frame header.
std::pair<int, int> JpegSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search starts after the two-byte start marker. FF C0 opens a baseline frame header and
    // FF C2 a progressive one; two length bytes and one precision byte follow, then height and
    // width, high byte first. Bytes 02 D0, for example, mean 2 * 256 + 208 = 720. Without such a
    // header the size is 0 by 0, which no expected size matches.
    for (std::size_t i = 2; i + 9 < bytes.size(); ++i) {
        auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
        if (at(i) == 0xFF && (at(i + 1) == 0xC0 || at(i + 1) == 0xC2))
            return {at(i + 7) << 8 | at(i + 8), at(i + 5) << 8 | at(i + 6)};
    }
    return {0, 0};
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(SceneFile, ReadsKindsWordsSettingsAndStages) {
    auto scene = ParseScene("dusk",
                            "# a comment\nkind stages\nloop seconds=4 fps=30\n"
                            "sky #1f2450 #ffc88a end=0.6   # trailing comment\n@bc animal dot x=540 y=1600\n");
    EXPECT_EQ(scene.name, "dusk");
    EXPECT_EQ(scene.kind, "stages");
    EXPECT_EQ(scene.loopSeconds, 4);
    EXPECT_EQ(scene.fps, 30);
    ASSERT_EQ(scene.layers.size(), 2u);
    EXPECT_EQ(scene.layers[0].WordColours(), (std::vector<unsigned>{0x1f2450, 0xffc88a}));
    EXPECT_EQ(scene.layers[0].Number("end", 0), 0.6);
    EXPECT_EQ(scene.layers[1].line, 5);
    EXPECT_FALSE(scene.layers[1].InStage('a'));
    EXPECT_TRUE(scene.layers[1].InStage('c'));
    EXPECT_TRUE(scene.layers[0].InStage('a'));
}

TEST(SceneFile, MistakesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"kind picture\nsun x=abc y=10\n", 2},           // a number that is not one
        {"kind picture\n\nsky #12345 #ffffff\n", 3},     // a short colour
        {"kind picture\n@ad sky #000000 #ffffff\n", 2},  // a stage that does not exist
        {"kind picture\nloop seconds=0\n", 2},           // a loop of no length
        {"sky #000000 #ffffff\n", 0},                    // no kind at all
        {"kind picture\nmist y=1..x\n", 2},              // a broken range
        {"kind picture\nsun y=10\n", 2},                 // a required setting left out
    };
    for (const auto& c : cases) {
        try {
            auto scene = ParseScene("bad", c.text);
            // Some mistakes, such as a setting a layer needs, may only come to light when the
            // layer is drawn, so parsing and painting are tried together.
            PaintScene(scene, kAnimals, {});
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SceneError& error) {
            EXPECT_EQ(error.Line(), c.line) << c.text << " -> " << error.what();
        }
    }
}

TEST(Painter, RefusesUnknownLayersAndAnimals) {
    for (const char* text : {"kind picture\nsky #000000 #ffffff\ncastle x=1\n", "kind picture\nanimal dragon x=1 y=2\n",
                             "kind picture\ntrees oak x=0..100 y=100 color=#000000\n"}) {
        // Parsing stands outside the EXPECT_THROW, so it has to accept these names; it is the
        // painter that knows which layers and animals exist.
        auto scene = ParseScene("bad", text);
        EXPECT_THROW(PaintScene(scene, kAnimals, {}), SceneError) << text;
    }
}

TEST(Painter, LoopsAreSeamlessAndReallyMove) {
    auto scene = ParseScene("loop", R"(kind video
sky #0b2f4a #7fc9bd
aurora #5ff2b0 #3fb8d8 y=200
stars count=40
water y=1100 color=#1f7089 glint=540
particles snow count=60
particles fireflies count=20 y=1300..1700 color=#ffe27a
birds count=4
waterfall x=300 top=600 bottom=1100
animal dot x=540 y=1600
)");
    // Frames are drawn at a tenth of 1080 by 1920 to keep this quick. Stage 0 means that no stage
    // is chosen.
    auto frame = [&](double phase) { return RenderSvg(PaintScene(scene, kAnimals, {phase, 0}), 108, 192); };
    auto start = frame(0.0);
    EXPECT_LT(Difference(start, frame(1.0)), 0.5);  // the end of the loop is its start
    EXPECT_GT(Difference(start, frame(0.5)), 2.0);  // and halfway through, things have moved
}

TEST(Painter, StagesShowOnlyTheirLayers) {
    auto scene = ParseScene("stages", "kind stages\nsky #000000 #202020\n@c animal dot x=540 y=1000 scale=6\n");
    auto a = RenderSvg(PaintScene(scene, kAnimals, {0, 'a'}), 54, 96);
    auto b = RenderSvg(PaintScene(scene, kAnimals, {0, 'b'}), 54, 96);
    auto c = RenderSvg(PaintScene(scene, kAnimals, {0, 'c'}), 54, 96);
    // The animal belongs to stage c alone, so a and b show nothing but the same sky.
    EXPECT_LT(Difference(a, b), 0.01);
    EXPECT_GT(Difference(a, c), 5.0);
}

TEST(ScenesStep, BuildsEveryFileOfEveryKindOnceAndNamesBadLines) {
    // The process id keeps test runs at the same time out of each other's folder, and the folder
    // is cleared first in case an earlier run with that id left files.
    fs::path root = fs::temp_directory_path() / ("scenes_step_" + std::to_string(::getpid()));
    fs::remove_all(root);
    Write(root / "content/scenes/animals/dot.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\">" + kAnimals.at("dot") + "</svg>");
    Write(root / "content/scenes/roles/meadow.scene",
          "kind stages\nsky #204060 #80c0a0\n@bc animal dot x=540 y=1500\n");
    Write(root / "content/scenes/roles/river.scene",
          "kind video\nloop seconds=1 fps=8\nsky #204060 #80c0a0\nwater y=1200 color=#2060a0\n");
    Write(root / "content/scenes/gifts/glow.scene",
          "kind animation\nloop seconds=1 fps=8\nsky #000000 #203040\nparticles fireflies\n");
    Write(root / "content/scenes/gifts/bloom.scene", "kind picture\nsky #402040 #f0a0c0\nflowers x=0..1080 y=1800\n");

    content::test::MiniBuild build(root / "content", root / "out", root / "cache");
    std::vector<std::unique_ptr<content::Step>> steps;
    steps.push_back(content::MakeScenesStep());
    EXPECT_EQ(build.Run(steps, 4), 8);  // four scenes' pictures, two loops and two sheets
    // A set drops repeated paths, so reaching the full 14 also shows that no two scenes write to
    // the same file.
    std::set<fs::path> expected;
    for (auto [isRole, name, kind] : {std::tuple{true, "meadow", "stages"}, std::tuple{true, "river", "video"},
                                      std::tuple{false, "glow", "animation"}, std::tuple{false, "bloom", "picture"}})
        for (const auto& path : SceneOutputs(isRole, name, kind))
            expected.insert(path);
    EXPECT_EQ(expected.size(), 2u + 5u + 3u + 2u + 2u);
    for (const auto& path : expected) {
        fs::path file = root / "out" / path;
        ASSERT_TRUE(fs::exists(file)) << path;
        std::string head = ReadHead(file, 8);
        if (path.extension() == ".jpg") {
            EXPECT_EQ(head.substr(0, 2), "\xFF\xD8") << path;
            bool photo = path.string().find("Photo") != std::string::npos;
            EXPECT_EQ(JpegSize(file),
                      photo ? std::pair(kPhotoWidth, kPhotoHeight) : std::pair(kPictureWidth, kPictureHeight))
                << path;
        } else {
            // An MP4 starts with a four-byte box size, and the box type ftyp follows at offset 4.
            EXPECT_EQ(head.substr(4, 4), "ftyp") << path;  // an MP4, whatever the extension says
        }
    }
    EXPECT_TRUE(fs::exists(root / "cache/sheets/roles.png"));
    EXPECT_TRUE(fs::exists(root / "cache/sheets/gifts.png"));
    EXPECT_EQ(build.Run(steps, 4), 0);  // nothing changed, nothing runs

    Write(root / "content/scenes/gifts/bloom.scene", "kind picture\nsky #402040 #f0a0c0\n\nflowers x=0..1080 y=oops\n");
    try {
        build.Run(steps, 4);
        ADD_FAILURE() << "a bad scene was built";
    } catch (const content::test::PlanFailure& failure) {
        EXPECT_EQ(failure.file.filename(), "bloom.scene");
        EXPECT_EQ(failure.row, 4);
    }
    fs::remove_all(root);
}
TEST(ScenesStep, TheWorldHasItsRolesAndGifts) {
    // The shipped descriptions: 24 roles with videos and stages among them, 44 gifts.
    std::map<std::string, int> roles, gifts;
    for (const auto& entry : fs::directory_iterator(fs::path(CONTENT_SOURCE) / "scenes/roles"))
        ++roles[ReadScene(entry.path()).kind];
    for (const auto& entry : fs::directory_iterator(fs::path(CONTENT_SOURCE) / "scenes/gifts"))
        ++gifts[ReadScene(entry.path()).kind];
    // A role of any other kind would be missing from this sum and make it fall short of 24.
    EXPECT_EQ(roles["picture"] + roles["video"] + roles["stages"], 24);
    EXPECT_GE(roles["video"], 1);
    EXPECT_GE(roles["stages"], 1);
    EXPECT_EQ(gifts["picture"], 22);
    EXPECT_EQ(gifts["animation"], 11);
    EXPECT_EQ(gifts["video"], 11);
}

TEST(ScenesStep, EveryShippedLoopIsSeamless) {
    // Each moving scene of the world, drawn small at the start and the end of its loop.
    AnimalLibrary animals;
    for (const auto& entry : fs::directory_iterator(fs::path(CONTENT_SOURCE) / "scenes/animals")) {
        std::ifstream in(entry.path());
        std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The library holds only the markup inside the svg element, as kAnimals does, so the text
        // is cut from the end of the opening tag to the last closing tag. Searching from "<svg"
        // passes over a '>' in an XML header before it.
        auto start = svg.find('>', svg.find("<svg")) + 1;
        animals[entry.path().stem().string()] = svg.substr(start, svg.rfind("</svg>") - start);
    }
    int loops = 0;
    for (const char* folder : {"scenes/roles", "scenes/gifts"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(CONTENT_SOURCE) / folder)) {
            auto scene = ReadScene(entry.path());
            if (scene.kind != "video" && scene.kind != "animation") continue;
            ++loops;
            auto first = RenderSvg(PaintScene(scene, animals, {0.0, 0}), 54, 96);
            auto last = RenderSvg(PaintScene(scene, animals, {1.0, 0}), 54, 96);
            auto middle = RenderSvg(PaintScene(scene, animals, {0.5, 0}), 54, 96);
            EXPECT_LT(Difference(first, last), 0.5) << entry.path();
            // The bound is lower than in the painter's own loop test, since a shipped scene may
            // move only a small part of its picture.
            EXPECT_GT(Difference(first, middle), 0.2) << entry.path();
        }
    }
    // Four role videos, eleven gift animations and eleven gift videos. The count keeps the test
    // from passing because it found no scenes.
    EXPECT_EQ(loops, 4 + 11 + 11);
}

TEST(Painter, StillLayersDrawnOnceGiveTheSameFrames) {
    // Still and moving layers alternate on purpose: the trees lie over the snow and under the
    // water, so drawing still layers once must not change what covers what. The trees also take
    // their ground from the ridge by its id.
    auto scene = std::make_shared<SceneFile>(ParseScene("mixed", R"(kind video
sky #0b2f4a #7fc9bd
ridge base=1200 amp=200 color=#2b6876 id=hill
particles snow count=40
trees pine ground=hill count=8 color=#1e5f6b
water y=1500 color=#1f7089
animal dot x=540 y=1700 scale=3 breathe=0
)"));
    auto animals = std::make_shared<AnimalLibrary>(kAnimals);
    // The entries follow the order of the layers, and only snow and water move. The animal counts
    // as still because breathe=0 turns its own motion off.
    EXPECT_EQ(MovingLayers(*scene, *animals), (std::vector<bool>{false, false, true, false, true, false}));
    auto frames = LoopFrames(scene, animals, 108, 192);
    for (double phase : {0.0, 0.3, 0.8}) {
        auto whole = RenderSvg(PaintScene(*scene, *animals, {phase, 0}), 108, 192);
        EXPECT_LT(Difference(frames.Render(phase), whole), 0.3) << phase;
    }
}
