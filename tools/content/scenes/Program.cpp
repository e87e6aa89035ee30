#include "Program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace content {

ProgramPipe::ProgramPipe(const std::vector<std::string>& arguments) : mName(arguments.at(0)) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for " + mName);
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // posix_spawn rather than fork: the build has many threads, and a forked child of a
    // threaded process may only call what is safe there until it execs.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    int failed = posix_spawnp(&mChild, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[0]);
    if (failed != 0) {
        close(pipeEnds[1]);
        mChild = -1;
        throw std::runtime_error("cannot start " + mName + ": " + std::strerror(failed));
    }
    mInput = pipeEnds[1];
}

ProgramPipe::~ProgramPipe() {
    if (mInput >= 0) close(mInput);
    if (mChild > 0) {
        // Abandoned midway (an exception while feeding it): stop the program we started.
        kill(mChild, SIGTERM);
        waitpid(mChild, nullptr, 0);
    }
}

void ProgramPipe::Write(const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = write(mInput, at, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw std::runtime_error(mName + " stopped reading its input");
        at += written;
        size -= static_cast<std::size_t>(written);
    }
}

void ProgramPipe::Finish() {
    close(mInput);
    mInput = -1;
    int status = 0;
    while (waitpid(mChild, &status, 0) < 0 && errno == EINTR) {
    }
    mChild = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(mName + " failed (status " + std::to_string(WEXITSTATUS(status)) + ")");
}

void RunProgram(const std::vector<std::string>& arguments, const std::string& input) {
    // A reader that quits early must not kill the build with SIGPIPE: Write reports it instead.
    std::signal(SIGPIPE, SIG_IGN);
    ProgramPipe program(arguments);
    program.Write(input.data(), input.size());
    program.Finish();
}

}  // namespace content
