// The start-up's parts: the start scene and its overlay, version names, the confirm dialog,
// the built-in records, damaged content and the quit.
#include <gtest/gtest.h>

#include <utility>

#include "StartFixture.h"
#include "base/File.h"
#include "base/Record.h"
#include "engine/render/PictureLoader.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/data/QXModelBase.h"
#include "framework/entity/Entity.h"
#include "framework/util/AssetUtility.h"
#include "framework/util/QXMath.h"
#include "framework/util/StringUtils.h"
#include "game/data/CFSceneInfo.h"
#include "game/entry/BuiltinDataComponent.h"
#include "game/entry/ConfirmForm.h"
#include "game/entry/DeviceModelConfig.h"
#include "game/entry/GameEntry.h"
#include "game/entry/LoadingLayer.h"
#include "game/entry/procedures/ProcedureChangeScene.h"
#include "game/entry/procedures/ProcedureCheckVersion.h"
#include "game/entry/procedures/ProcedureMain.h"
#include "game/entry/procedures/ProcedurePreload.h"
#include "services/datatable/DataTableComponent.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/procedure/ProcedureComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/resource/VersionList.h"
#include "services/scene/SceneComponent.h"
#include "services/setting/SettingComponent.h"
#include "services/sound/SoundComponent.h"
#include "support/LogWatch.h"

namespace sol::game::test {
namespace {

// The first text plays the shipped scene and the second the configuration file laid over it. Plain
// values such as VersionName are replaced, while tables are merged member by member: netConfigs
// takes the new CommonUrl and keeps CommoTestUrl. Retries and Speed exist only in the second text,
// so the overlay may also add members.
TEST(StartScene, TheConfigurationFileReplacesValuesAndMergesTables) {
    auto scene = StartScene::Read(
        R"({"VersionName":"1.0.0","LoadType":"OnlyTextInEditor","netConfigs":{"CommonUrl":"","CommoTestUrl":""},
            "Custom":{"CustomQXResources":"QXResources","ShowAllLog":false,"RemoteConfig":{"GiftInfo":{"Close":0}}},
            "Procedure":{"Entrance":"ProcedureLaunch","Available":["ProcedureLaunch"]}})",
        R"({"VersionName":"1.4.0","LoadType":"Text","netConfigs":{"CommonUrl":"http://127.0.0.1:9/"},
            "Custom":{"ShowAllLog":true,"Retries":4,"Speed":0.5}})");
    QXConfigComponent config;
    scene.Apply(config);
    EXPECT_EQ(config.VersionName, "1.4.0");
    EXPECT_EQ(config.GetLoadType(), QXLoadType::Text);
    EXPECT_EQ(config.NetConfigs().At("CommonUrl"), "http://127.0.0.1:9/");
    EXPECT_EQ(config.NetConfigs().At("CommoTestUrl"), "") << "members the file leaves out stay";
    EXPECT_EQ(config.Resources(), "QXResources");
    EXPECT_TRUE(config.CustomBool("ShowAllLog"));
    EXPECT_EQ(config.CustomInt("Retries"), 4);
    EXPECT_FLOAT_EQ(config.CustomFloat("Speed"), 0.5f);
    EXPECT_EQ(config.CustomStr("RemoteConfig"), R"({"GiftInfo":{"Close":0}})") << "a table is kept as its JSON";
    EXPECT_EQ(scene.Entrance, "ProcedureLaunch");

    // A scene that is not a JSON object and an overlay that is not JSON both throw; neither is
    // quietly treated as empty.
    EXPECT_THROW(StartScene::Read("[1]"), ParseError);
    EXPECT_THROW(StartScene::Read("{}", std::string_view("not json")), ParseError);
}

TEST(StartScene, TheShippedSceneCarriesTheCipherVectorAndMatchingOfflineRecords) {
    auto text = File::TryRead(BuiltContent() + "/" + std::string(StartScene::kFileName));
    ASSERT_TRUE(text);
    auto scene = StartScene::Read(*text);
    QXConfigComponent config;
    scene.Apply(config);
    // The string cipher takes the vector's text as its sixteen bytes.
    EXPECT_EQ(config.CustomStr("AesIv").size(), 16u);
    // The cipher reads the vector through the global configuration, so the local one is swapped in
    // for the round trip. Only EXPECT may stand between here and the line that puts the old
    // pointer back: a failing ASSERT would return at once and leave the global pointing at a
    // destroyed local.
    auto* before = std::exchange(GameEntryBase::QXConfig, &config);
    const std::string key(32, 'k');
    EXPECT_EQ(StringUtils::DecryptByAES(StringUtils::EncryptByAES("kept", key), key), "kept");
    GameEntryBase::QXConfig = before;
    // The local record's path comes from the scene itself, while the packaged list has a fixed
    // name. They are separate files that must agree on the resource version.
    auto local = FromJson<VersionInfo>(File::TryRead(BuiltContent() + "/" + scene.VersionInfoAsset).value_or("{}"));
    auto packaged = FromJson<VersionList>(File::TryRead(BuiltContent() + "/GameResourceVersion.json").value_or("{}"));
    EXPECT_EQ(local.InternalResourceVersion, packaged.InternalResourceVersion);
    EXPECT_FALSE(local.ForceGameUpdate);
}

TEST(VersionNames, FollowTheirPartsAndJoinThePrefix) {
    // Exactly three parts are accepted, and their dots become underscores; two or four parts give
    // an empty name.
    EXPECT_EQ(ProcedureCheckVersion::MainVersionName("1.4.0"), "1_4_0");
    EXPECT_EQ(ProcedureCheckVersion::MainVersionName("1.2"), "");
    EXPECT_EQ(ProcedureCheckVersion::MainVersionName("1.2.3.4"), "");
    struct Case {
        const char* latest;
        int resource;
        const char* root;
        const char* prefix;
    };
    // The resource number joins the version folder, so 2.0.1 with 7 becomes 2_0_1_7. A root that
    // already ends in a slash gets no second one. A version without three parts drops the whole
    // folder, number included, and leaves only the root and the platform.
    for (const Case& c : {Case{"2.0.1", 7, "http://h/res", "http://h/res/2_0_1_7/Android"},
                          Case{"2.0.1", 7, "http://h/res/", "http://h/res/2_0_1_7/Android"},
                          Case{"2.0", 7, "http://h/res", "http://h/res/Android"}}) {
        VersionInfo info;
        info.LatestGameVersion = c.latest;
        info.InternalResourceVersion = c.resource;
        info.GameUpdateUrl = c.root;
        // Filled in although the flag is false, so that picking the wrong root would show in the
        // result.
        info.GameUpdateTestUrl = "http://test";
        EXPECT_EQ(ProcedureCheckVersion::UpdatePrefix(info, false, "Android"), c.prefix) << c.latest << " " << c.root;
    }
    VersionInfo test;
    test.LatestGameVersion = "1.0.0";
    test.InternalResourceVersion = 1;
    test.GameUpdateUrl = "http://live";
    test.GameUpdateTestUrl = "http://test";
    // With the flag set the test root is used, even though the live one is present too.
    EXPECT_EQ(ProcedureCheckVersion::UpdatePrefix(test, true, "IOS"), "http://test/1_0_0_1/IOS");
}

TEST(BuiltinData, TheVersionRecordIsReadOnlyWithABuildRecord) {
    sol::test::Driver driver({.content = BuiltContent()});
    auto& data = driver.GetScene().Root().CreateChild("Builtin").Add<BuiltinDataComponent>();
    // The version text is set alone at first. It is a valid record, yet without a build record
    // InitBuildInfo has to leave both results null.
    data.mAndroidBuildInfoTextAsset = R"({"LatestGameVersion":"1.0.0","InternalResourceVersion":3})";
    data.InitBuildInfo();
    EXPECT_EQ(data.BuildInfo(), nullptr);
    EXPECT_EQ(data.VersionInfo(), nullptr);
    // A build text of JSON null holds no record either.
    data.m_BuildInfoTextAsset = "null";
    data.InitBuildInfo();
    EXPECT_EQ(data.BuildInfo(), nullptr);
    EXPECT_EQ(data.VersionInfo(), nullptr);
    data.m_BuildInfoTextAsset = R"({"GameVersion":"1.0.0","CheckVersionUrl":"http://h/check"})";
    data.InitBuildInfo();
    ASSERT_NE(data.BuildInfo(), nullptr);
    EXPECT_EQ(data.BuildInfo()->mCheckVersionUrl, "http://h/check");
    ASSERT_NE(data.VersionInfo(), nullptr);
    EXPECT_EQ(data.VersionInfo()->InternalResourceVersion, 3);
    // Nor does a version text of JSON null.
    BuiltinDataComponent fresh;
    // A new component holds no version record from the steps above, so the null checked below
    // cannot be confused with, or hidden by, one read earlier.
    fresh.m_BuildInfoTextAsset = data.m_BuildInfoTextAsset;
    fresh.mAndroidBuildInfoTextAsset = "null";
    fresh.InitBuildInfo();
    EXPECT_NE(fresh.BuildInfo(), nullptr);
    EXPECT_EQ(fresh.VersionInfo(), nullptr);
}

TEST(ConfirmDialog, BothButtonsShowWithIsSingleAndTheLastClickCounts) {
    Start start;
    // Set before the clock is run, so that the start finds itself offline and needs no update
    // host.
    start.reachable = false;
    ASSERT_TRUE(start.RunToHome());
    ConfirmForm* dialog = ConfirmForm::Make();
    ASSERT_NE(dialog, nullptr);
    std::vector<bool> clicks;
    dialog->SetText("Message", "Yes", "No", "Title");
    // With a delay of 1 the click does not answer straight away, which leaves room for a second
    // click to change the answer.
    dialog->SetDelayOnClick(true, 1);
    dialog->InitForm(true, [&](bool confirm) { clicks.push_back(confirm); });
    start.Drive().Step(2);
    Object& root = dialog->Owner();
    // InitForm was told the dialog is single, and Cancel must be showing all the same.
    EXPECT_TRUE(root.Find("Frame/Buttons/Cancel")->ActiveInHierarchy());
    EXPECT_EQ(root.Find("Frame/Buttons/Ok")->Get<LayoutRect>()->SizeDelta(), Vec2(340, 128))
        << "the template's own size";
    // Ok is tapped at 0 and Cancel at about 0.3 seconds. The wait after that ends at about 1.8,
    // which covers the one-second delay whether it counts from the first tap or from the second. A
    // callback for each tap would leave two entries in the list.
    start.Drive().Tap("Builtin/UI/UI Form Instances/ConfirmForm/Frame/Buttons/Ok");
    start.Drive().Wait(0.3f);
    start.Drive().Tap("Builtin/UI/UI Form Instances/ConfirmForm/Frame/Buttons/Cancel");
    start.Drive().Wait(1.5f);
    EXPECT_EQ(clicks, (std::vector<bool>{false})) << "one call, for the button clicked last";
    EXPECT_EQ(start.Dialog(), nullptr);
}

/// Starts on a copy of the content with one file set aside, until the retry dialog shows; puts
/// the file back, retries and runs home. `atDialog` looks at the dialog, `atHome` at home.
void MissingFileRetries(const std::string& file, const std::string& errorLine,
                        const std::function<void(Start&)>& atDialog, const std::function<void()>& atHome) {
    // The file is moved within a copy, so the built content that other tests read stays whole.
    auto content = CopyOfContent();
    const auto path = content / file;
    // The top of the same copy: SoundInfo.bytes, for example, moves out of its Bytes folder to sit
    // directly below the content folder. The start asks for the full path and so finds nothing
    // there.
    const auto aside = content / path.filename();
    std::filesystem::rename(path, aside);
    // Announced before the start exists, because the error is logged while the start runs.
    sol::test::ExpectErrorLog(errorLine);
    {
        // The inner scope ends the start before the content folder it reads from is deleted.
        StartOptions options;
        options.content = content.string();
        Start start(options);
        start.reachable = false;
        ASSERT_TRUE(start.Until([&] { return start.Dialog() != nullptr; }, 10));
        // The dialog has to hold the start back; home may be asked for only after the retry.
        EXPECT_FALSE(start.HomeRequested());
        // Runs while the file is still missing, so the callback sees the dialog in the state that
        // caused it.
        atDialog(start);
        // The file must be back before the tap, since the retry looks for it again.
        std::filesystem::rename(aside, path);
        start.Drive().Tap("Builtin/UI/UI Form Instances/ConfirmForm/Frame/Buttons/Ok");
        ASSERT_TRUE(start.RunToHome());
        atHome();
    }
    std::filesystem::remove_all(content);
}

TEST(DamagedContent, AMissingTableShowsTheRetryDialogAndARetryGoesOn) {
    MissingFileRetries(
        "Assets/GameMain/QXResources/DataTables/Bytes/SoundInfo.bytes", "Can not load data table", [](Start&) {},
        [] {});
}

TEST(DamagedContent, AMissingDictionaryShowsTheRetryDialogInTheBuiltInWordsAndARetryGoesOn) {
    // The first callback looks at the dialog while the full dictionary is missing. The second runs
    // at home, where a looked-up string must not begin with "<NoKey>": that shows the retry really
    // brought the full dictionary in.
    MissingFileRetries(
        "Assets/GameMain/QXResources/Localization/English/Dictionaries/Default.json", "Can not load dictionary",
        [](Start& start) {
            // The dialog cannot be null here: the helper has just asserted it and no frame has
            // been stepped since.
            auto* ok = start.Dialog()->Find("Frame/Buttons/Ok");
            ASSERT_NE(ok, nullptr);
            // The button may hold several texts, and one with the right words is enough.
            bool saysTryAgain = false;
            for (Text* text : ok->FindAllInChildren<Text>(true))
                saysTryAgain = saysTryAgain || text->Value() == "Try again";
            EXPECT_TRUE(saysTryAgain) << "the built-in dictionary has the words before the full one";
        },
        [] { EXPECT_NE(GameEntryBase::Localization->GetString("Ad.NoAds").find("<NoKey>"), 0u); });
}

TEST(DamagedContent, AMissingCardTemplateIsReportedAndTheStartGoesOn) {
    auto content = CopyOfContent();
    // Unlike a missing table or dictionary, a missing card template opens no retry dialog: the
    // error is logged and the start still has to reach home.
    std::filesystem::remove(content / "layouts/Modules/Common/Templates/Card Item Original.xml");
    sol::test::ExpectErrorLog("Can not load the card template");
    {
        StartOptions options;
        options.content = content.string();
        Start start(options);
        start.reachable = false;
        ASSERT_TRUE(start.RunToHome());
        // Without the template no card view can be built, so the pool has none to give for any id.
        // Asked inside the scope, while the start is still alive.
        EXPECT_EQ(start.PooledCards(), 0);
    }
    std::filesystem::remove_all(content);
}

// A package whose local version record is lost still has its installed list, which the offline
// start takes as it is: it says so and goes home, with no retry dialog it could never leave.
TEST(DamagedContent, WithoutTheLocalVersionRecordTheOfflineStartTakesTheInstalledListAndGoesHome) {
    auto content = CopyOfContent();
    // The file stays present and parses as JSON, but null holds no record. This is the record's
    // content being lost, not the file.
    File::WriteAtomic((content / "versionInfo.json").string(), "null");
    sol::test::ExpectErrorLog("the package has no local version record");
    {
        StartOptions options;
        options.content = content.string();
        Start start(options);
        start.reachable = false;
        ASSERT_TRUE(start.RunToHome(10));
        // Checked at home as well, since a dialog left open there would not have stopped RunToHome
        // from succeeding.
        EXPECT_EQ(start.Dialog(), nullptr);
    }
    std::filesystem::remove_all(content);
}

// A pending table becomes done only on its own load's report: the same table loaded for
// someone else leaves the preload waiting.
TEST(DamagedContent, APendingTableIsDoneOnlyWhenTheLoadThePreloadAskedForSucceeds) {
    auto content = CopyOfContent();
    const std::string table = "Assets/GameMain/QXResources/DataTables/Bytes/SoundInfo.bytes";
    // Removed for good and never put back, so no real load of this table can succeed. Only the
    // events fired below can mark it done.
    std::filesystem::remove(content / table);
    sol::test::ExpectErrorLog("Can not load data table");
    {
        StartOptions options;
        options.content = content.string();
        Start start(options);
        start.reachable = false;
        // The dialog shows that the preload has tried the table and failed, so its flag is pending
        // when the events arrive. The retry is never tapped.
        ASSERT_TRUE(start.Until([&] { return start.Dialog() != nullptr; }, 10));
        auto* preload = GameEntryBase::Procedure->GetProcedure<ProcedurePreload>();
        // Reports a successful load of the table on behalf of the given requester. The asset name
        // is the same each time, so UserData is the only thing that differs. The steps let the
        // event be delivered and the procedure act on it.
        auto loaded = [&](const void* requester) {
            auto args = LoadDataTableSuccessEventArgs::Create();
            args->DataTableAssetName = table;
            args->UserData = requester;
            GameEntryBase::Event->Fire(nullptr, std::move(args));
            start.Drive().Step(2);
        };
        // Any address other than the preload's will do as the foreign requester.
        loaded(&start);
        EXPECT_FALSE(preload->LoadedFlags().at(table));
        EXPECT_TRUE(GameEntryBase::Procedure->IsCurrent<ProcedurePreload>());
        // The preload's own pointer is what it recognises. This table was the last thing it waited
        // for, so it also moves on to ProcedureMain within the two steps.
        loaded(preload);
        EXPECT_TRUE(preload->LoadedFlags().at(table));
        EXPECT_TRUE(GameEntryBase::Procedure->IsCurrent<ProcedureMain>());
    }
    std::filesystem::remove_all(content);
}

TEST(Start, TheCommonAtlasesAreReadAheadFromTheConfiguredResourceFolder) {
    // Read ahead while the start scene is built: the paths need the configured folder, so the
    // configuration is in place first.
    Start start;
    ASSERT_NE(GameEntryBase::QXConfig, nullptr);
    ASSERT_FALSE(GameEntryBase::QXConfig->Resources().empty());
    for (std::string_view atlas : CFPreloadingData::PreloadingAtlas) {
        std::string description = GameEntryBase::Resource->ResolvePath(AssetUtility::GetAtlasAsset(atlas, "Modules"));
        ASSERT_TRUE(File::Exists(description)) << description;
        // The first page lies beside its description: the suffix is cut off and "_0.png" put in
        // its place, so Common.spriteatlas would lead to Common_0.png.
        std::string page = description.substr(0, description.size() - std::string(".spriteatlas").size()) + "_0.png";
        // The test steps no frame of its own before this check, because a page that has been taken
        // into use may no longer be pending.
        EXPECT_TRUE(PictureLoader::Shared().IsPending(page)) << page;
    }
}

TEST(Quit, TheQuitTimeIsStoredEvenWhenNothingUsedTheKeyValueStoreBefore) {
    Start start;
    start.reachable = false;
    ASSERT_TRUE(start.RunToHome());
    // Nothing in the test touches the key-value store before this, so what is found afterwards
    // does not rest on an earlier access here.
    start.Drive().GetApp().Quit();
    // Asked before Instance is called, so that the check does not lean on an access that might
    // itself bring the store into being.
    ASSERT_TRUE(QXDictionaryData::Exists());
    EXPECT_FALSE(QXDictionaryData::Instance().GetValue("OffLineData", "").empty());
}

TEST(ChangeScene, ClearsTheStageAndLoadsTheSceneOfTheNextSceneIdsRow) {
    Start start;
    start.reachable = false;
    ASSERT_TRUE(start.RunToHome());
    auto& procedures = *GameEntryBase::Procedure;
    auto* table = GameEntryBase::DataTable->GetDataTable<CFSceneInfo>();
    ASSERT_NE(table, nullptr);
    // One row with tab-separated columns. The checks below rely on three of them: the id 1, the
    // scene name Menu and the background music 7.
    table->ParseText("menu\t1\t\tMenu\t7\n", nullptr);
    // What is on stage when the change begins: a sound, an entity and a loaded scene.
    auto sound = GameEntryBase::Sound->PlaySound(AssetUtility::GetSoundAsset("card_move", "ogg"), "Sound", 0, {});
    ASSERT_TRUE(sound);
    GameEntryBase::Entity->ShowEntity(
        41, "Probe", [](Object& parent) -> Entity& { return parent.CreateChild("probe").Add<Entity>(); }, nullptr);
    // A card layout serves as the loaded scene, as it is an asset the built content is known to
    // carry.
    const std::string shown = "Modules/Common/Templates/Card Item Original";
    GameEntryBase::Scene->LoadScene(shown);
    start.Drive().Step(1);
    // These three make sure there is something to clear; without them the checks after the change
    // could pass on an empty stage.
    ASSERT_TRUE(GameEntryBase::Scene->SceneIsLoaded(shown));
    ASSERT_TRUE(GameEntryBase::Sound->IsPlaying(*sound));
    ASSERT_TRUE(GameEntryBase::Entity->HasEntity(41));

    // The id has to be set before the state is entered, because the change reads it on entry. No
    // frame is stepped before the checks that follow, so the clearing and the request for the new
    // scene must both happen within ChangeState.
    procedures.SetData("NextSceneId", Value(1));
    procedures.ChangeState<ProcedureChangeScene>();
    auto* change = procedures.GetProcedure<ProcedureChangeScene>();
    EXPECT_FALSE(GameEntryBase::Sound->IsPlaying(*sound));
    EXPECT_FALSE(GameEntryBase::Entity->HasEntity(41));
    EXPECT_TRUE(GameEntryBase::Scene->GetLoadedSceneAssetNames().empty());
    EXPECT_TRUE(change->ChangeToMenu());
    EXPECT_EQ(change->BackgroundMusicId(), 7);
    EXPECT_TRUE(GameEntryBase::Scene->SceneIsLoading(AssetUtility::GetSceneAsset("Menu")));

    // Only the load it asked for completes the change.
    auto fire = [](const void* userData) {
        // The event names no scene, so the change can tell its own load only by UserData.
        auto loaded = LoadSceneSuccessEventArgs::Create();
        loaded->UserData = userData;
        GameEntryBase::Event->Fire(nullptr, std::move(loaded));
    };
    fire(&start);
    start.Drive().Step(2);
    EXPECT_FALSE(change->IsChangeSceneComplete());
    fire(change);
    start.Drive().Step(2);
    EXPECT_TRUE(change->IsChangeSceneComplete());

    // A scene id with no row changes no scene and is not the menu.
    procedures.SetData("NextSceneId", Value(2));
    // Going through ProcedureMain leaves the change state, so that it is entered afresh. The
    // completion reached above has to be forgotten: it was true a moment ago and must now be
    // false.
    procedures.ChangeState<ProcedureMain>();
    procedures.ChangeState<ProcedureChangeScene>();
    EXPECT_FALSE(change->ChangeToMenu());
    EXPECT_FALSE(change->IsChangeSceneComplete());
}

TEST(Start, TheUICameraShowsTheFormCanvasAndServesAsTheMainCamera) {
    Start start;
    start.reachable = false;
    ASSERT_TRUE(start.RunToHome());
    ASSERT_NE(GameEntry::FormRoot, nullptr);
    auto* scaler = GameEntry::FormRoot->FindInParents<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    // The published scaler has to be the very one above the form root, not merely another with
    // equal settings.
    EXPECT_EQ(GameEntryBase::CanvasScaler.Get(), scaler);
    ASSERT_TRUE(GameEntryBase::UICamera);
    // Both names lead to one object, so code that asks for the main camera gets the one that shows
    // the forms.
    EXPECT_EQ(GameEntryBase::MainCamera.Get(), GameEntryBase::UICamera.Get());
    // The middle of the screen is the middle of the canvas in the world.
    Vec3 world = QXMath::GetWorldPos(scaler->ScreenSize() * 0.5f);
    Rect canvas = scaler->WorldRect();
    // The middle is the edge plus half the size: a canvas starting at -360 with a width of 720 has
    // its middle at 0. Half a unit is allowed for rounding.
    EXPECT_NEAR(world.x, canvas.x + canvas.width / 2, 0.5f);
    EXPECT_NEAR(world.y, canvas.y + canvas.height / 2, 0.5f);
}

TEST(Pause, PausingTheApplicationHoldsTheSoundsUntilItResumes) {
    Start start;
    start.reachable = false;
    ASSERT_TRUE(start.RunToHome());
    ASSERT_NE(GameEntryBase::Sound, nullptr);
    // Paused through the scene and not through the sound service, so the test covers the link
    // between them. No frame is stepped before the check: the pause must take hold at once.
    start.Drive().GetScene().SetPaused(true);
    EXPECT_TRUE(GameEntryBase::Sound->AllPaused());
    start.Drive().GetScene().SetPaused(false);
    EXPECT_FALSE(GameEntryBase::Sound->AllPaused());
}

TEST(LoadingLayerBar, TheFinishFillsTheBarFromWhereItStandsWithinASecond) {
    Start start;
    start.reachable = false;
    ASSERT_TRUE(start.RunToHome());
    // RunToHome returns as soon as home is asked for, so the home screen needs this time to open
    // and close the layer.
    start.Drive().Wait(1);
    ASSERT_FALSE(start.LoadingShown()) << "the home screen has closed the layer";
    // The layer and its bar are switched on again by hand, and the bar set to 0.2, to give the
    // finish a known place to start from.
    start.Drive().GetScene().Root().Find("Builtin/UI/Loading")->SetActive(true);
    Object* bar = start.Drive().GetScene().Root().Find("Builtin/UI/Loading/LoadSlider");
    ASSERT_NE(bar, nullptr);
    bar->SetActive(true);
    bar->Get<Slider>()->SetValue(0.2f);
    GameEntryBase::Event->Fire(nullptr, UpdateResourceEventArgs::Create(UpdateResourceEventType::LoadResourceFinish));
    // An even fill from 0.2 to 1 within a second stands near 0.6 here, since 0.2 + 0.8 * 0.5 =
    // 0.6. One that began again from zero would only be near 0.5, hence the lower bound.
    start.Drive().Wait(0.5f);
    float halfway = start.Loading()->Progress();
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 1.0f);
    // Brings the total to 1.1 seconds, just past the second the fill may take. The value must then
    // be exactly 1, with no remainder from adding up frames.
    start.Drive().Wait(0.6f);
    EXPECT_EQ(start.Loading()->Progress(), 1.0f);
    // ActiveSelf looks at the bar's own switch, so a hidden parent cannot make this pass.
    EXPECT_FALSE(bar->ActiveSelf()) << "the bar hides once full";
}

TEST(DeviceModels, TheFirstRecordOfTheRunningModelGivesTheLevel) {
    DeviceModelConfig config;
    // NewDeviceModel returns a reference to the record it adds, which is filled by assignment. Two
    // records share the model pixel-7 with different levels, and the third stays as created.
    config.NewDeviceModel() = DeviceModel{"Pixel", "pixel-7", QualityLevelType::Good};
    config.NewDeviceModel() = DeviceModel{"Pixel again", "pixel-7", QualityLevelType::Fastest};
    config.NewDeviceModel();
    // The first match wins: Good, whose value is 3. A model with no record gives 0.
    EXPECT_EQ(config.GetDefaultQualityLevel("pixel-7"), 3);
    EXPECT_EQ(config.GetDefaultQualityLevel("laptop"), 0);
    EXPECT_TRUE(config.RemoveDeviceModelAt(0));
    // An index past the end is refused and removes nothing.
    EXPECT_FALSE(config.RemoveDeviceModelAt(5));
    // With the first record gone, "Pixel again" is the first match and its Fastest gives 0. An
    // unknown model would give 0 as well, so the count below confirms that just one of the three
    // records was removed.
    EXPECT_EQ(config.GetDefaultQualityLevel("pixel-7"), 0);
    EXPECT_EQ(config.GetDeviceModels().size(), 2u);
}

}  // namespace
}  // namespace sol::game::test
