/*
 * Gives tests a local HTTP server that answers from a list of reply kinds and records each request
 * it handles, and a way to decode a request body without the program's own code. The handler runs
 * on the server's threads, so the record is guarded by a mutex that readers take too.
 */
#include "support/Loopback.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include "framework/util/StringUtils.h"

namespace sol::test {

struct LoopbackServer::Parts {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    mutable std::mutex mutex;
    std::vector<Seen> seen;
};

LoopbackServer::LoopbackServer() : mParts(std::make_unique<Parts>()) {
    auto answer = [this](const httplib::Request& request, httplib::Response& response) {
        Reply reply;
        {
            // Recording and choosing happen under one lock, so the count matches this request; the
            // slow replies run outside it.
            std::lock_guard lock(mParts->mutex);
            mParts->seen.push_back({request.path, request.method, request.body,
                                    request.get_header_value("lib-encoding"),
                                    request.get_header_value("Content-Type")});
            // The last reply repeats once the list runs out: with two replies, the third request
            // takes index 1. Replies must hold at least one entry.
            reply = Replies[std::min(mParts->seen.size() - 1, Replies.size() - 1)];
        }
        switch (reply) {
            case Reply::Json:
            case Reply::Bare: {
                // The reply names the request by its command and its running number.
                std::string command = request.path.substr(1, request.path.find(".action") - 1);
                // For "/login.action" the command is "login". JsonData is inserted unquoted, so it
                // must be valid JSON itself.
                std::string json =
                    R"({"mCommand":")" + command + R"(","mTimestamp":")" + Stamp + R"(","mData":)" + JsonData + "}";
                if (reply == Reply::Json) json = R"({"responseMsg":)" + json + "}";
                response.set_content(StringUtils::CompressString(json), "text/plain");
                break;
            }
            case Reply::Garbage: response.set_content("<html>not for you</html>", "text/html"); break;
            case Reply::ServerError: response.status = 500; break;
            case Reply::Silence: std::this_thread::sleep_for(std::chrono::milliseconds(1500)); break;
            case Reply::Empty: break;
        }
    };
    mParts->server.Post(R"(/(\w+)\.action)", answer);
    mParts->server.Get(R"(/.*)", answer);
    // One request a connection, so that stopping the server does not wait for idle ones.
    mParts->server.set_keep_alive_max_count(1);
    // The system picks a free port, known before the listening thread starts.
    mParts->port = mParts->server.bind_to_any_port("127.0.0.1");
    mParts->thread = std::thread([this] { mParts->server.listen_after_bind(); });
    // Waits until the server runs, so that a test can connect and the destructor's stop has a
    // running server to end.
    while (!mParts->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // Stopping makes the listening call return; without it the join would wait forever.
    mParts->server.stop();
    mParts->thread.join();
}

std::string LoopbackServer::Url() const { return "http://127.0.0.1:" + std::to_string(mParts->port) + "/"; }

std::vector<LoopbackServer::Seen> LoopbackServer::Requests() const {
    std::lock_guard lock(mParts->mutex);
    return mParts->seen;
}

std::string DecodeIndependently(const std::string& body) {
    char path[] = "/tmp/solitaire-body-XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    ::close(fd);
    // The temporary stream closes at the end of the statement, so Python reads the complete body.
    std::ofstream(path, std::ios::binary) << body;
    // Python's strict decoding rejects a malformed body, and the caller then gets an empty text.
    std::string command = std::string(SOL_TEST_PYTHON) +
                          " -c \"import sys,urllib.parse,base64,gzip;"
                          "k,v=urllib.parse.unquote(open(sys.argv[1]).read(),errors='strict').split('=',1);"
                          "assert k=='requestMsg';"
                          "sys.stdout.write(gzip.decompress(base64.b64decode(v,validate=True))"
                          ".decode('utf-8'))\" " +
                          path;
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (auto n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
    }
    std::remove(path);
    return out;
}

}  // namespace sol::test
