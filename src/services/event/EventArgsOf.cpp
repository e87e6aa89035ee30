/*
 * Counts up from 1048576, so each call returns a new id.
 */
#include "services/event/EventArgsOf.h"

namespace sol::detail {
int NextFrameworkEventId() {
    static int next = 1 << 20;
    return next++;
}
}  // namespace sol::detail
