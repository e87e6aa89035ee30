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
    // be written shows; the player is told which folder, why, and how to choose another.
    if (fd < 0)
        throw IoError("cannot write in the data folder " + folder + " (" + std::strerror(errno) +
                      "); give a folder you may write in with --data-dir.");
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
