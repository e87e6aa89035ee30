#pragma once
/// An entity kind: its template's path under the resource folder.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFEntityInfo : public DataRow<CFEntityInfo> {
public:
    const std::string& AssetName() const { return mAssetName; }

    static constexpr auto Fields() { return std::tuple{Field{"AssetName", &CFEntityInfo::mAssetName}}; }

private:
    std::string mAssetName;
};

}  // namespace sol::game
