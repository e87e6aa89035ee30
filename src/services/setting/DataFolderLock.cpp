#include "services/setting/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/Error.h"
#include "base/File.h"

namespace sol {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder) {
    File::CreateDirectories(folder);
    std::string path = folder + "/.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // The lock is the first file the game writes there, so this is where a folder that cannot
    // be written shows; the player is told which folder, why, and how to choose another. When
    // the folder is fine and only the lock is in the way (a folder of its name, a file the
    // player may not write), the lock is named instead.
    if (fd < 0) {
        const int error = errno;
        if (error == EISDIR || (File::Exists(path) && ::access(folder.c_str(), W_OK) == 0))
            throw IoError("cannot use the lock file " + path + " (" + std::strerror(error) +
                          "); remove it, or give another folder with --data-dir.");
        throw IoError("cannot write in the data folder " + folder + " (" + std::strerror(error) +
                      "); give a folder you may write in with --data-dir.");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        throw StateError("Solitaire is already running with the data folder " + folder +
                         "; close it first, or start this one with another --data-dir.");
    }
    auto pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::write(fd, pid.data(), pid.size());
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    ::flock(mFd, LOCK_UN);
    ::close(mFd);
}

}  // namespace sol
