/*
 * Turns a list of steps into finished output files while redoing as little work as possible. For
 * one phase number at a time, Run lets the matching steps queue jobs through Add, takes over the
 * queue and hands it to RunPhase, which filters it with IsUpToDate and shares the rest among
 * worker threads. A later phase is planned after the earlier one has finished, so its steps can
 * read files the earlier jobs wrote. The stamp table links one build to the next: it is loaded in
 * the constructor and saved at the end of a phase, while file times catch edited inputs.
 */
#include "Builder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace content {

namespace {

/// FNV-1a over text: enough to notice a changed recipe; nothing depends on it being secret.
std::uint64_t Hash(const std::string& text, std::uint64_t seed = 1469598103934665603ull) {
    std::uint64_t h = seed;
    // Unsigned bytes keep characters above 127 from being sign-extended into the upper bits. The
    // product wraps modulo 2^64; changing this arithmetic makes saved stamps mismatch, so jobs
    // rerun once.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string JobKey(const Job& job) {
    std::string key;
    // Outputs a and b give the key "a|b|", so renaming an output starts a new stamp. A job without
    // outputs falls back to its label.
    for (const auto& out : job.outputs)
        key += out.generic_string() + "|";
    return key.empty() ? job.label : key;
}

std::string JobRecipe(const Job& job) {
    std::string recipe = job.recipe;
    // The list of inputs is part of the recipe: a job that gains or loses an input reruns.
    for (const auto& in : job.inputs)
        recipe += "\n<" + in.generic_string();
    return recipe;
}

}  // namespace

// The base class is built first, so the message is composed before file is moved into mFile. With
// row 12 it reads "file:12: message", with row 0 "file: message".
BuildFailure::BuildFailure(fs::path file, int row, const std::string& message)
    : std::runtime_error(file.generic_string() + (row > 0 ? ":" + std::to_string(row) : std::string()) + ": " +
                         message),
      mFile(std::move(file)),
      mRow(row) {}

/// The stamp file: one line per job, its key and the hash of its recipe. It lives in the cache
/// so that deleting the cache forces a full rebuild.
class Builder::Stamps {
public:
    explicit Stamps(fs::path file) : mFile(std::move(file)) {
        std::ifstream in(mFile);
        std::string line;
        while (std::getline(in, line)) {
            // The last tab is the separator, so a key may contain tabs itself. A missing stamp
            // file simply yields an empty table.
            auto tab = line.rfind('\t');
            if (tab == std::string::npos) continue;
            mHashes[line.substr(0, tab)] = std::stoull(line.substr(tab + 1));
        }
    }
    bool Matches(const std::string& key, std::uint64_t hash) const {
        std::lock_guard lock(mMutex);
        auto it = mHashes.find(key);
        return it != mHashes.end() && it->second == hash;
    }
    void Set(const std::string& key, std::uint64_t hash) {
        std::lock_guard lock(mMutex);
        mHashes[key] = hash;
    }
    void Forget(const std::string& key) {
        std::lock_guard lock(mMutex);
        mHashes.erase(key);
    }
    void Save() const {
        std::lock_guard lock(mMutex);
        fs::create_directories(mFile.parent_path());
        fs::path temp = mFile;
        // Writing beside the real file and renaming keeps the old stamps intact if writing is
        // interrupted. The inner block closes the stream before the rename.
        temp += ".new";
        {
            std::ofstream out(temp, std::ios::trunc);
            for (const auto& [key, hash] : mHashes)
                out << key << '\t' << hash << '\n';
        }
        fs::rename(temp, mFile);
    }

private:
    fs::path mFile;
    mutable std::mutex mMutex;
    std::map<std::string, std::uint64_t> mHashes;
};

Builder::Builder(BuildOptions options, std::ostream& progress) : mOptions(std::move(options)), mProgress(progress) {
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of one.
    if (mOptions.threads <= 0) mOptions.threads = std::max(1u, std::thread::hardware_concurrency());
    fs::create_directories(mOptions.out);
    fs::create_directories(mOptions.cache);
    // Stamps are keyed by output paths: the same tree named two ways must be one tree.
    mOptions.source = fs::weakly_canonical(fs::absolute(mOptions.source));
    mOptions.out = fs::weakly_canonical(fs::absolute(mOptions.out));
    mOptions.cache = fs::weakly_canonical(fs::absolute(mOptions.cache));
    mStamps = std::make_unique<Stamps>(mOptions.cache / "stamps.txt");
}

// Defined here because unique_ptr needs the complete Stamps type to delete it.
Builder::~Builder() = default;

void Builder::Add(Job job) {
    if (!job.run) throw std::logic_error("job without a recipe function: " + job.label);
    mPending.push_back(std::move(job));
}

void Builder::Fail(const fs::path& file, int row, const std::string& message) {
    throw BuildFailure(file, row, message);
}

void Builder::Say(const std::string& line) {
    if (mOptions.quiet) return;
    std::lock_guard lock(mProgressMutex);
    mProgress << line << '\n' << std::flush;
}

bool Builder::IsUpToDate(const Job& job) const {
    if (job.outputs.empty()) return false;  // a job that only checks always runs
    if (!mStamps->Matches(JobKey(job), Hash(JobRecipe(job)))) return false;
    std::error_code error;
    fs::file_time_type oldestOut = fs::file_time_type::max();
    for (const auto& out : job.outputs) {
        auto time = fs::last_write_time(out, error);
        if (error) return false;
        // The oldest output is the one compared, so a single stale file among several is enough to
        // rerun the job.
        oldestOut = std::min(oldestOut, time);
    }
    for (const auto& in : job.inputs) {
        auto time = fs::last_write_time(in, error);
        // Equal times count as up to date. A missing input reruns the job, which can then report
        // the problem itself.
        if (error || time > oldestOut) return false;
    }
    return true;
}

void Builder::RunPhase(std::vector<Job>& jobs, BuildReport& report) {
    std::vector<std::size_t> todo;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (IsUpToDate(jobs[i])) {
            ++report.skipped;
        } else {
            todo.push_back(i);
        }
    }
    // Long jobs first keeps the pool busy to the end: the steps list them first within a step,
    // so planning order is a fair guess.
    std::atomic<std::size_t> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> failed{false};
    std::exception_ptr firstError;
    std::mutex errorMutex;
    const int total = static_cast<int>(todo.size());

    auto worker = [&] {
        while (!failed) {
            // The atomic increment gives each slot to one worker, so jobs need no lock of their
            // own.
            std::size_t slot = next++;
            if (slot >= todo.size()) return;
            Job& job = jobs[todo[slot]];
            const std::string key = JobKey(job);
            // Dropping the stamp first means a job that fails halfway is not taken for finished
            // next time, even though its partial outputs look new.
            mStamps->Forget(key);
            try {
                const auto start = std::chrono::steady_clock::now();
                for (const auto& out : job.outputs)
                    fs::create_directories(out.parent_path());
                job.run();
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                for (const auto& out : job.outputs) {
                    if (!fs::exists(out)) throw BuildFailure(out, 0, "the job '" + job.label + "' did not write it");
                }
                mStamps->Set(key, Hash(JobRecipe(job)));
                int count = ++done;
                char took[32];
                std::snprintf(took, sizeof took, " (%.1f s)", seconds);
                Say("[" + std::to_string(count) + "/" + std::to_string(total) + "] " + job.label + took);
            } catch (...) {
                std::lock_guard lock(errorMutex);
                if (!firstError) firstError = std::current_exception();
                // The other workers finish the job they are in and then stop taking new ones.
                failed = true;
            }
        }
    };
    const int threadCount = std::min<int>(mOptions.threads, std::max(1, total));
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back(worker);
    for (auto& thread : threads)
        thread.join();
    report.ran += done;
    // Saved before the rethrow, so jobs that succeeded are not repeated after another one failed.
    mStamps->Save();
    if (firstError) std::rethrow_exception(firstError);
}

BuildReport Builder::Run(const std::vector<std::unique_ptr<Step>>& steps) {
    BuildReport report;
    std::vector<int> phases;
    for (const auto& step : steps)
        phases.push_back(step->Phase());
    std::sort(phases.begin(), phases.end());
    phases.erase(std::unique(phases.begin(), phases.end()), phases.end());
    for (int phase : phases) {
        for (const auto& step : steps) {
            if (step->Phase() != phase) continue;
            std::size_t before = mPending.size();
            step->Plan(*this);
            Say(step->Name() + ": " + std::to_string(mPending.size() - before) + " jobs");
        }
        std::vector<Job> jobs = std::move(mPending);
        // A moved-from vector has no guaranteed content, so it is cleared before the next phase
        // counts from its size.
        mPending.clear();
        report.planned += static_cast<int>(jobs.size());
        RunPhase(jobs, report);
    }
    Say("content: " + std::to_string(report.ran) + " built, " + std::to_string(report.skipped) + " up to date");
    return report;
}

}  // namespace content
