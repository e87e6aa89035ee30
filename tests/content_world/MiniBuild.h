#pragma once
/// A bare build context for the scene and sound steps: it runs the planned jobs on a few
/// threads and skips a job whose outputs are all newer than its inputs. The content tool has
/// the full one; this is only what the tests and the driver here need.
#include <memory>
#include <stdexcept>
#include <vector>

#include "Step.h"

namespace content::test {

class PlanFailure : public std::runtime_error {
public:
    PlanFailure(const fs::path& file, int row, const std::string& message)
        : std::runtime_error(file.filename().string() + ":" + std::to_string(row) + ": " + message),
          file(file),
          row(row) {}
    fs::path file;
    int row;
};

class MiniBuild final : public BuildContext {
public:
    MiniBuild(fs::path source, fs::path out, fs::path cache);
    const fs::path& Source() const override { return mSource; }
    const fs::path& Out() const override { return mOut; }
    const fs::path& Cache() const override { return mCache; }
    void Add(Job job) override { mJobs.push_back(std::move(job)); }
    [[noreturn]] void Fail(const fs::path& file, int row, const std::string& message) override {
        throw PlanFailure(file, row, message);
    }

    /// Plans and runs the steps; returns how many jobs ran (the rest were up to date).
    int Run(const std::vector<std::unique_ptr<Step>>& steps, int threads);
    const std::vector<Job>& Planned() const { return mJobs; }

private:
    fs::path mSource, mOut, mCache;
    std::vector<Job> mJobs;
};

}  // namespace content::test
