#pragma once
/// Mirrors a graphic's mesh about the centre of its rectangle, so one sprite serves for both
/// directions of an arrow or a hand.
#include <array>

#include "engine/ui/Graphic.h"

namespace sol {

enum class EFlipType { Horizontal = 0, Vertical = 1, HorizontalAndVertical = 2 };
constexpr auto EnumNames(EFlipType) {
    return std::array{std::pair{"Horizontal", EFlipType::Horizontal}, std::pair{"Vertical", EFlipType::Vertical},
                      std::pair{"HorizontalAndVertical", EFlipType::HorizontalAndVertical}};
}

class Flip : public MeshModifier {
public:
    EFlipType FlipType() const { return m_FlipType; }
    void SetFlipType(EFlipType type);
    void ModifyMesh(Mesh& mesh, const Graphic& graphic) override;
    static constexpr auto Fields() { return std::tuple{Field{"FlipType", &Flip::m_FlipType}}; }

private:
    EFlipType m_FlipType = EFlipType::Horizontal;
};

}  // namespace sol
