/*
 * Puts together the list of build steps, with the scene and sound steps present only when their
 * macros are defined.
 */
#include "StepList.h"

#include "CardsStep.h"
#include "KitStep.h"
#include "LayoutsStep.h"
#include "TablesStep.h"
#include "TextsStep.h"
#ifdef CONTENT_HAS_SCENES
#include "ScenesStep.h"
#endif
#ifdef CONTENT_HAS_SOUNDS
#include "SoundsStep.h"
#endif

namespace content {

std::vector<std::unique_ptr<Step>> MakeSteps(const VersionSettings& settings) {
    std::vector<std::unique_ptr<Step>> steps;
    steps.push_back(std::make_unique<CardsStep>());
    steps.push_back(std::make_unique<KitStep>());
    steps.push_back(std::make_unique<TextsStep>());
    steps.push_back(std::make_unique<LayoutsStep>());
    TableChecks checks;
    // Each check is switched on beside the step that makes its assets. Left on without that step,
    // it would have TablesStep look for files that no step in the list makes.
    checks.pictures = false;
    checks.sounds = false;
#ifdef CONTENT_HAS_SCENES
    steps.push_back(MakeScenesStep());
    checks.pictures = true;
#endif
#ifdef CONTENT_HAS_SOUNDS
    steps.push_back(MakeSoundsStep());
    checks.sounds = true;
#endif
    steps.push_back(std::make_unique<TablesStep>(checks));
    steps.push_back(std::make_unique<VersionListStep>(settings));
    return steps;
}

}  // namespace content
