#pragma once
/// Keeps a second copy of the game off a data folder that one copy already uses, since two
/// writers would each overwrite the other's saved state. Held for the life of the object.
#include <memory>
#include <string>

namespace sol {

class DataFolderLock {
public:
    /// Takes the lock; throws StateError with a message for the player when another process
    /// holds it, and IoError, with a message for the player, when the folder cannot be written.
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : mFd(fd) {}
    int mFd;
};

}  // namespace sol
