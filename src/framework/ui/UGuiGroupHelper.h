#pragma once
/// Serves one UI group: its root becomes a full-screen canvas whose sorting order is the
/// group's depth times DepthFactor, so every form of a deeper group draws above every form
/// of a shallower one. The game's own group component uses it as it stands.
#include "engine/scene/Handle.h"
#include "services/ui/UIGroupHelperBase.h"

namespace sol {

class Canvas;

class UGuiGroupHelper : public UIGroupHelperBase {
public:
    /// Sorting-order step of one group depth.
    static constexpr int DepthFactor = 10000;
    void SetDepth(int depth) override;
    int GetDepth() const { return m_Depth; }
    Canvas* CachedCanvas() const;

protected:
    void Awake() override;
    void Start() override;

private:
    int m_Depth = 0;
    Handle<Canvas> m_CachedCanvas;
};

}  // namespace sol
