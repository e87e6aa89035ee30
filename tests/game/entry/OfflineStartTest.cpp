// The shipped start: no server, everything from the package, up to the home screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "StartFixture.h"
#include "engine/scene/Object.h"
#include "framework/core/GameEntryBase.h"
#include "framework/data/DataTableExtension.h"
#include "framework/util/AssetUtility.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardView.h"
#include "game/data/DataTables.h"
#include "game/dialogs/DialogServices.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameHost.h"
#include "game/entry/LoadingLayer.h"
#include "game/entry/procedures/ProcedureMain.h"
#include "game/entry/procedures/ProcedurePreload.h"
#include "game/profile/ActivityManager.h"
#include "game/shell/Constant.h"
#include "probe/AllocationCount.h"
#include "services/core/FrameworkComponents.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/procedure/ProcedureComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/setting/SettingComponent.h"

namespace sol::game::test {
namespace {

// With no network, and with a network but no addresses, the start asks nothing of anyone.
class OfflineStart : public ::testing::TestWithParam<bool> {};

TEST_P(OfflineStart, ReachesHomeWithEveryTableAndTheCardPoolAndNoDialog) {
    Start start;
    start.reachable = GetParam();
    ASSERT_TRUE(start.RunToHome()) << "the home screen is asked for";
    EXPECT_EQ(start.Dialog(), nullptr);
    EXPECT_TRUE(start.opened.empty());
    auto& procedures = *GameEntryBase::Procedure;
    EXPECT_TRUE(procedures.IsCurrent<ProcedureMain>());
    EXPECT_EQ(GameEntryBase::Resource->UpdatePrefixUri(), GameEntryBase::Resource->ReadOnlyPath())
        << "the offline path reads the package";

    auto* preload = procedures.GetProcedure<ProcedurePreload>();
    int tables = 0;
    for (auto& [key, done] : preload->LoadedFlags()) {
        EXPECT_TRUE(done) << key;
        tables += key.find("/DataTables/Bytes/") != std::string::npos;
    }
    EXPECT_EQ(tables, static_cast<int>(CFDataTableNameList::DataTableNames.size()));
    // The preload takes its three atlases by name; the others of the game's list come when first
    // needed, so each listed name must ship.
    for (std::string_view atlas : QXAtlasNameList::AtlasNames)
        EXPECT_TRUE(GameEntryBase::Resource->HasAsset(AssetUtility::GetAtlasAsset(atlas, "Modules"))) << atlas;
    for (std::string_view atlas : CFPreloadingData::PreloadingAtlas)
        EXPECT_TRUE(preload->LoadedFlags().count("Atlas." + std::string(atlas))) << atlas;
    // The pooled views are the cards of their ids, face up, switched on, out of sight under the
    // pool's object, which is off.
    for (int id : {14, 52}) {
        auto& pool = rules::GamePoolManager::Instance();
        auto view = std::dynamic_pointer_cast<PooledCardView>(pool.GetCardItem(id));
        ASSERT_TRUE(view && view->View()) << id;
        const auto& card = view->View()->Need<CardItem>();
        EXPECT_EQ(card.Id, id);
        EXPECT_EQ(card.Suit, id == 14 ? 1 : 3);
        EXPECT_EQ(card.Rank, id == 14 ? 1 : 13);
        EXPECT_TRUE(card.isOpen);
        EXPECT_TRUE(view->View()->ActiveSelf());
        EXPECT_FALSE(view->View()->ActiveInHierarchy());
        EXPECT_EQ(view->View()->LocalPosition().x, -2000.0f);
        pool.RelaseCardItem(view);
        EXPECT_FALSE(view->View()->ActiveSelf()) << "a view given back rests switched off";
    }
    EXPECT_EQ(start.PooledCards(), 52);
    EXPECT_EQ(start.Loading()->Progress(), 1.0f) << "the bar is full before home opens";
    EXPECT_NE(GameEntryBase::Localization->GetString("CheckVersion.Tips2").find("<NoKey>"), 0u);

    // The home screen says when it is up; half a second after it opens the layer has gone.
    EXPECT_TRUE(start.LoadingShown());
    start.Drive().Wait(0.4f);
    EXPECT_TRUE(start.LoadingShown());
    start.Drive().Wait(0.25f);
    EXPECT_FALSE(start.LoadingShown());

    // With no reachability, main waits without counting towards a re-check.
    if (!GetParam()) {
        start.Drive().Wait(12);
        EXPECT_EQ(procedures.GetProcedure<ProcedureMain>()->CheckUrlTime(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Reachability, OfflineStart, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reachable" : "Unreachable"; });

TEST(Start, AJapaneseDeviceStartsInJapaneseAndTheFirstLaunchTimeIsKept) {
    std::string launchTime;
    auto data = FreshFolder("japanese");
    {
        Start start(Options(std::nullopt, data, Language::Japanese));
        start.reachable = false;
        ASSERT_TRUE(start.RunToHome());
        EXPECT_EQ(GameEntryBase::Localization->GetLanguage(), Language::Japanese);
        EXPECT_EQ(GameEntryBase::Setting->GetString(Constant::Setting::Language), "Japanese");
        bool japaneseDictionary = false;
        for (auto& [key, done] : GameEntryBase::Procedure->GetProcedure<ProcedurePreload>()->LoadedFlags())
            japaneseDictionary =
                japaneseDictionary || key.find("/Localization/Japanese/Dictionaries/Default.json") != std::string::npos;
        EXPECT_TRUE(japaneseDictionary);
        EXPECT_EQ(GameEntryBase::Localization->GetString("CheckVersion.TryagainKey"), "再試行");
        EXPECT_EQ(GameEntryBase::Resource->CurrentVariant(), "zh-cn");
        launchTime = GameEntryBase::Setting->GetString(LoadingLayer::kLaunchTimeKey);
        EXPECT_FALSE(launchTime.empty());
        GameEntryBase::Setting->SetString(LoadingLayer::kLaunchTimeKey, "first");
        GameEntryBase::Setting->Save();
    }
    // A second start on the same folder keeps the stored language and the first launch time.
    Start again(Options(std::nullopt, data));
    again.reachable = false;
    ASSERT_TRUE(again.RunToHome());
    EXPECT_EQ(GameEntryBase::Localization->GetLanguage(), Language::Japanese);
    EXPECT_EQ(GameEntryBase::Setting->GetString(LoadingLayer::kLaunchTimeKey), "first");
    std::filesystem::remove_all(data);
}

// The device's language reaches the localization component through the dictionary parser's
// mapping: Portuguese of Brazil is the framework's Portuguese, Hindi falls back to English.
TEST(Start, TheDevicesLanguageIsMappedToTheFrameworksLanguage) {
    for (auto [device, mapped] : {std::pair{Language::PortugueseBrazil, Language::PortuguesePortugal},
                                  std::pair{Language::Hindi, Language::English}}) {
        auto data = FreshFolder("device-language");
        Start start(Options(std::nullopt, data, device));
        start.reachable = false;
        ASSERT_TRUE(start.RunToHome());
        EXPECT_EQ(GameEntryBase::Localization->SystemLanguage(), mapped) << LanguageName(device);
        EXPECT_EQ(GameEntryBase::Localization->GetLanguage(), mapped) << LanguageName(device);
        std::filesystem::remove_all(data);
    }
}

// A device's locale names its language whether or not the game speaks it, so that what the
// game reports of the device (the feedback mail) is the device's own language.
TEST(Start, TheDevicesLocaleNamesItsLanguageAndTheParserMapsIt) {
    struct Case {
        const char* tag;
        Language device;
        Language mapped;
    };
    const Case cases[] = {
        {"pl-PL", Language::Polish, Language::Polish},
        {"cs", Language::Czech, Language::Czech},
        {"nb_NO", Language::Norwegian, Language::Norwegian},
        {"iw-IL", Language::Hebrew, Language::Hebrew},
        {"sh", Language::SerboCroatian, Language::SerboCroatian},
        {"ar-EG", Language::Arabic, Language::Arabic},
        {"uk-UA", Language::Ukrainian, Language::Ukrainian},
        {"pt-BR", Language::PortugueseBrazil, Language::PortuguesePortugal},
        {"zh-Hant-TW", Language::ChineseTraditional, Language::ChineseTraditional},
        {"zh-CN", Language::ChineseSimplified, Language::ChineseSimplified},
        {"hi-IN", Language::Hindi, Language::English},
        {"hr", Language::Croatian, Language::English},
        {"sr-Latn", Language::SerbianLatin, Language::English},
        {"en-US", Language::English, Language::English},
        {"xx-YY", Language::English, Language::English},
        {"", Language::Unspecified, Language::Unspecified},
        {"C", Language::Unspecified, Language::Unspecified},
    };
    for (const auto& c : cases) {
        const Language device = GameHost::LanguageOfTag(c.tag);
        EXPECT_EQ(LanguageName(device), LanguageName(c.device)) << c.tag;
        EXPECT_EQ(LanguageName(LocalizationJsonHelper::SystemLanguage(device)), LanguageName(c.mapped)) << c.tag;
    }
}

TEST(Start, WithTheTextLoadTypeEveryTableIsReadFromItsTextFile) {
    Start start(Options(R"({"LoadType":"Text"})"));
    start.reachable = false;
    ASSERT_TRUE(start.RunToHome());
    int tables = 0;
    for (auto& [key, done] : GameEntryBase::Procedure->GetProcedure<ProcedurePreload>()->LoadedFlags()) {
        EXPECT_TRUE(done) << key;
        EXPECT_EQ(key.find("/DataTables/Bytes/"), std::string::npos) << key;
        tables += key.find("/DataTables/Txt/") != std::string::npos && key.ends_with(".txt");
    }
    EXPECT_EQ(tables, static_cast<int>(CFDataTableNameList::DataTableNames.size()));
}

// Content read straight from its sources skips the version check and the resource variant;
// content only from the package initialises it and goes to the preload. Neither asks a server,
// and main never checks again.
TEST(Start, TheEditorAndPackageResourceModesReachHomeWithoutAVersionCheck) {
    for (const char* mode : {"Editor", "Package"}) {
        Start start(Options(std::string(R"({"Resource":{"Mode":")") + mode + R"("}})"));
        bool checked = false;
        auto look = [&](const void*, GameEventArgs& e) {
            auto type = dynamic_cast<UpdateResourceEventArgs&>(e).EventType;
            checked = checked || type == UpdateResourceEventType::UpdateBuildInfo ||
                      type == UpdateResourceEventType::CheckResourceFile ||
                      type == UpdateResourceEventType::UpdateResource;
        };
        GameEntryBase::Event->Subscribe(UpdateResourceEventArgs::EventId(), EventHandler::Named(&look, "look", look));
        ASSERT_TRUE(start.RunToHome()) << mode;
        EXPECT_FALSE(checked) << mode;
        auto& resource = *GameEntryBase::Resource;
        EXPECT_TRUE(resource.UpdatePrefixUri().empty()) << mode;
        EXPECT_EQ(resource.CurrentVariant(), std::string(mode) == "Editor" ? "" : "en-us") << mode;
        start.Drive().Wait(12);
        EXPECT_TRUE(GameEntryBase::Procedure->IsCurrent<ProcedureMain>()) << mode;
    }
}

TEST(Start, APausedGameClockHoldsTheRecheckOfAnOfflineStart) {
    Start start;  // reachable, but no address answers: the start is offline
    ASSERT_TRUE(start.RunToHome());
    int checks = 0;
    auto count = [&](const void*, GameEventArgs& e) {
        checks += dynamic_cast<UpdateResourceEventArgs&>(e).EventType == UpdateResourceEventType::UpdateBuildInfo;
    };
    GameEntryBase::Event->Subscribe(UpdateResourceEventArgs::EventId(), EventHandler::Named(&checks, "count", count));
    auto& main = *GameEntryBase::Procedure->GetProcedure<ProcedureMain>();
    const float counted = main.CheckUrlTime();
    GameEntryBase::Base->PauseGame();
    start.Drive().Wait(12);
    EXPECT_FLOAT_EQ(main.CheckUrlTime(), counted);
    EXPECT_EQ(checks, 0);
    GameEntryBase::Base->ResumeGame();
    start.Drive().Wait(ProcedureMain::kRecheckSeconds - counted - 0.5f);
    EXPECT_EQ(checks, 0);
    start.Drive().Wait(1);
    EXPECT_EQ(checks, 1);
}

// A backslash is part of a folder's name here, not a separator: the offline prefix keeps it,
// so main still sees an offline start and counts towards the re-check.
TEST(Start, AnOfflineStartFromAFolderWithABackslashInItsNameCountsTowardsTheRecheck) {
    auto copy = CopyOfContent();
    auto folder = copy.parent_path() / (copy.filename().string() + "\\package");
    std::filesystem::rename(copy, folder);
    {
        StartOptions options;
        options.content = folder.string();
        Start start(options);  // reachable, but no address answers: the start is offline
        ASSERT_TRUE(start.RunToHome());
        EXPECT_EQ(GameEntryBase::Resource->UpdatePrefixUri(), folder.string());
        start.Drive().Wait(1);
        EXPECT_GT(GameEntryBase::Procedure->GetProcedure<ProcedureMain>()->CheckUrlTime(), 0);
    }
    std::filesystem::remove_all(folder);
}

// Main looks at the update prefix every frame after an offline start: at rest on home, the
// frames that draw nothing allocate nothing, that look included. Only the frame loop's thread
// is counted: the store's write of an earlier save may finish during these frames.
TEST(Start, AfterAnOfflineStartTheFramesAtRestOnHomeAllocateNothing) {
    Start start;
    start.reachable = false;
    ASSERT_TRUE(start.RunToHome());
    start.Drive().Wait(8);
    sol::probe::WatchThisThread();
    std::uint64_t allocations = 0;
    int quiet = 0;
    for (int frame = 0; frame < 180; ++frame) {
        const auto drawn = start.Drive().FramesDrawn();
        const auto before = sol::probe::WatchedAllocations();
        start.Drive().Step(1);
        if (start.Drive().FramesDrawn() != drawn) continue;
        ++quiet;
        allocations += sol::probe::WatchedAllocations() - before;
    }
    ASSERT_GT(quiet, 0);
    EXPECT_EQ(allocations, 0u);
}

TEST(Start, AFirstStartStoresTheRewardedSaveHistoryWithRoleOneUnlocked) {
    Start start;
    start.reachable = false;
    ASSERT_TRUE(start.RunToHome());
    start.Drive().Wait(1);
    ASSERT_FALSE(GameEntryBase::Setting->GetString("PlayerInfo").empty()) << "the profile has started";
    EXPECT_EQ(GameEntryBase::Setting->GetString(Constant::Setting::PhotoWatchAdHistory),
              R"({"WatchList":["Vestan_1_"]})");
}

// The start-up's own words (the retry dialog a later version check may show) come from the
// built-in dictionary; a language switch, which empties the texts, brings them back in the new
// language beside the full dictionary's.
TEST(Start, ALanguageSwitchKeepsTheStartUpWordsInTheNewLanguage) {
    Start start;
    start.reachable = false;
    ASSERT_TRUE(start.RunToHome());
    ASSERT_EQ(GameEntryBase::Localization->GetString("CheckVersion.TryagainKey"), "Try again");
    Dialogs::Services().SetLanguage("French");
    start.Drive().Wait(1);
    EXPECT_EQ(GameEntryBase::Localization->GetString("Home.Play"), "Jouer");
    EXPECT_EQ(GameEntryBase::Localization->GetString("CheckVersion.TryagainKey"), "Réessayer");
}

// A remote configuration's activity windows decide which activities open, and the table's own
// dates then count for nothing. Row 1 of the shipped table is a special-gold activity.
struct ActivityWindowCase {
    const char* window;
    bool open;
};
class RemoteActivityWindow : public ::testing::TestWithParam<ActivityWindowCase> {};

TEST_P(RemoteActivityWindow, DecidesWhetherTheActivityOpensAtStart) {
    const std::string config =
        std::string(R"({"Custom":{"RemoteConfig":{"ActivityData":{"activity":[)") + GetParam().window + "]}}}}";
    Start start(Options(config));
    start.reachable = false;
    ASSERT_TRUE(start.RunToHome());
    auto& activities = ActivityManager::Instance();
    EXPECT_EQ(activities.HasActiveActivityId(1), GetParam().open);
    EXPECT_EQ(activities.HasSpeColletActivity(), GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, RemoteActivityWindow,
    ::testing::Values(
        ActivityWindowCase{R"({"id":1,"startTime":"2000-01-01 00:00:00","endTime":"2099-12-31 23:59:59"})", true},
        ActivityWindowCase{R"({"id":1,"startTime":"2000-01-01 00:00:00","endTime":"2000-01-02 00:00:00"})", false}),
    [](const auto& info) { return info.param.open ? std::string("OpenNow") : std::string("OverLongAgo"); });

}  // namespace
}  // namespace sol::game::test
