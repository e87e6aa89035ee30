// The remote repository file reader against a loopback server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "base/Base64.h"
#include "base/Log.h"
#include "base/Record.h"
#include "engine/net/WebClient.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Scene.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/PlatformSeam.h"
#include "framework/core/QXConfigComponent.h"
#include "game/shell/GithubFileReader.h"
#include "game/shell/Register.h"
#include "services/event/EventComponent.h"
#include "services/webrequest/WebRequestComponent.h"
#include "support/LogWatch.h"

using namespace sol;
using namespace sol::game;

namespace {

// The contents interface's answer for a file, every member as the service sends it; the
// service may send null for a member it has nothing for.
std::string Answer(const std::string& content,
                   const std::string& downloadUrl = R"("https://raw.example/Pellmoor/SolitaireConfig/main/EConfig")") {
    return R"({"name":"EConfig","path":"EConfig","sha":"3d21ec5","size":20,)"
           R"("url":"https://api.example/repos/Pellmoor/SolitaireConfig/contents/EConfig",)"
           R"("html_url":"https://example/Pellmoor/SolitaireConfig/blob/main/EConfig",)"
           R"("git_url":"https://api.example/repos/Pellmoor/SolitaireConfig/git/blobs/3d21ec5",)"
           R"("download_url":)" +
           downloadUrl +
           R"(,"type":"file",)"
           R"("content":")" +
           content +
           R"(","encoding":"base64","_links":{"self":"https://api.example/self",)"
           R"("git":"https://api.example/git","html":"https://example/html"}})";
}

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
            // A null member keeps its default rather than failing the read.
            response.set_content(Answer(content, "null"), "application/json");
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

// The debug log written while the gate is open ("ShowAllLog" on, the platform present).
struct OpenDebugLog {
    struct Platform : PlatformSeam {
        bool IsDebug() override { return false; }
        void RecordCustomException(const std::string&, const std::string&, const std::string&) override {}
    };
    QXConfigComponent config;
    Platform platform;
    std::vector<std::string> lines;
    int sink = 0;
    OpenDebugLog() {
        config.mCustomDic.Set("ShowAllLog", QXGroup(QXGroup::DataType::Bool, "ShowAllLog", std::any(true)));
        GameEntryBase::QXConfig = &config;
        GameEntryBase::Platform = &platform;
        sink = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Info) lines.emplace_back(line);
        });
    }
    ~OpenDebugLog() {
        Log::RemoveSink(sink);
        GameEntryBase::QXConfig = nullptr;
        GameEntryBase::Platform = nullptr;
    }
};

// A scene with the web request component registered, and a reader on an object that is
// inactive until the test has set its fields.
struct Stage {
    EventComponent events;
    WebClient web;
    WebRequestComponent requests{events, web};
    Scene scene;
    Object& object = scene.Create("Reader");
    GithubFileReader* reader = nullptr;
    Stage() {
        GameEntryBase::WebRequest = &requests;
        object.SetActive(false);
        reader = &object.Add<GithubFileReader>();
    }
    ~Stage() { GameEntryBase::WebRequest = nullptr; }

    void RunToEnd() {
        auto id = reader->StartRoutine(reader->GetFileContents());
        // Bounded by the web client's own timeout rather than by a count of short frames, so
        // that a busy host does not fail the test.
        for (int frame = 0; reader->IsRunning(id) && frame < 40000; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            web.Poll();
            scene.Step(1.0f / 60);
        }
        ASSERT_FALSE(reader->IsRunning(id));
    }
};

}  // namespace

TEST(GithubFileReader, ReadsAndDecodesTheFile) {
    Repository server;
    Stage stage;
    auto& reader = *stage.reader;
    reader.baseUrl = server.Base();
    reader.userAgent = "solitaire-probe";
    stage.object.SetActive(true);
    stage.object.SetActive(false);
    reader.filePath = "Other";  // the address is built once, on the first activation
    stage.object.SetActive(true);
    EXPECT_EQ(reader.RequestUrl(), server.Base() + "Pellmoor/SolitaireConfig/contents/EConfig");
    OpenDebugLog log;
    stage.RunToEnd();
    EXPECT_EQ(server.agent, "solitaire-probe");
    ASSERT_EQ(log.lines.size(), 1u);
    // Read as UTF-8 text: the broken last byte becomes the replacement character.
    EXPECT_EQ(log.lines[0], ">>  >>> github {\"ad\":1}\nsecond line\xef\xbf\xbd \n \n");
}

TEST(GithubFileReader, TheAnswerIsReadByMemberName) {
    const auto file = FromJson<GithubFileReader::File>(Answer("e30="));
    EXPECT_EQ(file.name, "EConfig");
    EXPECT_EQ(file.path, "EConfig");
    EXPECT_EQ(file.sha, "3d21ec5");
    EXPECT_EQ(file.size, 20);
    EXPECT_EQ(file.url, "https://api.example/repos/Pellmoor/SolitaireConfig/contents/EConfig");
    EXPECT_EQ(file.html_url, "https://example/Pellmoor/SolitaireConfig/blob/main/EConfig");
    EXPECT_EQ(file.git_url, "https://api.example/repos/Pellmoor/SolitaireConfig/git/blobs/3d21ec5");
    EXPECT_EQ(file.download_url, "https://raw.example/Pellmoor/SolitaireConfig/main/EConfig");
    EXPECT_EQ(file.type, "file");
    EXPECT_EQ(file.content, "e30=");
    EXPECT_EQ(file.encoding, "base64");
    EXPECT_EQ(file._links.self, "https://api.example/self");
    EXPECT_EQ(file._links.git, "https://api.example/git");
    EXPECT_EQ(file._links.html, "https://example/html");
}

TEST(GithubFileReader, AFailedReadIsLogged) {
    Repository server;
    Stage stage;
    auto& reader = *stage.reader;
    reader.baseUrl = server.Base();
    reader.owner = "Nobody";
    stage.object.SetActive(true);
    OpenDebugLog log;
    sol::test::ExpectErrorLog("Error fetching file from GitHub: HTTP status 404");
    stage.RunToEnd();
    EXPECT_EQ(server.path, "Nobody/SolitaireConfig/contents/EConfig");
    EXPECT_EQ(server.agent, "Solitaire");
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// Placed on a scene object, the reader takes the values set there and keeps its own for the rest.
TEST(GithubFileReader, APlacedReaderTakesItsFieldsFromTheObject) {
    RegisterShellComponents();
    Scene scene;
    LayoutLibrary layouts;
    layouts.Add("Probe",
                R"(<Layout><Object name="Root">)"
                R"(<GithubFileReader repository="Tables" filePath="live/EConfig" baseUrl="https://api.test/repos/"/>)"
                R"(</Object></Layout>)");
    auto& reader = layouts.Instantiate("Probe", scene.Root()).Need<GithubFileReader>();
    EXPECT_EQ(reader.RequestUrl(), "https://api.test/repos/Pellmoor/Tables/contents/live/EConfig");
    EXPECT_EQ(reader.userAgent, "Solitaire");
}
