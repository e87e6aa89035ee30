#pragma once
/// An entity shown inside a form: an effect or animated object from the entity table that
/// moves under its host form and lifts the sorting orders of its particles and canvases by
/// the order of the canvas above it, so it draws over the form. Despawn puts everything back.
#include <memory>
#include <vector>

#include "framework/entity/Entity.h"

namespace sol {
class Canvas;
class LayoutRect;
class ParticleSystem;
}  // namespace sol

namespace sol::game {

class AttachEntityUI;

/// The record of one showing: the host form, and the entity's next serial id.
class UIEntityData : public EntityData {
public:
    UIEntityData(AttachEntityUI& parent, int typeId);
    Handle<AttachEntityUI> Parent;
};

class UIEntity : public Entity {
public:
    /// Collects the particle systems and canvases below the entity.
    void OnInit(const std::shared_ptr<EntityData>& userData) override;
    /// Attaches the entity to the host form the record names and lifts its orders; with a
    /// host that is not shown, or with no record of this kind, it hides again at once.
    void OnShow(std::shared_ptr<EntityData> userData) override;
    /// Also undoes a lift still applied, so an entity hidden by another road leaves no trace.
    void OnHide(bool isShutdown) override;
    /// Back to the entity group, off the host's list, hidden, orders as they were.
    virtual void Despawn();

    int ChangeOrder() const { return changeOrder; }
    const UIEntityData* UIData() const { return mUIData.get(); }

private:
    void Lift(int by);
    void Detach();

    std::shared_ptr<UIEntityData> mUIData;
    int changeOrder = 0;
    std::vector<Handle<ParticleSystem>> ParticleRenderers;
    std::vector<Handle<sol::Canvas>> Canvas;
    Handle<LayoutRect> rectTransform;
};

}  // namespace sol::game
