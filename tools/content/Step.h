#pragma once
/// One stage of the content build (cards, kit atlases, scenes, sounds, tables, texts...).
/// The build runs every step's jobs in parallel; a job whose outputs are newer than its
/// inputs and whose recipe is unchanged is skipped, so a second build does nothing.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace content {

namespace fs = std::filesystem;

/// A unit of work: it reads `inputs`, writes `outputs`, and is skipped when the outputs are
/// up to date with the inputs and with `recipe` (any text that changes when the way of
/// building changes, such as sizes or quality settings).
struct Job {
    std::string label;
    std::vector<fs::path> inputs;
    std::vector<fs::path> outputs;
    std::string recipe;
    std::function<void()> run;
};

/// What a step sees of the build.
class BuildContext {
public:
    virtual ~BuildContext() = default;
    /// content/ in the source tree.
    virtual const fs::path& Source() const = 0;
    /// The root of the built asset tree; the game reads "Assets/GameMain/..." below it.
    virtual const fs::path& Out() const = 0;
    /// A folder for intermediate files that survive between builds.
    virtual const fs::path& Cache() const = 0;
    /// Queues a job; jobs run in parallel after every step has planned its own.
    virtual void Add(Job job) = 0;
    /// Stops the build with a message naming the file and, where it applies, the row.
    [[noreturn]] virtual void Fail(const fs::path& file, int row, const std::string& message) = 0;
};

class Step {
public:
    virtual ~Step() = default;
    virtual std::string Name() const = 0;
    /// Plans the step's jobs. Jobs that depend on other steps' outputs go in a later phase.
    virtual void Plan(BuildContext& context) = 0;
    /// Steps of a lower phase finish before a higher phase is planned (tables that check
    /// the assets they name come last).
    virtual int Phase() const { return 0; }
};

}  // namespace content
