#pragma once
/// GL objects live in one context. Caches that keep them (compiled shaders, the glyph page,
/// pooled targets) register a releaser here, and the window runs them all before its context
/// goes, so that a new context never sees stale names.
#include <functional>

namespace sol {

/// Adds a function that drops a cache's GL objects; it runs at every ReleaseGpuObjects.
void AddGpuReleaser(std::function<void()> releaser);
/// Drops every cached GL object; the caches fill again on next use.
void ReleaseGpuObjects();

}  // namespace sol
