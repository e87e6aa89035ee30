#pragma once
/// The steps of the content build, in one explicit list.
#include <memory>
#include <vector>

#include "Step.h"
#include "VersionList.h"

namespace content {

/// Every step of the build. The scene painter's and the sound synthesiser's steps, each in its
/// own folder (scenes/, sounds/), are in the list when the build links them in; the tables then
/// check the pictures and sounds their rows name.
std::vector<std::unique_ptr<Step>> MakeSteps(const VersionSettings& settings);

}  // namespace content
