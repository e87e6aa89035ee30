#include <gtest/gtest.h>

#include <filesystem>

#include "base/Error.h"
#include "base/File.h"
#include "framework/core/ApplicationFramework.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/QXNotification.h"
#include "framework/util/AssetUtility.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

struct OpenForm {
    int language = 0;
    void OnEventHandle(const void*, QXEventArgs& e) {
        if (e.EventType() == "Language") ++language;
    }
};

TEST(QXConfigComponent, LoadsTheDictionaryAndAnnouncesTheLanguageLater) {
    auto folder = (std::filesystem::temp_directory_path() / ("sol-dict-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(folder);
    ApplicationFramework app(folder, folder + "/content");
    QXConfigComponent config;
    config.mCustomDic.Set("CustomQXResources",
                          QXGroup(QXGroup::DataType::String, "CustomQXResources", std::any(std::string("Res"))));
    GameEntryBase::QXConfig = &config;
    app.Localization().SetLanguage(Language::English);
    std::string asset = AssetUtility::GetDictionaryAsset("Default", QXLoadType::Json);
    EXPECT_EQ(asset, "Assets/GameMain/Res/Localization/English/Dictionaries/Default.json");
    File::CreateDirectories(File::Parent(folder + "/content/" + asset));
    File::Write(folder + "/content/" + asset,
                R"([{"Language":"English","Hi":"Hello","Bye":"Goodbye"},{"Language":"French","Hi":"Salut"}])");
    OpenForm form;
    QXNotification::AddNotification(90000, EventHandler::Of(&form, &OpenForm::OnEventHandle));
    app.Localization().AddRawString("Stale", "x");
    config.LoadDictionary("Default");
    EXPECT_FALSE(app.Localization().HasRawString("Stale"));
    EXPECT_EQ(form.language, 0);
    app.Update(0.016f, 0.016f, false);
    EXPECT_EQ(app.Localization().GetString("Hi"), "Hello");
    EXPECT_EQ(app.Localization().GetString("Bye"), "Goodbye");
    EXPECT_EQ(form.language, 1);
    // Again with the same language: emptied, reloaded, announced again.
    GameEntryBase::SetLanguage(Language::English);
    for (int i = 0; i < 3; ++i)
        app.Update(0.016f, 0.016f, false);
    EXPECT_EQ(form.language, 2);
    // A second load while one is pending empties the dictionary and is refused before it reads;
    // the pending one fills it and is announced once.
    config.LoadDictionary("Default");
    app.Localization().AddRawString("Stale", "x");
    try {
        config.LoadDictionary("Default");
        ADD_FAILURE() << "a second pending load was taken";
    } catch (const StateError& e) {
        EXPECT_NE(std::string(e.what()).find("not allow duplicate handler."), std::string::npos) << e.what();
    }
    EXPECT_FALSE(app.Localization().HasRawString("Stale"));
    for (int i = 0; i < 3; ++i)
        app.Update(0.016f, 0.016f, false);
    EXPECT_EQ(app.Localization().GetString("Hi"), "Hello");
    EXPECT_EQ(form.language, 3);
    // The same with another language chosen meanwhile, each language in a file of its own (as
    // the game ships them): the refused choice is what the dictionary ends up holding.
    std::string french = folder + "/content/Assets/GameMain/Res/Localization/French/Dictionaries/Default.json";
    File::CreateDirectories(File::Parent(french));
    File::Write(french, R"([{"Language":"French","Hi":"Salut"}])");
    File::Write(folder + "/content/" + asset, R"([{"Language":"English","Hi":"Hello"}])");
    config.LoadDictionary("Default");
    app.Localization().SetLanguage(Language::French);
    EXPECT_THROW(config.LoadDictionary("Default"), StateError);
    for (int i = 0; i < 3; ++i)
        app.Update(0.016f, 0.016f, false);
    EXPECT_EQ(app.Localization().GetString("Hi"), "Salut");
    EXPECT_EQ(form.language, 4) << "announced once, when the dictionary holds the chosen language";
    app.Localization().SetLanguage(Language::English);
    // A repeated key for the current language refuses the dictionary.
    File::Write(folder + "/content/" + asset, R"([{"Language":"English","Hi":"A"},{"Language":"English","Hi":"B"}])");
    test::ExpectErrorLog("Can not load dictionary");
    config.LoadDictionary("Default");
    for (int i = 0; i < 3; ++i)
        app.Update(0.016f, 0.016f, false);
    EXPECT_EQ(form.language, 4);
    EXPECT_EQ(app.Localization().GetString("Hi"), "A");
    // A failed load ends as a good one does: the next pick is taken and announced.
    File::Write(folder + "/content/" + asset, R"([{"Language":"English","Hi":"Hello"}])");
    EXPECT_NO_THROW(config.LoadDictionary("Default"));
    for (int i = 0; i < 3; ++i)
        app.Update(0.016f, 0.016f, false);
    EXPECT_EQ(app.Localization().GetString("Hi"), "Hello");
    EXPECT_EQ(form.language, 5);
    GameEntryBase::QXConfig = nullptr;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sol
