/*
 * Steps a whole ApplicationFramework by hand through construction, frames, pause, quit and
 * destruction, and checks what reaches the disk. Requests and saves make progress through Update,
 * so the tests call it in bounded loops until the expected results arrive. Construction fills the
 * static GameEntryBase pointers and destruction clears them, so the first test ends one
 * framework's scope before it starts another on the same folder. The second test follows web
 * requests and a download through the tasks that AwaitableExtension returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/Error.h"
#include "base/File.h"
#include "framework/core/ApplicationFramework.h"
#include "framework/core/GameEntryBase.h"
#include "framework/data/QXModelBase.h"
#include "services/sound/EngineSoundPlayer.h"

namespace sol {
namespace {

// Returns a path without creating it. The process id keeps test binaries that run at once apart,
// but the tests within one process share the same path, so leftovers are removed first.
std::string Folder() {
    auto folder = (std::filesystem::temp_directory_path() / ("sol-app-" + std::to_string(::getpid()))).string();
    // A folder that does not exist is no error here; remove_all then simply removes nothing.
    std::filesystem::remove_all(folder);
    return folder;
}

TEST(ApplicationFramework, OwnsTheFolderRegistersComponentsAndSavesAtRestAndQuit) {
    auto folder = Folder();
    {
        ApplicationFramework app(folder, folder + "/content");
        EXPECT_EQ(GameEntryBase::Setting, &app.Setting());
        // The components have unrelated types, so their pointers are cast to const void* to share
        // one list.
        for (const void* registered :
             {static_cast<const void*>(GameEntryBase::Base), static_cast<const void*>(GameEntryBase::DataNode),
              static_cast<const void*>(GameEntryBase::DataTable), static_cast<const void*>(GameEntryBase::Debugger),
              static_cast<const void*>(GameEntryBase::Download), static_cast<const void*>(GameEntryBase::Event),
              static_cast<const void*>(GameEntryBase::Fsm), static_cast<const void*>(GameEntryBase::Localization),
              static_cast<const void*>(GameEntryBase::Network), static_cast<const void*>(GameEntryBase::ObjectPool),
              static_cast<const void*>(GameEntryBase::Procedure), static_cast<const void*>(GameEntryBase::Resource),
              static_cast<const void*>(GameEntryBase::Sound), static_cast<const void*>(GameEntryBase::Config),
              static_cast<const void*>(GameEntryBase::WebRequest)})
            EXPECT_NE(registered, nullptr);
        // The cast gives null both for a missing player and for one of another type, so one check
        // covers both.
        EXPECT_NE(dynamic_cast<EngineSoundPlayer*>(app.Sound().Player()), nullptr) << "sounds go to the mixer";
        try {
            ApplicationFramework second(folder, folder + "/content");
            // Reached only when the constructor does not throw. FAIL is fatal and leaves the test
            // at once.
            FAIL() << "a second framework took the folder";
        } catch (const StateError& e) {
            // The message tells this refusal apart from a StateError with another cause.
            EXPECT_NE(std::string(e.what()).find("already running"), std::string::npos);
        }
        // Web requests: a file inside the content folder is read, any other scheme refused.
        File::CreateDirectories(folder + "/content");
        File::Write(folder + "/content/answer.txt", "42");
        std::vector<std::string> answers;
        // Both handlers append to the same list, so it also records the order in which the results
        // arrive.
        app.Event().Subscribe(WebRequestSuccessEventArgs::EventId(),
                              EventHandler::Named(&answers, "ok", [&](const void*, GameEventArgs& e) {
                                  // The downcast relies on the subscription: this handler is
                                  // registered under the id of the very type it casts to.
                                  answers.push_back(static_cast<WebRequestSuccessEventArgs&>(e).WebResponseBytes);
                              }));
        app.Event().Subscribe(
            WebRequestFailureEventArgs::EventId(),
            EventHandler::Named(&answers, "no", [&](const void*, GameEventArgs&) { answers.push_back("failed"); }));
        app.WebRequest().AddWebRequest("file://" + folder + "/content/answer.txt");
        app.WebRequest().AddWebRequest("ftp://example.invalid/x");
        // Stops as soon as both answers are in. The limit of five frames turns a lost answer into
        // a failed comparison instead of an endless loop.
        for (int i = 0; i < 5 && answers.size() < 2; ++i)
            app.Update(0.016f, 0.016f, false);
        EXPECT_EQ(answers, (std::vector<std::string>{"42", "failed"}));
        app.Setting().SetInt("Setting.Level", 3);
        app.Update(0.016f, 0.016f, true);
        // One frame at rest must not save yet. With the 130 that follow, 131 frames of 0.016 s
        // make about 2.1 s of rest, by which time the save must have started.
        EXPECT_FALSE(File::Exists(folder + "/AppSettings.dat"));
        for (int i = 0; i < 130; ++i)
            app.Update(0.016f, 0.016f, true);
        // The save at rest is written on a worker, so the file lands moments after the frame.
        for (int i = 0; i < 5000 && !File::Exists(folder + "/AppSettings.dat"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The wait above gives up after 5000 sleeps of at least 1 ms, so a file that never comes
        // fails here.
        EXPECT_TRUE(File::Exists(folder + "/AppSettings.dat"));
        app.Setting().SetInt("Setting.Paused", 1);
        app.OnPause(true);
        // The file exists already, so its content is searched for the new key. Nothing waits
        // between the two calls: the save on pause must be complete when OnPause returns.
        EXPECT_NE(File::Read(folder + "/AppSettings.dat").find("Setting.Paused"), std::string::npos)
            << "going to the background saves";
        // The dictionary ends up in the settings file while preferences have a file of their own,
        // so quitting is checked against both.
        QXDictionaryData::Instance().SetValue("OffLineData", "x");
        app.Prefs().SetString("pref", "1");
        app.OnQuit();
        EXPECT_NE(File::Read(folder + "/AppSettings.dat").find("OffLineData"), std::string::npos);
        EXPECT_NE(File::Read(folder + "/PlayerPrefs.dat").find("pref"), std::string::npos);
    }
    // The framework was destroyed at the end of the block, and the static pointers must not
    // outlive it.
    EXPECT_EQ(GameEntryBase::Setting, nullptr);
    EXPECT_EQ(GameEntryBase::WebRequest, nullptr);
    // The folder can be taken again once its first owner is gone, and the level set in that first
    // life is read back from disk.
    ApplicationFramework again(folder, folder + "/content");
    EXPECT_EQ(again.Setting().GetInt("Setting.Level"), 3);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sol

#include "framework/util/AwaitableExtension.h"

namespace sol {
namespace {

TEST(AwaitableExtension, WebRequestsAndDownloadsCompleteTheirTasks) {
    auto folder = Folder();
    ApplicationFramework app(folder, folder + "/content");
    File::CreateDirectories(folder + "/content");
    File::Write(folder + "/content/page.txt", "page");
    auto page =
        AwaitableExtension::AwaitAddWebRequest(app.WebRequest(), app.Event(), "file://" + folder + "/content/page.txt");
    auto refused = AwaitableExtension::AwaitAddWebRequest(app.WebRequest(), app.Event(), "gopher://x/");
    auto download =
        AwaitableExtension::AwaitAddDownload(app.Download(), app.Event(), folder + "/d.bin", "ftp://x/d.bin");
    // Each frame may complete some of the tasks; ten frames is the limit, and the checks below
    // then judge whatever state the tasks are in.
    for (int i = 0; i < 10 && !(page.IsCompleted() && refused.IsCompleted() && download.IsCompleted()); ++i) {
        app.Update(0.016f, 0.016f, false);
    }
    EXPECT_EQ(page.Result(), "page");
    // A refused scheme shows up as a faulted task, not as an exception from the call that started
    // it.
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_TRUE(download.IsFaulted());
    // A failed download must leave nothing at its target path.
    EXPECT_FALSE(File::Exists(folder + "/d.bin"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sol
