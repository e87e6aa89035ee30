#include "framework/widgets/Flip.h"

#include "engine/scene/Object.h"

namespace sol {

void Flip::SetFlipType(EFlipType type) {
    m_FlipType = type;
    Refresh();
}

void Flip::ModifyMesh(Mesh& mesh, const Graphic& graphic) {
    if (!IsActiveAndEnabled()) return;
    Rect r = graphic.Rect().LocalRect();
    Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    bool horizontal = m_FlipType == EFlipType::Horizontal || m_FlipType == EFlipType::HorizontalAndVertical;
    bool vertical = m_FlipType == EFlipType::Vertical || m_FlipType == EFlipType::HorizontalAndVertical;
    // Mirrored in place: the vertices keep their order and every other channel, as they would
    // through a scratch copy.
    for (auto& v : mesh.vertices) {
        if (horizontal) v.position.x = 2 * centre.x - v.position.x;
        if (vertical) v.position.y = 2 * centre.y - v.position.y;
    }
}

}  // namespace sol
