#include "LayoutsStep.h"

#include <system_error>

namespace content {

void LayoutsStep::Plan(BuildContext& context) {
    const fs::path from = context.Source() / "layouts";
    if (!fs::is_directory(from)) return;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        const fs::path relative = entry.path().lexically_relative(from);
        const fs::path to = context.Out() / "layouts" / relative;
        context.Add(
            Job{"layout " + relative.generic_string(), {entry.path()}, {to}, "copy", [source = entry.path(), to] {
                    fs::create_directories(to.parent_path());
                    fs::copy_file(source, to, fs::copy_options::overwrite_existing);
                }});
    }
}

}  // namespace content
