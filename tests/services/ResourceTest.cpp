/*
 * Runs a ResourceComponent against a loopback server and a temporary folder with a read-only part,
 * ro, and a written part, rw. Publish puts files and a version list on the server, UpdateList
 * fetches the list, UpdateGroup then fetches the files of group Base, and Read loads one as text.
 * The work goes on in calls of Update, which the fixture makes itself, for transfers through Pump.
 * The three update events end up as lines in log, where the tests check order and retries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <thread>

#include "base/Crypto.h"
#include "base/File.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/resource/ResourceEvents.h"
#include "support/PackServer.h"

namespace sol {
namespace {

struct ResourceUpdate : ::testing::Test {
    std::string folder;
    test::PackServer server;  // made first and gone last, after the transfers have closed their connections
    EventComponent events;
    ResourceComponent resources{events};
    std::vector<std::string> log;

    void SetUp() override {
        folder = (std::filesystem::temp_directory_path() / ("sol-res-" + std::to_string(::getpid()))).string();
        // The folder name holds just the process id, so tests run one after another in one process
        // share it, and leftovers of an earlier run with the same id have to go first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder + "/ro");
        resources.SetReadOnlyPath(folder + "/ro");
        resources.SetReadWritePath(folder + "/rw");
        resources.SetUpdatePrefixUri(server.Prefix());
        resources.SetUpdateRetryCount(2);
        events.Subscribe(ResourceUpdateStartEventArgs::EventId(),
                         EventHandler::Named(this, "start", [this](const void*, GameEventArgs& e) {
                             log.push_back("start " + static_cast<ResourceUpdateStartEventArgs&>(e).Name);
                         }));
        events.Subscribe(ResourceUpdateSuccessEventArgs::EventId(),
                         EventHandler::Named(this, "ok", [this](const void*, GameEventArgs& e) {
                             log.push_back("ok " + static_cast<ResourceUpdateSuccessEventArgs&>(e).Name);
                         }));
        events.Subscribe(ResourceUpdateFailureEventArgs::EventId(),
                         EventHandler::Named(this, "fail", [this](const void*, GameEventArgs& e) {
                             auto& f = static_cast<ResourceUpdateFailureEventArgs&>(e);
                             log.push_back("fail " + f.Name + " " + std::to_string(f.RetryCount) + "/" +
                                           std::to_string(f.TotalRetryCount));
                         }));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    /// Serves a version list naming these files (name, served content, listed content).
    void Publish(int version, const std::vector<std::tuple<std::string, std::string, std::string>>& entries) {
        // Size and hash come from the listed content, not the served one, so giving two different
        // texts makes a download that cannot match its entry. Files from an earlier Publish stay
        // on the server; the list is replaced.
        VersionList list;
        list.InternalResourceVersion = version;
        for (auto& [name, served, listed] : entries) {
            server.files[name] = served;
            list.Resources.push_back(
                {name, "", {"Base"}, static_cast<std::int64_t>(listed.size()), Crypto::Hex(Crypto::Sha256(listed))});
        }
        server.files["GameResourceVersion.json"] = ToJson(list);
    }

    bool UpdateList() {
        auto text = server.files["GameResourceVersion.json"];
        std::optional<bool> result;
        resources.UpdateVersionList(
            static_cast<std::int64_t>(text.size()), VersionListHashCode(text), 0, 0,
            [&](const std::string&) { result = true; },
            [&](const std::string&, const std::string&) { result = false; });
        Pump([&] { return result.has_value(); });
        return *result;
    }

    // The result is empty when Pump gave up before the callback came. An empty optional equals
    // neither true nor false, so the comparisons in the tests then fail instead of passing by
    // chance.
    std::optional<bool> UpdateGroup() {
        std::optional<bool> result;
        resources.UpdateResources("Base", [&](const std::string&, bool ok) { result = ok; });
        Pump([&] { return result.has_value(); });
        // If the callback comes before UpdateResources returns, Pump makes no round at all; this
        // call still delivers what is queued.
        events.Update();
        return result;
    }

    template <class Done>
    void Pump(Done done) {
        // Asks done before the first round and gives up silently after 2000 rounds, at least 4
        // seconds of sleep, so callers have to look at their own result. Resources go before
        // events, so that events raised by a transfer can be heard in the same round.
        for (int i = 0; i < 2000 && !done(); ++i) {
            resources.Update();
            events.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::string Read(const std::string& name) {
        std::optional<std::string> text;
        resources.LoadAsset<TextAsset>(
            name, [&](std::shared_ptr<TextAsset> a) { text = a->text; },
            [&](const std::string&) { text = "<missing>"; });
        // The load gets a single Update after the request. The returned text then tells a finished
        // load from a failed one and from one that is still waiting.
        EXPECT_FALSE(text) << "a load must not finish inside the request";
        resources.Update();
        return text.value_or("<pending>");
    }
};

TEST_F(ResourceUpdate, AGroupUpdatesFromALoopbackServerAndReportsWhenAlreadyComplete) {
    File::Write(folder + "/ro/a.txt", "packaged a");
    Publish(2, {{"a.txt", "new a", "new a"}, {"dir/b.txt", "new b", "new b"}});
    EXPECT_EQ(resources.CheckVersionList(2), ResourceComponent::CheckVersionListResult::NeedUpdateVersionList);
    ASSERT_TRUE(UpdateList());
    EXPECT_EQ(resources.CheckVersionList(2), ResourceComponent::CheckVersionListResult::Updated);
    // Zero would be a valid count, so -1 stands for a callback that has not come. Both files
    // count: a.txt is in ro with another content than listed, and dir/b.txt is nowhere yet.
    int count = -1;
    resources.CheckResources([&](int, int, int n, std::int64_t, std::int64_t) { count = n; });
    Pump([&] { return count >= 0; });
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Read("a.txt"), "packaged a");
    EXPECT_EQ(UpdateGroup(), true);
    EXPECT_EQ(log, (std::vector<std::string>{"start a.txt", "ok a.txt", "start dir/b.txt", "ok dir/b.txt"}));
    // The fetched copy now wins over the packaged one in ro, which is still there.
    EXPECT_EQ(Read("a.txt"), "new a");
    EXPECT_EQ(Read("dir/b.txt"), "new b");
    EXPECT_TRUE(resources.IsGroupReady("Base"));
    log.clear();
    EXPECT_EQ(UpdateGroup(), true);
    EXPECT_TRUE(log.empty());
}

TEST_F(ResourceUpdate, WrongHashCutConnectionAndClimbingNamesFailCleanlyKeepingOldContent) {
    Publish(1, {{"a.txt", "good a", "good a"}});
    ASSERT_TRUE(UpdateList());
    ASSERT_EQ(UpdateGroup(), true);
    struct Case {
        const char* what;
        std::string name, served, listed;
        bool cutShort;
    };
    // "evil a" and "good2a" are both 6 bytes long, so the size agrees and only the hash can refuse
    // the file. The cut file is listed correctly and fails by its transfer alone. The climbing
    // name, taken from folder/rw, would land one level up as folder/escape.txt, the path checked
    // below.
    const Case cases[] = {
        {"wrong hash", "a.txt", "evil a", "good2a", false},
        {"cut connection", "a.txt", "next a", "next a", true},
        {"climbing name", "../escape.txt", "x", "x", false},
    };
    for (const auto& c : cases) {
        log.clear();
        server.cut.clear();
        if (c.cutShort) server.cut.insert(c.name);
        Publish(1, {{c.name, c.served, c.listed}});
        ASSERT_TRUE(UpdateList());
        EXPECT_EQ(UpdateGroup(), false) << c.what;
        ASSERT_FALSE(log.empty()) << c.what;
        // rfind with position 0 matches only at the start, so this is a prefix test. 2/2 says that
        // the last failure reports the full retry count set in SetUp.
        EXPECT_EQ(log.back().rfind("fail " + c.name + " 2/2", 0), 0u) << c.what << ": " << log.back();
        // This holds in the third case too, although the list published then no longer names
        // a.txt.
        EXPECT_EQ(Read("a.txt"), "good a") << c.what;
        EXPECT_FALSE(File::Exists(folder + "/escape.txt")) << c.what;
        EXPECT_FALSE(File::Exists(folder + "/rw/a.txt.download")) << c.what;
    }
}

TEST_F(ResourceUpdate, OnlyTheCurrentVariantAndSharedFilesAreFetched) {
    VersionList list;
    list.InternalResourceVersion = 3;
    for (auto [name, variant] :
         {std::pair{"shared.txt", ""}, std::pair{"en.txt", "en-us"}, std::pair{"zh.txt", "zh-cn"}}) {
        server.files[name] = name;
        list.Resources.push_back({name,
                                  variant,
                                  {"Base"},
                                  static_cast<std::int64_t>(std::string(name).size()),
                                  Crypto::Hex(Crypto::Sha256(name))});
    }
    server.files["GameResourceVersion.json"] = ToJson(list);
    resources.SetCurrentVariant("en-us");
    ASSERT_TRUE(UpdateList());
    // zh.txt is skipped and the group still counts as complete; shared.txt, with an empty variant,
    // is fetched beside the chosen en-us.
    EXPECT_EQ(UpdateGroup(), true);
    EXPECT_EQ(log, (std::vector<std::string>{"start shared.txt", "ok shared.txt", "start en.txt", "ok en.txt"}));
    EXPECT_FALSE(File::Exists(folder + "/rw/zh.txt"));
}

TEST_F(ResourceUpdate, LoadsFinishInRequestOrderAndUnknownTypesFail) {
    File::Write(folder + "/ro/one.txt", "1");
    File::Write(folder + "/ro/two.txt", "2");
    std::vector<std::string> order;
    resources.LoadAsset<TextAsset>(
        "two.txt", [&](auto a) { order.push_back(a->text); }, nullptr);
    // The failure keeps its place between the two loads, so the expected order is 2, fail, 1.
    resources.LoadAsset<TextAsset>("missing.txt", nullptr, [&](const std::string&) { order.push_back("fail"); });
    resources.LoadAsset<TextAsset>(
        "one.txt", [&](auto a) { order.push_back(a->text); }, nullptr);
    // one.txt exists, so this load can fail only because no loader is registered for the type.
    struct Sprite {};
    resources.LoadAsset<Sprite>("one.txt", nullptr, [&](const std::string&) { order.push_back("no loader"); });
    EXPECT_TRUE(order.empty());
    resources.Update();
    EXPECT_EQ(order, (std::vector<std::string>{"2", "fail", "1", "no loader"}));
}

TEST_F(ResourceUpdate, APreparerHearsEveryFileDueInAnUpdateBeforeAnyLoadIsMade) {
    File::Write(folder + "/ro/a.pic", "a");
    File::Write(folder + "/ro/b.pic", "b");
    struct Picture {};
    std::vector<std::string> heard;
    resources.RegisterLoader<Picture>(
        [&](const std::string& path, const std::string&) {
            heard.push_back("make " + File::Name(path));
            return std::make_shared<Picture>();
        },
        [&](const std::string& path) { heard.push_back("prepare " + File::Name(path)); });
    int failed = 0;
    for (const char* name : {"a.pic", "missing.pic", "b.pic"})
        resources.LoadAsset<Picture>(name, nullptr, [&](const std::string&) { ++failed; });
    resources.Update();
    EXPECT_EQ(heard, (std::vector<std::string>{"prepare a.pic", "prepare b.pic", "make a.pic", "make b.pic"}));
    EXPECT_EQ(failed, 1) << "a missing file is not prepared and fails as before";
}

TEST_F(ResourceUpdate, LoadsThatMustNotWaitFinishInOrderOnceReady) {
    File::Write(folder + "/ro/a.pic", "a");
    File::Write(folder + "/ro/b.pic", "b");
    File::Write(folder + "/ro/c.txt", "c");
    struct Picture {};
    // b.pic is ready from the start, so only the wait behind a.pic can hold it back.
    std::map<std::string, bool> ready{{"a.pic", false}, {"b.pic", true}};
    int prepared = 0;
    std::vector<std::string> made;
    resources.RegisterLoader<Picture>(
        [&](const std::string& path, const std::string&) {
            made.push_back(File::Name(path));
            return std::make_shared<Picture>();
        },
        [&](const std::string&) { ++prepared; }, [&](const std::string& path) { return ready[File::Name(path)]; });
    for (const char* name : {"a.pic", "b.pic"})
        resources.LoadAsset<Picture>(name, nullptr, nullptr);
    // A text load waits in the same line as the pictures, though another loader makes it.
    resources.LoadAsset<TextAsset>(
        "c.txt", [&](auto a) { made.push_back(a->text); }, nullptr);

    resources.SetLoadsWaitForWorkers(false);
    resources.Update();
    // The second update would raise prepared to 4 if waiting files were prepared again.
    resources.Update();
    EXPECT_TRUE(made.empty()) << "b and c wait behind a, which is not ready";
    EXPECT_EQ(prepared, 2) << "each file is prepared once, however long it waits";
    ready["a.pic"] = true;
    // An update's share of loads is real time, so a busy host may leave some to the next.
    for (int update = 0; update < 10 && made.size() < 3; ++update)
        resources.Update();
    EXPECT_EQ(made, (std::vector<std::string>{"a.pic", "b.pic", "c"}));

    // Waiting for workers, a load is made in its update whatever its ready says.
    ready["a.pic"] = false;
    resources.SetLoadsWaitForWorkers(true);
    resources.LoadAsset<Picture>("a.pic", nullptr, nullptr);
    resources.Update();
    EXPECT_EQ(made.back(), "a.pic");
}

}  // namespace
}  // namespace sol
