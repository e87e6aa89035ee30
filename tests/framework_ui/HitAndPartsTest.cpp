// Touches on transparent pixels, the keyboard closing tap, the shared sprite material and the
// exchange of skinned model parts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "HiddenWindow.h"
#include "WidgetStage.h"
#include "base/File.h"
#include "engine/anim/Register.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Register.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/util/AssetUtility.h"
#include "framework/widgets/InputFieldReactive.h"
#include "framework/widgets/MeshRendererUtils.h"
#include "framework/widgets/Register.h"
#include "framework/widgets/ShaderHelper.h"
#include "framework/widgets/UIAlphaButton.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

namespace fs = std::filesystem;
// Seconds of one frame, as passed to scene.Step.
constexpr float kFrame = 1.0f / 60;

using HitAndParts = test::WidgetStage;

// Both boxes are 200 x 100 about the centre and the picture is 4 x 2, so one pixel covers 50 x 50
// units. A tap at (25, 25) lies 125 units from the left and 75 from the bottom: column 2, row 1,
// alpha 0.4, and it falls through to the button below. At (75, 25) it is column 3, alpha 0.6, and
// the star takes it.
TEST_F(HitAndParts, TouchesOnTransparentPixelsReachTheButtonBelow) {
    // Held for the whole test, because Texture::FromPixels needs the window's GL context.
    auto window = test::OpenHiddenWindow(16, 16);
    Object& below = Box("Below", {200, 100});
    below.Add<Image>();
    int belowClicks = 0;
    below.Add<Button>().OnClick().Add([&] { ++belowClicks; });
    // A star-like picture: clear on its left half, drawn on its right half, at 0.4 and 0.6
    // alpha on either side of the threshold in its top row.
    Pixels page = Pixels::Make(4, 2);
    for (int x = 2; x < 4; ++x)
        page.Set(x, 0, {1, 1, 1, 1});
    page.Set(2, 1, {1, 1, 1, 0.4f});
    page.Set(3, 1, {1, 1, 1, 0.6f});
    Object& star = Box("Star", {200, 100});
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::FromPixels(page, {false, false, false});
    sprite->size = {200, 100};
    star.Add<Image>().SetSprite(sprite);
    star.Add<Button>().OnClick().Add([this] { ++clicks; });
    // The alpha check takes effect with the first scene step, which is why the first tap below
    // still counts on a clear pixel.
    star.Add<UIAlphaButton>();
    EXPECT_EQ(Taps({-50, -25}), 1) << "before it starts the whole rectangle is the button's";
    scene.Step(kFrame);
    struct Case {
        Vec2 at;
        int star, below;
    };
    for (auto [at, onStar, onBelow] :
         {Case{{-50, -25}, 0, 1}, Case{{75, -25}, 1, 0}, Case{{25, 25}, 0, 1}, Case{{75, 25}, 1, 0}}) {
        // The counter runs on through all cases, so each case compares against its value before
        // the tap.
        int seen = belowClicks;
        EXPECT_EQ(Taps(at), onStar) << at.x << "," << at.y;
        EXPECT_EQ(belowClicks - seen, onBelow) << at.x << "," << at.y;
    }

    // An image with no picture (yet) is drawn solid in its colour, and solid it takes taps.
    star.Need<Image>().SetSprite(nullptr);
    // The same point fell through while the star picture was set; without a sprite there is no
    // alpha to read.
    EXPECT_EQ(Taps({-50, -25}), 1);
}

// The two fields differ in the hide-input flag and in their place. At 80 units high and 200 apart
// they do not overlap (-40 to 40 and 160 to 240), so a tap reaches exactly one of them.
TEST_F(HitAndParts, AFieldEditedInPlaceClosesItsKeyboardWhenTappedAgain) {
    auto make = [&](const std::string& name, bool inPlace, Vec2 at) -> InputField& {
        Object& o = Box(name, {300, 80});
        o.Rect()->SetAnchoredPosition(at);
        o.Add<Image>();
        auto& field = o.Add<InputField>();
        field.SetShouldHideMobileInput(inPlace);
        o.Add<InputFieldReactive>();
        return field;
    };
    InputField& inPlace = make("InPlace", true, {0, 0});
    InputField& withLine = make("WithLine", false, {0, 200});
    // Nothing assigns m_InputField in this test; the component finds the field on the object that
    // carries both.
    EXPECT_EQ(inPlace.Owner().Get<InputFieldReactive>()->m_InputField.Get(), &inPlace) << "found on its object";
    int ends = 0;
    inPlace.OnEndEdit().Add([&](const std::string&) { ++ends; });
    Taps({0, 0});
    EXPECT_TRUE(inPlace.IsFocused()) << "the first tap opens the keyboard";
    Taps({0, 0});
    // The focus is checked after a frame, so a close that is put off until the step counts as
    // well.
    scene.Step(kFrame);
    EXPECT_FALSE(inPlace.IsFocused()) << "the second tap closes it";
    EXPECT_EQ(ends, 1) << "one end of the edit";
    // The same two taps and one step as above, so a different outcome can come only from the flag.
    Taps({0, 200});
    Taps({0, 200});
    scene.Step(kFrame);
    EXPECT_TRUE(withLine.IsFocused()) << "with the input line shown the keyboard stays open";
}

// Converting replaces a renderer's material by the one shared sprite material and carries the
// renderer's texture over to it. As the material is shared, the later texture overwrites the
// earlier one for every renderer that was switched.
TEST_F(HitAndParts, OneSpriteMaterialTakesTheTextureOfEachRendererItSwitches) {
    auto window = test::OpenHiddenWindow(16, 16);
    // Gives each object a material of its own, so the textures are separate until the conversion
    // joins them.
    auto textured = [&](const std::string& name, std::shared_ptr<Texture> texture) {
        Object& o = canvas.CreateChild(name);
        auto material = Material::Make(Shader::Find("UI/Default"), name);
        material->SetTexture("_MainTex", std::move(texture));
        o.Add<SkinnedMeshRenderer>().SetSharedMaterials({material});
        return &o;
    };
    auto firstPage = Texture::FromPixels(Pixels::Make(2, 2), {false, false, false});
    auto thirdPage = Texture::FromPixels(Pixels::Make(4, 4), {false, false, false});
    Object* first = textured("First", firstPage);
    // Has no renderer and stands in the middle of the list, to show that the conversion logs it
    // and goes on to the third.
    Object* second = &canvas.CreateChild("Second");
    Object* third = textured("Third", thirdPage);
    auto& helper = canvas.CreateChild("Helper").Add<ShaderHelper>();
    helper.SpriteDefaultMat = Material::Make(Shader::Find("UI/Default"), "Sprite");
    test::ExpectErrorLog("Second has no MeshRenderer");
    helper.ConvertGradientMat({first, second, third});
    for (Object* converted : {first, third}) {
        const auto& materials = converted->Need<SkinnedMeshRenderer>().SharedMaterials();
        ASSERT_EQ(materials.size(), 1u);
        EXPECT_EQ(materials.front(), helper.SpriteDefaultMat);
    }
    // First puts the 2 x 2 page on the material, second is skipped, third puts the 4 x 4 page
    // there. The first renderer therefore shows the third one's page too.
    EXPECT_EQ(helper.SpriteDefaultMat->MainTexture(), thirdPage) << "the texture of the last one switched";
}

// Fixture for skinned parts: a resource manager with a loader that builds the model in code, a
// skeleton to match bones against, and a wearer whose renderer receives the part.
class Parts : public HitAndParts {
protected:
    void SetUp() override {
        window = test::OpenHiddenWindow(16, 16);
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("parts-" + std::to_string(::getpid()));
        std::string asset = AssetUtility::GetModelAsset("Hero", "Model");
        fs::create_directories((folder / asset).parent_path());
        // The loader below ignores its arguments, so the text in the file does not matter. No file
        // is written for "Nobody", which makes that model the failing case.
        File::Write((folder / asset).string(), "model");
        resources.SetReadOnlyPath(folder.string());
        // A raw pointer to a member of this fixture; TearDown must clear it before the member
        // goes.
        GameEntryBase::Resource = &resources;
        // The model: an inactive root with the part "Body/Hat" bound to bones a, b and c.
        resources.RegisterLoader<ModelAsset>([this](const std::string&, const std::string&) {
            Object& root = scene.Create("HeroModel");
            root.SetActive(false);
            std::vector<Handle<Object>> bones;
            for (const char* name : {"a", "b", "c"})
                bones.emplace_back(&root.CreateChild(name));
            auto& hat = root.CreateChild("Body").CreateChild("Hat").Add<SkinnedMeshRenderer>();
            auto mesh = std::make_shared<SkinnedMesh>();
            mesh->name = "hat";
            hat.SetSharedMesh(mesh);
            hat.SetBones(bones);
            hat.SetSharedMaterials({Material::Make(Shader::Find("UI/Default"), "HatSkin")});
            return std::make_shared<ModelAsset>(ModelAsset{Handle<Object>(&root)});
        });
        Object& skeleton = canvas.CreateChild("Skeleton");
        // Sibling indices become c 0, a 1, x 2 and a 3. The double "a" tests several matches, "x"
        // has no bone in the model, and the model's "b" has none here.
        for (const char* name : {"c", "a", "x", "a"})
            allBones.push_back(&skeleton.CreateChild(name));
        target = &canvas.CreateChild("Wearer").Add<SkinnedMeshRenderer>();
        target->SetSharedMaterials({Material::Make(Shader::Find("UI/Default"), "Own")});
    }
    void TearDown() override {
        GameEntryBase::Resource = nullptr;
        fs::remove_all(folder);
    }
    // Loads asked for earlier are delivered here. The resources update before the scene steps, so
    // what arrives is already in place for that step.
    void Frames(int count = 2) {
        for (int i = 0; i < count; ++i) {
            resources.Update();
            scene.Step(kFrame);
        }
    }
    // Writes a bone as name@sibling index, since the name alone cannot tell the two "a" bones
    // apart. A handle that no longer points to an object becomes "?".
    std::vector<std::string> BoneNames(const SkinnedMeshRenderer& renderer) {
        std::vector<std::string> names;
        for (const auto& bone : renderer.Bones())
            names.push_back(bone ? bone->Name() + "@" + std::to_string(bone->SiblingIndex()) : "?");
        return names;
    }
    // Declared before resources and so destroyed after it, which keeps the GL context while the
    // manager goes.
    std::shared_ptr<void> window;
    fs::path folder;
    // Must stay above resources, whose initialiser takes it.
    EventComponent events;
    ResourceComponent resources{events};
    // Not owned: the scene's objects, in the skeleton's child order, which decides the order of
    // namesakes.
    std::vector<Object*> allBones;
    SkinnedMeshRenderer* target = nullptr;
};

// Covers the forms of UpdateSkeleton and CreateSkeleton one after another on the same objects.
// Later steps build on earlier ones: the material from the first call, the running count in
// called, and the part made under the holder.
TEST_F(Parts, APartMovesOntoTheSkeletonWithBonesMatchedByName) {
    int called = 0;
    // The flag true also brings the part's materials, hence "HatSkin" instead of "Own" below. The
    // callback runs once the model has loaded.
    MeshRendererUtils::UpdateSkeleton(allBones, true, *target, "Hero", "Body/Hat", [&] { ++called; });
    Frames();
    EXPECT_EQ(called, 1);
    ASSERT_NE(target->SharedMesh(), nullptr);
    EXPECT_EQ(target->SharedMesh()->name, "hat");
    // The source's bones in order (a, b, c), each with every namesake in the skeleton's order.
    EXPECT_EQ(BoneNames(*target), (std::vector<std::string>{"a@1", "a@3", "c@0"}));
    EXPECT_EQ(target->SharedMaterials().front()->Name(), "HatSkin");

    // A null texture is enough here: the checks below ask whether the property was written, not
    // what it holds.
    auto skin = std::shared_ptr<Texture>();
    MeshRendererUtils::UpdateSkeleton({}, *target, "Hero", "Body/Missing", skin, [&] { ++called; });
    Frames();
    EXPECT_EQ(called, 1) << "a missing part changes nothing and calls nothing";
    target->Owner().SetActive(false);
    // An empty bone list clears the bones from the first call, and this form switches the hidden
    // object on again.
    MeshRendererUtils::UpdateSkeleton({}, *target, "Hero", "Body/Hat", skin, [&] { ++called; });
    Frames();
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(target->Bones().empty()) << "no namesakes: no bones";
    EXPECT_TRUE(target->Owner().ActiveSelf()) << "the renderer's object is shown";
    // Materials() gives the renderer's own copy and SharedMaterials() the shared original, so the
    // pair of checks shows that the shared skin stays untouched.
    EXPECT_TRUE(target->Materials().front()->Has("_MainTex"));
    EXPECT_EQ(target->SharedMaterials().front()->Name(), "HatSkin") << "only its own copy changed";
    EXPECT_FALSE(target->SharedMaterials().front()->Has("_MainTex"));

    Object& holder = canvas.CreateChild("Holder");
    // Moved and turned on purpose: a part that merely had zero local values would stand at (50,
    // 60), turned by 30 degrees, and fail the checks below.
    holder.SetLocalPosition({50, 60, 0});
    holder.SetLocalRotation({0, 0, 30});
    Object* made = nullptr;
    MeshRendererUtils::CreateSkeleton(allBones, holder, "Hero", "Body/Hat", skin, [&](Object& part) { made = &part; });
    // Asked for in the same frames as the good request, so the failed load must neither call back
    // nor disturb the other.
    MeshRendererUtils::CreateSkeleton(allBones, holder, "Nobody", "Body/Hat", skin, [&](Object&) { ADD_FAILURE(); });
    Frames();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), &holder);
    // Undoing the parent's turn and shift leaves rounding errors, hence a tolerance.
    EXPECT_NEAR(made->WorldPosition().x, 0, 1e-4f);
    EXPECT_NEAR(made->WorldPosition().y, 0, 1e-4f);
    EXPECT_NEAR(made->WorldRotationZ(), 0, 1e-4f) << "at the world origin with no rotation, under a turned parent";
    EXPECT_EQ(BoneNames(made->Need<SkinnedMeshRenderer>()).size(), 3u);

    // A wearer without materials gets mesh and bones, and there the texture form ends silently.
    auto& bare = canvas.CreateChild("Bare").Add<SkinnedMeshRenderer>();
    // Hidden first, so that the check below shows neither call switching the object on.
    bare.Owner().SetActive(false);
    MeshRendererUtils::UpdateSkeleton(allBones, bare, "Hero", "Body/Hat", skin, [&] { ADD_FAILURE(); });
    MeshRendererUtils::UpdateSkeleton(allBones, false, bare, "Hero", "Body/Hat", [&] { ++called; });
    Frames();
    EXPECT_NE(bare.SharedMesh(), nullptr);
    EXPECT_FALSE(bare.Owner().ActiveSelf());
    EXPECT_TRUE(bare.SharedMaterials().empty()) << "without changeMaterial the materials stay";
    EXPECT_EQ(called, 3);

    // At once from an object at hand; a missing part there is the caller's error.
    EXPECT_THROW(MeshRendererUtils::UpdateSkeleton(holder, allBones, false, *target, "Nothing"), KeyError);
    // The path starts at the holder, whose child is the part made above; in the loaded model the
    // same part was "Body/Hat".
    MeshRendererUtils::UpdateSkeleton(holder, allBones, false, *target, "Hat");
    EXPECT_EQ(BoneNames(*target), (std::vector<std::string>{"a@1", "a@3", "a@1", "a@3", "c@0"}))
        << "the copy's bones a, a, c each take every namesake";
}

}  // namespace
}  // namespace sol
