/*
 * Checks when the Builder runs a job, when it skips one, and how a job's failure reaches the
 * caller. Small steps plan jobs into a BuildContext, and Build runs them over a scratch folder
 * with src, out and cache inside it. Repeated builds in one test share that folder, so later ones
 * see what earlier ones left on disk.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "Builder.h"
#include "Fixture.h"
#include "Paths.h"

namespace content {
namespace {

/// Copies one input to one output, counting how often it really ran.
class CopyStep final : public Step {
public:
    // The counter is held by reference and must outlive the step and its jobs.
    CopyStep(fs::path in, fs::path out, std::string recipe, std::atomic<int>& runs)
        : mIn(std::move(in)), mOut(std::move(out)), mRecipe(std::move(recipe)), mRuns(runs) {}
    std::string Name() const override { return "copy"; }
    void Plan(BuildContext& context) override {
        Job job;
        job.label = "copy";
        job.inputs = {mIn};
        job.outputs = {context.Out() / mOut};
        job.recipe = mRecipe;
        const fs::path in = mIn, out = job.outputs[0];
        std::atomic<int>& runs = mRuns;
        // The paths are captured by value, so the job does not depend on the step's members when
        // it runs. Only the counter is shared, and it is atomic because jobs may run on several
        // threads.
        job.run = [in, out, &runs] {
            ++runs;
            WriteFile(out, ReadFile(in));
        };
        context.Add(std::move(job));
    }

private:
    fs::path mIn, mOut;
    std::string mRecipe;
    std::atomic<int>& mRuns;
};

// Each call makes a new Builder, so a skip in a later build cannot rest on state kept in the
// object.
BuildReport Build(const test::ScratchFolder& scratch, std::vector<std::unique_ptr<Step>> steps) {
    BuildOptions options{scratch.Root() / "src", scratch.Root() / "out", scratch.Root() / "cache", 4, true};
    std::ostringstream progress;
    Builder builder(options, progress);
    return builder.Run(steps);
}

std::vector<std::unique_ptr<Step>> One(const fs::path& in, const std::string& recipe, std::atomic<int>& runs) {
    std::vector<std::unique_ptr<Step>> steps;
    steps.push_back(std::make_unique<CopyStep>(in, "a.txt", recipe, runs));
    return steps;
}

TEST(Builder, RunsAJobOnlyWhenItsInputsOrRecipeChanged) {
    test::ScratchFolder scratch;
    const fs::path in = scratch.Write("src/a.txt", "one");
    std::atomic<int> runs{0};

    EXPECT_EQ(Build(scratch, One(in, "v1", runs)).ran, 1);
    EXPECT_EQ(ReadFile(scratch.Root() / "out/a.txt"), "one");
    BuildReport again = Build(scratch, One(in, "v1", runs));
    EXPECT_EQ(again.ran, 0);
    EXPECT_EQ(again.skipped, 1);

    EXPECT_EQ(Build(scratch, One(in, "v2", runs)).ran, 1);  // a new recipe

    // Gives the rewritten input a clearly later file time than the output of the build before. The
    // new text is as long as the old one, so the size would not reveal the change.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    scratch.Write("src/a.txt", "two");  // a newer input
    EXPECT_EQ(Build(scratch, One(in, "v2", runs)).ran, 1);
    EXPECT_EQ(ReadFile(scratch.Root() / "out/a.txt"), "two");

    fs::remove(scratch.Root() / "out/a.txt");  // a lost output
    EXPECT_EQ(Build(scratch, One(in, "v2", runs)).ran, 1);
    // The four runs are the first build, the new recipe, the newer input and the lost output. The
    // unchanged build adds none.
    EXPECT_EQ(runs, 4);
}

/// A step of many jobs, one of which fails through the context.
class FailingStep final : public Step {
public:
    std::string Name() const override { return "failing"; }
    void Plan(BuildContext& context) override {
        for (int i = 0; i < 20; ++i) {
            Job job;
            job.label = "job " + std::to_string(i);
            job.outputs = {context.Out() / ("f" + std::to_string(i))};
            // The job keeps a pointer to the context, which therefore has to live until the job
            // has run.
            BuildContext* ctx = &context;
            const fs::path out = job.outputs[0];
            job.run = [i, ctx, out] {
                // Only job 7 of the 20 fails, so the failure has to be carried out from among jobs
                // that succeed.
                if (i == 7) ctx->Fail("tables/GiftInfo.txt", 12, "the asset is missing");
                WriteFile(out, "x");
            };
            context.Add(std::move(job));
        }
    }
};

TEST(Builder, AFailingJobStopsTheBuildNamingFileAndRow) {
    test::ScratchFolder scratch;
    std::vector<std::unique_ptr<Step>> steps;
    steps.push_back(std::make_unique<FailingStep>());
    try {
        Build(scratch, std::move(steps));
        // FAIL records the failure and returns from the test, so a build that wrongly succeeds is
        // still reported.
        FAIL() << "the build succeeded";
    } catch (const BuildFailure& failure) {
        EXPECT_EQ(failure.File(), "tables/GiftInfo.txt");
        EXPECT_EQ(failure.Row(), 12);
        EXPECT_STREQ(failure.what(), "tables/GiftInfo.txt:12: the asset is missing");
    }
}

}  // namespace
}  // namespace content
