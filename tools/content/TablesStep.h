#pragma once
/// Builds the data tables: each source table is read with the game's own rules, every asset a
/// row names is looked for in the built tree, and the table is written in its text and its
/// binary form. Runs after the steps that make the assets.
#include <functional>

#include "Step.h"
#include "Tables.h"

namespace content {

/// What one row names: a file below the resource folder, or a sprite of an atlas.
struct AssetReference {
    int line = 0;
    std::string column;
    fs::path file;      ///< relative to Assets/GameMain/QXResources; empty for a sprite
    std::string atlas;  ///< set for a sprite
    std::string sprite;
    std::string group;  ///< the resource group that downloads the file; empty: the base group
    std::string scene;  ///< for pictures, photos and loops: the scene description that makes them
};

/// The assets the rows of one table name (none for the tables that name no built asset).
std::vector<AssetReference> ReferencesOf(const TableSchema& schema, const std::vector<TableRow>& rows);

/// Which kinds of asset the tables look for. Pictures and sounds come from steps that a build
/// may lack; then their rows are only read, with a warning. A picture whose scene has no
/// description yet (no content/scenes/roles|gifts/<name>.scene) is a gap in the world still
/// being painted: it is listed as a warning with its file and row. A picture whose scene is
/// described but was not made fails the build.
struct TableChecks {
    bool pictures = true;  ///< role and gift pictures, photos and loops
    bool sounds = true;
};

class TablesStep final : public Step {
public:
    explicit TablesStep(TableChecks checks = {}) : mChecks(checks) {}
    std::string Name() const override { return "tables"; }
    void Plan(BuildContext& context) override;
    int Phase() const override { return 1; }

private:
    TableChecks mChecks;
};

/// Tables that another tool writes; until it has run they are built empty, with a warning.
bool IsGeneratedTable(const std::string& name);

}  // namespace content
