// The remote repository file reader against a loopback server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "base/Base64.h"
#include "engine/net/WebClient.h"
#include "engine/scene/RoutineRunner.h"
#include "game/shell/GithubFileReader.h"
#include "support/LogWatch.h"

using namespace sol;
using namespace sol::game;

namespace {

class Repository {
public:
    Repository() {
        mServer.Get(R"(/repos/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            path = request.matches[1];
            agent = request.get_header_value("User-Agent");
            if (path != "Pellmoor/SolitaireConfig/contents/EConfig") {
                response.status = 404;
                return;
            }
            std::string content = Base64::Encode("{\"ad\":1}\nsecond line\xff");
            content.insert(8, "\\n");  // the service breaks the text into lines
            response.set_content("{\"name\":\"EConfig\",\"size\":20,\"content\":\"" + content +
                                     "\",\"encoding\":\"base64\",\"_links\":{\"self\":\"x\"}}",
                                 "application/json");
        });
        port = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running())
            std::this_thread::yield();
    }
    ~Repository() {
        mServer.stop();
        mThread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/repos/"; }
    std::string path, agent;
    int port = 0;

private:
    httplib::Server mServer;
    std::thread mThread;
};

void RunToEnd(WebClient& web, RoutineRunner& runner, Routine routine) {
    auto id = runner.Start(nullptr, std::move(routine));
    for (std::uint64_t frame = 1; runner.IsRunning(id) && frame < 2000; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        web.Poll();
        runner.SetClock(frame / 60.0f, frame / 60.0f, frame, frame);
        runner.Resume(RoutineRunner::Phase::Frame);
    }
    ASSERT_FALSE(runner.IsRunning(id));
}

}  // namespace

TEST(GithubFileReader, ReadsAndDecodesTheFile) {
    Repository server;
    WebClient web;
    RoutineRunner runner;
    GithubFileReader reader(web, server.Base(), "solitaire-probe");
    reader.OnEnable();
    reader.filePath = "Other";  // the address is built once, on the first activation
    reader.OnEnable();
    EXPECT_EQ(reader.RequestUrl(), server.Base() + "Pellmoor/SolitaireConfig/contents/EConfig");
    RunToEnd(web, runner, reader.GetFileContents());
    EXPECT_EQ(server.agent, "solitaire-probe");
    EXPECT_EQ(reader.Contents(), "{\"ad\":1}\nsecond line\xef\xbf\xbd") << "read as UTF-8 text";
}

TEST(GithubFileReader, AFailedReadIsLogged) {
    Repository server;
    WebClient web;
    RoutineRunner runner;
    GithubFileReader reader(web, server.Base(), "solitaire-probe");
    reader.owner = "Nobody";
    reader.OnEnable();
    sol::test::ExpectErrorLog("Error fetching file from GitHub: ");
    RunToEnd(web, runner, reader.GetFileContents());
    EXPECT_EQ(server.path, "Nobody/SolitaireConfig/contents/EConfig");
    EXPECT_TRUE(reader.Contents().empty());
}
