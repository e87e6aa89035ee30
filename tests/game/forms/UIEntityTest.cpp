/*
 * Tests effect entities attached to a UI form: their drawing order is lifted above the host while
 * they are shown and restored when they go. The fixture opens a host form, registers one entity
 * kind in a data table and shows entities through EntityExtension. An entity can leave by its own
 * despawn, by a hide on the entity component or by the host's exit, and each road must also take
 * it off the host's list. Hidden entities are still read afterwards to check what was undone.
 */
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "framework/core/GameEntryBase.h"
#include "game/data/CFEntityInfo.h"
#include "game/forms/AttachEntityUI.h"
#include "game/forms/EntityExtension.h"
#include "game/forms/UIEntity.h"
#include "game/forms/UIExtension.h"

namespace sol::game::test {
namespace {

// Must equal the id in the table row that the fixture parses, since that row leads to the entity's
// layout.
constexpr int kSparkle = 7;

/// Notes the order in which entities are hidden.
std::vector<int> sHidden;
class NotingEntity : public UIEntity {
public:
    // The base runs first, so an id is noted once the entity's own hiding is done.
    void OnHide(bool isShutdown) override {
        UIEntity::OnHide(isShutdown);
        sHidden.push_back(Id());
    }
};

/// A host form in the group "Second" and an entity kind whose particles draw at 5 and whose
/// inner canvas at 2.
class UIEntities : public FormsFixture {
protected:
    // The component type and both layouts are registered before anything is opened, as the XML
    // names them. The list of hidden ids is global and outlives a test, so it is emptied here.
    UIEntities() {
        GameEntryBase::Entity = &entities;
        RegisterComponent<NotingEntity>("NotingEntity");
        sHidden.clear();
        tables.CreateDataTable<CFEntityInfo>().ParseText("sparkle\t7\t\tEffects/Sparkle\n", nullptr);
        layouts.Add("Effects/Sparkle", R"(<Layout><Object name="Sparkle"><LayoutRect/><NotingEntity/>
          <Object name="Fx"><ParticleSystem SortingOrder="5" PlayOnAwake="false"/></Object>
          <Object name="Glow"><Canvas OverrideSorting="true" SortingOrder="2"/></Object></Object></Layout>)");
        AddLayout(UIFormId::GameMenuForm,
                  R"(<Layout><Object name="Host"><Canvas SortingOrder="300"/><AttachEntityUI/></Object></Layout>)");
        UIExtension::OpenUIForm(ui, UIFormId::GameMenuForm);
        Frames(1);
        host = dynamic_cast<AttachEntityUI*>(UIExtension::GetUIForm(ui, UIFormId::GameMenuForm));
    }
    // ShowEntity answers 0 when it refuses, which becomes null here. Null can also mean that the
    // entity was hidden again at once.
    UIEntity* Show() {
        int id = EntityExtension::ShowEntity(entities, layouts, "Effects", 0,
                                             std::make_shared<UIEntityData>(*host, kSparkle));
        return id ? dynamic_cast<UIEntity*>(EntityExtension::GetGameEntity(entities, id)) : nullptr;
    }
    static int Particles(UIEntity& e) { return e.Owner().At("Fx").Need<ParticleSystem>().SortingOrder(); }
    static int Glow(UIEntity& e) { return e.Owner().At("Glow").Need<Canvas>().SortingOrder(); }

    // Declared before the component that is built on it, because members are initialised in this
    // order.
    Object& entityRoot = scene.Create("Entities");
    EntityComponent entities{entityRoot};
    AttachEntityUI* host = nullptr;
};

TEST_F(UIEntities, AShownEntityDrawsAboveItsHostAndDespawnPutsItBack) {
    ASSERT_NE(host, nullptr);
    // The host's depth is its canvas order plus its group's band: 300 + 2 * 10000 = 20300.
    // Particles at 5 then draw at 20305 and the inner canvas at 20302, which keeps their order to
    // each other.
    int lift = host->Depth();
    EXPECT_EQ(lift, 300 + 2 * 10000);
    UIEntity* entity = Show();
    ASSERT_NE(entity, nullptr);
    EXPECT_LT(entity->Id(), 0) << "records made by the game count down";
    EXPECT_EQ(entity->Owner().Parent(), &host->Owner());
    EXPECT_EQ(Particles(*entity), 5 + lift);
    EXPECT_EQ(Glow(*entity), 2 + lift);
    ASSERT_EQ(host->AttachEntity().size(), 1u);

    entity->Despawn();
    EXPECT_EQ(Particles(*entity), 5);
    EXPECT_EQ(Glow(*entity), 2);
    // A lift left behind would be added on top of the next one when the entity is shown again.
    EXPECT_EQ(entity->ChangeOrder(), 0);
    EXPECT_TRUE(host->AttachEntity().empty());
    EXPECT_FALSE(entities.HasEntity(entity->Id()));
    EXPECT_NE(entity->Owner().Parent(), &host->Owner()) << "back in its entity group";
}

TEST_F(UIEntities, AHostThatIsNotShownTakesNothing) {
    // The host object still exists after the close, so entity data can name it, but it must not
    // accept anything.
    host->Close(true);
    UIEntity* entity = Show();
    EXPECT_TRUE(host->AttachEntity().empty());
    EXPECT_TRUE(entity == nullptr || !entities.HasEntity(entity->Id())) << "hidden at once";
    EXPECT_EQ(EntityExtension::ShowEntity(entities, layouts, "Effects", 0, nullptr), 0);
    EXPECT_EQ(EntityExtension::ShowEntity(entities, layouts, "Effects", 0, std::make_shared<UIEntityData>(*host, 99)),
              0)
        << "no row for the type";
}

TEST_F(UIEntities, ExitDespawnsEveryEntityNewestFirstAndClosesTheForm) {
    // A braced list is evaluated from left to right, so shown[0] is the oldest entity and shown[2]
    // the newest.
    std::vector<UIEntity*> shown{Show(), Show(), Show()};
    ASSERT_EQ(host->AttachEntity().size(), 3u);
    for (UIEntity* e : shown)
        ASSERT_NE(e, nullptr);
    // A hide by another road also undoes the lift and leaves the list.
    entities.HideEntity(shown[1]->Id());
    EXPECT_EQ(Particles(*shown[1]), 5);
    EXPECT_EQ(host->AttachEntity().size(), 2u);

    // Drops the note of the middle entity, so that the list holds only what the exit hides: the
    // third, then the first.
    sHidden.clear();
    host->Exit();
    EXPECT_EQ(sHidden, (std::vector<int>{shown[2]->Id(), shown[0]->Id()}));
    EXPECT_TRUE(host->AttachEntity().empty());
    for (UIEntity* e : {shown[0], shown[2]}) {
        EXPECT_FALSE(entities.HasEntity(e->Id()));
        EXPECT_EQ(Particles(*e), 5);
    }
    EXPECT_FALSE(host->IsOpen());
}

}  // namespace
}  // namespace sol::game::test
