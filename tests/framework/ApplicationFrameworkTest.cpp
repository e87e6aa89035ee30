#include <gtest/gtest.h>

#include <filesystem>

#include "base/Error.h"
#include "base/File.h"
#include "framework/core/ApplicationFramework.h"
#include "framework/core/GameEntryBase.h"
#include "framework/data/QXModelBase.h"

namespace sol {
namespace {

std::string Folder() {
    auto folder = (std::filesystem::temp_directory_path() / ("sol-app-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(folder);
    return folder;
}

TEST(ApplicationFramework, OwnsTheFolderRegistersComponentsAndSavesAtRestAndQuit) {
    auto folder = Folder();
    {
        ApplicationFramework app(folder, folder + "/content");
        EXPECT_EQ(GameEntryBase::Setting, &app.Setting());
        try {
            ApplicationFramework second(folder, folder + "/content");
            FAIL() << "a second framework took the folder";
        } catch (const StateError& e) {
            EXPECT_NE(std::string(e.what()).find("already running"), std::string::npos);
        }
        app.Setting().SetInt("Setting.Level", 3);
        app.Update(0.016f, 0.016f, true);
        EXPECT_FALSE(File::Exists(folder + "/AppSettings.dat"));
        for (int i = 0; i < 130; ++i)
            app.Update(0.016f, 0.016f, true);
        EXPECT_TRUE(File::Exists(folder + "/AppSettings.dat"));
        QXDictionaryData::Instance().SetValue("OffLineData", "x");
        app.Prefs().SetString("pref", "1");
        app.OnQuit();
        EXPECT_NE(File::Read(folder + "/AppSettings.dat").find("OffLineData"), std::string::npos);
        EXPECT_NE(File::Read(folder + "/PlayerPrefs.dat").find("pref"), std::string::npos);
    }
    EXPECT_EQ(GameEntryBase::Setting, nullptr);
    ApplicationFramework again(folder, folder + "/content");
    EXPECT_EQ(again.Setting().GetInt("Setting.Level"), 3);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sol
