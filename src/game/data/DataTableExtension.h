#pragma once
/// The game's table loader: it makes the table of a row class from the table's name and has
/// the data-table component read the table's asset. Row classes are found by their full name,
/// "Solitaire.CF" and the table's suffix ("DecksInfo" is the table of CFDecksInfo).
#include <string>
#include <string_view>

namespace sol {
class DataTableComponent;
}

namespace sol::game {

class DataTableExtension {
public:
    static constexpr std::string_view DataRowClassPrefixName = "Solitaire.CF";
    /// A text row is cut into cells at every TAB, and each cell trimmed of '"' at both ends.
    static constexpr char DataSplitSeparators[] = {'\t'};
    static constexpr char DataTrimSeparators[] = {'"'};

    /// Reads the table named "<suffix>" or "<suffix>_<table name>" from its asset, with the
    /// caller's user data in the success or failure report. A name that is empty, has more
    /// than two parts or names no row class is ignored: nothing is made, read or reported. The
    /// name of each row class looked up is written to the gated log.
    static void LoadDataTable(DataTableComponent& dataTableComponent, std::string_view dataTableName,
                              const std::string& dataTableAssetName, const void* userData);
};

}  // namespace sol::game
