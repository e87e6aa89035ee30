#pragma once
/// What the bench reads of its own process: a steady time that parent and child share,
/// resident memory, CPU time of every thread, the allocations made, and the GL driver.
#include <cstdint>
#include <string>

namespace sol::bench {

/// Seconds of the machine's monotonic clock, comparable between processes.
double MonotonicSeconds();
/// The process's resident memory in MiB.
double ResidentMiB();
/// User and system time of all the process's threads, in seconds.
double CpuSeconds();
/// Calls of operator new so far in this process (counted by the probe library).
std::uint64_t Allocations();
/// While on, allocations write their call stacks to stderr, as many in all as the
/// environment's SOLITAIRE_BENCH_TRACE asks (none by default): how a rest that allocates is
/// tracked down.
void TraceAllocations(bool on);
/// Waits until the GL driver has finished every command given, so a frame's time includes
/// the drawing that a software driver does after the calls return.
void FinishGl();
/// The GL driver's name of the current context, such as "llvmpipe (LLVM 15.0.6, 256 bits)".
std::string GlRenderer();
/// Forces software GL on the offscreen driver, as a display-less machine has it.
void UseSoftwareOffscreen();

}  // namespace sol::bench
