#pragma once
/// The download progress of a resource update: one entry per file being downloaded, and the
/// progress fraction and text shown on the download screen.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sol::game {

struct UpdateLengthData {
    std::string Name;
    int Length = 0;       ///< bytes downloaded so far
    int TotalLength = 0;  ///< the file's compressed length
};

/// What the download screen shows after a refresh.
struct UpdateProgress {
    float Progress = 0;  ///< 0 to 1; 0 while nothing is left to count
    std::string Description;
};

class UpdateLengthList {
public:
    /// A file starts. A repeat start resets it to 0 and refreshes; a new file is only added.
    std::optional<UpdateProgress> Start(std::string_view name, int compressedLength);
    std::optional<UpdateProgress> Changed(std::string_view name, int currentLength);
    std::optional<UpdateProgress> Success(std::string_view name, int compressedLength);
    /// Below its retry limit the file leaves the sums until it starts again; at the limit the
    /// group fails and nothing changes here.
    std::optional<UpdateProgress> Failure(std::string_view name, int retryCount, int totalRetryCount);
    /// Sums in 64 bits, and an empty or all-zero list shows 0 rather than 0 / 0.
    UpdateProgress Refresh() const;
    const std::vector<UpdateLengthData>& Entries() const { return mEntries; }

private:
    UpdateLengthData* Find(std::string_view name);
    std::vector<UpdateLengthData> mEntries;
};

}  // namespace sol::game
