/*
 * Reads, writes and manages files, through POSIX descriptors where data is written and through
 * std::filesystem for questions and folder work. Writers share WriteAll for the bytes and
 * Descriptor for closing, and turn a failed call into an IoError by way of Fail. The queries
 * report an error as false or as nothing instead.
 */
#include "base/File.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Error.h"

namespace sol::File {
namespace fs = std::filesystem;
namespace {

// The error defaults to errno at the moment of the call. A caller that cleans up first must save
// errno and pass it in, since the cleanup may overwrite it.
[[noreturn]] void Fail(const std::string& what, const std::string& path, int error = errno) {
    throw IoError(what + " " + path + ": " + std::strerror(error));
}

/// A file descriptor that closes itself.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Loops because write may take fewer bytes than asked: if 4096 of 10000 are taken, the next call
// starts at byte 4096. A call interrupted by a signal is repeated.
void WriteAll(int fd, std::string_view data, const std::string& path) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", path);
        }
        done += static_cast<std::size_t>(n);
    }
}

// A rename lasts through a power loss once the folder holding the name is synced too. An empty
// folder, as Parent gives for a bare file name, means the current one.
void SyncFolder(const std::string& folder) {
    Descriptor dir;
    dir.fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd >= 0) ::fsync(dir.fd);
}

}  // namespace

std::string Read(const std::string& path) {
    auto text = TryRead(path);
    if (!text) Fail("cannot read", path);
    return std::move(*text);
}

std::optional<std::string> TryRead(const std::string& path) {
    // A folder opens as a stream that reads as empty, which would pass for an empty file.
    std::error_code ec;
    if (fs::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // Copying from an empty file sets the fail bit on out, not on in, so an empty file still comes
    // back as an empty text.
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

void WriteAtomic(const std::string& path, std::string_view data) {
    // The temporary file sits in the target's folder because rename cannot cross file systems. The
    // process id keeps two processes apart: "a.sav" in process 42 goes through "a.sav.tmp42".
    std::string temporary = path + ".tmp" + std::to_string(::getpid());
    // Named before the write, so that nothing is allocated after the sync, which takes the
    // time: an auto-save's write on a worker then allocates only as it begins.
    const std::string folder = Parent(path);
    {
        Descriptor file;
        file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (file.fd < 0) Fail("cannot create", temporary);
        try {
            WriteAll(file.fd, data, temporary);
            // The data must be on disk before the rename, or a crash could leave the target's name
            // on incomplete content.
            if (::fsync(file.fd) != 0) Fail("cannot sync", temporary);
        } catch (...) {
            ::unlink(temporary.c_str());
            throw;
        }
        // Closed by hand because close can report a late write error, which the destructor would
        // drop. Clearing fd then stops the destructor from closing the same number again.
        int closed = ::close(file.fd);
        file.fd = -1;
        if (closed != 0) {
            int error = errno;
            ::unlink(temporary.c_str());
            Fail("cannot close", temporary, error);
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        Fail("cannot replace", path, error);
    }
    SyncFolder(folder);
}

// Opening empties the old file at once, so a failure partway leaves just the bytes written so far.
void Write(const std::string& path, std::string_view data) {
    Descriptor file;
    file.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file.fd < 0) Fail("cannot create", path);
    WriteAll(file.fd, data, path);
}

void Append(const std::string& path, std::string_view data) {
    Descriptor file;
    file.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file.fd < 0) Fail("cannot open", path);
    WriteAll(file.fd, data, path);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::uint64_t> Size(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

void CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The result of create_directories is not used, as it is also false for a folder that already
    // existed.
    if (ec || !fs::is_directory(path)) throw IoError("cannot create folder " + path + ": " + ec.message());
}

bool Remove(const std::string& path) {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    if (ec) throw IoError("cannot remove " + path + ": " + ec.message());
    return removed;
}

std::uintmax_t RemoveAll(const std::string& path) {
    std::error_code ec;
    auto count = fs::remove_all(path, ec);
    if (ec) throw IoError("cannot remove " + path + ": " + ec.message());
    return count;
}

void Rename(const std::string& from, const std::string& to) {
    // Fail adds the path after the text, giving "cannot rename a to b: reason".
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("cannot rename " + from + " to", to);
}

// A missing folder gives an empty list. Links to regular files are listed, but linked folders are
// not entered.
std::vector<std::string> ListFiles(const std::string& folder, bool recursive) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    if (recursive) {
        for (auto& entry : fs::recursive_directory_iterator(folder, ec)) {
            if (entry.is_regular_file()) files.push_back(entry.path().string());
        }
    } else {
        for (auto& entry : fs::directory_iterator(folder, ec)) {
            if (entry.is_regular_file()) files.push_back(entry.path().string());
        }
    }
    return files;
}

std::string Parent(const std::string& path) { return fs::path(path).parent_path().string(); }
std::string Name(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace sol::File
