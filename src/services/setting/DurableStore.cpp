/*
 * Runs at most one background write per store: BeginSave hands a snapshot to a worker, and
 * WriteUnderWay or FinishWrite later collects the result on the calling thread.
 */
#include "services/setting/DurableStore.h"

#include <chrono>
#include <system_error>

#include "base/File.h"

namespace sol {
namespace {

/// The error of the write, empty when it reached the disk.
std::string Write(const StoreSnapshot& snapshot) {
    // The failure travels back as text, so the caller's get() does not throw it.
    try {
        File::WriteAtomic(snapshot.path, snapshot.bytes);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace

bool DurableStore::BeginSave() {
    FinishWrite();
    auto snapshot = Snapshot();
    if (!snapshot) return false;
    try {
        // Changes made after the snapshot keep the store dirty, since only this count is marked
        // saved.
        mWritingCount = snapshot->count;
        mWriting = std::async(std::launch::async, Write, std::move(*snapshot));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

bool DurableStore::WriteUnderWay(std::string* error) {
    if (!mWriting.valid()) return false;
    // A zero wait only polls, so the frame is not held up.
    if (mWriting.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
    TakeAnswer(error);
    return false;
}

void DurableStore::FinishWrite(std::string* error) {
    if (mWriting.valid()) TakeAnswer(error);
}

void DurableStore::TakeAnswer(std::string* error) {
    // get() leaves the future invalid, so each answer is taken once.
    const std::string answer = mWriting.get();
    if (answer.empty())
        MarkSaved(mWritingCount);
    else if (error)
        *error = answer;
}

}  // namespace sol
