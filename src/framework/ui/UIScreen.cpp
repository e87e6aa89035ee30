/*
 * Answers whether there is a notch: a replaced query decides first, and without a platform
 * component the answer is no.
 */
#include "framework/ui/UIScreen.h"

#include "framework/core/GameEntryBase.h"
#include "framework/platform/PlatformComponentBase.h"

namespace sol {

bool UIScreen::HasNotch() {
    if (sNotchQuery) return sNotchQuery();
    auto* platform = dynamic_cast<PlatformComponentBase*>(GameEntryBase::Platform);
    return platform && platform->IsIphoneX();
}

}  // namespace sol
