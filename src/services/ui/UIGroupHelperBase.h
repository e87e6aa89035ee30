#pragma once
/// The component that serves one UI group from the group's object. The UI component tells it
/// the group's depth whenever the depth is set anew, so that the group can sort in its band.
#include "engine/scene/Component.h"

namespace sol {

class UIGroupHelperBase : public Component {
public:
    virtual void SetDepth(int depth) = 0;
};

}  // namespace sol
