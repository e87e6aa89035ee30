// With the configuration the game ships, the platform side makes no connection and looks up
// no name: every address is empty. The program counts the name lookups and connections of
// the whole process, libcurl's included, by standing in for the C library's two calls.
#include <dlfcn.h>
#include <netdb.h>
#include <sys/socket.h>

#include <atomic>

#include "PlatformFixture.h"
#include "engine/net/WebClient.h"
#include "framework/online/CheckNetService.h"
#include "support/Loopback.h"

namespace {

std::atomic<int> gLookups{0};
std::atomic<int> gConnects{0};

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** result) {
    ++gLookups;
    using Fn = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static Fn real = Real<Fn>("getaddrinfo");
    return real(node, service, hints, result);
}

extern "C" int connect(int socket, const struct sockaddr* address, socklen_t length) {
    ++gConnects;
    using Fn = int (*)(int, const struct sockaddr*, socklen_t);
    static Fn real = Real<Fn>("connect");
    return real(socket, address, length);
}

namespace sol::game::test {
namespace {

class ShippedConfiguration : public PlatformFixture {};

TEST_F(ShippedConfiguration, TheStartConnectsNowhereAndLooksUpNoName) {
    PlatformFixture::ShippedConfiguration();
    config->mCustomDic.Set("OpenCheckNet", QXGroup(QXGroup::DataType::Bool, "OpenCheckNet", true));
    FormRoot();
    Start(true);
    Frames(3);
    CloseLoading();
    platform->Platform().UpdateNetWork();
    platform->Platform().Login([](const NetLoginData*) {}, 0);
    platform->Platform().ShowConfigAd(AdsType::AT_RewardVideo, "sp_001", [](const QXAdData&) {});
    platform->Platform().ToPay(1, [](const QXPayData&) {});
    Seconds(5);
    EXPECT_EQ(gLookups.load(), 0);
    EXPECT_EQ(gConnects.load(), 0);
    EXPECT_EQ(client.Pending(), 0u);
    EXPECT_FALSE(platform->NetCheck().IsChecking()) << "no probe address: the device's report stands";

    // The counters do see the web client's lookups and connections.
    sol::test::LoopbackServer server;
    WebRequest request;
    request.method = "GET";
    request.url = "http://localhost:" + server.Url().substr(server.Url().rfind(':') + 1);
    bool answered = false;
    client.Send(request, [&](const WebResponse&) { answered = true; });
    SettleWeb();
    EXPECT_TRUE(answered);
    EXPECT_GT(gLookups.load(), 0);
    EXPECT_GT(gConnects.load(), 0);
}

}  // namespace
}  // namespace sol::game::test
