/*
 * Gives a test its own temporary folder, emptied when the object is made and deleted with it.
 */
#pragma once
// A scratch folder per test and a way to write small source files into it.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace content::test {

class ScratchFolder {
public:
    // Must be made while a test is running, since the folder's name is taken from the current
    // test.
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs running at the same time apart.
        mRoot = std::filesystem::temp_directory_path() / ("content-test-" + std::string(info->test_suite_name()) + "-" +
                                                          info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
    }
    ~ScratchFolder() { std::filesystem::remove_all(mRoot); }
    const std::filesystem::path& Root() const { return mRoot; }
    std::filesystem::path Write(const std::string& relative, const std::string& text) const {
        const auto file = mRoot / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps line ends as given, and the temporary stream closes here, so the file
        // is complete before its path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path mRoot;
};

}  // namespace content::test
