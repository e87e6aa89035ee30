/*
 * Checks the file helpers on a real scratch folder, then the parsing of table cells and of
 * localization JSON in memory. The fixture gives ApplicationFramework a data root and a content
 * root, and the static helpers resolve their short names against these two. Reads, writes and
 * deletes are then confirmed through File or the file system itself. The log test also points
 * static GameEntryBase members at its own locals and adds a log sink, and has to undo both before
 * it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"
#include "framework/core/ApplicationFramework.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/PlatformSeam.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/data/DataTableExtension.h"
#include "framework/util/FileUtils.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"

namespace sol {
namespace {

namespace fs = std::filesystem;

// Gives a test an empty folder and a framework rooted in it. The process id in the name keeps
// parallel runs apart, but tests within one process share the same path and so depend on the
// clean-up.
struct DataFolder : ::testing::Test {
    std::string path = (fs::temp_directory_path() / ("sol-files-" + std::to_string(::getpid()))).string();
    std::unique_ptr<ApplicationFramework> app;
    void SetUp() override {
        // Removes what an aborted run with the same process id may have left, before the framework
        // sees the folder.
        fs::remove_all(path);
        app = std::make_unique<ApplicationFramework>(path + "/data", path + "/content");
    }
    void TearDown() override {
        // The framework goes first, so that it is destroyed while its folders still exist.
        app.reset();
        fs::remove_all(path);
    }
};

TEST_F(DataFolder, SharedStorageAndTheReadWriteAreaAreFoldersOfTheirOwn) {
    // The device's shared storage is the data folder here.
    const std::string custom = FileUtils::GetCustomPath("Album");
    // Folder paths end in a slash, so callers append a file name directly. Asking for the folder
    // also creates it.
    EXPECT_EQ(custom, path + "/data/Album/");
    EXPECT_TRUE(File::IsDirectory(custom));
    const std::string cache = FileUtils::GetReadWritePath("CacheImage");
    EXPECT_EQ(cache, path + "/data/Resources/CacheImage/");
    EXPECT_TRUE(File::IsDirectory(cache));
    EXPECT_EQ(FileUtils::GetFileInReadWritePath("a.png"), path + "/data/Resources/a.png");
    EXPECT_FALSE(File::Exists(path + "/data/Resources/a.png")) << "naming the file makes nothing";
    FileUtils::CreateFile(cache + "shot.png", "first png");
    FileUtils::CreateFile(cache + "shot.png", "png");
    EXPECT_EQ(File::Read(cache + "shot.png"), "png") << "the file is replaced, not added to";
    EXPECT_TRUE(FileUtils::IsExists(cache + "shot.png"));
    // With the flag set, the name is taken below data/Resources/, the same place GetReadWritePath
    // gave.
    FileUtils::DeleteDirectory("CacheImage", true);
    EXPECT_FALSE(File::IsDirectory(cache));
    FileUtils::DeleteDirectory("CacheImage", true);  // gone already: nothing happens
    // Without the read-write flag the path is taken as it stands.
    File::CreateDirectories(path + "/data/Resources/" + path + "/data/old");
    File::CreateDirectories(path + "/data/old/inner");
    FileUtils::DeleteDirectory(path + "/data/old", false);
    EXPECT_FALSE(File::Exists(path + "/data/old"));
    // This folder sits exactly where the path would lead if it were wrongly appended to the
    // read-write area. It must survive while the folder at the plain path goes.
    EXPECT_TRUE(File::IsDirectory(path + "/data/Resources/" + path + "/data/old"));
    FileUtils::IsNotExistsToCreateDirectory(path + "/data/made/deep");
    EXPECT_TRUE(File::IsDirectory(path + "/data/made/deep"));
    // A plain file in the middle of the path makes creating the folder fail.
    File::Write(path + "/data/file", "x");
    try {
        FileUtils::IsNotExistsToCreateDirectory(path + "/data/file/below");
        ADD_FAILURE() << "a folder below a file";
    } catch (const IoError& e) {
        const std::string message = e.what();
        const std::string lead = "Failed to create target directory:";
        // rfind with position 0 can match at the very start only, so this tests that the message
        // begins with the lead.
        EXPECT_EQ(message.rfind(lead, 0), 0u) << message;
        EXPECT_NE(message.substr(lead.size(), 1), " ") << "the cause follows at once";
    }
    // Expected as a fixed text, without regard to the system the test runs on.
    EXPECT_EQ(FileUtils::GetPlatformPath(), "Windows64");
}

// The tree holds ordinary files at two depths and two things to keep: a file named ".gitkeep", and
// a file whose folder has ".gitkeep" in its name.
TEST_F(DataFolder, EmptyFoldersGoButKeptFilesStayAndAssetFilesAreListed) {
    const std::string root = path + "/data/tree";
    File::CreateDirectories(root + "/a/b");
    File::CreateDirectories(root + "/keep");
    File::Write(root + "/a/b/x.txt", "x");
    File::Write(root + "/top.txt", "t");
    File::Write(root + "/keep/.gitkeep", "");
    File::CreateDirectories(root + "/held.gitkeep");
    File::Write(root + "/held.gitkeep/note", "n");
    // The call deletes ordinary files too, not just empty folders: x.txt and top.txt go, and a/b
    // goes once it is empty. A path containing ".gitkeep" is kept, and with it the folders above.
    FileUtils::RemoveEmptyDirectory(root);
    EXPECT_FALSE(File::Exists(root + "/a"));
    EXPECT_FALSE(File::Exists(root + "/top.txt"));
    EXPECT_TRUE(File::Exists(root + "/keep/.gitkeep"));
    EXPECT_TRUE(File::Exists(root + "/held.gitkeep/note")) << "kept for its path, not only its name";
    // With nothing kept, the folder itself goes too.
    File::CreateDirectories(path + "/data/bare/inner");
    File::Write(path + "/data/bare/inner/y.txt", "y");
    FileUtils::RemoveEmptyDirectory(path + "/data/bare");
    EXPECT_FALSE(File::Exists(path + "/data/bare"));

    // Asset paths name files below the content folder's "Assets", as every loader reads them.
    File::CreateDirectories(path + "/content/Assets/GameMain/Res/Deck");
    File::Write(path + "/content/Assets/GameMain/Res/Deck/OneCardData_1", "d");
    File::Write(path + "/content/Assets/GameMain/Res/Deck/OneCardData_1.meta", "m");
    File::Write(path + "/content/Assets/GameMain/Res/Deck/Skin.metal", "s");  // ".meta" only at the end
    // "Res" is looked up below Assets/GameMain, subfolders are searched too, and the result has
    // bare file names without "Deck/". Sorting makes the comparison independent of the listing
    // order.
    auto files = FileUtils::GetFiles("Res");
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"OneCardData_1", "Skin.metal"}));
    // A folder that does not exist gives an empty list and no error.
    EXPECT_TRUE(FileUtils::GetFiles("None").empty());
    // The names keep the order the file system lists them in; they are not sorted.
    const std::string many = path + "/content/Assets/GameMain/Many";
    File::CreateDirectories(many + "/sub");
    // The names are written in no alphabetical order and two lie in a subfolder, so a sorted
    // result is likely to differ from the listing. Each file's name also serves as its content.
    for (const char* name : {"q", "b", "x", "a", "m", "sub/k", "c", "z", "f", "sub/d", "y", "h"})
        File::Write(many + "/" + name, name);
    std::vector<std::string> listed;
    // The standard leaves the order of directory entries unspecified, so the expected list comes
    // from walking the same folder. Nothing changes the folder between the two walks.
    for (auto& entry : fs::recursive_directory_iterator(many))
        if (entry.is_regular_file()) listed.push_back(entry.path().filename().string());
    EXPECT_EQ(FileUtils::GetFiles("Many"), listed);
    // For a path below Assets the two conversions undo each other.
    EXPECT_EQ(VantorPathExtension::Assets2SystemPath("Assets/GameMain/x"), path + "/content/Assets/GameMain/x");
    EXPECT_EQ(VantorPathExtension::System2AssetsPath(path + "/content/Assets/GameMain/x"), "Assets/GameMain/x");
    // Too short to hold the prefix: the root itself, not a failure.
    EXPECT_EQ(VantorPathExtension::Assets2SystemPath("Ass"), path + "/content/Assets/");
    EXPECT_EQ(VantorPathExtension::System2AssetsPath("/x"), "Assets/");
}

TEST_F(DataFolder, SmallTextFilesTakeLinesAndGiveThemBack) {
    auto& files = FilesDataManager::Instance();
    // The short form writes into the data folder: the next call names that folder outright and
    // reaches the same file. Both add a line, unlike FileUtils::CreateFile, which replaces the
    // content.
    files.CreateFile("notes.txt", "one");
    files.CreateFile(path + "/data", "notes.txt", "two");
    EXPECT_EQ(files.LoadFile(path + "/data", "notes.txt"), (std::vector<std::string>{"one", "two"}));
    files.DeleteFile(path + "/data", "notes.txt");
    // A missing file gives an empty optional, which differs from the empty list an empty file
    // gives.
    EXPECT_FALSE(files.LoadFile(path + "/data", "notes.txt").has_value());
    files.DeleteFile(path + "/data", "notes.txt");  // a missing file is no error
    EXPECT_EQ(FilesDataManager::PathURL(), "jar:file://" + path + "/content/Assets!/assets/");
    // PathURL already ends in a slash and another comes before the name, hence the two. path
    // depends just on the temp folder and the process id, so the text is the same whenever the
    // singleton formed it.
    EXPECT_EQ(files.filepath, "jar:file://" + path + "/content/Assets!/assets//my.xml");
}

TEST_F(DataFolder, AFolderIsNoFileAndEveryLineEndCounts) {
    File::CreateDirectories(path + "/data/box");
    EXPECT_FALSE(FileUtils::IsExists(path + "/data/box")) << "a folder is not a file";
    auto& files = FilesDataManager::Instance();
    EXPECT_FALSE(files.LoadFile(path + "/data", "box").has_value()) << "a folder cannot be read as lines";
    // Holds the three kinds of line end: "\r\n" counts once, a lone "\r" and a lone "\n" once
    // each. The two "\n" in a row give the empty fourth line, and "d" counts although no line end
    // follows it.
    File::Write(path + "/data/mixed.txt", "a\r\nb\rc\n\nd");
    EXPECT_EQ(files.LoadFile(path + "/data", "mixed.txt"), (std::vector<std::string>{"a", "b", "c", "", "d"}));
    File::Write(path + "/data/empty.txt", "");
    // The optional holds a value here, a list without lines: the file was read and had nothing in
    // it.
    EXPECT_EQ(files.LoadFile(path + "/data", "empty.txt"), std::vector<std::string>{});
    // A byte-order mark marks the encoding and is no part of the first line.
    File::Write(path + "/data/marked.txt", "\xEF\xBB\xBFone\ntwo");
    EXPECT_EQ(files.LoadFile(path + "/data", "marked.txt"), (std::vector<std::string>{"one", "two"}));
    // The lines are read as UTF-8 text: a broken sequence becomes the replacement character.
    const std::string lone = "\xFF", replacement = "\xEF\xBF\xBD";
    // The pieces are joined at run time because "\xFFb" in one literal would read the b as another
    // hex digit. The one bad byte becomes one replacement character, and the next line is still
    // read.
    File::Write(path + "/data/broken.txt", "a" + lone + "b\nok");
    EXPECT_EQ(files.LoadFile(path + "/data", "broken.txt"), (std::vector<std::string>{"a" + replacement + "b", "ok"}));
    // Deleting a file of a folder's name leaves the folder alone.
    files.DeleteFile(path + "/data", "box");
    EXPECT_TRUE(File::IsDirectory(path + "/data/box"));
}

// The file operations' lines go through the debug gate; the count of asset files is written
// whatever the gate says.
TEST_F(DataFolder, FileLinesFollowTheGateButTheAssetCountIsAlwaysWritten) {
    // IsDebug answers false, so the ShowAllLog setting alone decides whether the gate is open.
    struct Platform : PlatformSeam {
        bool IsDebug() override { return false; }
        void RecordCustomException(const std::string&, const std::string&, const std::string&) override {}
    };
    QXConfigComponent config;
    Platform platform;
    // These static members now point at locals of this test. They must be null again before it
    // returns, or later code would follow dangling pointers.
    GameEntryBase::QXConfig = &config;
    GameEntryBase::Platform = &platform;
    std::vector<std::string> lines;
    // Keeps Info lines only, copied into strings because a string_view does not own its text. The
    // sink refers to lines, so it has to be removed before that vector is destroyed.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Info) lines.emplace_back(line);
    });
    // Counts the lines that contain the text, so whatever the log puts around a message does not
    // matter.
    auto written = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](auto& line) { return line.find(text) != line.npos; });
    };
    const std::string data = path + "/data";
    File::CreateDirectories(path + "/content/Assets/GameMain/Listed/Inner");
    // Three files lie in this folder, counting the subfolder. GetFiles returns two names, leaving
    // out the ".meta" one, but logs a count of 3.
    File::Write(path + "/content/Assets/GameMain/Listed/a.txt", "a");
    File::Write(path + "/content/Assets/GameMain/Listed/a.txt.meta", "m");
    File::Write(path + "/content/Assets/GameMain/Listed/Inner/b.txt", "b");
    // Runs once with the gate open and once with it shut. It builds again what it deletes, so both
    // runs do the same file work and a difference in the log comes from the gate.
    auto run = [&] {
        FileUtils::CreateFile(data + "/made.txt", "x");
        File::CreateDirectories(data + "/Resources/Old/inner");
        FileUtils::DeleteDirectory("Old", true);
        FileUtils::DeleteDirectory("Old", true);  // gone already: no line
        File::CreateDirectories(data + "/Tree/inner");
        File::Write(data + "/Tree/inner/x.txt", "x");
        FileUtils::RemoveEmptyDirectory(data + "/Tree");
        FileUtils::RemoveEmptyDirectory(data + "/Tree");  // gone already: no line
        FilesDataManager::Instance().CreateFile(data + "/Notes", "n.txt", "line");
        EXPECT_EQ(FileUtils::GetFiles("Listed").size(), 2u);
        EXPECT_TRUE(FileUtils::GetFiles("Missing").empty());  // a missing folder counts nothing
    };
    config.mCustomDic.Set("ShowAllLog", QXGroup(QXGroup::DataType::Bool, "ShowAllLog", std::any(true)));
    // Created outside run, which never deletes it; the second run adds its line to the n.txt of
    // the first.
    File::CreateDirectories(data + "/Notes");
    run();
    EXPECT_EQ(written(">> Create" + data + "/made.txt"), 1);
    EXPECT_EQ(written(">> Remove:" + data + "/Resources/Old/"), 1);
    EXPECT_EQ(written(">> Remove:" + data + "/Tree"), 1);
    // The space and line break must follow the folder directly, so a line that went on with
    // "n.txt" would not match.
    EXPECT_EQ(written(">> " + data + "/Notes \n"), 1) << "the folder, not the file, is written";
    EXPECT_EQ(written("files found: 3"), 1) << "every file found is counted, \".meta\" files too";
    // Drops the lines of the first run, as the list is compared whole below.
    lines.clear();
    config.mCustomDic.Set("ShowAllLog", QXGroup(QXGroup::DataType::Bool, "ShowAllLog", std::any(false)));
    run();
    // Comparing the whole list also shows that the missing folder wrote no count of its own, not
    // even a zero.
    EXPECT_EQ(lines, std::vector<std::string>{"files found: 3"}) << "only the count passes a shut gate";
    Log::RemoveSink(sink);
    GameEntryBase::QXConfig = nullptr;
    GameEntryBase::Platform = nullptr;
}

TEST(DataTableExtension, CompositeCellsAndTheDeviceLanguage) {
    // ParseColor takes the parts as they stand, while ParseColor32 below divides bytes by 255: 51
    // becomes 0.2, 102 becomes 0.4 and 204 becomes 0.8.
    EXPECT_EQ(DataTableExtension::ParseColor("0.5,0,1,0.25"), (Color{0.5f, 0, 1, 0.25f}));
    EXPECT_EQ(DataTableExtension::ParseQuaternion("0,0,0,1"), (Vec4{0, 0, 0, 1}));
    // Parts of different values, so that each lands in its own member.
    EXPECT_EQ(DataTableExtension::ParseQuaternion("0.5,-0.5,0.25,1"), (Vec4{0.5f, -0.5f, 0.25f, 1}));
    EXPECT_EQ(DataTableExtension::ParseColor32("51,102,204,255"), (Color{0.2f, 0.4f, 0.8f, 1}));
    EXPECT_EQ(DataTableExtension::ParseRect("1,2,30,40"), (Rect{1, 2, 30, 40}));
    // Surplus parts are ignored, here the 9. Too few are an error: the rectangle with three parts
    // below throws IndexError.
    EXPECT_EQ(DataTableExtension::ParseVector2("1.5,2,9"), (Vec2{1.5f, 2}));
    EXPECT_EQ(DataTableExtension::ParseVector2("3,4"), (Vec2{3, 4}));
    EXPECT_EQ(DataTableExtension::ParseVector4("1,2,3,4"), (Vec4{1, 2, 3, 4}));
    EXPECT_THROW(DataTableExtension::ParseRect("1,2,3"), IndexError);
    EXPECT_EQ(DataTableExtension::ParseColor32("255,0,51,255"), (Color{1, 0, 0.2f, 1}));
    EXPECT_THROW(DataTableExtension::ParseColor32("256,0,0,0"), OverflowError) << "a channel is one byte";
    // The lower bound is checked as well: -1 is refused and does not wrap round to 255.
    EXPECT_THROW(DataTableExtension::ParseColor32("0,-1,0,0"), OverflowError);
    EXPECT_EQ(DataTableExtension::DataTrimSeparators[0], '"');
    // Pairs of the language the device reports and the one the helper must answer with.
    const std::pair<Language, Language> languages[] = {
        {Language::ChineseTraditional, Language::ChineseTraditional},
        {Language::Unspecified, Language::Unspecified},
        {Language::French, Language::French},
        {Language::Hindi, Language::English},
        {Language::English, Language::English},
        {Language::Malay, Language::English},
        {Language::PortuguesePortugal, Language::PortuguesePortugal},
        {Language::PortugueseBrazil, Language::PortuguesePortugal},
    };
    for (auto [device, framework] : languages)
        EXPECT_EQ(LocalizationJsonHelper::SystemLanguage(device), framework) << LanguageName(device);
    // Every device language: these keep their own, the four above map as shown, all others read
    // as English.
    const std::set<Language> kept = {Language::Afrikaans,
                                     Language::Arabic,
                                     Language::Basque,
                                     Language::Belarusian,
                                     Language::Bulgarian,
                                     Language::Catalan,
                                     Language::Czech,
                                     Language::Danish,
                                     Language::Dutch,
                                     Language::Estonian,
                                     Language::Faroese,
                                     Language::Finnish,
                                     Language::French,
                                     Language::German,
                                     Language::Greek,
                                     Language::Hebrew,
                                     Language::Hungarian,
                                     Language::Icelandic,
                                     Language::Indonesian,
                                     Language::Italian,
                                     Language::Japanese,
                                     Language::Korean,
                                     Language::Latvian,
                                     Language::Lithuanian,
                                     Language::Norwegian,
                                     Language::Polish,
                                     Language::Romanian,
                                     Language::Russian,
                                     Language::SerboCroatian,
                                     Language::Slovak,
                                     Language::Slovenian,
                                     Language::Spanish,
                                     Language::Swedish,
                                     Language::Thai,
                                     Language::Turkish,
                                     Language::Ukrainian,
                                     Language::Vietnamese,
                                     Language::ChineseSimplified,
                                     Language::ChineseTraditional,
                                     Language::PortuguesePortugal,
                                     Language::Unspecified};
    // Goes through the numeric values from 0 up to Kiswahili. A language added to the enum after
    // it would not be reached until this bound is moved.
    for (int value = 0; value <= static_cast<int>(Language::Kiswahili); ++value) {
        const auto device = static_cast<Language>(value);
        Language expected = kept.contains(device) ? device : Language::English;
        // Brazilian Portuguese is not in the kept set, so the line above has made it English; this
        // puts its special mapping back.
        if (device == Language::PortugueseBrazil) expected = Language::PortuguesePortugal;
        EXPECT_EQ(LocalizationJsonHelper::SystemLanguage(device), expected) << LanguageName(device);
    }
}

TEST(LocalizationJsonHelper, ReadsOnlyTheCurrentLanguageAndFailsOnABadEntry) {
    // A text, the result ParseData must return, and the keys that must be present afterwards. A
    // failed parse does not roll back, so keys read before the bad entry are listed too.
    struct Case {
        const char* text;
        bool ok;
        std::vector<std::string> keys;  // the keys added, good or bad
    };
    // Parsing stops at the first bad entry. With "Ok", "Ok", "No" in one object, the first "Ok" is
    // stored, the repeat fails and "No" is never reached. An object without "Language" fails,
    // whereas one for another language is skipped. "Language" may also follow the entries it
    // applies to.
    const Case cases[] = {
        {R"([{"Language":"English","Ok":"OK"},{"Language":"French","Ok":"D'accord"}])", true, {"Ok"}},
        {R"([{"Language":"German","Ok":"Gut"}])", true, {}},
        {"", true, {}},
        {" null ", true, {}},  // a text that reads as no tree holds nothing to add
        {" { } ", true, {}},   // nor does an empty tree of either kind
        {"[]", true, {}},
        {R"({"Language":"French","Ok":"D'accord"})", false, {}},  // one object is not the list of them
        {R"([{"Language":"French","Ok":"D'accord"},{"Ok":"?"}])", false, {"Ok"}},
        {R"([{"Language":"French","Ok":"D'accord"},{"Language":"French","Ok":"Oui","No":"Non"}])", false, {"Ok"}},
        {R"([{"Language":"French","Ok":"D'accord","Ok":"Oui","No":"Non"}])", false, {"Ok"}},
        {R"([{"Ok":"D'accord","Language":"French"}])", true, {"Ok"}},
        // Every object of the language is read, in file order, and "Language" is no entry.
        {R"([{"Language":"French","Ok":"D'accord"},{"Language":"English","No":"No"},{"Language":"French","No":"Non"}])",
         true,
         {"Ok", "No"}},
        {R"([{"Language":"French","Ok":"D'accord","":"vide","No":"Non"}])", false, {"Ok"}},
        {"not json", false, {}},
        {R"([{"Language":"French","Ok":"D'accord"},"French"])", false, {"Ok"}},
        {R"([{"Language":"French","Ok":"D'accord"},[{"Language":"French","No":"Non"}]])", false, {"Ok"}},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so no string carries over. The later objects take the earlier
        // ones as arguments and are destroyed before them.
        EventComponent events;
        ResourceComponent resources(events);
        LocalizationComponent localization(events, resources);
        // Set before parsing, because the parser picks the objects to read by the current
        // language.
        localization.SetLanguage(Language::French);
        LocalizationJsonHelper parser;
        EXPECT_EQ(parser.ParseData(localization, c.text, nullptr), c.ok) << c.text;
        // No case lists the empty key or "Language", so these two must be absent after every text.
        for (const char* key : {"Ok", "No", "", "Language"}) {
            bool expected = std::find(c.keys.begin(), c.keys.end(), key) != c.keys.end();
            EXPECT_EQ(localization.HasRawString(key), expected) << c.text << " key '" << key << "'";
        }
        // Wherever a case lists keys, "Ok" is among them with this value, so a repeated or later
        // "Ok" must not have replaced the first text.
        if (!c.keys.empty()) {
            EXPECT_EQ(localization.GetString("Ok"), "D'accord") << c.text;
        }
    }
    // An entry whose value is null has no text: it is kept as the empty text.
    EventComponent events;
    ResourceComponent resources(events);
    LocalizationComponent localization(events, resources);
    localization.SetLanguage(Language::French);
    LocalizationJsonHelper parser;
    // Neither the null nor the number makes the parse fail, and the entries after the null are
    // still read.
    EXPECT_TRUE(parser.ParseData(localization, R"([{"Language":"French","Ok":null,"No":"Non","Count":5}])", nullptr));
    EXPECT_TRUE(localization.HasRawString("Ok"));
    EXPECT_EQ(localization.GetString("Ok"), "");
    EXPECT_EQ(localization.GetString("No"), "Non");
    EXPECT_EQ(localization.GetString("Count"), "5") << "a value that is no text is kept as its text";
}

}  // namespace
}  // namespace sol
