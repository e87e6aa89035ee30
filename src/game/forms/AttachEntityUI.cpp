#include "game/forms/AttachEntityUI.h"

#include <algorithm>

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "game/forms/UIEntity.h"

namespace sol::game {

void AttachEntityUI::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    mRect = Handle<LayoutRect>(Owner().Rect());
    mAttachEntity.clear();
}

LayoutRect* AttachEntityUI::rectTransform() const { return mRect.Get(); }

void AttachEntityUI::Remove(int entityId) {
    std::erase_if(mAttachEntity, [&](const Handle<UIEntity>& e) { return !e || e->Id() == entityId; });
}

void AttachEntityUI::ClearAttachEntity() {
    // A despawn takes its entity off the list, so the walk goes over a copy, newest first.
    std::vector<Handle<UIEntity>> attached = mAttachEntity;
    for (auto it = attached.rbegin(); it != attached.rend(); ++it)
        if (*it) (*it)->Despawn();
    mAttachEntity.clear();
}

void AttachEntityUI::Exit() {
    ClearAttachEntity();
    Close(true);
}

}  // namespace sol::game
