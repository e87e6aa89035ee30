/*
 * Hands the close step to the clip in Find and also keeps it, so that PlayClose can run it itself
 * when there is no clip.
 */
#include "game/collection/FormClips.h"

#include "engine/scene/Object.h"
#include "game/forms/ClipAnimation.h"

namespace sol::game {

void FormClips::Find(Object& root, std::function<void()> closed) {
    mClosed = std::move(closed);
    mClip = Handle<ClipAnimation>(root.Get<ClipAnimation>());
    if (ClipAnimation* clip = mClip.Get()) clip->SetAnimationCallback(mClosed);
}

void FormClips::PlayOpen() const {
    if (ClipAnimation* clip = mClip.Get()) clip->PlayOpenAni();
}

// Without a clip, the close step has run before this call returns.
void FormClips::PlayClose() const {
    if (ClipAnimation* clip = mClip.Get())
        clip->PlayCloseAni();
    else if (mClosed)
        mClosed();
}

}  // namespace sol::game
