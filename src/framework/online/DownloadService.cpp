/*
 * Starts one transfer per accepted call and turns the transfer's events into calls of the caller's
 * callback. A shared DownloadData record links the two: the transfer's lambdas update and report
 * it, and the service's map holds it under its serial id until the transfer ends. The file name is
 * checked before anything is started, and the id is known only once the transfer has been started.
 */
#include "framework/online/DownloadService.h"

#include <filesystem>

#include "base/Error.h"
#include "base/Log.h"
#include "framework/util/FileUtils.h"
#include "services/download/HttpTransfer.h"

namespace sol {
namespace {

void Report(DownloadData& data, CallBackStatus status) {
    if (data.Action) data.Action(status, data);
}

}  // namespace

int DownloadService::AddDownload(std::string_view folder, std::string_view fileName, std::string_view address,
                                 std::any userData, std::function<void(CallBackStatus, DownloadData&)> callBack) {
    // The name comes with the address and so may come from outside: it names a file in the
    // folder and nothing else.
    std::filesystem::path name(fileName);
    bool climbs = false;
    // Whole path parts are compared, so "a/../b" is refused although it would stay inside, while
    // "a..b" passes.
    for (const auto& part : name)
        climbs = climbs || part == "..";
    if (fileName.empty() || name.is_absolute() || climbs) {
        throw ArgumentError("a download's file name must stay inside its folder: " + std::string(fileName));
    }
    // The two texts are joined without a separator, so the folder path has to end in one.
    std::string path = FileUtils::GetCustomPath(folder) + std::string(fileName);
    Log::Info("path=" + path);
    auto data = std::make_shared<DownloadData>();
    data->DownloadUri = std::string(address);
    data->DownloadPath = path;
    data->UserData = std::move(userData);
    data->Action = std::move(callBack);
    HttpTransfer::Callbacks callbacks;
    callbacks.started = [data](std::int64_t length) {
        data->TotalLength = length;
        Report(*data, CallBackStatus::CALL_START);
    };
    callbacks.progress = [data](std::int64_t length) {
        data->CurrentLength = length;
        Report(*data, CallBackStatus::CALL_UPDATE);
    };
    callbacks.finished = [this, data](bool ok, const std::string& error) {
        // The entry goes before the report, so a callback that asks Count() no longer finds this
        // download; the lambda's own pointer keeps the record alive.
        mDictionary.erase(data->SerialId);
        if (ok) {
            Report(*data, CallBackStatus::CALL_SUCCESS);
            Log::Info("DownloadSuccess=" + data->DownloadUri);
        } else {
            Log::Warning("Download failure, download serial id '" + std::to_string(data->SerialId) +
                         "', download path '" + data->DownloadPath + "', download uri '" + data->DownloadUri +
                         "', error message '" + error + "'.");
            Report(*data, CallBackStatus::CALL_FALIED);
        }
    };
    data->SerialId = mDownloadComponent.Start(data->DownloadUri, path, std::move(callbacks));
    mDictionary[data->SerialId] = data;
    return data->SerialId;
}

}  // namespace sol
