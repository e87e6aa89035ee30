/*
 * Keeps one process-wide list of releasers and runs them in the order added; they stay registered
 * for later calls.
 */
#include "engine/render/GpuObjects.h"

#include <vector>

namespace sol {
namespace {
// Built on first use, so registering works even during static initialisation.
std::vector<std::function<void()>>& Releasers() {
    static std::vector<std::function<void()>> releasers;
    return releasers;
}
}  // namespace

void AddGpuReleaser(std::function<void()> releaser) { Releasers().push_back(std::move(releaser)); }

void ReleaseGpuObjects() {
    for (auto& r : Releasers())
        r();
}

}  // namespace sol
