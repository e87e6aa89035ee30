/*
 * Runs a timed light sweep as a routine that writes its clock and settings into a material on each
 * frame. Awake makes the material and reads the sprite's rectangle, OnWaitAnim starts SlowLight,
 * and SlowLight lends the material to the image until the time is up.
 */
#include "framework/widgets/SetFlowTexMaterial.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace sol {

Image* SetFlowTexMaterial::GetImage() const { return Get<Image>(); }

void SetFlowTexMaterial::Awake() {
    Image* image = GetImage();
    if (!image) return;
    imageMat = Material::Make(shader);
    if (auto sprite = image->GetSprite()) {
        widthRate = sprite->uv.width;
        heightRate = sprite->uv.height;
        xOffsetRate = sprite->uv.x;
        yOffsetRate = sprite->uv.y;
    }
    image->SetMaterial(nullptr);
}

void SetFlowTexMaterial::Start() {
    SetShader();
    if (moveTime > 0) OnWaitAnim(moveTime);
}

void SetFlowTexMaterial::OnEnable() {
    if (moveTime > 0) OnWaitAnim(moveTime);
}

void SetFlowTexMaterial::OnDisable() {
    if (mSweep) StopRoutine(mSweep);
    mSweep = {};
}

void SetFlowTexMaterial::OnWaitAnim(float time) {
    // Two sweeps share nowTime and would advance it twice a frame, so the running one is stopped
    // first.
    if (mSweep) StopRoutine(mSweep);
    endMoveTime = time;
    mSweep = StartRoutine(SlowLight());
}

void SetFlowTexMaterial::SetShader() {
    length = std::clamp(length, 0.0f, 0.5f);
    skewRadio = std::clamp(skewRadio, 0.0f, 1.0f);
    // Awake makes no material when there is no image; the clamped settings above are still kept.
    if (!imageMat) return;
    imageMat->SetColor("_FlowlightColor", color);
    imageMat->SetFloat("_Power", power);
    imageMat->SetFloat("_MoveSpeed", speed);
    imageMat->SetFloat("_LargeWidth", largeWidth);
    imageMat->SetFloat("_LittleWidth", littleWidth);
    imageMat->SetFloat("_SkewRadio", skewRadio);
    imageMat->SetFloat("_Lengthlitandlar", length);
    imageMat->SetFloat("_MoveTime", nowTime);
    imageMat->SetFloat("_WidthRate", widthRate);
    imageMat->SetFloat("_HeightRate", heightRate);
    imageMat->SetFloat("_XOffset", xOffsetRate);
    imageMat->SetFloat("_YOffset", yOffsetRate);
}

Routine SetFlowTexMaterial::SlowLight() {
    if (Image* image = GetImage()) image->SetMaterial(imageMat);
    nowTime = 0;
    // The time is advanced before it is written, so the last value can pass the end: with 1 second
    // and frames of 0.4, the shader gets 0.4, 0.8 and 1.2.
    while (nowTime < endMoveTime) {
        nowTime += Time().delta;
        SetShader();
        if (Image* image = GetImage()) image->SetDirty();
        co_await NextFrame();
    }
    if (Image* image = GetImage()) image->SetMaterial(nullptr);
    mSweep = {};
}

}  // namespace sol
