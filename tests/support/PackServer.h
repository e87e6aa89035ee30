#pragma once
/// An update server on loopback for the tests of downloads: it serves the files it is given
/// below /res/, answers 404 for any other, and plays the faults a test asks of it.
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace sol::test {

class PackServer {
public:
    /// Fill before the first request; the server's thread reads them.
    std::map<std::string, std::string> files;
    /// Served with a length twice what is sent, so the transfer never finishes.
    std::set<std::string> cut;
    /// Every request answers 500 while set.
    std::atomic<bool> failing{false};
    /// Files served in full so far.
    std::atomic<int> served{0};

    PackServer();
    ~PackServer();
    PackServer(const PackServer&) = delete;
    PackServer& operator=(const PackServer&) = delete;

    /// "http://127.0.0.1:PORT/res", the prefix the resource component downloads from.
    std::string Prefix() const;

private:
    struct Parts;
    std::unique_ptr<Parts> mParts;
};

}  // namespace sol::test
