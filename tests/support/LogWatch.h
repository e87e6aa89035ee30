#pragma once
/// Fails a test on an error log line it did not expect. A test that provokes an error on
/// purpose says so first with ExpectErrorLog, and the line must then appear.
#include <string>
#include <string_view>
#include <vector>

namespace sol::test {

/// Declares that an error line containing this text is part of the test; the test fails if
/// no such line is written before it ends.
void ExpectErrorLog(std::string_view fragment);

/// Every error line written during the current test, expected or not.
const std::vector<std::string>& ErrorLines();

/// Installs the watcher as a GoogleTest event listener; TestMain does this.
void InstallLogWatch();

}  // namespace sol::test
