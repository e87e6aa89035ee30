#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "framework/entity/Entity.h"

namespace sol {
namespace {

struct Card : Entity {
    int hides = 0;
    void OnHide(bool) override { ++hides; }
};

TEST(Entities, SerialIdsRecordsAndHideRules) {
    EntityExtensionBase::s_SerialId = 0;
    EntityData a(7), b(7);
    EXPECT_EQ(EntityExtensionBase::GenerateSerialId(), -3);
    EntityDataAutoId c(7);
    EXPECT_EQ(a.Id(), -1);
    EXPECT_EQ(b.Id(), -2);
    EXPECT_EQ(c.Id(), -4);
    a.Clear();
    a.Fill(5, 1);
    EXPECT_EQ(a.Rotation, (Vec4{0, 0, 0, 0}));

    Scene scene;
    EntityComponent entities(scene.Root());
    auto make = [](Object& parent) -> Entity& { return parent.CreateChild("card").Add<Card>(); };
    auto data = std::make_shared<EntityData>(10, 1);
    data->Position = {3, 4, 0};
    auto& shown = entities.ShowEntity(10, "Cards", make, data);
    EXPECT_EQ(shown.Owner().Name(), "[Entity 10]");
    EXPECT_EQ(shown.Owner().LocalPosition(), (Vec3{3, 4, 0}));
    auto& parent = entities.ShowEntity(11, "Cards", make, nullptr);
    EXPECT_EQ(parent.Owner().Name(), "card");  // no record: no name, no pose
    entities.AttachEntity(10, 11);
    data->ParentEntityId = 11;
    EntityExtensionBase::HideEntity(entities, shown);
    EXPECT_FALSE(entities.HasEntity(10));
    EXPECT_TRUE(entities.HasEntity(11));
    scene.Step(1.0f / 60);
    EXPECT_EQ(parent.Owner().ChildCount(), 0u);

    QXHFEntityLogic* logic = nullptr;
    auto makeLogic = [&](Object& p) -> Entity& { return *(logic = &p.CreateChild("hf").Add<QXHFEntityLogic>()); };
    auto hot = std::make_shared<QXHFEntityData>();
    hot->Fill(12, 1, "Script", Value("x"));
    entities.ShowEntity(12, "Cards", makeLogic, hot);
    EXPECT_EQ(logic->HotfixEntityLogicName(), "Script");
    EXPECT_THROW(entities.ShowEntity(13, "Cards", makeLogic, std::make_shared<EntityData>(13, 1)), CastError);
}

TEST(Entities, AShownEntityKeepsItsClipPlayerAndTheFirstSkeletonBelowIt) {
    Scene scene;
    EntityComponent entities(scene.Root());
    SkeletonAnimation* skeleton = nullptr;
    AnimationPlayer* clips = nullptr;
    auto make = [&](Object& parent) -> Entity& {
        Object& card = parent.CreateChild("card");
        clips = &card.Add<AnimationPlayer>();
        skeleton = &card.CreateChild("body").CreateChild("rig").Add<SkeletonAnimation>();
        return card.Add<Card>();
    };
    auto& shown = entities.ShowEntity(30, "Cards", make, nullptr);
    EXPECT_EQ(shown.CachedAnimation.Get(), clips);
    EXPECT_EQ(shown.CachedAnimator.Get(), skeleton);
    auto& bare = entities.ShowEntity(
        31, "Cards", [](Object& p) -> Entity& { return p.CreateChild("c").Add<Card>(); }, nullptr);
    EXPECT_FALSE(bare.CachedAnimation);
    EXPECT_FALSE(bare.CachedAnimator);
}

TEST(Entities, APlacedEntityGoesBackToItsGroupAndForcedHidesAskNothing) {
    Scene scene;
    EntityComponent entities(scene.Root());
    auto make = [](Object& parent) -> Entity& { return parent.CreateChild("card").Add<Card>(); };
    Object& table = scene.Create("Table");
    auto data = std::make_shared<EntityData>(20, 1);
    auto& placed = entities.ShowEntity(20, "Cards", make, data);
    placed.Owner().SetParent(table);
    data->ParentTransform = &table;
    EXPECT_EQ(EntityExtensionBase::GetGameEntity(entities, 20), &placed);
    EXPECT_EQ(EntityExtensionBase::GetGameEntity(entities, 99), nullptr);
    EntityExtensionBase::HideEntity(entities, placed);
    EXPECT_FALSE(entities.HasEntity(20));
    EXPECT_EQ(table.ChildCount(), 0u) << "returned to its group before it went";

    entities.ShowEntity(21, "Cards", make, nullptr);
    EntityExtensionBase::ForceHideEntity(entities, 21);
    EXPECT_FALSE(entities.HasEntity(21));
    EntityExtensionBase::ForceHideEntity(entities, 21);  // gone already: nothing happens
    EntityExtensionBase::HideChangeParentEntity(entities, 77);
    scene.Step(1.0f / 60);
}

}  // namespace
}  // namespace sol
