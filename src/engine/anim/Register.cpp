/*
 * Ties four component classes to string names equal to their class names; a further component type
 * from this folder needs its own line here to be registered with them.
 */
#include "engine/anim/Register.h"

#include "engine/anim/Clip.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/scene/ComponentType.h"

namespace sol {

void RegisterAnimComponents() {
    RegisterComponent<AnimationPlayer>("AnimationPlayer");
    RegisterComponent<SkeletonAnimation>("SkeletonAnimation");
    RegisterComponent<ParticleSystem>("ParticleSystem");
    RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
}

}  // namespace sol
