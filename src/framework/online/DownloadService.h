#pragma once
/// Single-file downloads into a folder of the device's shared storage, reported to a callback
/// as they start, progress and end.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/platform/PlatformTypes.h"

namespace sol {

class HttpTransfer;

struct DownloadData {
    int SerialId = 0;
    std::string DownloadUri;
    std::string DownloadPath;
    std::int64_t TotalLength = 0;
    std::int64_t CurrentLength = 0;
    std::any UserData;
    /// CALL_START, CALL_UPDATE, then CALL_SUCCESS or CALL_FALIED.
    std::function<void(CallBackStatus, DownloadData&)> Action;
};

class DownloadService {
public:
    explicit DownloadService(HttpTransfer& transfers) : mDownloadComponent(transfers) {}

    /// Downloads the address to the file of that name in the shared-storage folder; answers
    /// the download's serial id. A file name that would leave the folder is refused with
    /// ArgumentError, before anything is fetched.
    int AddDownload(std::string_view folder, std::string_view fileName, std::string_view address, std::any userData,
                    std::function<void(CallBackStatus, DownloadData&)> callBack);
    std::size_t Count() const { return mDictionary.size(); }

private:
    HttpTransfer& mDownloadComponent;
    std::map<int, std::shared_ptr<DownloadData>> mDictionary;
};

}  // namespace sol
