// The start against a loopback update host: a resource update, a host that comes up late, a
// forced application update and a check address that answers nothing readable.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "StartFixture.h"
#include "UpdateHost.h"
#include "base/Crypto.h"
#include "base/File.h"
#include "base/Record.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "game/entry/GameEntry.h"
#include "game/entry/UpdateResourceForm.h"
#include "game/entry/procedures/ProcedureCheckVersion.h"
#include "game/entry/procedures/ProcedureMain.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/procedure/ProcedureComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/resource/ResourceEvents.h"
#include "services/resource/VersionList.h"
#include "support/LogWatch.h"

namespace sol::game::test {
namespace {

using Json = nlohmann::ordered_json;

// One string serves three uses: the file below BuiltContent(), the entry name in the version list,
// and the request path below the served folder. All three must agree, or ServeChangedTree finds no
// entry to change.
constexpr const char* kDictionary = "Assets/GameMain/QXResources/Localization/English/Dictionaries/Default.json";
// The tests tell the fetched dictionary from the packaged one by this key. The packaged text must
// differ from kChangedText, because the fallback test expects the two to be unequal.
constexpr const char* kChangedKey = "Ad.NoAds";
constexpr const char* kChangedText = "No video today: the fox is asleep.";

/// The version record of a check answer, for a list served at the root's resource folder.
std::string VersionRecord(const std::string& updateRoot, const std::string& list, const std::string& latest,
                          int resourceVersion, bool force = false) {
    // Both update addresses get the same root here, so the test switch makes no difference to
    // these records; the address test overwrites GameUpdateTestUrl to tell them apart.
    Json record;
    record["ForceGameUpdate"] = force;
    record["LatestGameVersion"] = latest;
    record["InternalGameVersion"] = "1";
    record["InternalResourceVersion"] = resourceVersion;
    record["GameUpdateUrl"] = updateRoot;
    record["GameUpdateTestUrl"] = updateRoot;
    // Length and hash are taken from the exact bytes passed in, so a caller has to serve this same
    // string as the list. ServeChangedTree returns its text for that purpose.
    record["VersionListLength"] = list.size();
    record["VersionListHashCode"] = VersionListHashCode(list);
    record["VersionListZipLength"] = 0;
    record["VersionListZipHashCode"] = 0;
    return record.dump();
}

/// The package's own list under another resource version, with the English dictionary
/// changed: one "Base" file to fetch. Serves the list and the file below the folder.
std::string ServeChangedTree(UpdateHost& host, const std::string& folder, int resourceVersion) {
    // A fatal assertion cannot be used in a function that returns a value, so a failed read is
    // recorded with EXPECT and "{}" lets the helper run on to its end.
    auto packaged = File::TryRead(BuiltContent() + "/GameResourceVersion.json");
    EXPECT_TRUE(packaged);
    auto list = FromJson<VersionList>(packaged.value_or("{}"));
    list.InternalResourceVersion = resourceVersion;
    auto dictionary = Json::parse(File::TryRead(BuiltContent() + "/" + kDictionary).value_or("[]"));
    // The dictionary file is an array whose first element holds the texts. On an empty array the
    // non-const index operator adds that element, so the fallback "[]" does not fail here.
    dictionary[0][kChangedKey] = kChangedText;
    // The text is fixed once, and the entry's length, its hash and the served body are all taken
    // from it. Dumping again with another indent would change the bytes and break the match.
    std::string changed = dictionary.dump(1);
    bool listed = false;
    for (auto& entry : list.Resources) {
        if (entry.Name != kDictionary) continue;
        entry.Length = static_cast<std::int64_t>(changed.size());
        entry.Sha256 = Crypto::Hex(Crypto::Sha256(changed));
        // Stays false when no entry has the dictionary's name, and also when the entry is outside
        // "Base"; either way the tests would have no base file to fetch.
        listed = entry.InGroup("Base");
    }
    EXPECT_TRUE(listed) << "the dictionary is a Base file";
    // Written out after the entry is changed, so the hash that VersionRecord takes of this text
    // covers the new length and Sha256 as well.
    std::string text = ToJson(list);
    host.Serve(folder + "/GameResourceVersion.json", text);
    host.Serve(folder + "/" + kDictionary, changed);
    return text;
}

// The list as raw text, not parsed and written again, so that the bytes a test serves and the
// bytes VersionRecord measures are the same.
std::string PackagedList() { return File::TryRead(BuiltContent() + "/GameResourceVersion.json").value_or(""); }

// Two starts share one data folder. The first must fetch the list and the dictionary; the second
// finds them stored, so the host sees just the two requests of the version check.
TEST(OnlineStart, AnUpdatedBaseFileIsFetchedWithProgressAndUsedAndTheNextStartFetchesNothing) {
    UpdateHost host;
    host.Listen();
    // The folder is the latest game version with its dots turned to underscores, then the resource
    // version, then the platform: "2.0.1" and 7 give 2_0_1_7, below which comes Android. The
    // record served at /check must carry the same two values.
    const std::string folder = "/res/2_0_1_7/Android";
    std::string list = ServeChangedTree(host, folder, 7);
    host.Serve("/version_1_4_0/versionInfo.txt", VersionFile(host.Root() + "check"));
    host.Serve("/check", VersionRecord(host.Root() + "res", list, "2.0.1", 7));
    // Created outside the block below, so that what the first start stored is still there for the
    // second.
    auto data = FreshFolder("online");
    {
        // The block ends the first start before the second is built, as both are reached through
        // the same GameEntryBase members.
        Start start(Options(host.Config(), data));
        // The screen shows each file's progress as its events arrive (a small file may come
        // and go within one frame, so it is read as the events are delivered).
        bool progressShown = false;
        // Looks the form up at each event, as it may not be open yet. The flag keeps its value
        // once set, so one event with the right prefix and a progress above zero is enough,
        // whatever later events find.
        auto look = [&](const void*, GameEventArgs&) {
            auto* form = GameEntry::FormRoot ? GameEntry::FormRoot->FindInChildren<UpdateResourceForm>() : nullptr;
            progressShown =
                progressShown || (form && form->Description().rfind("Downloading...", 0) == 0 && form->Progress() > 0);
        };
        // Subscribed before RunToHome, because the download takes place within that call.
        GameEntryBase::Event->Subscribe(ResourceUpdateSuccessEventArgs::EventId(),
                                        EventHandler::Named(&look, "look", look));
        ASSERT_TRUE(start.RunToHome());
        EXPECT_TRUE(progressShown);
        EXPECT_EQ(host.Requests("/version_1_4_0/versionInfo.txt"), 1);
        EXPECT_EQ(host.Requests("/check"), 1);
        EXPECT_EQ(host.Requests(folder + "/GameResourceVersion.json"), 1);
        EXPECT_EQ(host.Requests(folder + "/" + kDictionary), 1);
        EXPECT_EQ(GameEntryBase::Resource->UpdatePrefixUri(), host.Root() + "res/2_0_1_7/Android");
        EXPECT_EQ(ProcedureCheckVersion::CurrentResourceVersion(), "2_0_1_7");
        EXPECT_EQ(GameEntryBase::Localization->GetString(kChangedKey), kChangedText);
    }
    // The number of requests the first start made. The host keeps one list for both starts, so the
    // entries from this index on belong to the second.
    auto before = host.Paths().size();
    Start again(Options(host.Config(), data));
    ASSERT_TRUE(again.RunToHome());
    EXPECT_EQ(GameEntryBase::Localization->GetString(kChangedKey), kChangedText);
    auto paths = host.Paths();
    std::vector<std::string> later(paths.begin() + static_cast<std::ptrdiff_t>(before), paths.end());
    // Compares the whole tail in order: the version file first, then the check address. A further
    // request, even for the version list, would fail it.
    EXPECT_EQ(later, (std::vector<std::string>{"/version_1_4_0/versionInfo.txt", "/check"}))
        << "the second start checks the version and downloads nothing";
    std::filesystem::remove_all(data);
}

TEST(OnlineStart, ABaseFileThatNeverArrivesWholeEndsTheUpdateAndTheStartGoesOnWithThePackage) {
    UpdateHost host;
    host.Listen();
    const std::string folder = "/res/2_0_1_7/Android";
    std::string list = ServeChangedTree(host, folder, 7);
    // Replaces the good answer that ServeChangedTree set up. The list still names the changed
    // dictionary's length and hash, which this body cannot match.
    host.Serve(folder + "/" + kDictionary, "not the file the list names");
    host.Serve("/version_1_4_0/versionInfo.txt", VersionFile(host.Root() + "check"));
    host.Serve("/check", VersionRecord(host.Root() + "res", list, "2.0.1", 7));
    Start start(Options(host.Config()));
    ASSERT_TRUE(start.RunToHome());
    // More than one request proves a retry without fixing how many there are.
    EXPECT_GT(host.Requests(folder + "/" + kDictionary), 1) << "the file is tried again";
    EXPECT_EQ(start.Dialog(), nullptr);
    EXPECT_EQ(GameEntry::FormRoot->FindInChildren<UpdateResourceForm>(true), nullptr)
        << "the download screen goes with the update";
    // The two checks work as a pair: the text is not the served one, and it does not begin with
    // the marker of an unknown key. So the packaged dictionary still answers for this key.
    EXPECT_NE(GameEntryBase::Localization->GetString(kChangedKey), kChangedText);
    EXPECT_NE(GameEntryBase::Localization->GetString(kChangedKey).find("<NoKey>"), 0u);
}

// The download screen only shows the progress: a package that lost its template still
// fetches the update and goes on, saying what is missing.
TEST(OnlineStart, ABaseUpdateWithoutItsDownloadScreenStillFetchesTheFileAndGoesOn) {
    UpdateHost host;
    host.Listen();
    const std::string folder = "/res/2_0_1_7/Android";
    std::string list = ServeChangedTree(host, folder, 7);
    host.Serve("/version_1_4_0/versionInfo.txt", VersionFile(host.Root() + "check"));
    host.Serve("/check", VersionRecord(host.Root() + "res", list, "2.0.1", 7));
    // The template is removed from a copy, since the other tests start from the same built
    // content.
    auto content = CopyOfContent();
    std::filesystem::remove(content / "layouts/UI/UpdateResourceForm.xml");
    // Announced before the start is built, because the error is logged while it runs.
    sol::test::ExpectErrorLog("UI/UpdateResourceForm");
    {
        StartOptions options = Options(host.Config());
        options.content = content.string();
        Start start(options);
        ASSERT_TRUE(start.RunToHome());
        EXPECT_EQ(host.Requests(folder + "/" + kDictionary), 1);
        EXPECT_EQ(GameEntryBase::Localization->GetString(kChangedKey), kChangedText);
    }
    std::filesystem::remove_all(content);
}

TEST(OnlineStart, AnOfflineStartChecksAgainOnceTenSecondsAfterTheHostComesUp) {
    UpdateHost host;  // bound, not serving: the version file cannot be had
    host.Serve("/version_1_4_0/versionInfo.txt", VersionFile(host.Root() + "check"));
    host.Serve("/check", VersionRecord(host.Root() + "res", PackagedList(), "1.0.0", 1));
    host.Serve("/res/1_0_0_1/Android/GameResourceVersion.json", PackagedList());
    Start start(Options(host.Config()));
    // Set before the run, so that the start goes home offline. The update prefix then equals the
    // read-only path, which is how these tests recognise an offline start.
    start.reachable = false;
    ASSERT_TRUE(start.RunToHome());
    auto& resource = *GameEntryBase::Resource;
    EXPECT_EQ(resource.UpdatePrefixUri(), resource.ReadOnlyPath());

    host.Listen();
    // Longer than the ten seconds of the re-check, so a count that ran on without reachability
    // would show up as a request here.
    start.Run(15);
    EXPECT_EQ(host.Requests("/version_1_4_0/versionInfo.txt"), 0) << "no reachability, no counting";
    start.reachable = true;
    // Stops half a second short of ten. The wait that follows allows two seconds more, so the
    // check has to come between 9.5 and 11.5 seconds after the host became reachable.
    start.Run(9.5f);
    EXPECT_EQ(host.Requests("/version_1_4_0/versionInfo.txt"), 0);
    ASSERT_TRUE(start.Until([&] { return host.Requests("/check") == 1; }, 2));
    ASSERT_TRUE(start.Until([&] { return GameEntryBase::Procedure->IsCurrent<ProcedureMain>(); }, 2));
    EXPECT_EQ(resource.UpdatePrefixUri(), host.Root() + "res/1_0_0_1/Android");
    EXPECT_EQ(host.Requests("/res/1_0_0_1/Android/GameResourceVersion.json"), 0)
        << "a re-check returns to main at the version-list step";
    // Three times the interval, so a check that still repeated would raise the count above one.
    start.Run(30);
    EXPECT_EQ(host.Requests("/version_1_4_0/versionInfo.txt"), 1) << "once online, main checks no more";
}

TEST(OnlineStart, AForcedUpdateOpensTheApplicationPageOnceAndTheStartEndsThere) {
    UpdateHost host;
    host.Listen();
    // The address holds "?" and "&", which a shell would treat as special characters. Comparing
    // the last argument as a whole shows that it was passed on in one piece.
    host.Serve("/version_1_4_0/versionInfo.txt",
               VersionFile(host.Root() + "check", "https://store.example/solitaire?id=1&ref=update"));
    host.Serve("/check", VersionRecord(host.Root() + "res", PackagedList(), "2.0.0", 2, true));
    StartOptions options = Options(host.Config());
    options.preloads = false;
    Start start(options);
    // Expected to use up its 20 seconds without reaching home. The single entry in start.opened
    // afterwards also shows that the page was not opened again during that time.
    EXPECT_FALSE(start.RunToHome(20));
    ASSERT_EQ(start.opened.size(), 1u);
    EXPECT_EQ(start.opened[0].back(), "https://store.example/solitaire?id=1&ref=update")
        << "the address is one argument, untouched by any shell";
    EXPECT_TRUE(start.LoadingShown());
    EXPECT_EQ(host.Requests("/check"), 1);
}

TEST(OnlineStart, AForcedUpdateWithNoAddressInTheVersionFileOpensTheBuiltInOne) {
    UpdateHost host;
    host.Listen();
    // This version file is given no application address, so the one that opens has to come from
    // the BuildInfo of the config below.
    host.Serve("/version_1_4_0/versionInfo.txt", VersionFile(host.Root() + "check"));
    host.Serve("/check", VersionRecord(host.Root() + "res", PackagedList(), "2.0.0", 2, true));
    Json config = Json::parse(host.Config());
    config["BuiltinData"]["BuildInfo"]["StandaloneAppUrl"] = "https://store.example/builtin";
    StartOptions options = Options(config.dump());
    options.preloads = false;
    Start start(options);
    EXPECT_FALSE(start.RunToHome(5));
    ASSERT_EQ(start.opened.size(), 1u);
    EXPECT_EQ(start.opened[0].back(), "https://store.example/builtin");
}

TEST(OnlineStart, AForcedUpdateToAnAddressThatIsNotAWebPageOpensNothing) {
    UpdateHost host;
    host.Listen();
    // The address is well formed but has the file scheme. The forced update still keeps the start
    // from reaching home, although no page opens.
    host.Serve("/version_1_4_0/versionInfo.txt", VersionFile(host.Root() + "check", "file:///etc/passwd"));
    host.Serve("/check", VersionRecord(host.Root() + "res", PackagedList(), "2.0.0", 2, true));
    StartOptions options = Options(host.Config());
    options.preloads = false;
    Start start(options);
    EXPECT_FALSE(start.RunToHome(5));
    EXPECT_TRUE(start.opened.empty());
}

TEST(OnlineStart, AVersionFileNestedTooDeepToReadStartsOfflineAndAsksTheCheckAddressNothing) {
    UpdateHost host;
    host.Listen();
    std::string file = VersionFile(host.Root() + "check");
    const std::string record = R"("release":{)";
    const auto at = file.find(record);
    // The search depends on how VersionFile spaces its text. Without this check, npos plus the 11
    // characters of the record would wrap round to 10 and the insertion would land in the wrong
    // place.
    ASSERT_NE(at, std::string::npos);
    // Goes in as the first member of "release", with a trailing comma, so the file stays
    // well-formed JSON. The 100,000 nested arrays are what makes it unreadable, not a syntax
    // error.
    file.insert(at + record.size(), R"("Extra":)" + std::string(100'000, '[') + std::string(100'000, ']') + ",");
    host.Serve("/version_1_4_0/versionInfo.txt", file);
    host.Serve("/check", VersionRecord(host.Root() + "res", PackagedList(), "1.0.0", 1));
    Start start(Options(host.Config()));
    ASSERT_TRUE(start.RunToHome());
    // One request means the unreadable file is not asked for again, unlike a check address that
    // fails.
    EXPECT_EQ(host.Requests("/version_1_4_0/versionInfo.txt"), 1);
    EXPECT_EQ(host.Requests("/check"), 0);
    EXPECT_EQ(GameEntryBase::Resource->UpdatePrefixUri(), GameEntryBase::Resource->ReadOnlyPath());
}

TEST(OnlineStart, ACheckAddressThatFailsFourTimesInARowStartsOfflineAfterTheFourth) {
    UpdateHost host;
    host.Listen();
    // Nothing is served at /gone, so each request to it fails.
    host.Serve("/version_1_4_0/versionInfo.txt", VersionFile(host.Root() + "gone"));
    Start start(Options(host.Config()));
    ASSERT_TRUE(start.RunToHome());
    // The first request and three retries make four, which matches the RetryTime of 3 read at the
    // end. No dialog comes up on this path, in contrast to a check answer of null.
    EXPECT_EQ(host.Requests("/gone"), 4);
    EXPECT_EQ(start.Dialog(), nullptr);
    auto& resource = *GameEntryBase::Resource;
    EXPECT_EQ(resource.UpdatePrefixUri(), resource.ReadOnlyPath());
    EXPECT_EQ(GameEntryBase::Procedure->GetProcedure<ProcedureCheckVersion>()->RetryTime(), 3)
        << "the offline path keeps the count";
}

// The test switch and the platform pick the version file, the member of it, the check address
// and the update root; each case is one start against the same host.
TEST(OnlineStart, TheTestSwitchAndThePlatformChooseTheAddressesOfTheCheck) {
    UpdateHost host;
    host.Listen();
    Json release;
    release["CheckVersionUrl"] = host.Root() + "check-live";
    release["CheckVersionIosUrl"] = host.Root() + "check-ios";
    release["CheckVersionAndroidUrl"] = "";
    Json debug;
    debug["CheckVersionUrl"] = host.Root() + "check-test";
    Json file;
    file["release"] = release;
    file["debug"] = debug;
    host.Serve("/version_1_4_0/versionInfo.txt", file.dump());
    host.Serve("/test/version_1_4_0/versionInfo.txt", file.dump());
    Json record = Json::parse(VersionRecord(host.Root() + "live", PackagedList(), "1.0.0", 1));
    // The test root differs from the live one, so the update prefix alone shows which of the two
    // was taken.
    record["GameUpdateTestUrl"] = host.Root() + "test-res";
    for (const char* check : {"/check-live", "/check-ios", "/check-test"})
        host.Serve(check, record.dump());
    for (const char* folder : {"/live/1_0_0_1/Android", "/live/1_0_0_1/IOS", "/test-res/1_0_0_1/Android"})
        host.Serve(std::string(folder) + "/GameResourceVersion.json", PackagedList());
    struct Case {
        HostPlatform platform;
        bool test;
        const char* check;
        const char* prefix;
    };
    // The folder comes from version 1.0.0 and resource version 1, giving 1_0_0_1.
    // HostPlatform::Other shares the Android folder, and the Android case ends at the general
    // check address; iOS has both an address and a folder of its own.
    for (const Case& c : {Case{HostPlatform::Other, false, "/check-live", "live/1_0_0_1/Android"},
                          Case{HostPlatform::Android, false, "/check-live", "live/1_0_0_1/Android"},
                          Case{HostPlatform::IOS, false, "/check-ios", "live/1_0_0_1/IOS"},
                          Case{HostPlatform::Other, true, "/check-test", "test-res/1_0_0_1/Android"}}) {
        Json config = Json::parse(host.Config());
        config["IsDebugTestUrl"] = c.test;
        // Set in every case, also in those with the switch off, so that IsDebugTestUrl alone
        // decides whether the version file below test/ is read.
        config["netConfigs"]["CommoTestUrl"] = host.Root() + "test/";
        StartOptions options = Options(config.dump());
        options.platform = c.platform;
        // Two cases end at /check-live, so each one compares with the count before its own start
        // instead of with a fixed number.
        const int before = host.Requests(c.check);
        Start start(options);
        ASSERT_TRUE(start.RunToHome()) << c.check;
        EXPECT_EQ(host.Requests(c.check), before + 1) << c.check;
        EXPECT_EQ(GameEntryBase::Resource->UpdatePrefixUri(), host.Root() + c.prefix) << c.check;
    }
    // One of the four cases has the switch on and three have it off, which accounts for the one
    // request here and the three below.
    EXPECT_EQ(host.Requests("/test/version_1_4_0/versionInfo.txt"), 1);
    EXPECT_EQ(host.Requests("/version_1_4_0/versionInfo.txt"), 3);
}

TEST(OnlineStart, AVersionListThatCannotBeHadIsTriedFourTimesThenARetryDialogLeadsHome) {
    UpdateHost host;
    host.Listen();
    // Not served until the dialog is up, so each early request for the list fails while the check
    // itself succeeds.
    const std::string list = "/res/1_0_0_1/Android/GameResourceVersion.json";
    host.Serve("/version_1_4_0/versionInfo.txt", VersionFile(host.Root() + "check"));
    host.Serve("/check", VersionRecord(host.Root() + "res", PackagedList(), "1.0.0", 1));
    Start start(Options(host.Config()));
    ASSERT_TRUE(start.Until([&] { return start.Dialog() != nullptr; }, 10));
    EXPECT_EQ(host.Requests(list), 4);
    EXPECT_EQ(host.Requests("/check"), 1);
    // The count is back at zero when the dialog shows, whereas the offline path after a failing
    // check address leaves it at three.
    EXPECT_EQ(GameEntryBase::Procedure->GetProcedure<ProcedureCheckVersion>()->RetryTime(), 0);
    // Collects the dialog's texts without regard to their order or place, so the test depends on
    // the wording keys and not on the layout.
    std::vector<std::string> words;
    for (Text* text : start.Dialog()->FindAllInChildren<Text>(true))
        words.push_back(text->Value());
    auto& texts = *GameEntryBase::Localization;
    for (const char* key : {"CheckVersion.NetErrorFormKey", "CheckVersion.Tips5", "CheckVersion.TryagainKey"})
        EXPECT_NE(std::find(words.begin(), words.end(), texts.GetString(key)), words.end()) << key;

    // Served before the tap, so the first request after it succeeds and the total goes from four
    // to five.
    host.Serve(list, PackagedList());
    start.Drive().Tap("Builtin/UI/UI Form Instances/ConfirmForm/Frame/Buttons/Ok");
    ASSERT_TRUE(start.RunToHome());
    EXPECT_EQ(host.Requests(list), 5);
    EXPECT_EQ(host.Requests("/check"), 1) << "the retry repeats the version-list step alone";
}

TEST(OnlineStart, ACheckAnswerOfNullIsAskedFourTimesThenARetryDialogLeadsHome) {
    UpdateHost host;
    host.Listen();
    host.Serve("/version_1_4_0/versionInfo.txt", VersionFile(host.Root() + "check"));
    // Valid JSON that holds no record. The host does answer, so after four tries the player gets a
    // dialog instead of the quiet offline start that follows a failing address.
    host.Serve("/check", "null");
    host.Serve("/res/1_0_0_1/Android/GameResourceVersion.json", PackagedList());
    Start start(Options(host.Config()));
    ASSERT_TRUE(start.Until([&] { return start.Dialog() != nullptr; }, 10));
    EXPECT_EQ(host.Requests("/check"), 4);
    Object* dialog = start.Dialog();
    EXPECT_TRUE(dialog->Find("Frame/Buttons/Ok")->ActiveInHierarchy());
    EXPECT_FALSE(dialog->Find("Frame/Buttons/Cancel")->ActiveInHierarchy()) << "one button";
    start.Drive().Step(2);
    // The picture is for looking at; no assertion reads it.
    start.Drive().SavePng(std::filesystem::temp_directory_path() / "start-retry-dialog.png");

    // Replaces the null answer before the tap, so that the delayed retry finds a proper record.
    host.Serve("/check", VersionRecord(host.Root() + "res", PackagedList(), "1.0.0", 1));
    start.Drive().Tap("Builtin/UI/UI Form Instances/ConfirmForm/Frame/Buttons/Ok");
    // Half of the one-second delay: the count must still be four here, and the retry during the
    // run home makes it five.
    start.Run(0.5f);
    EXPECT_EQ(host.Requests("/check"), 4) << "the click waits a second";
    ASSERT_TRUE(start.RunToHome());
    EXPECT_EQ(host.Requests("/check"), 5);
    EXPECT_EQ(start.Dialog(), nullptr);
}

}  // namespace
}  // namespace sol::game::test
