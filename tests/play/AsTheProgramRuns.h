#pragma once
/// The built game as the program runs it: pictures are prepared on worker threads and arrive
/// in later frames.
#include "tour/play/HeadlessGame.h"

namespace sol::play::test {

/// Pictures come from workers in real time while the stepped clock runs as fast as the host
/// lets it, so the waits for them are bounded generously: a busy host must not decide these
/// tests, and one that passes ends as soon as what it waits for holds.
inline constexpr float kWorkerSeconds = 3600;

inline HeadlessOptions AsTheProgramRuns() {
    HeadlessOptions options;
    options.content = SOLITAIRE_BUILT_CONTENT;
    options.loadsWaitForWorkers = false;
    return options;
}

}  // namespace sol::play::test
