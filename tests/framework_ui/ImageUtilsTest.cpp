// Pictures changed at run time through the resource manager: atlases and single sprites with
// their caches and waiting lists, pictures, captures, web pictures and measures. The atlases
// are real files read by the real loaders, in a hidden window's GL context.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "HiddenWindow.h"
#include "base/File.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/net/WebClient.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Register.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/GameEntryBase.h"
#include "framework/online/NetService.h"
#include "framework/ui/UIExtensionBase.h"
#include "framework/ui/UIUtils.h"
#include "framework/util/AssetUtility.h"
#include "framework/widgets/Register.h"
#include "framework/widgets/SpriteRenderer.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

namespace fs = std::filesystem;
// Seconds of one frame, as passed to scene.Step.
constexpr float kFrame = 1.0f / 60;

// Runs UIUtils against real files in a temporary folder. A test writes its files, makes requests,
// and then calls Frames so that the loads arrive. UIUtils keeps its caches and waiting lists
// outside the fixture, so TearDown has to empty them or one test would see another's pictures.
class ImageUtils : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, because textures made from the loaded pictures need its GL context.
        window = test::OpenHiddenWindow(64, 64);
        // The component types are registered before the canvas receives its first component.
        RegisterSceneComponents();
        RegisterUiComponents();
        RegisterFrameworkWidgetComponents();
        canvas.Add<Canvas>();
        canvas.Add<CanvasScaler>();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("image-utils-" + std::to_string(::getpid()));
        fs::create_directories(folder / "rw");
        resources.SetReadOnlyPath(folder.string());
        resources.SetReadWritePath((folder / "rw").string());
        GameEntryBase::Resource = &resources;
        UIUtils::RegisterLoaders(resources);
        // Counted, so that a test sees how often an atlas is read.
        resources.RegisterLoader<SpriteAtlas>([this](const std::string& path, const std::string&) {
            // Counts runs of the loader, not requests: a request for a file that does not exist
            // leaves the count as it is.
            ++atlasLoads;
            return SpriteAtlas::Load(path);
        });
    }
    void TearDown() override {
        // The caches hold textures, so they are emptied while the window's GL context still
        // exists; the window goes last.
        UIUtils::CleanCache();
        // Points to a member of this fixture, so it must not outlive the test.
        GameEntryBase::Resource = nullptr;
        fs::remove_all(folder);
        window.reset();
    }
    /// An atlas of 64 x 32 pixels: "left" the red left half, "right" the blue right half at
    /// 200 pixels per unit.
    void WriteAtlas(const std::string& name, const std::string& root) {
        fs::path description = folder / AssetUtility::GetAtlasAsset(name, root);
        fs::create_directories(description.parent_path());
        Pixels page = Pixels::Make(64, 32);
        // Columns 0 to 31 are red and 32 to 63 blue, matching the two sprite rectangles in the
        // description.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                page.Set(x, y, x < 32 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
        page.SavePng(description.parent_path() / (name + "_0.png"));
        // The page is named relative to the description, which is why the PNG was saved in the
        // same folder. "left" gives no pixels per unit and so takes the default.
        File::Write(description.string(), R"({"name": ")" + name + R"(", "pages": [")" + name + R"(_0.png"],
            "sprites": [{"name": "left", "rect": [0, 0, 32, 32]},
                        {"name": "right", "rect": [32, 0, 32, 32], "pixelsPerUnit": 200}]})");
    }
    // Writes a square of one colour. Callers choose a size other than 10 where a test must tell
    // the picture's native size from that of NewImage.
    void WritePicture(const std::string& asset, Color colour, int size = 8) {
        fs::path file = folder / asset;
        fs::create_directories(file.parent_path());
        Pixels::Make(size, size, colour).SavePng(file);
    }
    Image& NewImage(const std::string& name) {
        Object& o = canvas.CreateChild(name);
        // 10 x 10 differs from the sprites' 12, 16 and 32 pixels, so the rectangle's size tells
        // whether the native size was applied.
        o.Add<LayoutRect>().SetSizeDelta({10, 10});
        return o.Add<Image>();
    }
    // Delivers finished loads, then steps the scene, so the step already sees what arrived. A test
    // that checks a result without calling this proves that the answer came at once.
    void Frames(int count = 2) {
        for (int i = 0; i < count; ++i) {
            resources.Update();
            scene.Step(kFrame);
        }
    }
    std::shared_ptr<void> window;
    Scene scene;
    // Created from scene in its initialiser, so scene must be declared above it. The components
    // follow in SetUp, after their registration.
    Object& canvas = scene.Create("Canvas");
    fs::path folder;
    // Must stay above resources, whose initialiser takes it.
    EventComponent events;
    ResourceComponent resources{events};
    int atlasLoads = 0;
};

// Requests made while an atlas loads are put on one waiting list under the atlas's name and served
// in the order they came. Afterwards the cache answers inside the call itself.
TEST_F(ImageUtils, OneAtlasLoadServesEveryWaitingRequestInOrderAndThenTheCache) {
    WriteAtlas("Game_Test", "Modules");
    Image& a = NewImage("A");
    Image& b = NewImage("B");
    UIUtils::ReplaceImageAtlasInModules(&a, "Game_Test", "left", true);
    // The short form names atlas and sprite in one path, split at the slash; it joins the same
    // list as the long form.
    UIUtils::ReplaceImageAtlasInModules(&b, "Game_Test/right", false);
    UIUtils::ReplaceImageAtlasInModules(&b, "Game_Test", "left", false);  // asked twice: the later stays
    std::shared_ptr<SpriteAtlas> whole;
    UIUtils::ReplaceAtlas2("Game_Test", [&](std::shared_ptr<SpriteAtlas> atlas) { whole = std::move(atlas); });
    EXPECT_FALSE(a.Enabled()) << "hidden while the atlas loads";
    EXPECT_FALSE(b.Enabled());
    // One request for a, two for b and one for the whole atlas: a repeated target is not merged
    // with its earlier request.
    EXPECT_EQ(UIUtils::Waiting("Game_Test"), 4u);
    Frames();
    EXPECT_EQ(atlasLoads, 1) << "one load for every request";
    EXPECT_TRUE(a.Enabled());
    EXPECT_TRUE(b.Enabled());
    ASSERT_NE(a.GetSprite(), nullptr);
    EXPECT_EQ(a.GetSprite()->name, "left");
    EXPECT_EQ(a.Rect().Size(), Vec2(32, 32)) << "native size asked for";
    // b was first given "right" and then "left"; serving the list in order is what lets the later
    // request win.
    EXPECT_EQ(b.GetSprite()->name, "left");
    EXPECT_EQ(b.Rect().Size(), Vec2(10, 10)) << "no native size: the size stays";
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Name(), "Game_Test");
    EXPECT_EQ(UIUtils::Waiting("Game_Test"), 0u);

    // From now on the cache answers at once, without another load.
    Image& c = NewImage("C");
    // No frames run before the checks, so the sprite must have been set within the call.
    UIUtils::ReplaceImageAtlasInModules(&c, "Game_Test/right", true);
    EXPECT_TRUE(c.Enabled());
    EXPECT_EQ(c.GetSprite()->name, "right");
    EXPECT_EQ(c.Rect().Size(), Vec2(32, 32)) << "200 pixels per unit: twice the engine's native 16";
    // The missing name is remembered with a null sprite. HasSprite therefore tells that an answer
    // is kept under this path, not that there is a picture.
    UIUtils::ReplaceImageAtlasInModules(&c, "Game_Test/nothing", false);
    EXPECT_TRUE(c.Enabled()) << "a name the atlas lacks shows no sprite, enabled";
    EXPECT_EQ(c.GetSprite(), nullptr);
    EXPECT_TRUE(UIUtils::HasSprite("Game_Test/nothing")) << "the empty answer is kept";
    // Gives a wrongly started load the time to finish and show up in the count.
    Frames();
    EXPECT_EQ(atlasLoads, 1);

    // A renderer keeps its drawn size unless the sprite's own is asked for.
    Object& r = canvas.CreateChild("Renderer");
    auto& renderer = r.Add<SpriteRenderer>();
    // 5 x 7 matches no sprite here, so a size taken from the sprite would be noticed.
    renderer.SetSize({5, 7});
    UIUtils::ReplaceSpriteAtlasInModules(&renderer, "Game_Test", "left", false);
    EXPECT_EQ(renderer.Size(), Vec2(5, 7));
    EXPECT_EQ(renderer.GetSprite()->name, "left");
    UIUtils::ReplaceSpriteRendererInMAtlas(&renderer, "Game_Test/left", true);
    EXPECT_EQ(renderer.Size(), Vec2(32, 32));
}

// A waiting list doubles as the mark that a load was already asked for. After a failure the list
// stays, and with it the mark, until CleanCache drops both.
TEST_F(ImageUtils, AFailedLoadKeepsItsWaitersHiddenAndIsNotAskedAgainUntilTheCacheIsCleaned) {
    Image& a = NewImage("A");
    UIUtils::ReplaceImageAtlasInModules(&a, "Home_Missing", "x", false);
    Frames();
    EXPECT_FALSE(a.Enabled());
    Image& b = NewImage("B");
    UIUtils::ReplaceImageAtlasInModules(&b, "Home_Missing", "y", false);
    EXPECT_EQ(UIUtils::Waiting("Home_Missing"), 2u) << "the later request joins the list";
    // Now the atlas could be read, so a second load would succeed and raise the count; that it
    // stays at 0 shows none was started.
    WriteAtlas("Home_Missing", "Modules");
    Frames();
    EXPECT_EQ(atlasLoads, 0) << "no second load while the list stands";
    // With the list goes a's waiting request too, so b has to ask again afterwards.
    UIUtils::CleanCache();
    UIUtils::ReplaceImageAtlasInModules(&b, "Home_Missing", "left", false);
    Frames();
    EXPECT_EQ(atlasLoads, 1);
    EXPECT_TRUE(b.Enabled());

    // A missing target is an error line and nothing else; so is a path without an atlas.
    test::ExpectErrorLog("ReplaceImageInAtlas obj is null,Home_Missing-left");
    UIUtils::ReplaceImageAtlasInModules(nullptr, "Home_Missing", "left", false);
    test::ExpectErrorLog("ReplaceUIImage obj is null,pic");
    UIUtils::ReplaceUIImage(nullptr, "pic", false, 1);
    test::ExpectErrorLog("needs an atlas and a sprite name,nosplit");
    // Without a slash the path cannot be split into atlas and sprite name.
    UIUtils::ReplaceImageAtlasInModules(&b, "nosplit", false);
}

// Single sprites share one load per path and keep a waiting list as atlases do. Raw images have a
// cache but no list, and materials are built from their text.
TEST_F(ImageUtils, SingleSpritesAndPicturesLoadOnceAndTellTheirCallbacks) {
    const std::string path = "icons/star";
    WritePicture(AssetUtility::GetUISpriteAsset(path, "", "UI"), {0, 1, 0, 1}, 12);
    Image& a = NewImage("A");
    Image& gone = NewImage("Gone");
    std::vector<std::string> heard;
    UIUtils::ReplaceUIImage(&a, path, true, 1, [&](std::shared_ptr<const Sprite>) { heard.push_back("a"); });
    // Asks through a different function for the same path and hears after a, so both stand on one
    // list. The callback also records whether a sprite came with it.
    UIUtils::ReplaceModuleImage(&gone, path, false, 1,
                                [&](std::shared_ptr<const Sprite> s) { heard.push_back(s ? "gone" : "none"); });
    // Destroyed before the load arrives: the sprite has no image left to go to, yet the callback
    // must still run.
    gone.Owner().Destroy();
    Frames();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "gone"})) << "a destroyed requester still hears";
    EXPECT_TRUE(a.Enabled());
    ASSERT_NE(a.GetSprite(), nullptr);
    EXPECT_EQ(a.GetSprite()->pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(a.Rect().Size(), Vec2(12, 12));
    // The callback has run by the next line, without a frame in between.
    UIUtils::ReplaceUIImage(&a, path, false, 1, [&](std::shared_ptr<const Sprite>) { heard.push_back("cached"); });
    EXPECT_EQ(heard.back(), "cached") << "a cached sprite answers at once";

    // Raw images: no waiting list, each early request loads; then the cache.
    WritePicture(AssetUtility::GetTextureAsset("bg", "Texture"), {0, 0, 1, 1});
    Object& r = canvas.CreateChild("Raw");
    auto& raw = r.Add<RawImage>();
    UIUtils::ReplaceRawImageInTextures(&raw, "bg");
    Frames();
    ASSERT_NE(raw.GetTexture(), nullptr);
    auto first = raw.GetTexture();
    // Emptied so that the second request visibly fills it again; the same pointer then shows that
    // the picture came from the cache and was not read anew.
    raw.SetTexture(nullptr);
    UIUtils::ReplaceRawImageInTextures(&raw, "bg");
    EXPECT_EQ(raw.GetTexture(), first);

    // Materials come from their text, named after their file.
    fs::path mat = folder / AssetUtility::GetMaterialAsset("Glow", false);
    fs::create_directories(mat.parent_path());
    File::Write(mat.string(), R"({"Shader": "UI/Grey"})");
    std::shared_ptr<Material> material;
    UIUtils::ReplaceMaterial("Glow", [&](std::shared_ptr<Material> m) { material = std::move(m); });
    Frames();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Name(), "Glow");
    // Loads "bg" by name and sets it as the material's main texture when it arrives.
    UIUtils::ReplaceMaterialTexture(material, "bg");
    Frames();
    EXPECT_NE(material->MainTexture(), nullptr);
}

// The renderer counterpart of the image tests, followed by the grey look, which swaps an image's
// material.
TEST_F(ImageUtils, SingleSpritesInRenderersAndTheGreyLook) {
    const std::string path = "icons/moon";
    WritePicture(AssetUtility::GetUISpriteAsset(path, "", "UI"), {1, 1, 0, 1}, 12);
    Object& r = canvas.CreateChild("Renderer");
    auto& kept = r.Add<SpriteRenderer>();
    kept.SetSize({5, 7});
    auto& native = canvas.CreateChild("Native").Add<SpriteRenderer>();
    std::vector<std::string> heard;
    UIUtils::ReplaceSpriteRenderer(&kept, path, false, 1, [&](auto s) { heard.push_back(s ? "kept" : "none"); });
    UIUtils::ReplaceSpriteRenderer(&native, path, true, 1, [&](auto s) { heard.push_back(s ? "native" : "none"); });
    EXPECT_FALSE(kept.Enabled()) << "hidden while the sprite loads";
    // A single sprite's list is kept under its path, where an atlas's list is kept under the atlas
    // name.
    EXPECT_EQ(UIUtils::Waiting(path), 2u);
    Frames();
    EXPECT_EQ(heard, (std::vector<std::string>{"kept", "native"}));
    EXPECT_TRUE(kept.Enabled());
    EXPECT_EQ(kept.Size(), Vec2(5, 7)) << "no native size: the drawn size stays";
    EXPECT_EQ(native.Size(), Vec2(12, 12));
    // Switched off by hand, to show that an answer from the cache also switches the renderer on.
    kept.SetEnabled(false);
    UIUtils::ReplaceSpriteRenderer(&kept, path, true, 1, [&](auto) { heard.push_back("cached"); });
    EXPECT_TRUE(kept.Enabled());
    // The same renderer kept 5 x 7 above; asking for the native size now gives it the picture's 12
    // x 12.
    EXPECT_EQ(kept.Size(), Vec2(12, 12));
    EXPECT_EQ(heard.back(), "cached");
    test::ExpectErrorLog("ReplaceSpriteRenderer obj is null,icons/moon");
    UIUtils::ReplaceSpriteRenderer(nullptr, path, false, 1);
    // For an atlas the error line joins atlas and sprite name with a dash; for a single sprite it
    // gives the path.
    test::ExpectErrorLog("ReplaceSpriteRendererInAtlas obj is null,Game_Test-left");
    UIUtils::ReplaceSpriteAtlasInModules(nullptr, "Game_Test", "left", false);

    // Grey: the material comes once; taking it off removes whatever material the image had.
    fs::path grey = folder / AssetUtility::GetUIMaterialAsset(UIUtils::kGrayMaterial, "UI");
    fs::create_directories(grey.parent_path());
    File::Write(grey.string(), R"({"Shader": "UI/Grey"})");
    Image& button = NewImage("Button");
    Image& icon = NewImage("Icon");
    // Makes the icon a child of the button, so that the later call on the button's object has a
    // child to reach.
    icon.Owner().SetParent(button.Owner(), false);
    // Uses the same shader as the grey material but another name, so the shader alone cannot make
    // it pass for the grey one.
    auto other = Material::Make("UI/Grey");
    other->SetName("Glow");
    icon.SetMaterial(other);
    // The first use has to load the grey material, so it arrives only after the frames below.
    // Taking it off needs no load and works at once.
    UIUtils::SetGray(icon, true, "UI");
    Frames();
    ASSERT_NE(UIUtils::GrayMaterial(), nullptr);
    EXPECT_EQ(icon.GetMaterial(), UIUtils::GrayMaterial()) << "a material of another name is replaced";
    icon.SetMaterial(other);
    UIUtils::SetGray(icon, false, "UI");
    EXPECT_EQ(icon.GetMaterial(), nullptr);
    icon.SetMaterial(other);
    button.SetMaterial(other);
    // Given an object instead of an image, the call covers the images of its children as well.
    UIUtils::SetGray(button.Owner(), false, "UI");
    EXPECT_EQ(button.GetMaterial(), nullptr) << "not only the grey one comes off";
    EXPECT_EQ(icon.GetMaterial(), nullptr);
}

// The Output and Replace functions for textures and materials, then what Init keeps and forgets.
// The last part relies on "bg" being cached by the raw image request.
TEST_F(ImageUtils, TexturesAndMaterialsLoadEachTimeAndReachTheirTargets) {
    WritePicture(AssetUtility::GetTextureAsset("bg", "Texture"), {0, 0, 1, 1});
    WritePicture(AssetUtility::GetTextureAsset("glow", "Texture"), {1, 0, 0, 1});
    // The flag chooses between two places for materials, so one file is written to each.
    for (bool isOther : {false, true}) {
        fs::path mat = folder / AssetUtility::GetMaterialAsset(isOther ? "Other" : "Skin", isOther);
        fs::create_directories(mat.parent_path());
        File::Write(mat.string(), R"({"Shader": "UI/Grey"})");
    }
    std::vector<std::shared_ptr<Texture>> textures;
    // Two requests for one name give two callbacks; neither request is merged into the other.
    UIUtils::OutputTexture("bg", [&](auto t) { textures.push_back(t); });
    UIUtils::OutputTexture("bg", [&](auto t) { textures.push_back(t); });
    std::shared_ptr<Material> other;
    UIUtils::OutputMaterial(
        "Other", [&](auto m) { other = m; }, true);
    Frames();
    ASSERT_EQ(textures.size(), 2u) << "nothing waits behind another load";
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Name(), "Other");

    auto material = Material::Make("UI/Grey");
    // Loads by name into the material's emission slot, whereas the form below takes textures at
    // hand and sets the main texture without a frame.
    UIUtils::ReplaceMaterialEmissionTexture(material, "glow");
    Frames();
    EXPECT_NE(material->GetTexture("_EmissionMap"), nullptr);
    auto direct = Material::Make("UI/Grey");
    UIUtils::ReplaceMaterialEmissionTexture(*direct, textures[0], nullptr);
    EXPECT_EQ(direct->MainTexture(), textures[0]);

    Object& body = canvas.CreateChild("Body");
    auto& skinned = body.Add<SkinnedMeshRenderer>();
    auto first = Material::Make("UI/Grey"), second = Material::Make("UI/Grey");
    skinned.SetSharedMaterials({first, second});
    // Changes the material in slot 1 itself, so second stays in its slot and gains the texture.
    // The next call instead puts a new material into slot 0.
    UIUtils::ReplaceMaterialTexture(skinned, 1, "bg");
    UIUtils::ReplaceMaterial(skinned, 0, "Skin");
    UIUtils::ReplaceMaterial(skinned, 5, "Skin");  // out of range: nothing
    Frames();
    EXPECT_NE(second->MainTexture(), nullptr);
    ASSERT_EQ(skinned.SharedMaterials().size(), 2u);
    EXPECT_EQ(skinned.SharedMaterials()[0]->Name(), "Skin");
    EXPECT_EQ(skinned.SharedMaterials()[1], second);

    // Init forgets sprites, atlases and the grey material; waiting lists and pictures stay.
    WriteAtlas("Game_Test", "Modules");
    Image& a = NewImage("A");
    UIUtils::ReplaceImageAtlasInModules(&a, "Game_Test", "left", false);
    Object& raw = canvas.CreateChild("Raw");
    auto& picture = raw.Add<RawImage>();
    UIUtils::ReplaceRawImageInTextures(&picture, "bg");
    Frames();
    // Asked after the frames and left unanswered, so that a waiting list exists when Init runs.
    UIUtils::ReplaceImageAtlasInModules(&a, "Home_Never", "x", false);
    UIUtils::Init();
    EXPECT_FALSE(UIUtils::HasAtlas("Game_Test"));
    EXPECT_FALSE(UIUtils::HasSprite("Game_Test/left"));
    EXPECT_EQ(UIUtils::Waiting("Home_Never"), 1u);
    // The picture is filled again without a frame, which only a cached texture allows.
    picture.SetTexture(nullptr);
    UIUtils::ReplaceRawImageInTextures(&picture, "bg");
    EXPECT_NE(picture.GetTexture(), nullptr) << "the picture is still cached";
}

// The cache holds a share of each picture it hands out. UnloadUnusedAssets drops the entries that
// nothing else holds and returns how many it freed.
TEST_F(ImageUtils, UnloadingUnusedAssetsFreesWhatNothingHoldsAndKeepsWhatIsHeld) {
    WriteAtlas("Game_Test", "Modules");
    for (const char* name : {"icons/gone", "icons/kept"})
        WritePicture(AssetUtility::GetUISpriteAsset(name, "", "UI"), {0, 1, 0, 1}, 12);
    Image& gone = NewImage("Gone");
    Image& kept = NewImage("Kept");
    Image& fromAtlas = NewImage("FromAtlas");
    UIUtils::ReplaceUIImage(&gone, "icons/gone", false, 1);
    UIUtils::ReplaceUIImage(&kept, "icons/kept", false, 1);
    UIUtils::ReplaceImageAtlasInModules(&fromAtlas, "Game_Test", "left", false);
    Frames();
    ASSERT_TRUE(gone.GetSprite() && kept.GetSprite() && fromAtlas.GetSprite());
    // Weak pointers, so that the test's own view of the textures does not keep them alive.
    std::weak_ptr<Texture> goneTexture = gone.GetSprite()->texture, keptTexture = kept.GetSprite()->texture;
    std::weak_ptr<SpriteAtlas> atlas;
    // The atlas is cached by now, so the callback runs within the call, and only a weak pointer to
    // the atlas is left behind.
    UIUtils::ReplaceAtlas2("Game_Test", [&](std::shared_ptr<SpriteAtlas> a) { atlas = a; });
    ASSERT_FALSE(atlas.expired());
    EXPECT_EQ(resources.UnloadUnusedAssets(), 0u) << "everything is shown";

    gone.Owner().Destroy();
    fromAtlas.Owner().Destroy();
    // One frame lets the destroyed images give up their sprites.
    Frames(1);
    EXPECT_FALSE(goneTexture.expired()) << "the cache alone still holds the picture nothing shows";
    // "icons/gone" and "Game_Test" count one each. "icons/kept" is still shown by an image and
    // stays.
    EXPECT_EQ(resources.UnloadUnusedAssets(), 2u) << "the picture and the atlas";
    EXPECT_TRUE(goneTexture.expired());
    EXPECT_TRUE(atlas.expired());
    EXPECT_FALSE(keptTexture.expired());
    EXPECT_EQ(kept.GetSprite()->texture, keptTexture.lock()) << "a picture shown stays";
    // A second call finds nothing more to free: the first removed the entries, not just their
    // contents.
    EXPECT_EQ(resources.UnloadUnusedAssets(), 0u);

    // Asked for again, a released picture and atlas load anew.
    Image& again = NewImage("Again");
    Image& atlasAgain = NewImage("AtlasAgain");
    // A released name must not leave a stale empty answer behind. The file is still on disk, so
    // the request loads it again and the image ends up enabled.
    UIUtils::ReplaceUIImage(&again, "icons/gone", false, 1);
    UIUtils::ReplaceImageAtlasInModules(&atlasAgain, "Game_Test", "right", false);
    Frames();
    EXPECT_TRUE(again.Enabled());
    EXPECT_NE(again.GetSprite(), nullptr);
    EXPECT_TRUE(atlasAgain.Enabled());
    EXPECT_NE(atlasAgain.GetSprite(), nullptr);
}

// ImageLoadAsset takes a full asset path and makes one sprite of the whole picture. 16 pixels give
// a size of 16 x 16, the pivot is the middle and the uv covers 0 to 1.
TEST_F(ImageUtils, APictureAssetShowsWholeAndCentredThenTheActionRunsOnce) {
    const std::string asset = AssetUtility::GetTextureAsset("photo", "Texture");
    WritePicture(asset, {0, 1, 0, 1}, 16);
    Image& image = NewImage("Photo");
    int ran = 0;
    UIExtensionBase::ImageLoadAsset(image, asset, [&] { ++ran; });
    Frames();
    EXPECT_EQ(ran, 1);
    ASSERT_NE(image.GetSprite(), nullptr);
    EXPECT_EQ(image.GetSprite()->size, Vec2(16, 16));
    EXPECT_EQ(image.GetSprite()->pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(image.GetSprite()->uv, (Rect{0, 0, 1, 1}));

    // A missing asset is silent: the image keeps its sprite and the action does not run.
    auto shown = image.GetSprite();
    // The count stays at 1 and the sprite stays the same, so a failed load touches neither the
    // image nor the action.
    UIExtensionBase::ImageLoadAsset(image, AssetUtility::GetTextureAsset("absent", "Texture"), [&] { ++ran; });
    Frames();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(image.GetSprite(), shown);
}

// A lookup that finds no atlas calls the late handler, which starts a load under the Modules root.
// The same lookup succeeds once the frames have delivered it.
TEST_F(ImageUtils, LateAtlasRequestsOfTheEngineAreServedFromTheModulesRoot) {
    WriteAtlas("Common_Late", "Modules");
    // Fills the two static hooks of GameEntryBase, so it has to run before ReplaceAtlasHandler is
    // passed on below.
    UIUtils::InstallEntryHandlers();
    AtlasLibrary atlases;
    atlases.SetLateHandler(GameEntryBase::ReplaceAtlasHandler);
    EXPECT_EQ(atlases.Find("Common_Late/left"), nullptr) << "asked for, not there yet";
    Frames();
    ASSERT_NE(atlases.Find("Common_Late/left"), nullptr);
    EXPECT_TRUE(UIUtils::HasAtlas("Common_Late"));
    GameEntryBase::CleanImageCaches();
    EXPECT_FALSE(UIUtils::HasAtlas("Common_Late"));
    // The hooks are static and would otherwise stay set for the tests that follow.
    GameEntryBase::ReplaceAtlasHandler = nullptr;
    GameEntryBase::CleanImageCaches = nullptr;
}

/// A glyph source in which every character is 10 units wide.
class TenWide : public GlyphSource {
public:
    TextLayout Shape(const TextRequest& request) override {
        TextLayout layout;
        // Counts every character, line breaks included, and does not break lines, so splitting the
        // text is left to the code under test.
        layout.extent = {10.0f * static_cast<float>(request.text.size()), request.size};
        return layout;
    }
};

// Independent checks of UIUtils that need no loaded files: text widths, particle orders, screen
// rectangles and captures. The hooks set along the way are given back at the end.
TEST_F(ImageUtils, MeasuresCapturesAndParticleOrders) {
    TenWide glyphs;
    UiSystem::Of(scene).SetGlyphs(&glyphs);
    Object& label = canvas.CreateChild("Label");
    auto& text = label.Add<Text>();
    text.SetValue("ab\ncd");
    // Each line has 2 characters, so the width by lines is 2 * 10 = 20. Taken as one string, the
    // text has 5 characters and gives 50.
    EXPECT_EQ(UIUtils::GetTextWidth(&text, true), 20);
    EXPECT_EQ(UIUtils::GetTextWidth(&text, false), 50) << "the line break counts";
    EXPECT_EQ(UIUtils::GetTextWidth(nullptr, false), 0);

    Object& layer = canvas.CreateChild("Layer");
    auto& nested = layer.Add<Canvas>();
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(100);
    Object& effect = layer.CreateChild("Effect");
    auto& sparks = effect.CreateChild("Sparks").Add<ParticleSystem>();
    effect.SetActive(false);
    // The layer's canvas sorts at 100 and the given 5 is added to it: 105.
    UIUtils::SetParticleOrder(layer, effect, 5);
    EXPECT_EQ(sparks.SortingOrder(), 105) << "inactive ones too";

    // A capture reads the frame where the element is and writes an opaque PNG.
    Object& panel = canvas.CreateChild("Panel");
    auto& rect = panel.Add<LayoutRect>();
    rect.SetSizeDelta({4, 2});
    rect.SetAnchoredPosition({10, 20});
    // A 4 x 2 rectangle centred on (10, 20) begins at (8, 19). Without a UI camera this is counted
    // from the centre of the 1080 x 1920 screen, which is (540, 960).
    Rect onCanvas = UIUtils::GetScreenCoordinates(rect);
    EXPECT_EQ(onCanvas.x, 540 + 8) << "the canvas scaler maps units about the screen's centre";
    EXPECT_EQ(onCanvas.y, 960 + 19);
    // With a UI camera set, corners go through this function instead: (8, 19) plus 32 each way
    // gives (40, 51).
    UIUtils::SetUICamera([](Vec3 world) { return Vec2{world.x + 32, world.y + 32}; });
    Rect screen = UIUtils::GetScreenCoordinates(rect);
    EXPECT_EQ(screen.x, 40);
    EXPECT_EQ(screen.y, 51);
    EXPECT_EQ(screen.width, 4);
    PixelRect asked;
    // Stands in for reading the frame. It records the rectangle asked for and returns pixels of
    // alpha 0.25, so that the saved file can show the alpha being dropped.
    UIUtils::SetFrameReader([&](PixelRect r) {
        asked = r;
        return Pixels::Make(r.width, r.height, {1, 0.5f, 0, 0.25f});
    });
    Object& holder = canvas.CreateChild("Holder");
    auto& runner = holder.Add<LayoutRect>();
    // The capture is a routine and needs a component to run it. The runner sits on another object
    // than the panel, which is reached through a handle.
    runner.StartRoutine(UIUtils::CaptureScreenShot(Handle<Object>(&panel), "panel"));
    Frames(1);
    EXPECT_EQ(asked, (PixelRect{40, 51, 4, 2}));
    Pixels saved = Pixels::Load(UIUtils::CaptureFile("panel"));
    EXPECT_EQ(saved.width, 4);
    EXPECT_EQ(saved.At(0, 0).a, 1) << "24-bit: no alpha";
    EXPECT_TRUE(UIUtils::CaptureFile("panel").find("/CacheImage/panel.png") != std::string::npos);
    // 3.7 is cut to 3, not rounded to 4. The flag false returns the pixels without writing a file.
    Pixels unsaved = UIUtils::CaptureScreenShot(Rect{0, 0, 3.7f, 2.2f}, false, "none");
    EXPECT_EQ(unsaved.width, 3) << "cut to whole pixels";
    EXPECT_FALSE(fs::exists(UIUtils::CaptureFile("none")));

    // A camera's view: drawn once at the screen's size, then cut to the rectangle.
    Object& camera = canvas.CreateChild("Camera");
    PixelSize drawnAt;
    UIUtils::SetCameraRenderer([&](Object& seen, PixelSize size) {
        EXPECT_EQ(&seen, &camera);
        drawnAt = size;
        Pixels view = Pixels::Make(size.width, size.height, {0, 0, 1, 1});
        // One red pixel at the corner of the rectangle. After the cut it must lie at (0, 0), while
        // (1, 1) comes from (6, 7) and is blue.
        view.Set(5, 6, {1, 0, 0, 1});
        return view;
    });
    Pixels seen = UIUtils::CaptureCamera(camera, Rect{5, 6, 2, 2}, "camera");
    EXPECT_EQ(drawnAt, (PixelSize{1080, 1920}));
    EXPECT_EQ(seen.At(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(seen.At(1, 1), (Color{0, 0, 1, 1}));
    EXPECT_TRUE(fs::exists(UIUtils::CaptureFile("camera")));
    // The hooks capture locals of this test by reference, and the glyph source is a local too, so
    // all of them are taken back before the locals go.
    UIUtils::SetCameraRenderer({});
    UIUtils::SetFrameReader({});
    UIUtils::SetUICamera({});
    UiSystem::Of(scene).SetGlyphs(nullptr);
}

// A small server on its own thread answers the requests, while the test's thread drives the web
// client and the scene in turn.
TEST_F(ImageUtils, WebPicturesComeFromTheServerAndFailuresShowTheFallback) {
    auto png = Pixels::Make(4, 4, {0, 1, 0, 1}).EncodePng();
    // Raised on the server's thread and read on the test's, hence atomic.
    std::atomic<int> hits = 0;
    httplib::Server server;
    server.Get("/pic.png", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    server.Get("/junk", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("not a picture", "text/plain");
    });
    // Lets the system pick a free port, so tests running at the same time do not collide.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    // No request may go out before the server listens.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    WebClient web;
    // The network service's custom request: one plain GET, exactly one of the two actions.
    UIUtils::SetCustomRequestSender([&web](std::shared_ptr<CustomWebRequest> request) {
        // The callback holds its own share of the request, which keeps it alive until the response
        // arrives.
        web.Get(request->URL, [request](const WebResponse& response) {
            if (response.ok) {
                request->Succeed(response.body);
            } else {
                request->Fail(response.error);
            }
        });
    });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    // Polls the client and runs a frame until done. It gives up after 500 rounds with at least 2
    // ms each, so a missing answer ends in a failed check and not in a hang.
    auto wait = [&](auto done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            web.Poll();
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };

    Image& image = NewImage("Net");
    std::shared_ptr<const Sprite> got;
    int failures = 0;
    // The last argument asks for a centred pivot; false leaves it at (0, 0).
    UIUtils::GetNetImage(
        base + "/pic.png", &image, [&](auto s) { got = s; }, [&] { ++failures; }, false);
    EXPECT_FALSE(image.Enabled());
    wait([&] { return got != nullptr; });
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(image.Enabled());
    EXPECT_EQ(image.GetSprite(), got);
    EXPECT_EQ(got->pivot, Vec2(0, 0)) << "not centred when not asked";
    EXPECT_EQ(got->texture->Width(), 4);
    // Cleared, or the wait below would end at once on the sprite of the first fetch.
    got = nullptr;
    UIUtils::GetNetImage(
        base + "/pic.png", &image, [&](auto s) { got = s; }, {}, true);
    wait([&] { return got != nullptr; });
    EXPECT_EQ(hits, 2) << "no cache: fetched again";
    EXPECT_EQ(got->pivot, Vec2(0.5f, 0.5f));

    // The server answers this request successfully, so the failure comes from reading the body as
    // a picture and not from the network.
    UIUtils::GetNetImage(
        base + "/junk", &image, [&](auto) { ADD_FAILURE(); }, [&] { ++failures; }, true);
    wait([&] { return failures == 1; });
    EXPECT_EQ(failures, 1) << "bytes that are no picture fail";

    // An empty address sends nothing and fails at once, with the fallback picture asked for.
    int before = hits;
    // The count is right without any wait, so the failure action runs within the call. The
    // fallback name is then loaded like a single sprite and waits on its own list.
    UIUtils::GetNetImage(
        "", &image, "fallback", {}, [&] { ++failures; }, true);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(UIUtils::Waiting("fallback"), 1u);
    // This form takes its fallback from an atlas, given by atlas name, sprite name and root, so
    // the wait is listed under the atlas.
    UIUtils::GetNetImage("", &image, "Game_Test", "left", {}, {}, "Modules", true);
    EXPECT_EQ(UIUtils::Waiting("Game_Test"), 1u);
    EXPECT_EQ(hits, before);

    // The sender holds a reference to web, a local of this test, so it is removed before web goes.
    UIUtils::SetCustomRequestSender({});
    // Must come before the join, since the listening call on the thread returns only once the
    // server is stopped.
    server.stop();
    thread.join();
}

}  // namespace
}  // namespace sol
