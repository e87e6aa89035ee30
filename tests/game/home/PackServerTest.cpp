// A role whose pack lives only on an update server on loopback: Play at that role asks for the
// pack, the panel's OK fetches it with progress, and once the panel is closed Play deals; with
// the server failing, the panel offers a retry.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <thread>

#include "CollectionWorld.h"
#include "base/Crypto.h"
#include "base/File.h"
#include "base/Record.h"
#include "engine/ui/Text.h"
#include "framework/online/UpdateResourceService.h"
#include "game/collection/UpdateRes.h"
#include "game/home/HomeForm.h"
#include "game/match/SettingsStore.h"
#include "game/profile/ChapterManager.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/NetworkExtension.h"
#include "services/resource/ResourceComponent.h"
#include "services/resource/VersionList.h"
#include "support/PackServer.h"

namespace sol::game::test {
namespace {

constexpr const char* kHome = "Modules/Home/Templates/HomeForm";
constexpr const char* kPanel = "Modules/Common/Templates/GameUpdateResForm";
constexpr int kGameForm = 10001, kUpdateRes = 20031;
constexpr const char* kGroup = "Role03";

class PackOnServer : public testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<CollectionWorld>(PixelSize{540, 960}, "packs");
        auto& resources = world->Framework().Resource();
        // The package as shipped without the role's pack: every built file linked, those of
        // the pack left out.
        const std::string built = SOLITAIRE_BUILT_CONTENT;
        const auto package = world->DataFolder() / "package";
        const auto source = std::filesystem::absolute(built);
        for (const auto& item : std::filesystem::recursive_directory_iterator(source)) {
            const auto at = package / std::filesystem::relative(item.path(), source);
            if (item.is_directory())
                std::filesystem::create_directories(at);
            else
                std::filesystem::create_symlink(item.path(), at);
        }
        readWrite = (world->DataFolder() / "updated").string();
        resources.SetReadWritePath(readWrite);
        resources.SetUpdatePrefixUri(server.Prefix());
        // A failed file is tried again, and each failure before the last is told to the panel.
        resources.SetUpdateRetryCount(3);
        // The server's list holds the role's pack alone, with the built files' own bytes.
        const auto shipped = FromJson<VersionList>(File::Read(built + "/GameResourceVersion.json"));
        VersionList list;
        list.InternalResourceVersion = shipped.InternalResourceVersion;
        for (const auto& entry : shipped.Resources)
            if (entry.InGroup(kGroup)) {
                list.Resources.push_back(entry);
                server.files[entry.Name] = File::Read(built + "/" + entry.Name);
                packFiles.push_back(entry.Name);
                std::filesystem::remove(package / entry.Name);
            }
        ASSERT_FALSE(packFiles.empty());
        // The package's own list names what it holds, so the pack is not taken as present.
        VersionList packaged = shipped;
        std::erase_if(packaged.Resources, [](const ResourceEntry& e) { return e.InGroup(kGroup); });
        std::filesystem::remove(package / "GameResourceVersion.json");
        File::Write((package / "GameResourceVersion.json").string(), ToJson(packaged));
        resources.SetReadOnlyPath(package.string());
        const std::string text = ToJson(list);
        server.files["GameResourceVersion.json"] = text;
        std::optional<bool> listed;
        resources.UpdateVersionList(
            static_cast<std::int64_t>(text.size()), VersionListHashCode(text), 0, 0,
            [&](const std::string&) { listed = true; },
            [&](const std::string&, const std::string&) { listed = false; });
        ASSERT_TRUE(Pump([&] { return listed.has_value(); }));
        ASSERT_EQ(listed, true);

        // The pack's files count as on the device once the update has put them there.
        world->isLocal = [this](const std::string& path) {
            const bool inPack = std::find(packFiles.begin(), packFiles.end(), "Assets/GameMain/QXResources/" + path) !=
                                    packFiles.end() ||
                                std::find(packFiles.begin(), packFiles.end(), path) != packFiles.end();
            auto& r = world->Framework().Resource();
            if (!inPack) return r.HasAsset(path);
            return r.ResolvePath(path).rfind(readWrite, 0) == 0 ||
                   r.ResolvePath("Assets/GameMain/QXResources/" + path).rfind(readWrite, 0) == 0;
        };
        updates = std::make_unique<UpdateResourceService>(world->Framework().Event(), resources);
        PlayerManager::SetPackUpdater([this](const std::string& group, PlayerManager::PackReport report, int priority) {
            NetworkExtension::TryUpdateResources(*updates, group, std::move(report), priority);
        });

        home = &world->OpenLayout(kHome).Need<HomeForm>();
        world->Wait(0.5f);
        for (int role = 1; role <= 2; ++role) {
            ChapterManager::Instance().AddChapterRoleStar(role, PlayerManager::FindRole(role)->NeedStar);
            home->BackHome("CongratulationsForm");
            world->Wait(0.5f);
        }
        ASSERT_EQ(MatchSettings().GetInt("HomeCurRoleId", 1), 3);
    }
    void TearDown() override { PlayerManager::SetPackUpdater({}); }
    /// Runs frames with real pauses, so the server's thread answers; whether done came true.
    bool Pump(const std::function<bool()>& done) {
        for (int i = 0; i < 1500 && !done(); ++i) {
            world->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    UpdateRes& PlayAsksForThePack() {
        world->opened.clear();
        home->OnBtnPlay();
        EXPECT_FALSE(world->LastOpened(kGameForm)) << "no deal without the role's picture";
        const auto asked = world->LastOpened(kUpdateRes);
        EXPECT_TRUE(asked);
        EXPECT_EQ(asked->userData.At(0).AsText(), kGroup);
        return world->OpenLayout(kPanel, asked->userData).Need<UpdateRes>();
    }
    sol::test::PackServer server;
    std::unique_ptr<CollectionWorld> world;
    std::unique_ptr<UpdateResourceService> updates;
    std::string readWrite;
    std::vector<std::string> packFiles;
    HomeForm* home = nullptr;
};

TEST_F(PackOnServer, PlayAsksForThePackTheOkFetchesItWithProgressAndThenPlayDeals) {
    UpdateRes& panel = PlayAsksForThePack();
    EXPECT_EQ(panel.CurrentStep(), UpdateRes::Ask);
    panel.OnBtnOk();
    EXPECT_EQ(panel.CurrentStep(), UpdateRes::Downloading);
    EXPECT_TRUE(panel.Owner().At("Center/Slider").ActiveSelf()) << "progress shows";
    ASSERT_TRUE(Pump([&] { return panel.CurrentStep() == UpdateRes::Done; }));
    EXPECT_GE(server.served.load(), static_cast<int>(packFiles.size()));
    for (const auto& name : packFiles)
        EXPECT_EQ(File::Read(world->Framework().Resource().ResolvePath(name)), server.files[name]) << name;
    world->SavePng("pack-fetched-540x960.png");
    panel.OnBtnOk();  // closes the panel
    EXPECT_TRUE(panel.IsLeave);

    world->opened.clear();
    home->OnBtnPlay();
    EXPECT_TRUE(world->LastOpened(kGameForm)) << "the pack is here: Play deals";
}

TEST_F(PackOnServer, AFailingServerLeavesTheRetry) {
    server.failing = true;
    UpdateRes& panel = PlayAsksForThePack();
    panel.OnBtnOk();
    ASSERT_TRUE(Pump([&] { return panel.CurrentStep() == UpdateRes::Failed; }));
    EXPECT_EQ(panel.Owner().At("Center/BtnOk/TextOk").Need<Text>().Value(), world->Text("GameFail.Retry"));
    EXPECT_EQ(world->LastMessage(), world->Text("Game.CheckNet"));

    // The server is back: the retry fetches the pack.
    server.failing = false;
    panel.OnBtnOk();
    ASSERT_TRUE(Pump([&] { return panel.CurrentStep() == UpdateRes::Done; }));
}

}  // namespace
}  // namespace sol::game::test
