/*
 * OnPlay shows the object and starts the Sweep routine, which opens and shuts a time window
 * through IsStart; Update moves the shader value only inside that window.
 */
#include "game/cards/BeatEffect.h"

#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace sol::game {

void BeatEffect::OnPlay(int, int) {
    curDuration = 0;
    Owner().SetActive(true);
    // A routine of this component: an effect whose table is hidden starts nothing.
    if (Owner().ActiveInHierarchy()) StartRoutine(Sweep());
}

void BeatEffect::OnClose() { Owner().SetActive(false); }

Routine BeatEffect::Sweep() {
    co_await Wait(kSweepStart);
    IsStart = true;
    co_await Wait(kSweepEnd - kSweepStart);
    IsStart = false;
}

void BeatEffect::Update() {
    if (!IsStart) return;
    curDuration += Time().delta;
    // With the default fields, 0.25 seconds into the sweep gives 0.25 / 0.5 * -6 = -3.
    if (mater)
        if (const auto material = mater->GetMaterial())
            material->SetFloat("_HeightRate", curDuration / duration * totalProgress);
}

}  // namespace sol::game
