/*
 * Runs an HTTP server on its own thread and answers from the public maps and flags, which a test
 * uses to choose between a full file, a broken transfer and an error.
 */
#include "support/PackServer.h"

#include <httplib.h>

#include <chrono>
#include <thread>

namespace sol::test {

struct PackServer::Parts {
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

PackServer::PackServer() : mParts(std::make_unique<Parts>()) {
    mParts->server.Get(R"(/res/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        auto it = files.find(name);
        // The failing flag comes first, so even an unknown name then gets 500 and not 404.
        if (failing || it == files.end()) {
            response.status = failing ? 500 : 404;
            return;
        }
        const std::string body = it->second;
        if (cut.count(name)) {
            // A 10-byte file is announced as 20: the first call sends all 10, and the next, at
            // offset 10, returns false, which breaks off the transfer.
            response.set_content_provider(body.size() * 2, "application/octet-stream",
                                          [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset > 0) return false;
                                              sink.write(body.data(), body.size());
                                              return true;
                                          });
            return;
        }
        ++served;
        response.set_content(body, "application/octet-stream");
    });
    // One request a connection, so that stopping the server does not wait for idle ones.
    mParts->server.set_keep_alive_max_count(1);
    // Bound before the thread starts, so the port is known once the constructor returns.
    mParts->port = mParts->server.bind_to_any_port("127.0.0.1");
    mParts->thread = std::thread([this] { mParts->server.listen_after_bind(); });
    while (!mParts->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PackServer::~PackServer() {
    // Stopping makes the listening call return, without which the join would wait for ever.
    mParts->server.stop();
    mParts->thread.join();
}

std::string PackServer::Prefix() const { return "http://127.0.0.1:" + std::to_string(mParts->port) + "/res"; }

}  // namespace sol::test
