#pragma once
// The threads a software renderer draws on, counted from outside it: a frame that sends them
// over the window wakes each of them, whatever the host's load, so how often they slept and woke
// tells passes apart where a time could not.
#include <cstdint>

namespace sol::test {

struct RendererThreadCount {
    /// The renderer's threads in this process; none where it draws on no threads of its own.
    int threads = 0;
    /// How often they have left the processor so far, of their own accord or not.
    std::int64_t switches = 0;
};

/// Waits until every one of the renderer's threads sleeps with no work given it (a pass that
/// has just ended still puts them to sleep after its last pixel), then counts them.
RendererThreadCount RendererThreadsAtRest();

}  // namespace sol::test
