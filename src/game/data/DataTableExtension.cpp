/*
 * Splits the given name into row class and table name, creates the table and starts reading its
 * asset.
 */
#include "game/data/DataTableExtension.h"

#include "base/Text.h"
#include "framework/core/QXConstant.h"
#include "framework/core/QXDebug.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {

void DataTableExtension::LoadDataTable(DataTableComponent& component, std::string_view name,
                                       const std::string& assetName, const void* userData) {
    if (name.empty()) return;
    auto parts = Utf8::Split(name, '_');
    if (parts.size() > 2) return;
    const std::string rowClass = std::string(DataRowClassPrefixName) + parts[0];
    QXDebug::LogD("{0}", rowClass);
    // "DecksInfo_2" makes the row class "Solitaire.CFDecksInfo" with table name "2"; without the
    // underscore the table name is empty.
    auto* table = component.CreateDataTable(rowClass, parts.size() == 2 ? parts[1] : std::string());
    if (!table) return;
    component.ReadData(*table, assetName, QXConstant::AssetPriority::DataTableAsset, userData);
}

}  // namespace sol::game
