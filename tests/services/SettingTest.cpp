/*
 * Checks that settings reach the disk whole and come back: the file store and the preference store
 * with their mapper forms, damaged files, a process killed while saving, the timing of AutoSave
 * and the lock on a data folder. Tests that touch the disk work in their own temporary Folder and
 * mostly read back through a second object on the same path, so that the file is checked and not
 * the memory of the writer. AutoSave is given the time as an argument, so its deadlines are tested
 * without waiting for them.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "base/Error.h"
#include "base/File.h"
#include "services/setting/AutoSave.h"
#include "services/setting/DataFolderLock.h"
#include "services/setting/SettingComponent.h"

namespace sol {
namespace {

// A directory that lives as long as this object. Process id plus serial keep it apart from other
// instances and processes. Declare it before the stores that write into it, so that it is
// destroyed after them.
struct Folder {
    std::string path;
    Folder() {
        static int serial = 0;
        path = (std::filesystem::temp_directory_path() /
                ("sol-setting-" + std::to_string(::getpid()) + "-" + std::to_string(serial++)))
                   .string();
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string File(const char* name) const { return path + "/" + name; }
};

struct Options {
    int Level = 1;
    std::string Name = "none";
    static constexpr auto Fields() {
        return std::tuple{Field{"Level", &Options::Level}, Field{"Name", &Options::Name}};
    }
};

TEST(Settings, FileStoreKeepsTextsInNameOrderAndReadsThemBack) {
    Folder folder;
    auto path = folder.File("AppSettings.dat");
    {
        SettingComponent setting(std::make_unique<DefaultSettingHelper>(path));
        EXPECT_TRUE(setting.Load());
        EXPECT_EQ(setting.GetInt("Missing", 5), 5);
        EXPECT_FALSE(setting.GetBool("Missing"));
        setting.SetBool("b.Flag", true);
        setting.SetInt("a.Count", -3);
        setting.SetFloat("c.Scale", 0.1f);
        setting.SetString("d.Name", "Zoë");
        setting.SetObject("e.Options", Options{4, "x"});
        EXPECT_FALSE(File::Exists(path));
        EXPECT_TRUE(setting.Save());
    }
    // Values are kept as text: true as 1, 0.1f as 0.1 and the object as JSON inside a string,
    // which is why its quotes are escaped.
    EXPECT_EQ(File::Read(path),
              "{\n\t\"a.Count\": \"-3\",\n\t\"b.Flag\": \"1\",\n\t\"c.Scale\": \"0.1\",\n\t\"d.Name\": \"Zoë\",\n\t"
              "\"e.Options\": \"{\\\"Level\\\":4,\\\"Name\\\":\\\"x\\\"}\"\n}");
    SettingComponent again(std::make_unique<DefaultSettingHelper>(path));
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(again.GetInt("a.Count"), -3);
    EXPECT_TRUE(again.GetBool("b.Flag"));
    EXPECT_EQ(again.GetFloat("c.Scale"), 0.1f);
    EXPECT_EQ(again.GetObject<Options>("e.Options")->Level, 4);
    EXPECT_EQ(again.Count(), 5);
    again.SetString("f", "7");
    EXPECT_TRUE(again.GetBool("f"));
    EXPECT_THROW(again.GetAllSettingNames(nullptr), ArgumentError);
    DefaultSettingJsonHelper mapper(path);
    mapper.Load();
    EXPECT_THROW(mapper.GetObjectValue("e.Options"), StateError);
}

TEST(Settings, DamagedFilesLoseNothingReadableAndAreSetAside) {
    Folder folder;
    auto path = folder.File("AppSettings.dat");
    SettingsFile::Write(path, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    std::string whole = File::Read(path);
    struct Case {
        std::string content;
        std::size_t kept;
    };
    // The first content is cut right after the c of its key, so a and b are whole and 2 are kept.
    // An empty file counts as damaged too, not as an empty store.
    const Case cases[] = {{whole.substr(0, whole.find("\"c\"") + 2), 2}, {"\x01garbage\xff", 0}, {"", 0}};
    for (const auto& c : cases) {
        File::Write(path, c.content);
        DefaultSettingHelper helper(path);
        EXPECT_FALSE(helper.Load());
        EXPECT_EQ(static_cast<std::size_t>(helper.Count()), c.kept);
        EXPECT_FALSE(File::Exists(path));
        EXPECT_TRUE(File::Exists(path + ".unreadable"));
        EXPECT_EQ(File::Read(path + ".unreadable"), c.content);
        // The next save writes what was kept, and the damaged file stays aside.
        EXPECT_TRUE(helper.Save());
        DefaultSettingHelper reread(path);
        EXPECT_TRUE(reread.Load());
        EXPECT_EQ(static_cast<std::size_t>(reread.Count()), c.kept);
        std::filesystem::remove(path + ".unreadable");
    }
    // A write that fails keeps the file as it was and the store dirty.
    DefaultSettingHelper helper(path);
    helper.Load();
    helper.SetString("z", "new");
    // A directory under the name of the writer's temporary file makes the write fail before the
    // store itself is touched. The name holds the process id and must match what the writer uses,
    // or Save would succeed.
    std::filesystem::create_directory(path + ".tmp" + std::to_string(::getpid()));
    EXPECT_FALSE(helper.Save());
    EXPECT_TRUE(helper.IsDirty());
    DefaultSettingHelper reread(path);
    reread.Load();
    EXPECT_FALSE(reread.HasSetting("z"));
    EXPECT_TRUE(reread.HasSetting("a") || reread.Count() == 0);
}

TEST(Settings, AProcessKilledWhileSavingLeavesTheOldOrTheNewStore) {
    Folder folder;
    auto path = folder.File("AppSettings.dat");
    std::mt19937 random(1234);
    // The long value makes the write take longer, so the kill has a better chance to fall inside
    // it.
    std::string big(20000, 'v');
    for (int round = 0; round < 200; ++round) {
        std::string oldValue = "old" + std::to_string(round) + big;
        std::string newValue = "new" + std::to_string(round) + big;
        SettingsFile::Write(path, {{"key", oldValue}, {"round", std::to_string(round)}});
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves by _exit, so no destructors run in it; otherwise its copy of folder
        // would delete the directory the parent still needs.
        if (child == 0) {
            DefaultSettingHelper helper(path);
            helper.Load();
            helper.SetString("key", newValue);
            helper.SetString("round", std::to_string(round) + "+");
            helper.Save();
            ::_exit(0);
        }
        // Up to 3 milliseconds, so the kill can fall before, during or after the save. The fixed
        // seed repeats the delays but not the scheduling of the two processes.
        std::uniform_int_distribution<int> delay(0, 3000);
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        // Waiting for the child to end makes sure that it no longer writes to the file while it is
        // read below.
        int status = 0;
        ::waitpid(child, &status, 0);
        DefaultSettingHelper reread(path);
        ASSERT_TRUE(reread.Load()) << "round " << round;
        auto value = reread.GetString("key");
        auto marker = reread.GetString("round");
        // Both entries have to belong together: in round 7 either the old7 text with 7 or the new7
        // text with 7+. A mix of the two would be a half-made save.
        bool isOld = value == oldValue && marker == std::to_string(round);
        bool isNew = value == newValue && marker == std::to_string(round) + "+";
        ASSERT_TRUE(isOld || isNew) << "round " << round;
    }
}

TEST(Settings, PreferenceVariantStoresOneEntryPerSetting) {
    Folder folder;
    PlayerPrefs prefs(folder.File("PlayerPrefs.dat"));
    PlayerPrefsSettingHelper helper(prefs);
    helper.SetBool("on", true);
    prefs.SetInt("raw", 9);
    EXPECT_TRUE(helper.GetBool("raw"));
    // This store does not list its names, so the count is -1 rather than 0, and the form that
    // fills a list empties what was in it.
    EXPECT_EQ(helper.Count(), -1);
    EXPECT_TRUE(helper.GetAllSettingNames().empty());
    std::vector<std::string> names{"stale"};
    helper.GetAllSettingNames(&names);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(helper.Save());
    // A new key with an empty text is a change too, and is saved.
    prefs.SetString("empty", "");
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_TRUE(helper.Save());
    PlayerPrefs reread(folder.File("PlayerPrefs.dat"));
    EXPECT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetString("on"), "1");
    EXPECT_TRUE(reread.HasKey("empty"));
    EXPECT_TRUE(helper.RemoveSetting("on"));
    EXPECT_FALSE(helper.RemoveSetting("on"));
    EXPECT_FALSE(helper.HasSetting("on"));
    helper.RemoveAllSettings();
    EXPECT_FALSE(helper.HasSetting("raw"));

    DefaultSettingHelper file(folder.File("AppSettings.dat"));
    file.SetInt("a", 1);
    file.SetInt("b", 2);
    EXPECT_TRUE(file.RemoveSetting("a"));
    EXPECT_FALSE(file.RemoveSetting("a"));
    EXPECT_EQ(file.GetAllSettingNames(), (std::vector<std::string>{"b"}));
    file.RemoveAllSettings();
    EXPECT_EQ(file.Count(), 0);
}

/// A record whose public names differ from its field names, with one nested inside.
struct Reward {
    int mCoins = 0;
    static constexpr auto Fields() { return std::tuple{Field{"mCoins", &Reward::mCoins}}; }
    // The mapper helpers write by these names, the plain ones by Fields. Both lists point to the
    // same member, so a new member needs an entry in each to be written by both forms.
    static constexpr auto MapperFields() { return std::tuple{Field{"Coins", &Reward::mCoins}}; }
};
struct Profile {
    std::string mName;
    std::vector<Reward> mRewards;
    static constexpr auto Fields() {
        return std::tuple{Field{"mName", &Profile::mName}, Field{"mRewards", &Profile::mRewards}};
    }
    static constexpr auto MapperFields() {
        return std::tuple{Field{"Name", &Profile::mName}, Field{"Rewards", &Profile::mRewards}};
    }
};

TEST(Settings, MapperVariantsWriteObjectsByPublicNameThePlainOnesByFieldName) {
    Folder folder;
    PlayerPrefs prefs(folder.File("PlayerPrefs.dat"));
    DefaultSettingHelper plainFile(folder.File("a.dat"));
    DefaultSettingJsonHelper mapperFile(folder.File("b.dat"));
    // Both helpers write into the one prefs, which is why they get different keys below; the file
    // helpers have a file each and can share p.
    PlayerPrefsSettingHelper plainPrefs(prefs);
    PlayerPrefsSettingJsonHelper mapperPrefs(prefs);
    const Profile profile{"Ann", {{3}, {5}}};
    struct Case {
        SettingHelper* helper;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {&plainFile, "p", R"({"mName":"Ann","mRewards":[{"mCoins":3},{"mCoins":5}]})"},
        {&mapperFile, "p", R"({"Name":"Ann","Rewards":[{"Coins":3},{"Coins":5}]})"},
        {&plainPrefs, "plain", R"({"mName":"Ann","mRewards":[{"mCoins":3},{"mCoins":5}]})"},
        {&mapperPrefs, "mapper", R"({"Name":"Ann","Rewards":[{"Coins":3},{"Coins":5}]})"},
    };
    for (const auto& c : cases) {
        c.helper->SetObject(c.key, profile);
        EXPECT_EQ(c.helper->GetText(c.key), c.text) << c.key;
        auto back = c.helper->GetObject<Profile>(c.key);
        ASSERT_TRUE(back) << c.key;
        EXPECT_EQ(back->mName, "Ann");
        ASSERT_EQ(back->mRewards.size(), 2u);
        EXPECT_EQ(back->mRewards[1].mCoins, 5);
    }
    // A mapper store written by field names still reads; a public name holds over a field name.
    mapperFile.SetText("old", R"({"mName":"Old","Name":"New","mRewards":[{"mCoins":2}]})");
    auto old = mapperFile.GetObject<Profile>("old");
    EXPECT_EQ(old->mName, "New");
    ASSERT_EQ(old->mRewards.size(), 1u);
    EXPECT_EQ(old->mRewards[0].mCoins, 2);
    // The plain form does not read public names.
    plainFile.SetText("pub", R"({"Name":"Ann"})");
    // Name is no field to the plain form, so it is passed over without an error and mName keeps
    // its default.
    EXPECT_EQ(plainFile.GetObject<Profile>("pub")->mName, "");
    EXPECT_THROW(mapperPrefs.GetObjectValue("mapper"), StateError);
    try {
        mapperFile.GetObjectValue("p");
        ADD_FAILURE() << "the mapper form without a type read";
    } catch (const StateError& e) {
        EXPECT_STREQ(e.what(), "ToObject(Type objectType, string json)");
    }
    EXPECT_EQ(plainFile.GetObjectValue("p")->At("mName").AsText(), "Ann") << "the plain form reads untyped";
    // A stored text that is no JSON fails the read with the reader's error, in either form.
    for (SettingHelper* helper : {static_cast<SettingHelper*>(&plainFile), static_cast<SettingHelper*>(&mapperFile)}) {
        helper->SetText("broken", "{\"mName\":");
        EXPECT_THROW(helper->GetObject<Profile>("broken"), Error);
    }
}

// A store in memory that counts its writes. The test raises changes by hand; Save sets saved level
// with it, which tells AutoSave that nothing is left to write.
struct CountingStore : DurableStore {
    std::uint64_t changes = 0, saved = 0;
    int saves = 0;
    std::uint64_t ChangeCount() const override { return changes; }
    std::uint64_t SavedCount() const override { return saved; }
    bool Save() override {
        ++saves;
        saved = changes;
        return true;
    }
};

TEST(AutoSave, WritesAfterTwoSecondsAtRestTenAtTheLatestAndOnPause) {
    CountingStore store;
    AutoSave saver;
    saver.Track(store);
    saver.Update(0, true);
    EXPECT_EQ(store.saves, 0);
    store.changes = 1;
    // The change is first seen at 1.0, so 2.9 is 1.9 seconds later and too early. At 3.0 the 2
    // seconds are over but the frame is busy; 3.1 is the first frame at rest after that.
    saver.Update(1.0, true);
    saver.Update(2.9, true);
    EXPECT_EQ(store.saves, 0);
    saver.Update(3.0, false);  // busy frame: waits for rest
    EXPECT_EQ(store.saves, 0);
    saver.Update(3.1, true);
    EXPECT_EQ(store.saves, 1);
    // Changes keep coming on busy frames: written 10 s after the first one anyway.
    for (double t = 4; t < 14; t += 0.5) {
        ++store.changes;
        saver.Update(t, false);
    }
    // The first change of the loop is seen at 4 and its last frame is 13.5, which is 9.5 seconds;
    // 14.0 makes it 10.
    EXPECT_EQ(store.saves, 1);
    saver.Update(14.0, false);
    EXPECT_EQ(store.saves, 2);
    ++store.changes;
    // SaveAll waits for no deadline, and the second call writes nothing because nothing has
    // changed since.
    saver.SaveAll();
    EXPECT_EQ(store.saves, 3);
    saver.SaveAll();
    EXPECT_EQ(store.saves, 3);
}

TEST(AutoSave, ARunningGameWritesOnAWorkerAndPauseWaitsForIt) {
    Folder folder;
    const std::string path = folder.path + "/prefs.txt";
    PlayerPrefs prefs(path);
    AutoSave saver;
    saver.Track(prefs);
    prefs.SetInt("coins", 5);
    // The first call notices the change at 0, so 2.5 is past the 2 seconds of rest and begins the
    // write.
    saver.Update(0, true);
    saver.Update(2.5, true);
    // The write is under way or done; the store counts as saved only once it reached the disk.
    for (int i = 0; i < 2000 && prefs.IsDirty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        saver.Update(2.5, true);
    }
    EXPECT_FALSE(prefs.IsDirty());
    PlayerPrefs read(path);
    read.Load();
    EXPECT_EQ(read.GetInt("coins"), 5);

    // A save in place after a write begun keeps the newer contents.
    prefs.SetInt("coins", 6);
    EXPECT_TRUE(prefs.BeginSave());
    prefs.SetInt("coins", 7);
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.IsDirty());
    // Pause waits for a write under way and writes what came after it.
    prefs.SetInt("coins", 8);
    EXPECT_TRUE(prefs.BeginSave());
    // If the write begun with 8 landed after the one SaveAll makes, the file would read 8 at the
    // end.
    prefs.SetInt("coins", 9);
    saver.SaveAll();
    EXPECT_FALSE(prefs.IsDirty());
    PlayerPrefs last(path);
    last.Load();
    EXPECT_EQ(last.GetInt("coins"), 9);
}

TEST(DataFolderLock, ASecondUserOfTheFolderIsRefused) {
    Folder folder;
    auto lock = DataFolderLock::Acquire(folder.path);
    try {
        DataFolderLock::Acquire(folder.path);
        FAIL() << "second lock taken";
    } catch (const StateError& e) {
        EXPECT_NE(std::string(e.what()).find("already running"), std::string::npos);
    }
    // The folder stays locked as long as the handle lives, so it has to be given up before the
    // last Acquire can succeed.
    lock.reset();
    EXPECT_NO_THROW(DataFolderLock::Acquire(folder.path));
}

TEST(DataFolderLock, ALockThatIsAFolderIsNamedNotTheDataFolder) {
    Folder folder;
    const std::string lockPath = folder.path + "/.lock";
    // A directory in the place of the lock file makes opening it fail although the data folder can
    // be written, so the message has to blame the lock file.
    File::CreateDirectories(lockPath);
    try {
        DataFolderLock::Acquire(folder.path);
        FAIL() << "a lock taken on a folder";
    } catch (const IoError& e) {
        const std::string said = e.what();
        EXPECT_NE(said.find("cannot use the lock file " + lockPath), std::string::npos) << said;
        EXPECT_EQ(said.find("cannot write in the data folder"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace sol
