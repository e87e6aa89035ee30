#pragma once
/// Runs an outside program of the content build (ffmpeg) with bytes fed to its standard
/// input. The arguments go straight to exec, never through a shell, so no name or path in
/// them can change what runs.
#include <sys/types.h>
#include <string>
#include <vector>

namespace content {

class ProgramPipe {
public:
    /// Starts `arguments[0]`, found on PATH. Throws when it cannot start.
    explicit ProgramPipe(const std::vector<std::string>& arguments);
    ~ProgramPipe();
    ProgramPipe(const ProgramPipe&) = delete;
    ProgramPipe& operator=(const ProgramPipe&) = delete;

    void Write(const void* data, std::size_t size);
    /// Closes the input and waits; throws when the program failed.
    void Finish();

private:
    std::string mName;
    pid_t mChild = -1;
    int mInput = -1;
};

/// Runs a program with `input` as its standard input and waits for it.
void RunProgram(const std::vector<std::string>& arguments, const std::string& input);

}  // namespace content
