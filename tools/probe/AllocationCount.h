#pragma once
/// Counts every allocation of the program that links it, by replacing operator new: how the
/// bench and the tests prove that a frame at rest allocates nothing. Counting is always on
/// and costs one atomic increment; read the count before and after what is watched.
#include <cstdint>

namespace sol::probe {

/// Calls of operator new, in all its plain forms and on every thread, since the start.
std::uint64_t Allocations();
/// Marks the calling thread as the one `WatchedAllocations` counts: the frame loop's, in a
/// test that proves a frame allocates nothing while background work goes on beside it (a
/// store's write that a busy host lets finish a few frames late is not the frame's).
void WatchThisThread();
/// Calls of operator new on the watched thread since it was marked.
std::uint64_t WatchedAllocations();
/// Writes the call stacks of the next allocations to stderr, without allocating for it, as
/// many as given (0 stops): how an allocation at rest is tracked down.
void TraceAllocations(int count);
/// How many of the traces asked for are still to be written.
int TracesLeft();

}  // namespace sol::probe
