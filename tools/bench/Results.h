#pragma once
/// The figures a part of the bench hands back: one "name value" line each, written by the
/// child process into a file the parent names and read back by the parent.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace sol::bench {

class Results {
public:
    void Put(const std::string& name, double value);
    void PutText(const std::string& name, const std::string& text);
    std::optional<double> Get(const std::string& name) const;
    std::string Text(const std::string& name) const;
    bool Has(const std::string& name) const { return mValues.count(name) > 0; }

    /// Appends every figure to the file; false when it cannot be written.
    bool AppendTo(const std::filesystem::path& file) const;
    /// Adds the figures of a file written by AppendTo; false when it cannot be read.
    bool ReadFrom(const std::filesystem::path& file);

private:
    std::map<std::string, std::string> mValues;
};

}  // namespace sol::bench
