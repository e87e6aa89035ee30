/*
 * Runs two downloads against an HTTP server inside the test process, then checks the reported
 * statuses, the bytes on disk and the refusal of a name that climbs out of its folder. The server
 * listens on a thread of its own while the test thread keeps polling the transfers. Teardown runs
 * backwards: the downloads go first, then the server stops, its thread is joined and the data
 * folder is deleted.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <thread>

#include "base/Error.h"
#include "base/File.h"
#include "framework/online/DownloadService.h"
#include "services/core/AppPaths.h"
#include "services/download/HttpTransfer.h"

namespace sol {
namespace {

TEST(Downloads, AFileArrivesInItsSharedFolderAndEveryStepIsReported) {
    // The process id keeps two simultaneous runs of the tests out of each other's folder.
    std::string data = (std::filesystem::temp_directory_path() / ("sol-dl-" + std::to_string(::getpid()))).string();
    AppPaths::SetDataFolder(data);
    httplib::Server server;
    // One request per connection, so no idle kept-alive connection delays the join at the end.
    server.set_keep_alive_max_count(1);
    server.Get("/photo.jpg", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(2048, 'p'), "image/jpeg");
    });
    // Binding before the thread starts makes the port known here and lets the system pick a free
    // one.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    {
        // Declared before the service that is given it, so it is destroyed after it.
        HttpTransfer transfers;
        DownloadService downloads(transfers);
        std::vector<CallBackStatus> good, missing;
        downloads.AddDownload("Album", "photo.jpg", base + "/photo.jpg", 3,
                              [&](CallBackStatus status, DownloadData& d) {
                                  good.push_back(status);
                                  EXPECT_EQ(std::any_cast<int>(d.UserData), 3);
                                  if (status == CallBackStatus::CALL_SUCCESS) {
                                      EXPECT_EQ(d.TotalLength, 2048);
                                      EXPECT_EQ(d.CurrentLength, 2048);
                                      EXPECT_EQ(d.DownloadUri, base + "/photo.jpg");
                                  }
                              });
        // No handler serves this path, so the server answers 404.
        downloads.AddDownload("Album", "gone.jpg", base + "/gone.jpg", {},
                              [&](CallBackStatus status, DownloadData&) { missing.push_back(status); });
        EXPECT_THROW(downloads.AddDownload("Album", "../outside.jpg", base + "/photo.jpg", {}, nullptr), ArgumentError);
        // 2000 rounds of 2 ms: a transfer that hangs fails the test after some seconds instead of
        // blocking it.
        for (int i = 0; i < 2000 && downloads.Count() > 0; ++i) {
            transfers.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(good.empty());
        EXPECT_EQ(good.front(), CallBackStatus::CALL_START);
        EXPECT_EQ(good.back(), CallBackStatus::CALL_SUCCESS);
        EXPECT_EQ(missing.back(), CallBackStatus::CALL_FALIED);
        EXPECT_EQ(File::Size(data + "/Album/photo.jpg"), 2048u);
        EXPECT_FALSE(File::Exists(data + "/outside.jpg"));
    }
    server.stop();
    thread.join();
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace sol
