/*
 * Ties an entity to the canvas of its host form: set-up gathers the particle systems and canvases
 * below the entity, showing moves it under the host and raises their sorting orders, and hiding or
 * despawning takes the lift back. The sum of the lifts is kept, so undoing it means lifting by its
 * negative.
 */
#include "game/forms/UIEntity.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "framework/core/GameEntryBase.h"
#include "game/forms/AttachEntityUI.h"

namespace sol::game {

UIEntityData::UIEntityData(AttachEntityUI& parent, int typeId) : EntityData(typeId), Parent(&parent) {}

void UIEntity::OnInit(const std::shared_ptr<EntityData>& userData) {
    Entity::OnInit(userData);
    ParticleRenderers.clear();
    Canvas.clear();
    for (auto* particles : Owner().FindAllInChildren<ParticleSystem>())
        ParticleRenderers.emplace_back(particles);
    for (auto* canvas : Owner().FindAllInChildren<sol::Canvas>())
        Canvas.emplace_back(canvas);
    rectTransform = Handle<LayoutRect>(Owner().Rect());
}

void UIEntity::OnShow(std::shared_ptr<EntityData> userData) {
    Entity::OnShow(userData);
    mUIData = std::dynamic_pointer_cast<UIEntityData>(userData);
    AttachEntityUI* host = mUIData ? mUIData->Parent.Get() : nullptr;
    LayoutRect* hostRect = host ? host->rectTransform() : nullptr;
    // A host that is gone, has no rectangle or is inactive in the hierarchy ends the showing
    // before this method has changed parent, list or orders.
    if (!hostRect || !hostRect->Owner().ActiveInHierarchy()) {
        if (GameEntryBase::Entity) EntityExtensionBase::HideEntity(*GameEntryBase::Entity, *this);
        return;
    }
    // Comes before the canvas search, which starts at the new parent and so skips a canvas on the
    // entity itself.
    Owner().SetParent(hostRect->Owner(), false);
    // The engine draws the UI by canvases, not by render layers, so joining the UI is being
    // under the form's canvas; the lift below puts the particles above the form.
    auto* above = Owner().Parent() ? Owner().Parent()->FindInParents<sol::Canvas>() : nullptr;
    host->AttachEntity().emplace_back(this);
    if (above) Lift(above->SortingOrder());
}

// With a canvas order of 20, a particle system at 3 goes to 23 and changeOrder to 20; Detach then
// lifts by -20, giving 3 and 0 again.
void UIEntity::Lift(int by) {
    changeOrder += by;
    for (auto& particles : ParticleRenderers)
        if (particles) particles->SetSortingOrder(particles->SortingOrder() + by);
    for (auto& canvas : Canvas)
        if (canvas) canvas->SetSortingOrder(canvas->SortingOrder() + by);
}

void UIEntity::Detach() {
    if (changeOrder != 0) Lift(-changeOrder);
    if (mUIData) {
        if (AttachEntityUI* host = mUIData->Parent.Get()) host->Remove(Id());
        mUIData->Parent.Reset();
    }
}

void UIEntity::OnHide(bool isShutdown) {
    Entity::OnHide(isShutdown);
    Detach();
}

void UIEntity::Despawn() {
    EntityComponent* entities = GameEntryBase::Entity;
    if (entities) entities->ReturnToGroup(Id());
    // Should hiding lead on to OnHide, its Detach finds a lift of 0 and no host, and changes
    // nothing more.
    Detach();
    if (entities) EntityExtensionBase::HideEntity(*entities, *this);
}

}  // namespace sol::game
