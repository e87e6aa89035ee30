#pragma once
/// Screens are data: XML layouts made of objects, components with their fields set by name,
/// shared pieces (another layout, with overrides) and named styles. See docs/layouts.md for
/// the format. A layout with a fault fails with ParseError naming its file, line and fault.
#include <memory>
#include <string>
#include <string_view>

namespace sol {

class Object;

class LayoutLibrary {
public:
    /// Layouts are read from "<folder>/<name>.xml" when first used, then kept.
    explicit LayoutLibrary(std::string folder = {});
    ~LayoutLibrary();
    LayoutLibrary(const LayoutLibrary&) = delete;
    LayoutLibrary& operator=(const LayoutLibrary&) = delete;

    /// Adds a layout from text under a name, as if it were a file; it replaces one of that name.
    void Add(std::string name, std::string xml);
    /// Whether a layout of that name was added or can be read from the folder.
    bool Has(std::string_view name) const;
    /// Builds the layout under parent and answers its root object. Components wake only once
    /// every field and reference of the whole layout is set.
    Object& Instantiate(std::string_view name, Object& parent);

    struct Impl;  // the parsed files; only LayoutLibrary.cpp sees inside

private:
    std::unique_ptr<Impl> mImpl;
};

}  // namespace sol
