/*
 * Shows, attaches, hides and updates entities inside a real Scene and checks the callbacks, poses
 * and records that result. ShowEntity gets an id, a group name, a factory that builds an object
 * under the parent handed to it, and a record that may be null. A hidden entity is unknown to the
 * component at once, while the tests run scene.Step before they count what a group or parent still
 * holds. Card entities write to one static list, so a test that compares it clears it just before
 * the action it checks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/Error.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Matrix.h"
#include "engine/scene/Scene.h"
#include "framework/core/Register.h"
#include "framework/entity/Entity.h"

namespace sol {
namespace {

// Logs its callbacks as text with the ids involved. The list is static, so the order between
// different entities can be compared, but entries from earlier tests stay in it until someone
// clears it.
struct Card : Entity {
    inline static std::vector<std::string> events;
    void OnHide(bool) override { events.push_back("hide " + std::to_string(Id())); }
    void OnDetachFrom(Entity& parent) override { events.push_back("detach from " + std::to_string(parent.Id())); }
    void OnAttachTo(Entity& parent) override { events.push_back("attach to " + std::to_string(parent.Id())); }
    void OnAttached(Entity& child) override { events.push_back("took " + std::to_string(child.Id())); }
};

TEST(Entities, SerialIdsRecordsAndHideRules) {
    // The counter is static and the ids below are absolute, so it has to start from 0. It counts
    // down: a takes -1, b -2, the direct call -3 and c -4.
    EntityExtensionBase::s_SerialId = 0;
    EntityData a(7), b(7);
    EXPECT_EQ(EntityExtensionBase::GenerateSerialId(), -3);
    EntityDataAutoId c(7);
    EXPECT_EQ(a.Id(), -1);
    EXPECT_EQ(b.Id(), -2);
    EXPECT_EQ(c.Id(), -4);
    a.Clear();
    a.Fill(5, 1);
    // After Clear and Fill(5, 1) the rotation has w = 0 as well, so a reused record does not start
    // from the identity (0, 0, 0, 1).
    EXPECT_EQ(a.Rotation, (Vec4{0, 0, 0, 0}));

    Scene scene;
    // A cleared record keeps no place: a reused one must not detach or re-parent anything.
    EntityData placed(8, 2);
    placed.ParentTransform = &scene.Root();
    placed.ParentEntityId = 3;
    placed.Position = {1, 2, 3};
    placed.InfoId = 4;
    placed.Clear();
    EXPECT_EQ(placed.Id(), 0);
    EXPECT_EQ(placed.TypeId(), 0);
    EXPECT_FALSE(placed.ParentTransform);
    EXPECT_EQ(placed.ParentEntityId, 0);
    EXPECT_EQ(placed.Position, (Vec3{0, 0, 0}));
    // Of the fields set above, InfoId is the one that Clear leaves alone.
    EXPECT_EQ(placed.InfoId, 4);

    EntityComponent entities(scene.Root());
    auto make = [](Object& parent) -> Entity& { return parent.CreateChild("card").Add<Card>(); };
    auto data = std::make_shared<EntityData>(10, 1);
    data->Position = {3, 4, 0};
    auto& shown = entities.ShowEntity(10, "Cards", make, data);
    EXPECT_EQ(shown.Owner().Name(), "[Entity 10]");
    // The record's position becomes the local position, measured from the parent and not from the
    // world origin.
    EXPECT_EQ(shown.Owner().LocalPosition(), (Vec3{3, 4, 0}));
    auto& parent = entities.ShowEntity(11, "Cards", make, nullptr);
    EXPECT_EQ(parent.Owner().Name(), "card");  // no record: no name, no pose
    Card::events.clear();
    entities.AttachEntity(10, 11);
    // The parent hears of the child before the child hears of the parent.
    EXPECT_EQ(Card::events, (std::vector<std::string>{"took 10", "attach to 11"}));
    EXPECT_EQ(shown.Owner().Parent(), &parent.Owner());
    data->ParentEntityId = 11;
    Card::events.clear();
    EntityExtensionBase::HideEntity(entities, shown);
    // The detach comes before the hide, so OnDetachFrom still runs on an entity that has not been
    // told it is hidden. The former parent 11 stays shown.
    EXPECT_EQ(Card::events, (std::vector<std::string>{"detach from 11", "hide 10"}));
    EXPECT_FALSE(entities.HasEntity(10));
    EXPECT_TRUE(entities.HasEntity(11));
    scene.Step(1.0f / 60);
    EXPECT_EQ(parent.Owner().ChildCount(), 0u);
}

TEST(Entities, HidingAParentHidesWhatIsAttachedToItFirst) {
    Scene scene;
    EntityComponent entities(scene.Root());
    auto make = [](Object& parent) -> Entity& { return parent.CreateChild("card").Add<Card>(); };
    entities.ShowEntity(10, "Cards", make, nullptr);
    entities.ShowEntity(11, "Cards", make, nullptr);
    entities.ShowEntity(12, "Cards", make, nullptr);
    entities.AttachEntity(10, 11);
    entities.AttachEntity(12, 10);
    // Detaching 12 from 10 sends it to the group object, not up to 11, the parent of 10. It is
    // attached again below to restore the chain 11, 10, 12.
    entities.DetachEntity(12);
    EXPECT_EQ(entities.GetEntity(12)->Owner().Parent(), entities.GroupObject("Cards")) << "a detached one is back home";
    entities.AttachEntity(12, 10);
    Card::events.clear();
    // The hide works from the deepest entity upwards: 12 leaves 10 and hides, 10 leaves 11 and
    // hides, then 11, which has no parent entity, logs just its hide.
    entities.HideEntity(11);
    // Each attached entity leaves its parent and hears its own hide before the parent goes.
    EXPECT_EQ(Card::events,
              (std::vector<std::string>{"detach from 10", "hide 12", "detach from 11", "hide 10", "hide 11"}));
    scene.Step(1.0f / 60);
    for (int id : {10, 11, 12})
        EXPECT_FALSE(entities.HasEntity(id)) << id;
    EXPECT_NO_THROW(entities.ShowEntity(10, "Cards", make, nullptr)) << "the id is free again";
}

/// Hides another entity from its own hide, as a piece that takes its holder down with it.
struct Pulling : Card {
    // Not owned. The factory adds the component without arguments, so the test fills this in after
    // the show.
    EntityComponent* entities = nullptr;
    // Id of the entity to hide along with this one. 0 means none, and then the entities pointer is
    // not touched and may stay null.
    int pulls = 0;
    void OnHide(bool isShutdown) override {
        // Logs this hide before starting the other one, so that anything the nested hide logged
        // would come after it.
        Card::OnHide(isShutdown);
        if (pulls != 0) entities->HideEntity(pulls);
    }
};

TEST(Entities, AnEntityBeingHiddenIsNotHiddenAgainFromAHideItCauses) {
    Scene scene;
    EntityComponent entities(scene.Root());
    auto make = [](Object& parent) -> Entity& { return parent.CreateChild("card").Add<Card>(); };
    // The cast is valid because this factory adds a Pulling; ShowEntity itself returns just an
    // Entity reference.
    auto& piece = static_cast<Pulling&>(entities.ShowEntity(
        20, "Cards", [](Object& parent) -> Entity& { return parent.CreateChild("piece").Add<Pulling>(); }, nullptr));
    entities.ShowEntity(21, "Cards", make, nullptr);
    entities.AttachEntity(20, 21);
    piece.entities = &entities;
    piece.pulls = 21;
    Card::events.clear();
    // Hiding 21 first hides the attached 20, whose OnHide asks to hide 21 again. That inner
    // request must neither throw nor log, so "hide 21" appears once, after "hide 20".
    entities.HideEntity(21);
    EXPECT_EQ(Card::events, (std::vector<std::string>{"detach from 21", "hide 20", "hide 21"}));
    scene.Step(1.0f / 60);
}

/// A quaternion (x, y, z, w) turning about one axis.
Vec4 Turn(Vec3 axis, float degrees) {
    // A quaternion holds half the angle, hence degrees * pi / 360. For 90 degrees, half is about
    // 0.785 and both sine and cosine are about 0.7071. The axis must have length 1, or the result
    // is no unit quaternion.
    float half = degrees * 3.14159265f / 360;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}
// Quaternion product; the order matters. Used with Rotate, the right factor b turns first and a
// second.
Vec4 Times(Vec4 a, Vec4 b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Turns v by a unit quaternion without building a matrix: t = 2 (u x v), result = v + w t + u x t.
// For a quarter turn about z and v = (1, 0, 0), t is (0, 1.414, 0) and u x t is (-1, 0, 0), which
// gives (0, 1, 0).
Vec3 Rotate(Vec4 q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vec3 t = cross(u, v);
    t = {2 * t.x, 2 * t.y, 2 * t.z};
    Vec3 c = cross(u, t);
    return {v.x + q.w * t.x + c.x, v.y + q.w * t.y + c.y, v.z + q.w * t.z + c.z};
}

TEST(Entities, AShownEntityFacesTheWayItsRecordsRotationTurns) {
    const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    // Products are read from right to left: the first entry turns 50 degrees about z, then 30
    // about x, then 40 about y.
    const Vec4 turns[] = {
        Times(Turn(y, 40), Times(Turn(x, 30), Turn(z, 50))),
        Times(Turn(y, 40), Turn(x, 90)),   // a quarter about x: y and z share one axis
        Times(Turn(x, -90), Turn(z, 20)),  // the same the other way
        Times(Turn(z, 170), Turn(y, -120)),
    };
    Scene scene;
    EntityComponent entities(scene.Root());
    auto make = [](Object& parent) -> Entity& { return parent.CreateChild("card").Add<Card>(); };
    int id = 40;
    for (Vec4 turn : turns) {
        auto data = std::make_shared<EntityData>(id, 1);
        data->Rotation = turn;
        // The record took its id above, before id moves on here, so the messages for the first
        // turn carry 41. LocalMatrix leaves the group's own pose out of the comparison.
        Matrix pose = entities.ShowEntity(id++, "Cards", make, data).Owner().LocalMatrix();
        for (Vec3 axis : {x, y, z}) {
            // The images of the three axes are compared, not the quaternions, because q and -q
            // stand for the same turn.
            Vec3 want = Rotate(turn, axis);
            Vec3 got = pose.ApplyVector(axis);
            EXPECT_NEAR(got.x, want.x, 1e-4) << id;
            EXPECT_NEAR(got.y, want.y, 1e-4) << id;
            EXPECT_NEAR(got.z, want.z, 1e-4) << id;
        }
    }
}

TEST(Entities, HotfixLogicTakesItsRecordAtInitAndAShowWithoutOneChangesNothing) {
    Scene scene;
    EntityComponent entities(scene.Root());
    QXHFEntityLogic* logic = nullptr;
    // The factory overwrites logic whenever it runs, also for the show that fails further down, so
    // the checks on entity 12 have to come before those shows.
    auto makeLogic = [&](Object& p) -> Entity& { return *(logic = &p.CreateChild("hf").Add<QXHFEntityLogic>()); };
    auto hot = std::make_shared<QXHFEntityData>();
    hot->Fill(12, 1, "Script", Value("x")).Position = {1, 2, 0};
    entities.ShowEntity(12, "Cards", makeLogic, hot);
    EXPECT_EQ(logic->HotfixEntityLogicName(), "Script");
    EXPECT_EQ(logic->Owner().Name(), "[Entity 12]");
    EXPECT_EQ(logic->GetHotfixInstance(), nullptr);
    // A name the record would not give, so that a show which applied the old record again would be
    // noticed.
    logic->Owner().SetName("renamed");
    EXPECT_NO_THROW(logic->OnShow(nullptr)) << "a show without a record stops quietly";
    EXPECT_EQ(logic->Owner().Name(), "renamed");
    EXPECT_THROW(logic->OnShow(std::make_shared<EntityData>(12, 1)), CastError);

    // A show that fails at init leaves nothing shown: the id is free and the group empty.
    Object& group = *entities.GroupObject("Cards");
    // Entity 12 still lives in this group, so the count is compared with this earlier value and
    // not with zero.
    std::size_t before = group.ChildCount();
    EXPECT_THROW(entities.ShowEntity(14, "Cards", makeLogic, std::make_shared<EntityData>(14, 1)), CastError);
    EXPECT_FALSE(entities.HasEntity(14));
    scene.Step(1.0f / 60);
    EXPECT_EQ(group.ChildCount(), before);
    EXPECT_NO_THROW(entities.ShowEntity(14, "Cards", makeLogic, hot)) << "the id can be shown again";

    // At init a record of another kind is a cast error, none a missing-object error.
    QXHFEntityLogic bare;
    // bare was never added to an object, so OnInit has to manage without an owner.
    EXPECT_THROW(bare.OnInit(std::make_shared<EntityData>(13, 1)), CastError);
    EXPECT_THROW(bare.OnInit(nullptr), ArgumentError);
    bare.OnInit(hot);
    EXPECT_EQ(bare.HotfixEntityLogicName(), "Script");

    // A recycled record comes back cleared, hot-fix name and payload included.
    auto pooled = ReferencePool::Acquire<QXHFEntityData>();
    pooled->Fill(5, 6, "Pooled", Value(1)).InfoId = 3;
    // Kept for comparing addresses, since pooled is empty after the move. Recycle is called on the
    // base class, yet the record must return to the pool of its own derived type.
    QXHFEntityData* same = pooled.get();
    EntityData::Recycle(std::move(pooled));
    auto again = ReferencePool::Acquire<QXHFEntityData>();
    EXPECT_EQ(again.get(), same);
    EXPECT_EQ(again->Id(), 0);
    EXPECT_TRUE(again->HotfixEntityName.empty());
    EXPECT_TRUE(again->UserData.IsNull());
    EXPECT_EQ(again->InfoId, 3) << "the info id outlives a clear";
}

// Stores the sum of both times, so one number shows that both arrived: 0.5 + 0.25 gives 0.75.
// These values are exact in a float and can be compared with ==.
struct Ticking : Entity {
    std::vector<float> ticks;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override {
        ticks.push_back(elapseSeconds + realElapseSeconds);
    }
};

TEST(Entities, ShownEntitiesHearEveryUpdateUntilHidden) {
    Scene scene;
    EntityComponent entities(scene.Root());
    Ticking* first = nullptr;
    Ticking* second = nullptr;
    entities.ShowEntity(
        1, "Fx", [&](Object& p) -> Entity& { return *(first = &p.CreateChild("a").Add<Ticking>()); }, nullptr);
    entities.ShowEntity(
        2, "Fx", [&](Object& p) -> Entity& { return *(second = &p.CreateChild("b").Add<Ticking>()); }, nullptr);
    entities.Update(0.5f, 0.25f);
    // second is read here, while its entity is still shown, and not after the hide and the step
    // that follow.
    EXPECT_EQ(second->ticks.size(), 1u);
    entities.HideEntity(2);
    entities.Update(1, 1);
    EXPECT_EQ(first->ticks, (std::vector<float>{0.75f, 2}));
    scene.Step(1.0f / 60);
    entities.Update(1, 1);  // the hidden one is gone and nothing reaches it
}

TEST(Entities, AShownEntityKeepsItsClipPlayerAndTheFirstSkeletonBelowIt) {
    Scene scene;
    EntityComponent entities(scene.Root());
    SkeletonAnimation* skeleton = nullptr;
    AnimationPlayer* clips = nullptr;
    auto make = [&](Object& parent) -> Entity& {
        Object& card = parent.CreateChild("card");
        clips = &card.Add<AnimationPlayer>();
        // The skeleton sits two levels down, so a search of the direct children alone would miss
        // it. The player is on the entity's own object. Both exist before the factory returns.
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
    // The record has to say where the entity was placed; moving the object by itself does not
    // write this field.
    data->ParentTransform = &table;
    EXPECT_EQ(EntityExtensionBase::GetGameEntity(entities, 20), &placed);
    EXPECT_EQ(EntityExtensionBase::GetGameEntity(entities, 99), nullptr);
    EntityExtensionBase::HideEntity(entities, placed);
    EXPECT_FALSE(entities.HasEntity(20));
    // Counted without a Step in between, so the object has to leave the table during the hide
    // itself.
    EXPECT_EQ(table.ChildCount(), 0u) << "returned to its group before it went";

    entities.ShowEntity(21, "Cards", make, nullptr);
    EntityExtensionBase::ForceHideEntity(entities, 21);
    EXPECT_FALSE(entities.HasEntity(21));
    EntityExtensionBase::ForceHideEntity(entities, 21);  // gone already: nothing happens
    EntityExtensionBase::HideChangeParentEntity(entities, 77);
    scene.Step(1.0f / 60);
}

TEST(Entities, AHotfixHostTakesItsScriptNameFromTheLayoutAndRunsNothing) {
    // Registered before Instantiate, because the layout names QXHFMono as text.
    RegisterFrameworkComponents();
    Scene scene;
    LayoutLibrary layouts;
    layouts.Add("Host",
                R"(<Layout><Object name="Root"><QXHFMono m_HotfixScriptName="Menu.Script"/></Object></Layout>)");
    auto& host = layouts.Instantiate("Host", scene.Root()).Need<QXHFMono>();
    scene.Step(1.0f / 60);
    // Neither call changes the name: the one from the layout's attribute stays.
    host.SetHotfixScript("Other");
    host.OnHotfixScriptInit();
    EXPECT_EQ(host.HotfixScriptName(), "Menu.Script");
}

}  // namespace
}  // namespace sol
