#include "LayoutsStep.h"

#include <system_error>

namespace content {

namespace {

/// Copies every file of one extension below a source folder to the same place in the tree.
void CopyFolder(BuildContext& context, const char* folder, const char* extension) {
    const fs::path from = context.Source() / folder;
    if (!fs::is_directory(from)) return;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
        const fs::path relative = entry.path().lexically_relative(from);
        const fs::path to = context.Out() / folder / relative;
        context.Add(Job{std::string(folder) + " " + relative.generic_string(),
                        {entry.path()},
                        {to},
                        "copy",
                        [source = entry.path(), to] {
                            fs::create_directories(to.parent_path());
                            fs::copy_file(source, to, fs::copy_options::overwrite_existing);
                        }});
    }
}

}  // namespace

void LayoutsStep::Plan(BuildContext& context) {
    CopyFolder(context, "layouts", ".xml");
    // The start scene's settings travel with the layouts the game opens first.
    CopyFolder(context, "startscene", ".json");
    // The animated templates of the screens draw their skeletons from here.
    CopyFolder(context, "skeletons", ".json");
}

}  // namespace content
