/*
 * Plans one job per data table, after checking that the assets its rows name exist in the built
 * tree. ReferencesOf turns rows into file or sprite references, and Plan looks each one up, fails
 * the build on a gap and adds what it found to the job's inputs. Reading, checking and encoding
 * all happen while planning, so they run on every build, even when the job is then skipped; the
 * job itself only writes two finished strings. This needs the atlases and files to be on disk
 * already, which is why the step has a later phase.
 */
#include "TablesStep.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "Atlas.h"
#include "Paths.h"
#include "TextsStep.h"

namespace content {

namespace {

// These words are parts of sprite names in the Game_Pokers atlas, so their spelling must match the
// sprites there.
const char* const kSuits[] = {"Spades", "Hearts", "Clubs", "Diamonds"};
const char* const kCourts[] = {"Jack", "Queen", "King"};

// Pads with zeros on the left: Pad(7, 3) is 007. A number that is already longer is left whole.
std::string Pad(int value, int digits) {
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < digits)
        text = "0" + text;
    return text;
}

AssetReference FileRef(int line, std::string column, fs::path file, std::string group = "", std::string scene = "") {
    AssetReference ref;
    ref.scene = std::move(scene);
    ref.line = line;
    ref.column = std::move(column);
    ref.file = std::move(file);
    ref.group = std::move(group);
    return ref;
}

// Leaves file empty. Plan tells the two kinds of reference apart by whether sprite is set, so
// sprite must not be empty.
AssetReference SpriteRef(int line, std::string column, std::string atlas, std::string sprite) {
    AssetReference ref;
    ref.line = line;
    ref.column = std::move(column);
    ref.atlas = std::move(atlas);
    ref.sprite = std::move(sprite);
    return ref;
}

// Audiences A and B name one photo and one picture at any level. C and D do the same at level 1,
// name a video instead of the picture at level 2, and at level 3 name two photos and three
// pictures each. A level 3 row therefore gives 4 + 10 = 14 references, and a row of level 1 or 2
// gives 8.
void RoleReferences(const TableSchema& schema, const TableRow& row, std::vector<AssetReference>& out) {
    const int level = ParseIntegerCell(row.Cell(schema, "BLevelType"));
    const fs::path photos = fs::path("Modules") / "Common" / "SpritesPhoto";
    const fs::path pictures = fs::path("Modules") / "Common" / "SpritesBg";
    for (char audience : std::string("ABCD")) {
        const std::string suffix(1, audience);
        const std::string photo = row.Cell(schema, "PhotoPic" + suffix);
        const std::string picture = row.Cell(schema, "BgPic" + suffix);
        const std::string group = row.Cell(schema, "ResGroupName" + suffix);
        auto add = [&](const std::string& column, fs::path file) {
            // The scene is the bare name from the cell, without the stage or video ending, so all
            // files made from one cell share a scene.
            const std::string scene = column == "PhotoPic" ? photo : picture;
            out.push_back(FileRef(row.line, column + suffix, std::move(file), group, "roles/" + scene));
        };
        // The first audience always sees a photo and a picture; the second one by level type.
        if (audience == 'A' || audience == 'B' || level == 1) {
            add("PhotoPic", photos / (photo + ".jpg"));
            add("BgPic", pictures / (picture + ".jpg"));
        } else if (level == 2) {
            add("PhotoPic", photos / (photo + ".jpg"));
            add("BgPic", pictures / (picture + "_video.bytes"));
        } else if (level == 3) {
            add("PhotoPic", photos / (photo + "_a.jpg"));
            add("PhotoPic", photos / (photo + "_c.jpg"));
            for (const char* stage : {"_a", "_b", "_c"})
                add("BgPic", pictures / (picture + stage + ".jpg"));
        }
    }
}

// Lists every sprite a skin needs: 26 rank numbers, 4 suit signs, and then one sprite per card
// depending on the row. With JQKSkin above zero the 12 court cards use their own textures; in a
// classic skin the cards left over use ContentSkin. A classic skin gives 82 references either way,
// and one that is not classic but has courts gives 42.
void SkinReferences(const TableSchema& schema, const TableRow& row, std::vector<AssetReference>& out) {
    auto number = [&](const char* column) { return ParseIntegerCell(row.Cell(schema, column)); };
    const int numSkin = number("NumSkin"), mainSkin = number("MainSkin"), courtSkin = number("JQKSkin");
    const bool classic = number("IsClassic") != 0;
    const int contentSkin = number("ContentSkin");
    auto add = [&](const char* column, std::string sprite) {
        out.push_back(SpriteRef(row.line, column, "Game_Pokers", std::move(sprite)));
    };
    for (int rank = 1; rank <= 13; ++rank) {
        add("NumSkin", "Card-Red-Num-" + Pad(rank, 2) + "-s" + std::to_string(numSkin));
        add("NumSkin", "Card-Black-Num-" + Pad(rank, 2) + "-s" + std::to_string(numSkin));
    }
    for (int suit = 0; suit < 4; ++suit) {
        add("MainSkin", std::string("Card-Color-") + kSuits[suit] + "-s" + std::to_string(mainSkin));
        for (int rank = 1; rank <= 13; ++rank) {
            const bool court = rank > 10 && courtSkin > 0;
            if (court) {
                // Ranks 11 to 13 map to indices 0 to 2 of kCourts: rank 11 of the first suit with
                // JQKSkin 2 is Card-Texture-JackSpades-s2.
                add("JQKSkin", std::string("Card-Texture-") + kCourts[rank - 11] + kSuits[suit] + "-s" +
                                   std::to_string(courtSkin));
            } else if (classic) {
                add("ContentSkin",
                    "ui_bg_pukpaihuawen" + Pad(rank, 2) + "_" + kSuits[suit] + "-s" + std::to_string(contentSkin));
            }
        }
    }
}

}  // namespace

bool IsGeneratedTable(const std::string& name) { return name == "DecksInfo" || name == "ChallengeDecksInfo"; }

// Works on names alone and does not touch the disk. The rows must come from ParseTextTable, since
// their cells are converted here without handling errors. The same asset may appear many times,
// and a table without a branch below gives an empty list.
std::vector<AssetReference> ReferencesOf(const TableSchema& schema, const std::vector<TableRow>& rows) {
    std::vector<AssetReference> out;
    for (const auto& row : rows) {
        if (schema.name == "ChapterRole") {
            RoleReferences(schema, row, out);
        } else if (schema.name == "GiftInfo") {
            const std::string group = row.Cell(schema, "ResGroup");
            const fs::path gifts = fs::path("Modules") / "Common" / "SpritesGift";
            out.push_back(
                FileRef(row.line, "PhotoPath", gifts / "Photo" / (row.Cell(schema, "PhotoPath") + ".jpg"), group));
            // GiftType 1 has a still picture under Bg; any other type has a video under Video,
            // with a different extension.
            const bool picture = ParseIntegerCell(row.Cell(schema, "GiftType")) == 1;
            out.push_back(FileRef(row.line, "BgPath",
                                  picture ? gifts / "Bg" / (row.Cell(schema, "BgPath") + ".jpg")
                                          : gifts / "Video" / (row.Cell(schema, "BgPath") + ".bytes"),
                                  group, "gifts/" + row.Cell(schema, "BgPath")));
        } else if (schema.name == "SoundInfo") {
            // Music always plays the Ogg file, whatever the row's extension says.
            const bool music = ParseIntegerCell(row.Cell(schema, "Type")) == 1;
            const std::string extension = music ? "ogg" : row.Cell(schema, "AssetType");
            out.push_back(
                FileRef(row.line, "AssetName", fs::path("Sounds") / (row.Cell(schema, "AssetName") + "." + extension)));
        } else if (schema.name == "CardSkinInfo") {
            SkinReferences(schema, row, out);
        } else if (schema.name == "CardBackInfo") {
            // Image 7 names the sprite Card-Back-BG-007.
            out.push_back(SpriteRef(row.line, "Image", "Game_Pokers",
                                    "Card-Back-BG-" + Pad(ParseIntegerCell(row.Cell(schema, "Image")), 3)));
        } else if (schema.name == "ActivityInfo") {
            const std::string gold = row.Cell(schema, "SpeGoldImage");
            // The column is optional. An empty name must not be passed on, because Plan would take
            // the reference for a file.
            if (!gold.empty()) out.push_back(SpriteRef(row.line, "SpeGoldImage", "Game_Pokers", gold));
        } else if (schema.name == "LanguageInfo") {
            out.push_back(
                FileRef(row.line, "Language",
                        fs::path("Localization") / row.Cell(schema, "Language") / "Dictionaries" / "Default.json"));
        }
    }
    return out;
}

void TablesStep::Plan(BuildContext& context) {
    const fs::path root = ResourceRoot(context);
    std::map<std::string, std::set<std::string>> atlasSprites;
    // Reads an atlas description on first use and keeps its sprite names, as one table can ask for
    // hundreds of sprites of the same atlas. The returned reference stays valid when more atlases
    // are added, because a std::map does not move its elements.
    auto spritesOf = [&](const std::string& atlas, const fs::path& table, int line) -> const std::set<std::string>& {
        auto it = atlasSprites.find(atlas);
        if (it != atlasSprites.end()) return it->second;
        const fs::path description = AtlasDescription(root, atlas);
        if (!fs::exists(description)) context.Fail(table, line, "the atlas " + atlas + " was not built");
        std::set<std::string> names;
        auto json = nlohmann::json::parse(ReadFile(description));
        for (const auto& sprite : json.at("sprites"))
            names.insert(sprite.at("name").get<std::string>());
        return atlasSprites[atlas] = std::move(names);
    };

    for (const auto& schema : TableSchemas()) {
        const fs::path source = context.Source() / "tables" / (schema.name + ".txt");
        std::string text;
        Job job;
        if (fs::exists(source)) {
            text = ReadFile(source);
            job.inputs.push_back(source);
        } else if (IsGeneratedTable(schema.name)) {
            // The text stays empty here, which parses to no rows, so the table is still written,
            // as two empty files.
            std::cerr << "warning: " << source.generic_string()
                      << " is not there yet (the deal finder writes it); building it empty\n";
        } else {
            // Row 0 stands for the file as a whole, since real lines count from 1.
            context.Fail(source, 0, "the table is missing");
        }
        std::vector<TableRow> rows;
        try {
            // TableError is caught first because it is also a std::exception; in the other order
            // its line would be lost. Fail does not return, so the code below runs only with rows
            // that were read in full.
            rows = ParseTextTable(schema, text);
        } catch (const TableError& error) {
            context.Fail(source, error.Line(), error.what());
        } catch (const std::exception& error) {
            context.Fail(source, 0, error.what());
        }
        // Only these two tables and SoundInfo depend on steps that may be absent. Sprites and
        // language files are looked for in every build.
        const bool picturesOf = schema.name == "ChapterRole" || schema.name == "GiftInfo";
        if ((picturesOf && !mChecks.pictures) || (schema.name == "SoundInfo" && !mChecks.sounds)) {
            std::cerr << "warning: " << source.generic_string()
                      << ": the step that makes its assets is not in this build; they are not checked\n";
        }
        for (const auto& ref : ReferencesOf(schema, rows)) {
            // Skipped references do not become inputs either, so the job then depends on its
            // source table alone.
            if ((picturesOf && !mChecks.pictures) || (schema.name == "SoundInfo" && !mChecks.sounds)) continue;
            if (!ref.sprite.empty()) {
                const auto& names = spritesOf(ref.atlas, source, ref.line);
                if (!names.count(ref.sprite)) {
                    context.Fail(source, ref.line,
                                 ref.column + ": the atlas " + ref.atlas + " has no sprite " + ref.sprite);
                }
                // Sprites have no files of their own here, so the job depends on the description
                // of their atlas and runs again when that is rewritten.
                job.inputs.push_back(AtlasDescription(root, ref.atlas));
            } else {
                const fs::path file = root / ref.file;
                if (!fs::exists(file)) {
                    context.Fail(source, ref.line,
                                 ref.column + ": the asset " + ref.file.generic_string() + " is missing");
                }
                job.inputs.push_back(file);
            }
        }
        // Many rows name the same file or atlas. std::unique removes only neighbours that are
        // equal, so the sort has to come first.
        std::sort(job.inputs.begin(), job.inputs.end());
        job.inputs.erase(std::unique(job.inputs.begin(), job.inputs.end()), job.inputs.end());
        job.label = "table " + schema.name;
        const fs::path txt = root / "DataTables" / "Txt" / (schema.name + ".txt");
        const fs::path bytes = root / "DataTables" / "Bytes" / (schema.name + ".bytes");
        job.outputs = {txt, bytes};
        // The ending marks a table built without a source. When a source with no rows appears, the
        // recipe changes from "table v1 0 empty" to "table v1 0", so the job runs even if that
        // file is older than the outputs.
        job.recipe = "table v1 " + std::to_string(rows.size()) + (job.inputs.empty() ? " empty" : "");
        std::string binary = EncodeBinaryTable(schema, rows);
        // Captured by value, because jobs run after Plan has returned and its locals are gone. The
        // text form is the source unchanged, comments included.
        job.run = [txt, bytes, text, binary] {
            WriteFile(txt, text);
            WriteFile(bytes, binary);
        };
        context.Add(std::move(job));
    }
}

}  // namespace content
