/*
 * Runs the content build's steps over small source trees in scratch folders and checks both the
 * files they write and the failures they raise. The step tests write sources below src, some of
 * them also put ready-made outputs below out, and then a Builder runs the chosen steps over that
 * root. Builds within one test share its out and cache folders, so a later build meets what an
 * earlier one left behind. A failing build is judged by the file, row and words its BuildFailure
 * carries. The atlas tests call the packing functions directly, and the version list tests carry
 * on into the package and update root writers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Atlas.h"
#include "Builder.h"
#include "CardsStep.h"
#include "Fixture.h"
#include "KitStep.h"
#include "Paths.h"
#include "TablesStep.h"
#include "TextsStep.h"
#include "VersionList.h"

namespace content {
namespace {

// Source is separate from root so that a test can build either its own scratch sources or the real
// ones, while outputs and cache stay in the scratch folder. Progress text goes to a local stream
// and is dropped. A BuildFailure passes through to the caller, which ExpectFailure relies on.
BuildReport Build(const fs::path& source, const fs::path& root, std::vector<std::unique_ptr<Step>> steps) {
    BuildOptions options{source, root / "out", root / "cache", 0, true};
    std::ostringstream progress;
    Builder builder(options, progress);
    return builder.Run(steps);
}

// Turns separately typed step pointers into the one list that Builder takes. A braced vector
// initializer would have to copy its elements, which unique_ptr forbids, so the pack is moved in
// one by one. The comma fold runs left to right, so the steps keep the order of the arguments.
template <typename... S>
std::vector<std::unique_ptr<Step>> Steps(std::unique_ptr<S>... steps) {
    std::vector<std::unique_ptr<Step>> list;
    (list.push_back(std::move(steps)), ...);
    return list;
}

/// Every table present and empty, so a test can fill in the one it is about.
void WriteEmptyTables(const test::ScratchFolder& scratch) {
    // Going through TableSchemas rather than a list of names means a new table gets its empty file
    // without a change here. The single comment line yields no rows, so a table a test does not
    // fill in gives its checks nothing to fail on.
    for (const auto& schema : TableSchemas())
        scratch.Write("src/tables/" + schema.name + ".txt", "# empty\n");
}

// The file is compared by its last path component only, because the scratch folder's path differs
// between runs. Rows count from 1 and include comment lines. The words need only occur somewhere
// in the message. An exception of another type is not caught here and fails the test through
// gtest.
void ExpectFailure(const std::function<void()>& build, const std::string& file, int row, const std::string& words) {
    try {
        build();
        // Reached only when the build returned without throwing. ADD_FAILURE records the failure
        // and lets the test go on, so the cases after this one still run.
        ADD_FAILURE() << "the build succeeded";
    } catch (const BuildFailure& failure) {
        EXPECT_EQ(failure.File().filename(), file) << failure.what();
        EXPECT_EQ(failure.Row(), row) << failure.what();
        EXPECT_NE(std::string(failure.what()).find(words), std::string::npos) << failure.what();
    }
}

TEST(TablesStep, ARowWhoseAssetIsMissingFailsNamingFileAndRow) {
    test::ScratchFolder scratch;
    WriteEmptyTables(scratch);
    const std::string row = "\t1\t\tHearts.svg\tGoldNum\t\n";
    scratch.Write("src/tables/SoundInfo.txt",
                  "# sounds\n\t7\t\tclick\t1\t2\t0\tFalse\togg\n\t9\t\twin\t1\t2\t0\tFalse\togg\n");
    scratch.Write("out/Assets/GameMain/QXResources/Sounds/click.ogg", "ogg");
    ExpectFailure([&] { Build(scratch.Root() / "src", scratch.Root(), Steps(std::make_unique<TablesStep>())); },
                  "SoundInfo.txt", 3, "Sounds/win.ogg is missing");

    // With the sound present the table builds in both forms.
    scratch.Write("out/Assets/GameMain/QXResources/Sounds/win.ogg", "ogg");
    // This runs over the same out and cache folders as the failed build, so it also shows that a
    // failure does not block the next build once the missing file is there.
    Build(scratch.Root() / "src", scratch.Root(), Steps(std::make_unique<TablesStep>()));
    // The click record's 18 bytes are id 1, string 1 + 5, volume 4, type, priority and loop 1
    // each, and "ogg" 1 + 3. The win record is two letters shorter, hence 16, and each record has
    // one more byte in front for its length.
    const fs::path tables = scratch.Root() / "out/Assets/GameMain/QXResources/DataTables";
    EXPECT_TRUE(fs::exists(tables / "Txt/SoundInfo.txt"));
    // Each record: its length, id, "click" or "win", the volume's four bytes, type, priority,
    // loop and "ogg": 1 + 18 and 1 + 16 bytes.
    EXPECT_EQ(fs::file_size(tables / "Bytes/SoundInfo.bytes"), 36u);
}

TEST(TablesStep, AStagedRoleNeedsEveryStageAndASpriteMustBeInItsAtlas) {
    test::ScratchFolder scratch;
    WriteEmptyTables(scratch);
    // The row starts with a blank cell, the id and another blank cell. Four columns follow here
    // and the loop adds four times three, which gives the 16 columns of the ChapterRole schema.
    std::string role = "\t1\t\t1\t3\t3\t2|3|5|3|2";
    for (int i = 0; i < 4; ++i)
        role += "\tforest_owl\tforest_owl\tRole01";
    scratch.Write("src/tables/ChapterRole.txt", "#\n#\n" + role + "\n");
    const fs::path common = scratch.Root() / "out/Assets/GameMain/QXResources/Modules/Common";
    // Pictures for the plain name and for stages a and c are present, and stage b is left out, so
    // the failure has to name forest_owl_b.jpg.
    for (const char* file :
         {"SpritesPhoto/forest_owl.jpg", "SpritesBg/forest_owl.jpg", "SpritesPhoto/forest_owl_a.jpg",
          "SpritesPhoto/forest_owl_c.jpg", "SpritesBg/forest_owl_a.jpg", "SpritesBg/forest_owl_c.jpg"}) {
        // Write takes a path below the scratch root, so the absolute path is cut back to a
        // relative one first.
        scratch.Write(fs::relative(common / file, scratch.Root()).string(), "jpg");
    }
    // Every picture a staged role shows must be there.
    ExpectFailure([&] { Build(scratch.Root() / "src", scratch.Root(), Steps(std::make_unique<TablesStep>())); },
                  "ChapterRole.txt", 3, "forest_owl_b.jpg is missing");

    scratch.Write(fs::relative(common / "SpritesBg/forest_owl_b.jpg", scratch.Root()).string(), "jpg");
    scratch.Write("src/tables/CardBackInfo.txt", "\t101\t\t1\t1\t0\t0\n\t102\t\t1\t7\t0\t0\n");
    scratch.Write(
        "out/Assets/GameMain/QXResources/Modules/Game/Atlas/Game_Pokers.spriteatlas",
        R"({"pages": ["Game_Pokers_0.png"], "sprites": [{"name": "Card-Back-BG-001", "rect": [4, 4, 144, 200]}]})");
    ExpectFailure([&] { Build(scratch.Root() / "src", scratch.Root(), Steps(std::make_unique<TablesStep>())); },
                  "CardBackInfo.txt", 2, "no sprite Card-Back-BG-007");
}

TEST(TablesStep, AMalformedRowFailsWithItsLine) {
    test::ScratchFolder scratch;
    WriteEmptyTables(scratch);
    // The last cell belongs to the integer column Type, and "zero" is no integer. The message is
    // expected to name the column as well as the line.
    scratch.Write("src/tables/LanguageInfo.txt", "# languages\n\t1\t\tEnglish\tEnglish\tzero\n");
    ExpectFailure([&] { Build(scratch.Root() / "src", scratch.Root(), Steps(std::make_unique<TablesStep>())); },
                  "LanguageInfo.txt", 2, "Type");
}

// The Default files change from case to case while the Builtin ones stay as they are. Each case
// puts one kind of mistake in place, and the last one corrects the files so that the same build
// succeeds.
TEST(TextsStep, ADictionaryThatLacksAKeyFailsNamingFileAndRow) {
    test::ScratchFolder scratch;
    scratch.Write("src/texts/Builtin/English.json", "{\n \"Boot.Tip\": \"Loading\"\n}\n");
    scratch.Write("src/texts/Builtin/French.json", "{\n \"Boot.Tip\": \"Chargement\"\n}\n");
    scratch.Write("src/texts/Default/English.json", "{\n \"Ok\": \"OK\",\n \"Home.Level\": \"Level {0}\"\n}\n");
    scratch.Write("src/texts/Default/French.json", "{\n \"Ok\": \"D'accord\"\n}\n");
    auto build = [&] { Build(scratch.Root() / "src", scratch.Root(), Steps(std::make_unique<TextsStep>())); };
    ExpectFailure(build, "French.json", 3, "lacks the key 'Home.Level'");

    scratch.Write("src/texts/Default/French.json",
                  "{\n \"Ok\": \"D'accord\",\n \"Home.Level\": \"Niveau {0}\",\n \"Boot.Tip\": \"x\"\n}\n");
    ExpectFailure(build, "French.json", 4, "'Boot.Tip' is not in English.json");

    scratch.Write("src/texts/Default/English.json", "{\n \"Ok\": \"OK\",\n \"Boot.Tip\": \"Loading\"\n}\n");
    scratch.Write("src/texts/Default/French.json", "{\n \"Ok\": \"D'accord\",\n \"Boot.Tip\": \"x\"\n}\n");
    // Both languages agree here, so the comparison between them passes and the clash with the
    // built-in key is what remains. It is reported against English, on the line of the repeated
    // key.
    ExpectFailure(build, "English.json", 3, "also in the built-in dictionary");

    scratch.Write("src/texts/Default/English.json", "{\n \"Ok\": \"OK\",\n \"Home.Level\": \"Level {0}\"\n}\n");
    scratch.Write("src/texts/Default/French.json", "{\n \"Ok\": \"D'accord\",\n \"Home.Level\": \"Niveau\"\n}\n");
    // The keys match again, but "Niveau" lost the {0} that "Level {0}" has. A translation must
    // keep the placeholders of the English text.
    ExpectFailure(build, "French.json", 3, "placeholders");

    scratch.Write("src/texts/Default/French.json", "{\n \"Ok\": \"D'accord\",\n \"Home.Level\": \"Niveau {0}\"\n}\n");
    build();
    // ordered_json keeps the order of the file, which the check on the first key below needs.
    // Plain json sorts its keys and would put Home.Level before Language whatever the file says.
    const auto french = nlohmann::ordered_json::parse(
        ReadFile(scratch.Root() / "out/Assets/GameMain/QXResources/Localization/French/Dictionaries/Default.json"));
    ASSERT_TRUE(french.is_array());
    EXPECT_EQ(french[0]["Language"], "French");
    EXPECT_EQ(french[0]["Home.Level"], "Niveau {0}");
    EXPECT_EQ(french[0].begin().key(), "Language");
    const auto builtin = nlohmann::json::parse(ReadFile(scratch.Root() / "out/Assets/GameMain" / kBuiltinDictionary));
    EXPECT_EQ(builtin.size(), 2u);
}

TEST(Atlas, PackedSpritesNeitherOverlapNorLeaveTheirPage) {
    std::vector<std::pair<SpriteSource, Image>> sprites;
    // The multipliers spread the sizes without a random generator, so each run packs the same set.
    // Widths lie in 20..199 and heights in 20..259; sprite 1, for example, is 57 by 73. No side
    // exceeds the page size of 512 passed below.
    for (int i = 0; i < 60; ++i) {
        SpriteSource source;
        source.name = "s" + std::to_string(i);
        Image image(20 + (i * 37) % 180, 20 + (i * 53) % 240);
        // The index goes into the colour, so each sprite is a solid block that no other sprite
        // matches. A pixel read from a page then tells which sprite was drawn there.
        for (auto& p : image.pixels)
            p = 0xff000000u | static_cast<std::uint32_t>(i);
        sprites.emplace_back(source, image);
    }
    const PackResult packed = PackSprites(sprites, 512);
    ASSERT_EQ(packed.sprites.size(), sprites.size());
    // More than one page is required so that the test also covers sprites spilling over to a
    // further page.
    EXPECT_GT(packed.pages.size(), 1u);
    for (const auto& a : packed.sprites) {
        const Image& page = packed.pages[a.page];
        // The padding has to fit on the page too, not just the sprite. These are ASSERTs because
        // the pixel reads below use the same coordinates.
        ASSERT_LE(a.x + a.width + kAtlasPadding, page.width);
        ASSERT_LE(a.y + a.height + kAtlasPadding, page.height);
        ASSERT_GE(a.x, kAtlasPadding);
        // The sprite's own colour fills its rectangle and the padding around it.
        const std::uint32_t colour = page.At(a.x, a.y);
        EXPECT_EQ(page.At(a.x - kAtlasPadding, a.y - kAtlasPadding), colour);
        EXPECT_EQ(page.At(a.x + a.width - 1, a.y + a.height - 1), colour);
        for (const auto& b : packed.sprites) {
            // Positions only mean something within one page, so sprites on different pages may
            // share coordinates. The address comparison skips the sprite itself, which would
            // always overlap.
            if (&a == &b || a.page != b.page) continue;
            // Two rectangles are apart if a gap separates them on at least one axis. The gap is
            // twice the padding because each sprite brings its own, and sharing one strip would
            // let a neighbour's colour into it.
            const bool apart = a.x + a.width + 2 * kAtlasPadding <= b.x || b.x + b.width + 2 * kAtlasPadding <= a.x ||
                               a.y + a.height + 2 * kAtlasPadding <= b.y || b.y + b.height + 2 * kAtlasPadding <= a.y;
            ASSERT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
}

TEST(Atlas, AnOpaqueBoxHoldsOnlyPixelsOfFullAlphaAndIsTheLargestThere) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // '#' fully opaque, '+' nearly, '.' clear
        PixelBox box;
    };
    // The expected boxes follow from comparing areas. With rounded corners, 4 by 4 gives 16
    // against 12 for the two full rows. Around the '+', the right-hand columns give 2 by 3 = 6
    // against 4 for a full row. With the low hole, 4 by 3 = 12 beats 5 by 2 = 10, and on the ledge
    // 6 by 2 = 12 beats 2 by 4 = 8.
    const Case cases[] = {
        {"opaque throughout", {"####", "####"}, {0, 0, 4, 2}},
        {"clear", {"..", ".."}, {}},
        {"rounded corners", {".####.", "######", "######", ".####."}, {1, 0, 4, 4}},
        {"one pixel short of full", {"####", "#+##", "####"}, {2, 0, 2, 3}},
        {"a hole low on the right", {"#####", "#####", "####."}, {0, 0, 4, 3}},
        {"a ledge", {"######", "######", "##....", "##...."}, {0, 0, 6, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The width comes from the first row, so the rows of a case must be equally long.
        Image image(static_cast<int>(c.rows[0].size()), static_cast<int>(c.rows.size()));
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const char at = c.rows[y][x];
                // The top byte is alpha. '+' has the same colour as '#' but alpha 254 instead of
                // 255, so only an exact test for full alpha tells them apart.
                image.At(x, y) = at == '#' ? 0xff804020u : at == '+' ? 0xfe804020u : 0;
            }
        const PixelBox box = LargestOpaqueBox(image);
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.width, c.box.width);
        EXPECT_EQ(box.height, c.box.height);
    }
    // Packed, a sprite's box lies where the sprite does on its page; a small one is not named.
    std::vector<std::pair<SpriteSource, Image>> sprites(2);
    sprites[0].first.name = "card";
    sprites[0].second = Image(40, 30);
    // Column 0 is half transparent and the rest opaque, so the largest opaque box is 39 by 30 and
    // starts one pixel in from the left.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            sprites[0].second.At(x, y) = x == 0 ? 0x80402010u : 0xff402010u;
    sprites[1].first.name = "dot";
    sprites[1].second = Image(20, 20);
    std::fill(sprites[1].second.pixels.begin(), sprites[1].second.pixels.end(), 0xff000000u);
    const PackResult packed = PackSprites(sprites, 512);
    ASSERT_EQ(packed.sprites.size(), 2u);
    // The packer may return the sprites in another order than they were given, so they are found
    // by name.
    const PlacedSprite& card = packed.sprites[0].name == "card" ? packed.sprites[0] : packed.sprites[1];
    const PlacedSprite& dot = &card == &packed.sprites[0] ? packed.sprites[1] : packed.sprites[0];
    // The opaque box is in page coordinates, not relative to the sprite, hence card.x + 1.
    EXPECT_EQ(card.opaque.x, card.x + 1);
    EXPECT_EQ(card.opaque.y, card.y);
    EXPECT_EQ(card.opaque.width, 39);
    EXPECT_EQ(card.opaque.height, 30);
    // The dot is opaque throughout, but its 20 by 20 box is too small to be recorded, while the
    // card's 39 by 30 is large enough.
    EXPECT_TRUE(dot.opaque.Empty());
}

TEST(VersionList, PackagesLeaveGroupsOutAndUpdateRootsServeTheList) {
    test::ScratchFolder scratch;
    WriteEmptyTables(scratch);
    std::string role = "\t1\t\t1\t1\t3\t2";
    for (int i = 0; i < 4; ++i)
        role += "\tforest_fox\tforest_fox\tRole01";
    // Only VersionListStep runs in this test, and the files below out are written by hand. The
    // group name Role01 occurs nowhere but in this table, so the step has to take it from here and
    // match it to the two forest_fox pictures.
    scratch.Write("src/tables/ChapterRole.txt", role + "\n");
    scratch.Write("out/Assets/GameMain/QXResources/Modules/Common/SpritesBg/forest_fox.jpg", "picture");
    scratch.Write("out/Assets/GameMain/QXResources/Modules/Common/SpritesPhoto/forest_fox.jpg", "photo");
    scratch.Write("out/Assets/GameMain/QXResources/Sounds/click.ogg", "sound");
    VersionSettings settings;
    settings.resourceVersion = 7;
    Build(scratch.Root() / "src", scratch.Root(), Steps(std::make_unique<VersionListStep>(settings)));

    const fs::path out = scratch.Root() / "out";
    // The list is kept as raw text because the record's length and hash cover its exact bytes.
    // Writing the parsed form out again could change them.
    const std::string list = ReadFile(out / kVersionListFile);
    const auto parsed = nlohmann::json::parse(list);
    EXPECT_EQ(parsed["Groups"], nlohmann::json::parse(R"(["Base","Role01"])"));
    // Each entry is checked against the file on disk, so a stale length or hash would show. Files
    // that no role claims belong to Base.
    for (const auto& entry : parsed["Resources"]) {
        const std::string name = entry["Name"];
        EXPECT_EQ(entry["Length"], fs::file_size(out / name));
        EXPECT_EQ(entry["Sha256"], Sha256Hex(ReadFile(out / name)));
        EXPECT_EQ(entry["Groups"][0], name.find("forest_fox") != std::string::npos ? "Role01" : "Base");
    }
    const auto record = nlohmann::json::parse(ReadFile(out / kVersionRecordFile));
    EXPECT_EQ(record["VersionListLength"], list.size());
    EXPECT_EQ(record["VersionListHashCode"], HashCode(list));
    EXPECT_EQ(record["InternalResourceVersion"], 7);

    // The excluded group's files are neither copied nor listed, so a package's list describes just
    // what the package holds. An unknown group name is an error rather than an exclusion without
    // effect, as the last check on packages shows.
    WritePackage(out, scratch.Root() / "package", {"Role01"});
    EXPECT_TRUE(fs::exists(scratch.Root() / "package/Assets/GameMain/QXResources/Sounds/click.ogg"));
    EXPECT_FALSE(
        fs::exists(scratch.Root() / "package/Assets/GameMain/QXResources/Modules/Common/SpritesBg/forest_fox.jpg"));
    const auto packageList = nlohmann::json::parse(ReadFile(scratch.Root() / "package" / kVersionListFile));
    EXPECT_EQ(packageList["Resources"].size(), parsed["Resources"].size() - 2);  // without the role's two files
    EXPECT_THROW(WritePackage(out, scratch.Root() / "package2", {"NoSuchGroup"}), std::runtime_error);

    // Unlike the package, the update root holds the Role01 files too and serves the list byte for
    // byte. The folder name 1_0_0_7 ends in the resource version set above.
    WriteUpdateRoot(out, scratch.Root() / "web", settings);
    const fs::path prefix = scratch.Root() / "web/1_0_0_7/Android";
    EXPECT_EQ(ReadFile(prefix / kVersionListFile), list);
    EXPECT_EQ(ReadFile(prefix / "Assets/GameMain/QXResources/Modules/Common/SpritesBg/forest_fox.jpg"), "picture");
    // The version record lies at the top of the web folder, outside the versioned prefix.
    EXPECT_TRUE(fs::exists(scratch.Root() / "web" / kVersionRecordFile));
    // Dots become underscores and the resource version goes last. The name needs three parts, so
    // "1.4" is refused below.
    EXPECT_EQ(ResourceVersionName("1.4.0", 3), "1_4_0_3");
    // The first four bytes of the SHA-256 of "abc" (ba7816bf...), big-endian and signed.
    EXPECT_EQ(HashCode("abc"), static_cast<std::int32_t>(0xba7816bfu));
    EXPECT_THROW(ResourceVersionName("1.4", 3), std::runtime_error);
}

TEST(VersionList, AListNamingAFileOutsideTheTreeIsRefused) {
    test::ScratchFolder scratch;
    // The list is written by hand because the entry's name climbs out of the tree through "..",
    // and the update root must refuse it instead of copying what it points to.
    scratch.Write(
        "out/GameResourceVersion.json",
        R"({"Groups":["Base"],"Resources":[{"Name":"../../etc/passwd","Length":1,"Sha256":"","Groups":["Base"]}]})");
    scratch.Write("out/GameResourceVersion.json.gz", "");
    EXPECT_THROW(WriteUpdateRoot(scratch.Root() / "out", scratch.Root() / "web", {}), std::runtime_error);
}

TEST(ContentBuild, TheRealSourcesBuildAndASecondRunDoesNothing) {
    test::ScratchFolder scratch;
    // A fresh list is made for each build, since Build takes the steps over. The order counts: the
    // tables are checked against the card atlas, so the cards come before them, and the version
    // list describes the output tree, so it comes last.
    auto steps = [] {
        TableChecks checks;
        checks.pictures = false;  // the scene painter is tested on its own
        checks.sounds = false;
        return Steps(std::make_unique<CardsStep>(), std::make_unique<KitStep>(), std::make_unique<TextsStep>(),
                     std::make_unique<TablesStep>(checks), std::make_unique<VersionListStep>(VersionSettings{}));
    };
    const BuildReport first = Build(SOLITAIRE_CONTENT_SOURCE, scratch.Root(), steps());
    EXPECT_GT(first.ran, 30);
    // Same sources, same out and cache folders, new step objects: what lets the jobs be skipped
    // must therefore lie on disk and not in memory.
    const BuildReport second = Build(SOLITAIRE_CONTENT_SOURCE, scratch.Root(), steps());
    EXPECT_EQ(second.ran, 0);
    EXPECT_EQ(second.skipped, first.planned);

    // Every sprite the card faces name exists: the card-skin table was checked against the atlas.
    const auto atlas = nlohmann::json::parse(
        ReadFile(scratch.Root() / "out/Assets/GameMain/QXResources/Modules/Game/Atlas/Game_Pokers.spriteatlas"));
    // Indexing by name lets single sprites be looked up below. The presence check uses count
    // because operator[] would insert the missing name.
    std::map<std::string, nlohmann::json> sprites;
    for (const auto& sprite : atlas["sprites"])
        sprites[sprite["name"]] = sprite;
    for (const char* name : {"Card-Texture-QueenHearts-s1", "ui_Back_box_3", "ui_Back_box_4", "ui_Back_box_7",
                             "Card-Red-Num-12-s3", "Card-Color-Clubs-s3", "ui_bg_pukpaihuawen01_Spades-s1"}) {
        EXPECT_TRUE(sprites.count(name)) << name;
    }
    // A rect is x, y, width and height, so index 3 is the height.
    EXPECT_EQ(sprites["Card-Red-Num-12-s3"]["rect"][3], 64);
    EXPECT_EQ(sprites["Card-Red-Num-12-s3"]["pivot"], nlohmann::json::parse("[0.0, 1.0]"));
    EXPECT_EQ(sprites["Card-Face-BG"]["border"], nlohmann::json::parse("[16, 16, 16, 16]"));
    EXPECT_TRUE(atlas["pages"][0].is_string());
    EXPECT_TRUE(fs::exists(scratch.Root() / "out/ContactSheets/Cards.png"));
}

}  // namespace
}  // namespace content

namespace content {
namespace {

TEST(KitStep, AManifestRowItCannotDrawFailsNamingItsRow) {
    test::ScratchFolder scratch;
    scratch.Write("src/art/kit/icons/undo.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 48 48\"><path d=\"M8 8 H40\"/></svg>");
    // Only undo.svg exists, so icon redo cannot be found. The third case lacks its height, and the
    // fourth gives three border numbers where four are needed.
    const struct {
        const char* row;
        const char* words;
    } cases[] = {
        {"Common_Common\tIcon-Redo\ticon:redo:cream\t64\t64", "no icon"},
        {"Common_Common\tBtn\tbutton:purple\t240\t128", "no button kind purple"},
        {"Common_Common\tBtn\tbutton:amber\t240", "a row is atlas, sprite"},
        {"Common_Common\tIcon-Undo\ticon:undo:cream\t64\t64\t1,2,3", "left,right,top,bottom"},
        {"Common_Common\tIcon-Undo\ticon:undo:mauve\t64\t64", "no colour named mauve"},
    };
    for (const auto& c : cases) {
        scratch.Write("src/art/kit/kit.txt",
                      std::string("# kit\nCommon_Common\tIcon-Undo\ticon:undo:cream\t64\t64\n") + c.row + "\n");
        try {
            BuildOptions options{scratch.Root() / "src", scratch.Root() / "out", scratch.Root() / "cache", 2, true};
            std::ostringstream progress;
            Builder builder(options, progress);
            std::vector<std::unique_ptr<Step>> steps;
            steps.push_back(std::make_unique<KitStep>());
            builder.Run(steps);
            ADD_FAILURE() << "accepted: " << c.row;
        } catch (const BuildFailure& failure) {
            EXPECT_EQ(failure.Row(), 3) << failure.what();
            EXPECT_NE(std::string(failure.what()).find(c.words), std::string::npos) << failure.what();
        }
    }
}

}  // namespace
}  // namespace content
