#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "base/Crypto.h"
#include "base/File.h"
#include "framework/online/UpdateResourceService.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/resource/ResourceEvents.h"
#include "services/resource/VersionList.h"
#include "support/PackServer.h"

namespace sol {
namespace {

// The resource manager's side: updates that the test completes, and the per-file events.
class UpdateQueue : public ::testing::Test {
protected:
    // The starter only notes the group and keeps its completion, so a group stays running until
    // the test ends it. Starting the same group again replaces the stored completion; a test that
    // needs the earlier one must copy it first.
    UpdateQueue()
        : service(events, [this](const std::string& group, std::function<void(const std::string&, bool)> complete) {
              started.push_back(group);
              completions[group] = std::move(complete);
          }) {}

    // The label is copied into the callback, so two requests for one group can be told apart:
    // "again 12 10/10 Role1.dat" came to the second request for the pack, not the first.
    ResourceReport Recorder(std::string who) {
        return [this, who](CallBackStatus status, std::int64_t current, std::int64_t total, const std::string& name) {
            reports.push_back(who + " " + std::to_string(static_cast<int>(status)) + " " + std::to_string(current) +
                              "/" + std::to_string(total) + " " + name);
        };
    }
    // The service hears a completion at the next event update, after the file events before it.
    void Complete(const std::string& group, bool success) {
        // A group that was never started has no entry, and at() throws then, so this also catches
        // a test that completes a group too early.
        completions.at(group)(group, success);
        events.Update();
    }
    void FileStart(const std::string& group, const std::string& file, std::int64_t zipLength) {
        auto args = ResourceUpdateStartEventArgs::Create();
        args->GroupName = group;
        args->Name = file;
        args->ZipLength = zipLength;
        // FireNow reaches the service within the call, so a test can check the outcome on the next
        // line without an event update.
        events.FireNow(nullptr, std::move(args));
    }
    void FileProgress(const std::string& group, const std::string& file, std::int64_t current) {
        auto args = ResourceUpdateChangedEventArgs::Create();
        args->GroupName = group;
        args->Name = file;
        args->CurrentLength = current;
        events.FireNow(nullptr, std::move(args));
    }
    // The pair of counts decides the outcome: 1 of 3 means the file will be tried again and the
    // group keeps its slot, 3 of 3 means the group is given up. The error text appears in no
    // report.
    void FileFailure(const std::string& group, const std::string& file, int retry, int limit) {
        auto args = ResourceUpdateFailureEventArgs::Create();
        args->GroupName = group;
        args->Name = file;
        args->RetryCount = retry;
        args->TotalRetryCount = limit;
        args->ErrorMessage = "broken";
        events.FireNow(nullptr, std::move(args));
    }

    // The order of these members matters: the service is built from the event component and its
    // starter writes to the containers, so it is declared last, built last and destroyed first.
    EventComponent events;
    std::vector<std::string> started;
    std::map<std::string, std::function<void(const std::string&, bool)>> completions;
    std::vector<std::string> reports;
    UpdateResourceService service;
};

// "one" starts at once because nothing is running. "two" and "three" share priority 10 and go in
// the order they were asked for. The second request for "one" neither starts another update nor
// gets a report, in spite of its priority of 50. No file event was fired, hence 0/0 throughout.
TEST_F(UpdateQueue, OneGroupRunsAtATimeAndTheHighestPriorityIsNext) {
    service.UpdateResources("one", Recorder("one"), 0);
    service.UpdateResources("two", Recorder("two"), 10);
    service.UpdateResources("three", Recorder("three"), 10);
    service.UpdateResources("one", Recorder("again"), 50);
    EXPECT_EQ(started, std::vector<std::string>{"one"});
    Complete("one", true);
    Complete("two", true);
    Complete("three", false);
    EXPECT_EQ(started, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(reports, (std::vector<std::string>{"one 1 0/0 one", "two 1 0/0 two", "three 2 0/0 three"}));
    EXPECT_TRUE(service.Queue().empty());
    EXPECT_EQ(events.Count(ResourceUpdateStartEventArgs::EventId()), 0u) << "an empty queue listens to nothing";
}

// A failure below the limit is told to the callback, yet "later" with its higher priority must
// wait until the group completes.
TEST_F(UpdateQueue, ARetriedFileReportsItsFailureAndKeepsTheGroupsSlot) {
    service.UpdateResources("pack", Recorder("pack"), 0);
    service.UpdateResources("later", Recorder("later"), 5);
    FileStart("pack", "Role1.dat", 100);
    FileProgress("pack", "Role1.dat", 40);
    FileFailure("pack", "Role1.dat", 1, 3);
    EXPECT_EQ(started, std::vector<std::string>{"pack"}) << "no second group beside one being retried";
    FileStart("pack", "Role1.dat", 100);
    FileProgress("pack", "Role1.dat", 100);
    Complete("pack", true);
    // The failure carries the group's name and the progress reached so far, 40/100. The second
    // start of the file sets the count back to 0/100.
    EXPECT_EQ(reports, (std::vector<std::string>{"pack 11 0/100 Role1.dat", "pack 12 40/100 Role1.dat",
                                                 "pack 2 40/100 pack", "pack 11 0/100 Role1.dat",
                                                 "pack 12 100/100 Role1.dat", "pack 1 100/100 pack"}));
    EXPECT_EQ(started, (std::vector<std::string>{"pack", "later"}));
    EXPECT_EQ(service.RunningCount(), 1);
}

// The third failure of three frees the slot inside the event call, so "high" starts without an
// update and ahead of "low". The callback of "broken" gets no report for that last failure.
TEST_F(UpdateQueue, AGroupGivenUpStartsTheNextAndItsLateProgressGoesNowhere) {
    service.UpdateResources("broken", Recorder("broken"), 0);
    service.UpdateResources("low", Recorder("low"), 1);
    service.UpdateResources("high", Recorder("high"), 9);
    FileStart("broken", "Gift.dat", 10);
    FileFailure("broken", "Gift.dat", 3, 3);
    EXPECT_EQ(started, (std::vector<std::string>{"broken", "high"}));
    EXPECT_EQ(service.RunningCount(), 1);
    // The manager may still finish the given-up group; that reaches no one.
    FileStart("broken", "Gift2.dat", 10);
    FileProgress("broken", "Gift2.dat", 5);
    Complete("broken", false);
    FileStart("high", "High.dat", 20);
    Complete("high", true);
    Complete("low", true);
    // "low" had no file events of its own, so its success repeats the last numbers heard, 0/20
    // from High.dat.
    EXPECT_EQ(reports, (std::vector<std::string>{"broken 11 0/10 Gift.dat", "high 11 0/20 High.dat", "high 1 0/20 high",
                                                 "low 1 0/20 low"}));
    EXPECT_EQ(service.RunningCount(), 0);
}

TEST_F(UpdateQueue, TheLateCompletionOfAGroupGivenUpDoesNotEndTheSameGroupAskedForAgain) {
    service.UpdateResources("pack", Recorder("first"), 0);
    service.UpdateResources("other", Recorder("other"), 0);
    FileStart("pack", "Role1.dat", 10);
    FileFailure("pack", "Role1.dat", 3, 3);
    // A copy, because starting "pack" again overwrites the entry in the map and this completion
    // belongs to the first update.
    auto lateCompletion = completions.at("pack");
    service.UpdateResources("pack", Recorder("again"), 0);
    lateCompletion("pack", false);
    events.Update();
    // The queue counts the running group too: "other" is running and the new "pack" waits.
    // Matching the late completion by name alone would have removed the waiting request.
    ASSERT_EQ(service.Queue().size(), 2u) << "the new request still waits";
    Complete("other", true);
    EXPECT_EQ(started, (std::vector<std::string>{"pack", "other", "pack"}));
    Complete("pack", true);
    EXPECT_EQ(reports,
              (std::vector<std::string>{"first 11 0/10 Role1.dat", "other 1 0/10 other", "again 1 0/10 pack"}));
}

// The manager goes on with the other files of a group given up; their events come before
// those of the same group asked for again, and belong to no one.
TEST_F(UpdateQueue, TheRestOfAGroupGivenUpReachesNeitherItNorTheSameGroupAskedForAgain) {
    // Here nothing else is queued, so the same group starts again at once, while the first update
    // is still sending events under the same group name. Until the old completion has arrived,
    // such events must not be credited to the new request.
    service.UpdateResources("pack", Recorder("first"), 0);
    FileStart("pack", "Role1.dat", 10);
    FileFailure("pack", "Role1.dat", 3, 3);
    auto lateCompletion = completions.at("pack");
    service.UpdateResources("pack", Recorder("again"), 0);
    EXPECT_EQ(started, (std::vector<std::string>{"pack", "pack"}));
    // The first update's second file, then its end.
    FileStart("pack", "Role1b.dat", 20);
    FileProgress("pack", "Role1b.dat", 4);
    FileFailure("pack", "Role1b.dat", 1, 3);
    // This would be the final failure for any request matched by group name; the new one must
    // outlive it.
    FileFailure("pack", "Role1b.dat", 3, 3);
    lateCompletion("pack", false);
    events.Update();
    ASSERT_EQ(service.Queue().size(), 1u) << "the new request is not given up by the old update's failures";
    // The new update, with both files again.
    FileStart("pack", "Role1.dat", 10);
    FileProgress("pack", "Role1.dat", 10);
    FileStart("pack", "Role1b.dat", 20);
    FileProgress("pack", "Role1b.dat", 20);
    Complete("pack", true);
    // The start at 0/20 and the progress of 4/20 fired for Role1b.dat by the old update are
    // absent; the new request hears of that file only from its own start.
    EXPECT_EQ(reports, (std::vector<std::string>{"first 11 0/10 Role1.dat", "again 11 0/10 Role1.dat",
                                                 "again 12 10/10 Role1.dat", "again 11 0/20 Role1b.dat",
                                                 "again 12 20/20 Role1b.dat", "again 1 20/20 pack"}));
    EXPECT_TRUE(service.Queue().empty());
    EXPECT_EQ(service.RunningCount(), 0);
}

// After destroying, the late completion of "pack" must neither report nor start "later". The next
// request subscribes again, so the old file's progress does reach the service, but without a
// record of the file it yields no report.
TEST_F(UpdateQueue, DestroyingForgetsTheQueueAndTheNextRequestStartsAtOnce) {
    service.UpdateResources("pack", Recorder("pack"), 0);
    service.UpdateResources("later", Recorder("later"), 0);
    FileStart("pack", "Role1.dat", 10);
    service.DoDestroy();
    EXPECT_TRUE(service.Queue().empty());
    EXPECT_EQ(service.RunningCount(), 0);
    EXPECT_EQ(events.Count(ResourceUpdateStartEventArgs::EventId()), 0u);
    Complete("pack", true);
    service.UpdateResources("fresh", Recorder("fresh"), 0);
    EXPECT_EQ(started, (std::vector<std::string>{"pack", "fresh"}));
    FileProgress("pack", "Role1.dat", 5);
    EXPECT_EQ(reports, std::vector<std::string>{"pack 11 0/10 Role1.dat"}) << "the old file's record is gone";
}

// The id returned for the request silences it: neither recorder hears the completion. A group's
// name is the file name without folders and extension.
TEST_F(UpdateQueue, CancelledCallbacksHearNothingMoreAndGroupNamesComeFromPaths) {
    int id = service.UpdateResources("pack", Recorder("first"), 0, Recorder("second"));
    service.CancelCallBack("pack", id);
    Complete("pack", true);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(UpdateResourceService::GetGroupName("Assets/Roles/Role12.dat"), "Role12");
}

TEST(UpdateQueueOnDisk, OfTwoQueuedPacksOneFailsAndTheOtherStillArrives) {
    std::string folder =
        (std::filesystem::temp_directory_path() / ("sol-packs-" + std::to_string(::getpid()))).string();
    // The process id keeps parallel runs apart, and clearing first removes what an earlier run
    // with the same id may have left.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/ro");
    // An update server on loopback: one pack whose file never matches its listed hash, one good.
    test::PackServer server;
    EventComponent events;
    ResourceComponent resources(events);
    resources.SetReadOnlyPath(folder + "/ro");
    resources.SetReadWritePath(folder + "/rw");
    resources.SetUpdatePrefixUri(server.Prefix());
    resources.SetUpdateRetryCount(2);

    VersionList list;
    list.InternalResourceVersion = 1;
    const std::string good = "a good role pack", listedBad = "what the list promises";
    server.files["RoleA.dat"] = "not what the list promises";
    server.files["RoleB.dat"] = good;
    // The list promises 22 bytes and their hash while the server sends 26 other bytes, so RoleA
    // fails on every try.
    list.Resources.push_back({"RoleA.dat",
                              "",
                              {"RoleA"},
                              static_cast<std::int64_t>(listedBad.size()),
                              Crypto::Hex(Crypto::Sha256(listedBad))});
    list.Resources.push_back(
        {"RoleB.dat", "", {"RoleB"}, static_cast<std::int64_t>(good.size()), Crypto::Hex(Crypto::Sha256(good))});
    server.files["GameResourceVersion.json"] = ToJson(list);
    // Runs both components until the condition holds or 2500 rounds of at least 2 ms, about five
    // seconds, have passed. It returns silently in either case, so each use is followed by a check
    // of the outcome.
    auto pump = [&](auto done) {
        for (int i = 0; i < 2500 && !done(); ++i) {
            resources.Update();
            events.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    // Empty means no answer yet, which differs from a refusal. The assertion below fails on both,
    // as an empty optional does not equal true.
    std::optional<bool> listed;
    const auto& text = server.files["GameResourceVersion.json"];
    resources.UpdateVersionList(
        static_cast<std::int64_t>(text.size()), VersionListHashCode(text), 0, 0,
        [&](const std::string&) { listed = true; }, [&](const std::string&, const std::string&) { listed = false; });
    pump([&] { return listed.has_value(); });
    ASSERT_EQ(listed, true);

    UpdateResourceService service(events, resources);
    std::vector<CallBackStatus> a, b;
    std::vector<std::string> bReports;
    // RoleA is asked for first and so takes the slot, although RoleB has the higher priority;
    // RoleB can only arrive if the failing group gives the slot up.
    service.UpdateResources(
        "RoleA", [&](CallBackStatus status, auto, auto, auto&) { a.push_back(status); }, 110);
    service.UpdateResources(
        "RoleB",
        [&](CallBackStatus status, std::int64_t current, std::int64_t total, const std::string& name) {
            b.push_back(status);
            bReports.push_back(std::to_string(static_cast<int>(status)) + " " + std::to_string(current) + "/" +
                               std::to_string(total) + " " + name);
        },
        111);
    pump([&] { return !b.empty() && b.back() == CallBackStatus::CALL_SUCCESS; });
    EXPECT_EQ(std::count(a.begin(), a.end(), CallBackStatus::CALL_SUCCESS), 0);
    // Only a lower bound, as the number of failures heard depends on the retry limit.
    EXPECT_GE(std::count(a.begin(), a.end(), CallBackStatus::CALL_FALIED), 1);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.back(), CallBackStatus::CALL_SUCCESS);
    // The manager's file events come before its completion, so the file's last progress is
    // heard and the success carries its length.
    const std::string length = std::to_string(good.size());
    // The good pack is 16 bytes long, so the last two reports are "12 16/16 RoleB.dat" and "1
    // 16/16 RoleB". The size check keeps the index below from wrapping.
    ASSERT_GE(bReports.size(), 2u);
    EXPECT_EQ(bReports[bReports.size() - 2], "12 " + length + "/" + length + " RoleB.dat");
    EXPECT_EQ(bReports.back(), "1 " + length + "/" + length + " RoleB");
    EXPECT_EQ(File::TryRead(resources.ResolvePath("RoleB.dat")), good);
    EXPECT_TRUE(resources.IsGroupReady("RoleB"));
    EXPECT_FALSE(resources.IsGroupReady("RoleA"));
    // The success callback may run before the request has left the queue, so a few more rounds are
    // allowed.
    pump([&] { return service.Queue().empty(); });
    EXPECT_TRUE(service.Queue().empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sol
