/*
 * Runs the persisted data layer against a real ApplicationFramework whose files live in a
 * temporary folder: arrays in the preferences, records described by their fields, and keyed record
 * lists in the settings store. The fixture builds the framework before a test and drops it
 * afterwards, so a test can write through a helper and read the raw text through app, or the other
 * way round. That pins the stored format as well as the round trip. Record instances are reached
 * statically and not through the fixture, so the test that uses one resets it at both ends.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Error.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Scene.h"
#include "framework/core/ApplicationFramework.h"
#include "framework/core/Register.h"
#include "framework/data/StoredData.h"

namespace sol {
namespace {

namespace fs = std::filesystem;

struct Stores : ::testing::Test {
    // The process id keeps test programs that run at the same time apart. Tests within one process
    // share the folder, so SetUp has to empty it.
    std::string path = (fs::temp_directory_path() / ("sol-stored-" + std::to_string(::getpid()))).string();
    std::unique_ptr<ApplicationFramework> app;
    void SetUp() override {
        fs::remove_all(path);
        app = std::make_unique<ApplicationFramework>(path, path + "/content");
    }
    void TearDown() override {
        // The framework goes first, so whatever it still writes or holds open while closing is
        // over before the folder is deleted.
        app.reset();
        fs::remove_all(path);
    }
};

TEST_F(Stores, ArraysInThePreferencesJoinWithoutEscaping) {
    EXPECT_TRUE(PlayerPrefsExtension::SetIntArray("ints", {3, -1, 20}));
    EXPECT_EQ(app->Prefs().GetString("ints"), "3|-1|20");
    EXPECT_EQ(PlayerPrefsExtension::GetIntArray("ints"), (std::vector<int>{3, -1, 20}));
    // An empty int array answers false and yet leaves the key behind with nothing in it, so the
    // next read is empty and a fallback of three sevens is not used.
    EXPECT_FALSE(PlayerPrefsExtension::SetIntArray("ints", {}));
    EXPECT_TRUE(PlayerPrefsExtension::GetIntArray("ints").empty());
    EXPECT_TRUE(PlayerPrefsExtension::GetIntArray("ints", 7, 3).empty()) << "the key is present";
    EXPECT_EQ(PlayerPrefsExtension::GetIntArray("never", 7, 3), (std::vector<int>{7, 7, 7}));
    // The count cuts the default list: two of {1, 2, 3, 4} gives {1, 2}.
    EXPECT_EQ(PlayerPrefsExtension::GetIntArrayDefaultInts("never", {1, 2, 3, 4}, 2), (std::vector<int>{1, 2}));
    app->Prefs().SetString("bad", "1|x");
    EXPECT_THROW(PlayerPrefsExtension::GetIntArray("bad"), ParseError);

    EXPECT_TRUE(PlayerPrefsExtension::SetStringArray("texts", {"a", "", "b"}));
    EXPECT_EQ(app->Prefs().GetString("texts"), "a\n\nb");
    EXPECT_EQ(PlayerPrefsExtension::GetStringArray("texts"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_FALSE(PlayerPrefsExtension::SetStringArray("texts", {}));
    EXPECT_EQ(app->Prefs().GetString("texts"), "a\n\nb") << "an empty array leaves the key alone";
    // One empty text joins to the empty text, which is also what no elements would give, so this
    // array does not survive the round trip.
    EXPECT_TRUE(PlayerPrefsExtension::SetStringArray("one", {""}));
    EXPECT_TRUE(PlayerPrefsExtension::GetStringArray("one").empty());
    // A line feed inside an element looks just like the separator, so one element comes back as
    // two.
    EXPECT_TRUE(PlayerPrefsExtension::SetStringArray("split", {"x\ny"}));
    EXPECT_EQ(PlayerPrefsExtension::GetStringArray("split").size(), 2u);
    EXPECT_TRUE(PlayerPrefsExtension::SetStringArray("commas", ',', {"p", "q"}));
    EXPECT_EQ(PlayerPrefsExtension::GetStringArray("commas", ','), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(PlayerPrefsExtension::GetStringArray("never", "d", 2), (std::vector<std::string>{"d", "d"}));
    EXPECT_TRUE(PlayerPrefsExtension::GetStringArray("one", "d", 2).empty());
}

// The order in Fields is the order of the members in the stored JSON, and the initialisers are
// what a load gives when nothing is stored yet.
struct Progress : Data<Progress> {
    static constexpr const char* kName = "Progress";
    int Level = 1;
    std::string Hero = "fox";
    static constexpr auto Fields() {
        return std::tuple{Field{"Level", &Progress::Level}, Field{"Hero", &Progress::Hero}};
    }
};

// Only record types of their own are made: the bases stand for no record.
static_assert(!std::is_default_constructible_v<Data<Progress>>);
static_assert(std::is_default_constructible_v<Progress>);

TEST_F(Stores, ARecordLoadsOnceRegistersAndSavesAtPause) {
    Progress::Reset();
    auto& first = Progress::Instance();
    EXPECT_EQ(first.Level, 1);
    EXPECT_EQ(&Progress::Instance(), &first);
    // Counting by dynamic_cast ignores records of other types that may be registered as well.
    const auto registered = [] {
        int n = 0;
        for (auto* data : DataManager::Instance().datas())
            n += dynamic_cast<Progress*>(data) != nullptr;
        return n;
    };
    EXPECT_EQ(registered(), 1);
    first.Level = 9;
    // The layout names a GamePlayerData component, so the component types are registered before it
    // is instantiated.
    RegisterFrameworkComponents();
    Scene scene;
    LayoutLibrary layouts;
    layouts.Add("Player", R"(<Layout><Object name="Player"><GamePlayerData/></Object></Layout>)");
    layouts.Instantiate("Player", scene.Root());
    scene.Step(0.02f);
    EXPECT_FALSE(app->Prefs().HasKey("Progress")) << "starting writes nothing";
    // Gives the settings something unsaved, so that the pause has a visible effect on them too.
    app->Setting().SetInt("Touched", 1);
    ASSERT_TRUE(app->Setting().Helper().IsDirty());
    scene.SetPaused(true);
    EXPECT_FALSE(app->Setting().Helper().IsDirty()) << "the settings store is saved too";
    EXPECT_EQ(app->Prefs().GetString("Progress"), R"({"Level":9,"Hero":"fox"})") << "the pause reaches the component";
    // Memory now differs from the store, so a write on resuming would show up as level 4.
    first.Level = 4;
    scene.SetPaused(false);
    EXPECT_EQ(app->Prefs().GetString("Progress"), R"({"Level":9,"Hero":"fox"})") << "resuming writes nothing";
    // Reset drops the instance without saving it: the next load reads the stored 9, not the 4 just
    // set.
    Progress::Reset();
    EXPECT_EQ(registered(), 0);
    EXPECT_EQ(Progress::Instance().Level, 9);
    EXPECT_EQ(registered(), 1);
    Progress::Reset();
    app->Prefs().SetString("Progress", "{broken");
    EXPECT_THROW(Progress::Instance(), ParseError);
    EXPECT_EQ(registered(), 0) << "a record that failed to read is not saved over the stored one";
    Progress::Reset();
}

// The cleared flag is left out of Fields and so is not stored; it only tells the test whether
// Clear was called.
struct Medal : QXDataBase<int> {
    std::string Kind;
    bool cleared = false;
    void Clear() override { cleared = true; }
    static constexpr auto Fields() { return std::tuple{Field{"Id", &Medal::Id}, Field{"Kind", &Medal::Kind}}; }
};

static_assert(!std::is_default_constructible_v<QXDataBase<int>>);

TEST_F(Stores, ADataDictionaryKeepsItsListAndIndexInStep) {
    {
        // The inner scope ends this dictionary before the next one is made, so the second can
        // learn of the medals only from the store.
        QXDataDictionary<int, Medal> medals("Medals");
        EXPECT_EQ(medals.Count(), 0);
        auto gold = std::make_shared<Medal>();
        gold->Id = 1, gold->Kind = "gold";
        auto silver = std::make_shared<Medal>();
        silver->Id = 2, silver->Kind = "silver";
        medals.Add(gold);
        medals.Add(silver);
        EXPECT_TRUE(medals.ContainsKey(2));
        EXPECT_EQ(medals[1]->Kind, "gold");
        EXPECT_THROW(medals[5], KeyError);
        auto again = std::make_shared<Medal>();
        again->Id = 1, again->Kind = "bronze";
        medals.Add(again);
        EXPECT_EQ(medals.Count(), 2) << "one record per id";
        EXPECT_EQ(medals[1]->Kind, "bronze");
        EXPECT_THROW(medals.Add(nullptr), ArgumentError);
        // Saved while both medals are listed. The removal and the cleaning that follow change
        // memory only, which is why the reread finds two.
        medals.SaveData();
        medals.Remove(silver);
        EXPECT_FALSE(medals.ContainsKey(2));
        medals.Remove(silver);  // gone already: nothing happens
        // Only records still listed are recycled: the bronze medal is cleared, the silver one
        // removed before is not.
        medals.CleanAlData(true);
        EXPECT_EQ(medals.Count(), 0);
        EXPECT_TRUE(again->cleared);
        EXPECT_FALSE(silver->cleared);
    }
    QXDataDictionary<int, Medal> reread("Medals");
    ASSERT_EQ(reread.Count(), 2) << "the list put into the store before the removal";
    EXPECT_EQ(reread[2]->Kind, "silver");
    auto held = std::make_shared<Medal>();
    held->Id = 7;
    reread.Add(held);
    reread.CleanAlData(false);
    EXPECT_EQ(reread.Count(), 0);
    EXPECT_FALSE(reread.ContainsKey(7));
    EXPECT_FALSE(held->cleared) << "without recycling the records are only dropped";
    QXDataDictionary<int, Medal> unnamed("");
    EXPECT_EQ(unnamed.Count(), 0);
}

TEST_F(Stores, AStoredListIsKeptAsItStandsWithItsNullsAndSharedIds) {
    app->Setting().SetObject("Medals", Value::Parse(R"([{"Id":0,"Kind":"tin"},null,{"Id":3,"Kind":"iron"}])"));
    // The null counts as a list element, giving three, but gets no entry in the index.
    QXDataDictionary<int, Medal> medals("Medals");
    EXPECT_EQ(medals.Count(), 3);
    ASSERT_TRUE(medals.ContainsKey(0));
    EXPECT_EQ(medals[0]->Kind, "tin") << "the null is not a record with id 0";
    EXPECT_TRUE(medals.ContainsKey(3));
    medals.SaveData();
    EXPECT_EQ(ToJson(*app->Setting().GetObjectValue("Medals")),
              R"([{"Id":0,"Kind":"tin"},null,{"Id":3,"Kind":"iron"}])");
    medals.CleanAlData(true);
    EXPECT_EQ(medals.Count(), 0);

    // A stored list is read as it stands: two records under one id both stay in the list, the
    // later one indexed, and both are put back by the next save.
    app->Setting().SetObject("Medals", Value::Parse(R"([{"Id":1,"Kind":"a"},{"Id":1,"Kind":"b"}])"));
    QXDataDictionary<int, Medal> twice("Medals");
    EXPECT_EQ(twice.Count(), 2);
    EXPECT_EQ(twice[1]->Kind, "b");
    twice.SaveData();
    EXPECT_EQ(ToJson(*app->Setting().GetObjectValue("Medals")), R"([{"Id":1,"Kind":"a"},{"Id":1,"Kind":"b"}])");
    twice.Remove(twice[1]);
    ASSERT_EQ(twice.Count(), 1);
    ASSERT_TRUE(twice.ContainsKey(1)) << "the record left under the id is indexed in its place";
    EXPECT_EQ(twice[1]->Kind, "a");
    // Adding under that id replaces the indexed record, which only the dictionary holds.
    auto fresh = std::make_shared<Medal>();
    fresh->Id = 1, fresh->Kind = "c";
    twice.Add(fresh);
    EXPECT_EQ(twice.Count(), 1);
    EXPECT_EQ(twice[1]->Kind, "c");
}

TEST_F(Stores, ArrayWritesThatFailAnswerFalseInsteadOfRaising) {
    PlayerPrefs::Install(nullptr);
    // Both flags start true, so a false afterwards can only come from the answer of the call.
    bool intsStored = true, textsStored = true;
    EXPECT_NO_THROW(intsStored = PlayerPrefsExtension::SetIntArray("ints", {1, 2}));
    EXPECT_NO_THROW(textsStored = PlayerPrefsExtension::SetStringArray("texts", {"a"}));
    PlayerPrefs::Install(&app->Prefs());
    EXPECT_FALSE(intsStored);
    EXPECT_FALSE(textsStored);
}

}  // namespace
}  // namespace sol
