#pragma once
/// Runs the content build: plans every step phase by phase, runs the planned jobs on a pool of
/// threads, skips the jobs that are up to date and reports progress and the first failure.
#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "Step.h"

namespace content {

/// A build stopped on bad input: the file, the 1-based row (0 when no row applies) and why.
class BuildFailure : public std::runtime_error {
public:
    BuildFailure(fs::path file, int row, const std::string& message);
    const fs::path& File() const { return mFile; }
    int Row() const { return mRow; }

private:
    fs::path mFile;
    int mRow;
};

struct BuildOptions {
    fs::path source;  ///< content/ of the source tree
    fs::path out;     ///< root of the built tree
    fs::path cache;   ///< intermediate files and the stamp file
    int threads = 0;  ///< 0: one per core
    bool quiet = false;
};

/// What one build did, for the summary line and for tests.
struct BuildReport {
    int planned = 0;
    int ran = 0;
    int skipped = 0;
};

class Builder final : public BuildContext {
public:
    Builder(BuildOptions options, std::ostream& progress);
    ~Builder() override;

    /// Plans and runs every step; throws BuildFailure on the first failing job.
    BuildReport Run(const std::vector<std::unique_ptr<Step>>& steps);

    const fs::path& Source() const override { return mOptions.source; }
    const fs::path& Out() const override { return mOptions.out; }
    const fs::path& Cache() const override { return mOptions.cache; }
    void Add(Job job) override;
    [[noreturn]] void Fail(const fs::path& file, int row, const std::string& message) override;

private:
    class Stamps;
    bool IsUpToDate(const Job& job) const;
    void RunPhase(std::vector<Job>& jobs, BuildReport& report);
    void Say(const std::string& line);

    BuildOptions mOptions;
    std::ostream& mProgress;
    std::mutex mProgressMutex;
    std::vector<Job> mPending;
    std::unique_ptr<Stamps> mStamps;
};

}  // namespace content
