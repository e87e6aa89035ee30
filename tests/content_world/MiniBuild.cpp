/*
 * Plans each step, picks out the jobs whose outputs are missing or older than an input, and runs
 * those on a pool of threads. Steps run strictly one after another.
 */
#include "MiniBuild.h"

#include <atomic>
#include <exception>
#include <iostream>
#include <mutex>
#include <thread>

namespace content::test {

namespace {

bool UpToDate(const Job& job) {
    std::error_code error;
    auto newestIn = fs::file_time_type::min();
    for (const auto& in : job.inputs)
        newestIn = std::max(newestIn, fs::last_write_time(in, error));
    // With no output to compare, the job counts as out of date and runs each time.
    if (job.outputs.empty()) return false;
    for (const auto& out : job.outputs) {
        auto time = fs::last_write_time(out, error);
        if (error || time < newestIn) return false;
    }
    return true;
}

}  // namespace

MiniBuild::MiniBuild(fs::path source, fs::path out, fs::path cache)
    : mSource(std::move(source)), mOut(std::move(out)), mCache(std::move(cache)) {}

int MiniBuild::Run(const std::vector<std::unique_ptr<Step>>& steps, int threads) {
    int ran = 0;
    for (const auto& step : steps) {
        mJobs.clear();
        step->Plan(*this);
        // These pointers lead into mJobs, so no job may be added until the pool has been joined.
        std::vector<Job*> todo;
        for (auto& job : mJobs)
            if (!UpToDate(job)) todo.push_back(&job);
        std::atomic<std::size_t> next{0};
        std::exception_ptr failure;
        std::mutex mutex;
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t) {
            pool.emplace_back([&]() {
                // The atomic counter hands each index to one thread only. A failed job does not
                // stop the others; the first exception is kept and rethrown after the join.
                for (std::size_t i; (i = next++) < todo.size();) {
                    try {
                        for (const auto& out : todo[i]->outputs)
                            fs::create_directories(out.parent_path());
                        todo[i]->run();
                    } catch (...) {
                        std::lock_guard lock(mutex);
                        if (!failure) failure = std::current_exception();
                    }
                }
            });
        }
        for (auto& thread : pool)
            thread.join();
        if (failure) std::rethrow_exception(failure);
        ran += static_cast<int>(todo.size());
    }
    return ran;
}

}  // namespace content::test
