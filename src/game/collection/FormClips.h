#pragma once
/// The open and close clips of a collection screen, held by the ClipAnimation on its root: the
/// open clip plays at each opening, and a close plays the close clip first and then the
/// screen's close step. A layout without clips closes at once.
#include <functional>

#include "engine/scene/Handle.h"

namespace sol {
class Object;
}

namespace sol::game {

class ClipAnimation;

class FormClips {
public:
    /// At init. closed is the screen's close step; it runs when the close clip has ended.
    void Find(Object& root, std::function<void()> closed);
    void PlayOpen() const;
    /// Ignored while a close plays, so a second tap closes once.
    void PlayClose() const;

private:
    Handle<ClipAnimation> mClip;
    std::function<void()> mClosed;
};

}  // namespace sol::game
