/*
 * Carries separate records for one resource file's update: its start, its progress, and its end in
 * success or failure. In each of them Clear assigns a newly built record over the old one, so
 * texts become empty and numbers zero, and a field added later is reset too without touching
 * Clear.
 */
#pragma once
/// The records of the resource manager's events: per-file update progress and asset loads.
#include <cstdint>
#include <string>

#include "services/event/EventArgsOf.h"

namespace sol {

struct ResourceUpdateStartEventArgs : EventArgsOf<ResourceUpdateStartEventArgs> {
    std::string Name, DownloadPath, DownloadUri, GroupName;
    std::int64_t CurrentLength = 0, ZipLength = 0;
    int RetryCount = 0;
    void Clear() override { *this = ResourceUpdateStartEventArgs(); }
};

struct ResourceUpdateChangedEventArgs : EventArgsOf<ResourceUpdateChangedEventArgs> {
    std::string Name, DownloadPath, DownloadUri, GroupName;
    std::int64_t CurrentLength = 0, ZipLength = 0;
    void Clear() override { *this = ResourceUpdateChangedEventArgs(); }
};

struct ResourceUpdateSuccessEventArgs : EventArgsOf<ResourceUpdateSuccessEventArgs> {
    std::string Name, DownloadPath, DownloadUri, GroupName;
    std::int64_t Length = 0, ZipLength = 0;
    void Clear() override { *this = ResourceUpdateSuccessEventArgs(); }
};

// Has no DownloadPath or lengths, unlike the other records here; it carries the error text and
// both retry counts instead.
struct ResourceUpdateFailureEventArgs : EventArgsOf<ResourceUpdateFailureEventArgs> {
    std::string Name, DownloadUri, GroupName, ErrorMessage;
    int RetryCount = 0, TotalRetryCount = 0;
    void Clear() override { *this = ResourceUpdateFailureEventArgs(); }
};

}  // namespace sol
