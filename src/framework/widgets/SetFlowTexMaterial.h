#pragma once
/// Plays a band of light across an image for a set time: the component makes its own
/// material from the flowing-light shader, tells it where the sprite lies on its page so the
/// band crosses the sprite and not the whole page, drives its time each frame, and gives the
/// image its normal material back when the sweep is over.
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace sol {

class Image;
class Material;

class SetFlowTexMaterial : public Component {
public:
    float widthRate = 1, heightRate = 1, xOffsetRate = 0, yOffsetRate = 0;
    std::string shader = "UI/FlowLight";  // our flowing-light shader, so a layout need not name it
    Color color{1, 235 / 255.0f, 4 / 255.0f, 1};
    float power = 0.55f;
    float speed = 5;
    float largeWidth = 0.003f;
    float littleWidth = 0.0003f;
    float length = 0.1f;     // kept between 0 and 0.5
    float skewRadio = 0.2f;  // kept between 0 and 1
    float moveTime = 0;      // seconds of the sweep played on start and enable; 0 plays none

    /// Restarts the light from time 0 for time seconds.
    void OnWaitAnim(float time);
    void SetShader();
    float NowTime() const { return nowTime; }
    const std::shared_ptr<Material>& ImageMaterial() const { return imageMat; }

    static constexpr auto Fields() {
        return std::tuple{Field{"Shader", &SetFlowTexMaterial::shader},
                          Field{"Color", &SetFlowTexMaterial::color},
                          Field{"Power", &SetFlowTexMaterial::power},
                          Field{"Speed", &SetFlowTexMaterial::speed},
                          Field{"LargeWidth", &SetFlowTexMaterial::largeWidth},
                          Field{"LittleWidth", &SetFlowTexMaterial::littleWidth},
                          Field{"Length", &SetFlowTexMaterial::length},
                          Field{"SkewRadio", &SetFlowTexMaterial::skewRadio},
                          Field{"MoveTime", &SetFlowTexMaterial::moveTime}};
    }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine SlowLight();
    // The image is looked up on each use rather than held, so no pointer to it can dangle.
    Image* GetImage() const;
    float nowTime = 0;
    float endMoveTime = 0;
    std::shared_ptr<Material> imageMat;
    RoutineId mSweep;
};

}  // namespace sol
