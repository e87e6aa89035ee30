/*
 * Answers HTTP requests on a loopback port from a table of bodies that a test fills and may change
 * while the server runs. The port is bound on construction, so addresses can be handed out before
 * Listen starts the serving thread. Requests are handled off the test's thread, so the table and
 * the request record share one lock.
 */
#include "UpdateHost.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

namespace sol::game::test {

struct UpdateHost::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex lock;
    std::map<std::string, std::string> bodies;
    std::vector<std::string> paths;
};

UpdateHost::UpdateHost() : mImpl(std::make_unique<Impl>()) {
    mImpl->server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard guard(mImpl->lock);
        // Recorded before the lookup, so requests answered with 404 count too.
        mImpl->paths.push_back(request.path);
        auto it = mImpl->bodies.find(request.path);
        if (it == mImpl->bodies.end()) {
            response.status = 404;
            return;
        }
        response.set_content(it->second, "application/octet-stream");
    });
    mPort = mImpl->server.bind_to_any_port("127.0.0.1");
}

UpdateHost::~UpdateHost() {
    // Stopping comes first, since the thread stays inside the listen call until then; without
    // Listen there is no thread to join.
    mImpl->server.stop();
    if (mImpl->thread.joinable()) mImpl->thread.join();
}

void UpdateHost::Listen() {
    mImpl->thread = std::thread([this] { mImpl->server.listen_after_bind(); });
    // Returns only once the server runs, so a request made right afterwards finds it serving.
    while (!mImpl->server.is_running())
        std::this_thread::yield();
}

void UpdateHost::Serve(const std::string& path, std::string body) {
    std::lock_guard guard(mImpl->lock);
    mImpl->bodies[path] = std::move(body);
}

int UpdateHost::Requests(const std::string& path) const {
    std::lock_guard guard(mImpl->lock);
    int count = 0;
    for (auto& p : mImpl->paths)
        count += p == path;
    return count;
}

std::vector<std::string> UpdateHost::Paths() const {
    std::lock_guard guard(mImpl->lock);
    return mImpl->paths;
}

std::string UpdateHost::Config(const std::string& versionName) const {
    nlohmann::json config;
    config["VersionName"] = versionName;
    config["netConfigs"]["CommonUrl"] = Root();
    config["Custom"]["ShowAllLog"] = true;
    return config.dump();
}

std::string VersionFile(const std::string& checkAddress, const std::string& appAddress) {
    nlohmann::json record;
    record["GameVersion"] = "1.4.0";
    record["CheckVersionUrl"] = checkAddress;
    record["StandaloneAppUrl"] = appAddress;
    nlohmann::json file;
    // Both entries carry the same record, so either choice leads to the same addresses.
    file["release"] = record;
    file["debug"] = record;
    return file.dump();
}

}  // namespace sol::game::test
