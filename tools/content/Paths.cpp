/*
 * Reads and writes whole files as raw bytes.
 */
#include "Paths.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.generic_string() + ": cannot read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    fs::path temp = file;
    // The suffix is appended to the full name, so "a.txt" becomes "a.txt.part" in the same folder.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error(file.generic_string() + ": cannot write");
    }
    // The block above has closed the stream, flushing its buffer before the rename.
    fs::rename(temp, file);
}

}  // namespace content
