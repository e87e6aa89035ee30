#pragma once
/// Between asset files and the data-table and localization components: the column separators
/// of text rows, making a table from its name, small composite column values, and the JSON
/// dictionary parser with the device-language mapping.
#include <string>
#include <string_view>

#include "base/Vec.h"
#include "services/localization/LocalizationComponent.h"

namespace sol {

class DataTableComponent;

class DataTableExtension {
public:
    /// A text row is split into columns at every TAB, and each column trimmed of '"'.
    static constexpr char DataSplitSeparators[] = {'\t'};
    static constexpr char DataTrimSeparators[] = {'"'};
    /// "<CustomNameSpace>.<CustomFilePrefix>" once the first table load has filled it.
    inline static std::string DataRowClassPrefixName;

    /// Finds the row type "<prefix><first part>, <container>" of a name "<Type>_<Name>" and
    /// reads the asset into a new table; names of more than two parts and unknown types are
    /// ignored.
    static void LoadDataTable(DataTableComponent& dataTableComponent, std::string_view dataTableName,
                              const std::string& dataTableAssetName, const void* userData);
    static void LoadDataTable(DataTableComponent& dataTableComponent, std::string_view dataTableName,
                              const std::string& dataTableAssetName, const void* userData,
                              std::string_view assemblyName);

    /// Comma-separated parts; parts beyond those needed are ignored, too few throw IndexError.
    /// Parts are read in the invariant number format on every device, as every number the game
    /// reads is, so that a table reads the same whatever the device's locale.
    /// The parts of a Color32 are bytes: one outside 0 to 255 throws OverflowError. The engine
    /// has one colour type, so each byte is kept as its fraction of 255, which gives it back exactly.
    static Color ParseColor32(std::string_view value);
    static Color ParseColor(std::string_view value);
    static Vec4 ParseQuaternion(std::string_view value);
    static Rect ParseRect(std::string_view value);
    static Vec2 ParseVector2(std::string_view value);
    static Vec3 ParseVector3(std::string_view value);
    static Vec4 ParseVector4(std::string_view value);
};

/// The dictionary parser: a JSON array of per-language objects whose "Language" names the
/// language. A key repeated for the current language refuses the text at the repeat.
class LocalizationJsonHelper : public DictionaryParser {
public:
    bool ParseData(LocalizationComponent& localization, std::string_view dictionaryString,
                   const void* userData) override;
    /// The framework language of a device language.
    static Language SystemLanguage(Language deviceLanguage);
};

}  // namespace sol
