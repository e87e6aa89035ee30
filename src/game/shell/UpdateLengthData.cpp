/*
 * Keeps one entry per file name and computes the progress anew from all the entries, with no
 * running sums to keep in step. Start must come first for a file: Changed, Success and Failure
 * return nothing for a name that is not in the list.
 */
#include "game/shell/UpdateLengthData.h"

#include <algorithm>

#include "base/Log.h"
#include "framework/core/QXDebug.h"
#include "framework/util/StringUtils.h"

namespace sol::game {

// The pointer is into mEntries, so adding or erasing an entry may invalidate it.
UpdateLengthData* UpdateLengthList::Find(std::string_view name) {
    auto it = std::find_if(mEntries.begin(), mEntries.end(), [&](auto& e) { return e.Name == name; });
    return it == mEntries.end() ? nullptr : &*it;
}

std::optional<UpdateProgress> UpdateLengthList::Start(std::string_view name, int compressedLength) {
    if (auto* entry = Find(name)) {
        QXDebug::Log("Update resource '" + std::string(name) + "' is invalid.");
        entry->Length = 0;
        return Refresh();
    }
    mEntries.push_back({std::string(name), 0, compressedLength});
    return std::nullopt;
}

std::optional<UpdateProgress> UpdateLengthList::Changed(std::string_view name, int currentLength) {
    auto* entry = Find(name);
    if (!entry) return std::nullopt;
    entry->Length = currentLength;
    return Refresh();
}

std::optional<UpdateProgress> UpdateLengthList::Success(std::string_view name, int compressedLength) {
    auto* entry = Find(name);
    if (!entry) return std::nullopt;
    entry->Length = compressedLength;
    return Refresh();
}

std::optional<UpdateProgress> UpdateLengthList::Failure(std::string_view name, int retryCount, int totalRetryCount) {
    // A retry count of 3 out of 3 returns here with the entry kept; 2 out of 3 goes on to erase
    // it.
    if (retryCount >= totalRetryCount) return std::nullopt;
    auto it = std::find_if(mEntries.begin(), mEntries.end(), [&](auto& e) { return e.Name == name; });
    if (it == mEntries.end()) {
        Log::Warning("Update resource '" + std::string(name) + "' is invalid.");
        return std::nullopt;
    }
    mEntries.erase(it);
    return Refresh();
}

UpdateProgress UpdateLengthList::Refresh() const {
    std::int64_t length = 0, total = 0;
    for (auto& entry : mEntries) {
        length += entry.Length;
        total += entry.TotalLength;
    }
    UpdateProgress progress;
    // Files at 300 of 1000 and 500 of 1000 bytes give 800 / 2000 = 0.4; with the first one erased
    // it is 500 / 1000 = 0.5.
    progress.Progress = total > 0 ? static_cast<float>(static_cast<double>(length) / static_cast<double>(total)) : 0.0f;
    progress.Description =
        "Downloading..." + StringUtils::GetLengthString(length) + "/" + StringUtils::GetLengthString(total);
    return progress;
}

}  // namespace sol::game
