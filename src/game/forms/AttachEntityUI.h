#pragma once
/// A form that hosts UI entities: it keeps the entities shown inside it, and clears them all
/// before it leaves.
#include <vector>

#include "game/forms/UGuiForm.h"

namespace sol::game {

class UIEntity;

class AttachEntityUI : public UGuiForm {
public:
    void OnInit(const Value& userData) override;
    /// The entities shown inside this form, oldest first. The entity component owns them.
    std::vector<Handle<UIEntity>>& AttachEntity() { return mAttachEntity; }
    LayoutRect* rectTransform() const;
    /// Despawns every attached entity, the newest first, and empties the list.
    void ClearAttachEntity();
    /// Clears the entities and closes the form at once.
    void Exit();
    /// Takes the entity off the list by its id, which stays safe while the list is walked.
    void Remove(int entityId);

private:
    std::vector<Handle<UIEntity>> mAttachEntity;
    Handle<LayoutRect> mRect;
};

}  // namespace sol::game
