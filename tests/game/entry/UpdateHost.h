#pragma once
// A loopback update host: the version file, the check address and a resource tree, each
// answer replaceable, every request counted by path.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sol::game::test {

class UpdateHost {
public:
    /// Binds a loopback port now; serving starts with Listen (until then connections fail).
    UpdateHost();
    ~UpdateHost();
    void Listen();

    std::string Root() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/"; }
    /// Serves this body at the path ("/check"); a later call replaces it.
    void Serve(const std::string& path, std::string body);
    int Requests(const std::string& path) const;
    std::vector<std::string> Paths() const;
    /// The configuration that points the start at this host, with the given version name.
    std::string Config(const std::string& versionName = "1.4.0") const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    int mPort = 0;
};

/// A version file whose release record sends the check to this address (and names an
/// application page).
std::string VersionFile(const std::string& checkAddress, const std::string& appAddress = {});

}  // namespace sol::game::test
