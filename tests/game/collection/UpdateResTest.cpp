// The pack download panel over a scripted update service: ask, progress of its own files,
// success, and a retry that stays while any of its groups failed.
#include <gtest/gtest.h>

#include "CollectionWorld.h"
#include "engine/ui/Text.h"
#include "game/collection/UpdateRes.h"
#include "game/profile/PlayerManager.h"

namespace sol::game::test {
namespace {

// Every test opens this one layout. Open finds the UpdateRes component on its root.
constexpr const char* kPanel = "Modules/Common/Templates/GameUpdateResForm";

// One download the panel asked for. The report callback is kept, so a test can play the service's
// answers later and in the order it chooses.
struct Queued {
    std::string group;
    PlayerManager::PackReport report;
    int priority;
};

class Downloads : public testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<CollectionWorld>(PixelSize{540, 960}, "downloads");
        // A prefix that is not empty lets OnBtnOk queue downloads; the last test clears it and
        // finds the queue empty. Nothing is fetched here, because the updater set below only
        // records the request.
        world->Framework().Resource().SetUpdatePrefixUri("http://127.0.0.1:9/packs");
        PlayerManager::SetPackUpdater([this](const std::string& group, PlayerManager::PackReport report, int priority) {
            queued.push_back({group, std::move(report), priority});
        });
    }
    // The updater is static and its lambda holds this fixture, so it is replaced before the queue
    // it writes to is destroyed.
    void TearDown() override { PlayerManager::SetPackUpdater({}); }
    // Hands the packs to the player manager before the layout opens, then passes the same names,
    // in the same order, as the panel's data. Any name but Role03 is handed down with role 4.
    UpdateRes& Open(std::vector<std::string> groups) {
        Value list = Value::MakeList();
        for (auto& group : groups) {
            PlayerManager::Instance().HandDownLoadRolePack(group == "Role03" ? 3 : 4, group);
            list.Push(Value(group));
        }
        return world->OpenLayout(kPanel, list).Need<UpdateRes>();
    }
    // Answers the queued requests of one group. Without a file name the group's own name is sent,
    // which is how the tests report a whole group's success or failure.
    void Report(const std::string& group, PackStatus status, std::int64_t current = 0, std::int64_t total = 0,
                std::string name = {}) {
        for (auto& q : queued)
            if (q.group == group) q.report(StatusOf(status), current, total, name.empty() ? group : name);
        // The frames let the panel take the report in before the caller checks its step or text.
        world->Step(2);
    }
    std::string Ok(UpdateRes& panel) { return panel.Owner().At("Center/BtnOk/TextOk").Need<Text>().Value(); }
    std::string Percent(UpdateRes& panel) { return panel.Owner().At("Center/Slider/TextPercent").Need<Text>().Value(); }
    std::unique_ptr<CollectionWorld> world;
    std::vector<Queued> queued;
};

TEST_F(Downloads, AskThenShowTheOwnFilesProgressThenSucceed) {
    UpdateRes& panel = Open({"Role03"});
    EXPECT_EQ(panel.CurrentStep(), UpdateRes::Ask);
    EXPECT_EQ(Ok(panel), world->Text("Game.DownTitle"));
    world->SavePng("download-ask-540x960.png");
    // Priority is static and may already have been raised by an earlier panel, so the test expects
    // one step above this reading and not a fixed number.
    const int before = UpdateRes::Priority();
    panel.OnBtnOk();
    EXPECT_EQ(panel.CurrentStep(), UpdateRes::Downloading);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].priority, before + UpdateRes::kPriorityStep);
    // The cached state reads 2 once the download is queued, 3 after the success below, and 4 in
    // the test where the download fails.
    EXPECT_EQ(PlayerManager::Instance().GetDownLoadCacheData("Role03")->state, 2);

    // 512 of 2048 bytes is a quarter, hence 25%.
    Report("Role03", PackStatus::Update, 512, 2048,
           "Assets/GameMain/QXResources/Modules/Common/SpritesPhoto/forest_owl.jpg");
    EXPECT_EQ(Percent(panel), "25%");
    world->SavePng("download-progress-540x960.png");
    // A file of a pack the panel was not opened for moves nothing.
    Report("Role03", PackStatus::Update, 2000, 2048,
           "Assets/GameMain/QXResources/Modules/Common/SpritesPhoto/coast_seal.jpg");
    // Had the report counted, 2000 of 2048 would show nearly 98%.
    EXPECT_EQ(Percent(panel), "25%");
    // The version list says which files are the pack's: a name like one of its pictures is not.
    Report("Role03", PackStatus::Update, 1024, 2048,
           "Assets/GameMain/QXResources/Modules/Common/SpritesPhoto/forest_owl_2.jpg");
    EXPECT_EQ(Percent(panel), "25%");
    // The same 1024 of 2048 that was just ignored now counts and gives 50%, so the file name alone
    // made the difference.
    Report("Role03", PackStatus::Update, 1024, 2048,
           "Assets/GameMain/QXResources/Modules/Common/SpritesBg/forest_owl_video.bytes");
    EXPECT_EQ(Percent(panel), "50%");

    Report("Role03", PackStatus::Success);
    EXPECT_EQ(panel.CurrentStep(), UpdateRes::Done);
    EXPECT_EQ(Ok(panel), world->Text("Reward.Ok"));
    EXPECT_EQ(PlayerManager::Instance().GetDownLoadCacheData("Role03")->state, 3);
}

TEST_F(Downloads, OneFailedGroupOfTwoKeepsTheRetryAndOthersFailuresAreNotOurs) {
    UpdateRes& panel = Open({"Role03", "Role04"});
    panel.OnBtnOk();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].group, "Role04") << "the first listed is queued last, at the higher priority";
    EXPECT_GT(queued[1].priority, queued[0].priority);

    // A silent download of another pack fails: not this panel's failure.
    PlayerManager::Instance().AddDownLoadCacheData({"Gift05", 600005, 2});
    // The failure goes straight to the manager, since Report only reaches requests that this panel
    // queued.
    PlayerManager::Instance().OnFinishDownload(StatusOf(PackStatus::Failed), 0, 0, "Gift05");
    world->Step(2);
    EXPECT_TRUE(panel.FailedList().empty());

    // Role03 has not answered yet, so the failure alone does not settle the step; the panel
    // decides when both groups have reported.
    Report("Role04", PackStatus::Failed);
    EXPECT_EQ(panel.CurrentStep(), UpdateRes::Downloading);
    Report("Role03", PackStatus::Success);
    EXPECT_EQ(panel.CurrentStep(), UpdateRes::Failed) << "a group failed: retry, not success";
    EXPECT_EQ(Ok(panel), world->Text("GameFail.Retry"));

    // Cleared so that the count below holds only what the retry queues.
    queued.clear();
    panel.OnBtnOk();
    ASSERT_EQ(queued.size(), 1u) << "only the failed group again";
    EXPECT_EQ(queued[0].group, "Role04");
    // Unlike the first attempt, a retry does not go back to Downloading: the step stays Failed
    // until the group succeeds.
    EXPECT_EQ(panel.CurrentStep(), UpdateRes::Failed);
    Report("Role04", PackStatus::Success);
    EXPECT_EQ(panel.CurrentStep(), UpdateRes::Done);
}

TEST_F(Downloads, AFailureOffersARetryWithTheNetworkMessage) {
    UpdateRes& panel = Open({"Role03"});
    panel.OnBtnOk();
    Report("Role03", PackStatus::Failed);
    EXPECT_EQ(panel.CurrentStep(), UpdateRes::Failed);
    EXPECT_EQ(world->LastMessage(), world->Text("Game.CheckNet"));
    EXPECT_EQ(PlayerManager::Instance().GetDownLoadCacheData("Role03")->state, 4);
    world->SavePng("download-retry-540x960.png");
}

TEST_F(Downloads, WithoutAnUpdateServerTheWaitMaskCountsDown) {
    // Undoes the prefix from SetUp before the panel opens, so confirming starts the wait mask and
    // queues nothing.
    world->Framework().Resource().SetUpdatePrefixUri("");
    UpdateRes& panel = Open({"Role03"});
    panel.OnBtnOk();
    EXPECT_TRUE(panel.IsWaiting());
    EXPECT_TRUE(queued.empty());
    // Half a second beyond the full wait, so the end of the countdown does not hang on a single
    // frame.
    world->Wait(UpdateRes::kWaitSeconds + 0.5f);
    EXPECT_FALSE(panel.IsWaiting());
    EXPECT_EQ(world->LastMessage(), world->Text("Game.NoNetReOpen"));
}

}  // namespace
}  // namespace sol::game::test
