/*
 * Pins the exact paths that AssetUtility builds from an asset name, a load type and the configured
 * resource folder. The fixture puts a configuration behind the static GameEntryBase::QXConfig
 * pointer, and each test calls Use to do so before it asks for a path. Dictionary paths also
 * depend on the current language, which is read through GameEntryBase::Localization. The last test
 * hands a built path to SceneComponent, to show that the loader finds a layout by it.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Scene.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/util/AssetUtility.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/scene/SceneComponent.h"

namespace sol {
namespace {

// GoogleTest makes a new fixture object for each test, so the configuration starts fresh, while
// the static pointers carry over from test to test unless they are cleared.
struct Resources : ::testing::Test {
    // Owned by the fixture; GameEntryBase holds only a plain pointer to it.
    QXConfigComponent config;
    // Makes the folder the middle part of most paths: "Res" gives "Assets/GameMain/Res/...". The
    // parameter is a std::string, so that is the type the std::any holds; a bare literal would be
    // held as const char*, which any_cast<std::string> refuses.
    void Use(const std::string& folder) {
        config.mCustomDic.Set("CustomQXResources",
                              QXGroup(QXGroup::DataType::String, "CustomQXResources", std::any(folder)));
        GameEntryBase::QXConfig = &config;
    }
    // Runs even after a failed check. Localization may point to a local variable of the test body,
    // which is gone by now, so clearing it keeps a dangling pointer from the next test.
    void TearDown() override {
        GameEntryBase::QXConfig = nullptr;
        GameEntryBase::Localization = nullptr;
    }
};

// Configs sit outside the resource folder, and their Json form ends in ".bytes". For entities and
// materials, true as the last argument drops the folder of the kind: "Entity/Card.xml" becomes
// "Card.xml". An empty module name puts a form or sprite directly in the given folder, without the
// "Templates" or "Sprites" level.
TEST_F(Resources, EveryKindOfAssetHasItsFolderAndExtension) {
    Use("Res");
    // Each row pairs a built path with the expected one. The calls run while the array is
    // initialised, so the folder must be set before it. An atlas lies in the folder named by the
    // text before "_": "Common_Menu" goes to "Common". Without a "_", or with one at the very
    // start, the whole name is the folder. In GetCombinePath backslashes become slashes, and a
    // part that starts with "/" discards what came before it.
    const std::pair<std::string, std::string> cases[] = {
        {AssetUtility::GetConfigAsset("Default", QXLoadType::Text), "Assets/GameMain/Configs/Default.txt"},
        {AssetUtility::GetConfigAsset("Default", QXLoadType::Json), "Assets/GameMain/Configs/Default.bytes"},
        {AssetUtility::GetDataTableAsset("Sound", QXLoadType::Text), "Assets/GameMain/Res/DataTables/Txt/Sound.txt"},
        {AssetUtility::GetDataTableAsset("Sound", QXLoadType::Bytes),
         "Assets/GameMain/Res/DataTables/Bytes/Sound.bytes"},
        {AssetUtility::GetFontAsset("Main"), "Assets/GameMain/Res/Fonts/Main.ttf"},
        {AssetUtility::GetSoundAsset("click", "ogg"), "Assets/GameMain/Res/Sounds/click.ogg"},
        {AssetUtility::GetSceneAsset("Main"), "Assets/GameMain/Res/Scenes/Main.xml"},
        {AssetUtility::GetEntityAsset("Card", false), "Assets/GameMain/Res/Entity/Card.xml"},
        {AssetUtility::GetEntityAsset("Card", true), "Assets/GameMain/Res/Card.xml"},
        {AssetUtility::GetUIFormAsset("Menu", "", "Modules"), "Assets/GameMain/Res/UI/Menu.xml"},
        {AssetUtility::GetUIFormAsset("Menu", "Game", "Modules"),
         "Assets/GameMain/Res/Modules/Game/Templates/Menu.xml"},
        {AssetUtility::GetUISpriteAsset("Icon", "", "UI"), "Assets/GameMain/Res/UI/Icon.png"},
        {AssetUtility::GetUISpriteAsset("Icon", "Home", "Modules"),
         "Assets/GameMain/Res/Modules/Home/Sprites/Icon.png"},
        {AssetUtility::GetUIAsset("Bg", "UI"), "Assets/GameMain/Res/UI/Bg.png"},
        {AssetUtility::GetUIFullPathAsset("Bg.jpg", "UI"), "Assets/GameMain/Res/UI/Bg.jpg"},
        {AssetUtility::GetModuleFullPathAsset("Bg.jpg", "Modules"), "Assets/GameMain/Res/Modules/Bg.jpg"},
        {AssetUtility::GetMaterialAsset("Gray", false), "Assets/GameMain/Res/Material/Gray.mat"},
        {AssetUtility::GetMaterialAsset("Gray", true), "Assets/GameMain/Res/Gray.mat"},
        {AssetUtility::GetUIMaterialAsset("Gray", "UI"), "Assets/GameMain/Res/UI/Material/Gray.mat"},
        {AssetUtility::GetTextureAsset("Sky", "Photos"), "Assets/GameMain/Res/Photos/Sky.png"},
        {AssetUtility::GetTemplateAsset("Row", "Modules"), "Assets/GameMain/Res/Modules/Templates/Row.xml"},
        {AssetUtility::GetEffectTemplateAsset("Spark"), "Assets/GameMain/Res/Effects/Templates/Spark.xml"},
        {AssetUtility::GetAtlasAsset("Common_Menu", "Modules"),
         "Assets/GameMain/Res/Modules/Common/Atlas/Common_Menu.spriteatlas"},
        {AssetUtility::GetAtlasAsset("Plain", "Modules"), "Assets/GameMain/Res/Modules/Plain/Atlas/Plain.spriteatlas"},
        {AssetUtility::GetAtlasAsset("_Odd", "Modules"), "Assets/GameMain/Res/Modules/_Odd/Atlas/_Odd.spriteatlas"},
        {AssetUtility::GetModelAsset("Fox", "Roles"), "Assets/GameMain/Res/Roles/Fox.FBX"},
        {AssetUtility::GetAnimationAsset("Run", "Roles"), "Assets/GameMain/Res/Roles/Run.anim"},
        {AssetUtility::GetAssetFile("Palette"), "Assets/GameMain/Res/Palette.asset"},
        {AssetUtility::GetHotfixDLLAsset("Logic"), "Assets/GameMain/Res/HotfixDLL/Logic.bytes"},
        {AssetUtility::GetCombinePath({"a", "b\\c", "d.txt"}), "a/b/c/d.txt"},
        {AssetUtility::GetCombinePath({"a", "/abs", "d"}), "/abs/d"},
        // An empty part joins nothing, not even a separator.
        {AssetUtility::GetCombinePath({"a", ""}), "a"},
        {AssetUtility::GetCombinePath({"", "a", "", "b"}), "a/b"},
    };
    // EXPECT_EQ is not fatal, so one wrong row does not hide the others.
    for (const auto& [made, expected] : cases)
        EXPECT_EQ(made, expected);
}

// The slashes around the folder are fixed, so an empty folder leaves "//" in the font path, unlike
// GetCombinePath, which skips empty parts. The config path does not contain the folder and stays
// the same.
TEST_F(Resources, AnEmptyResourceFolderLeavesAnEmptySegment) {
    Use("");
    EXPECT_EQ(AssetUtility::GetFontAsset("Main"), "Assets/GameMain//Fonts/Main.ttf");
    EXPECT_EQ(AssetUtility::GetConfigAsset("Default", QXLoadType::Text), "Assets/GameMain/Configs/Default.txt");
}

TEST_F(Resources, ADictionaryIsInTheFolderOfTheLanguageInUseWithTheExtensionOfItsLoadType) {
    Use("Res");
    // Declared in order of dependence: the localization refers to both of the others and so is
    // destroyed before them.
    EventComponent events;
    ResourceComponent resources(events);
    LocalizationComponent localization(events, resources);
    GameEntryBase::Localization = &localization;
    localization.SetLanguage(Language::ChineseSimplified);
    // The extensions differ from those of configs: Json is ".json" here, not ".bytes", and Text is
    // ".xml", not ".txt".
    EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default", QXLoadType::Json),
              "Assets/GameMain/Res/Localization/ChineseSimplified/Dictionaries/Default.json");
    EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default", QXLoadType::Text),
              "Assets/GameMain/Res/Localization/ChineseSimplified/Dictionaries/Default.xml");
    EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default", QXLoadType::Bytes),
              "Assets/GameMain/Res/Localization/ChineseSimplified/Dictionaries/Default.bytes");
    // The language is read at each call, so the next path already follows the change.
    localization.SetLanguage(Language::German);
    EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default", QXLoadType::OnlyTextInEditor),
              "Assets/GameMain/Res/Localization/German/Dictionaries/Default.bytes");
}

TEST_F(Resources, ASceneAssetIsTheLayoutThatTheSceneLoaderBuilds) {
    Use("Res");
    Scene scene;
    EventComponent events;
    LayoutLibrary layouts;
    // The layout is registered without the leading "Assets/GameMain/Res/" and without ".xml"; the
    // loader has to match the full asset path to this shorter name.
    layouts.Add("Scenes/Menu", R"(<Layout><Object name="Menu"/></Layout>)");
    SceneComponent scenes(scene.Root(), layouts, events);
    const std::string asset = AssetUtility::GetSceneAsset("Menu");
    EXPECT_EQ(asset, "Assets/GameMain/Res/Scenes/Menu.xml");
    scenes.LoadScene(asset);
    // A single Update must be enough to finish the load, and the loaded state is then asked for by
    // the same full path.
    scenes.Update();
    EXPECT_TRUE(scenes.SceneIsLoaded(asset));
}

}  // namespace
}  // namespace sol
