/*
 * Pairs a text column with an integer one and leaves parsing and equality to the row base.
 */
#pragma once
/// A scene and the music kept while it loads.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFSceneInfo : public DataRow<CFSceneInfo> {
public:
    const std::string& AssetName() const { return mAssetName; }
    int BackgroundMusicId() const { return mBackgroundMusicId; }

    // AssetName is cell 3 and BackgroundMusicId cell 4; a text row needs at least 5 cells.
    static constexpr auto Fields() {
        return std::tuple{Field{"AssetName", &CFSceneInfo::mAssetName},
                          Field{"BackgroundMusicId", &CFSceneInfo::mBackgroundMusicId}};
    }

private:
    std::string mAssetName;
    int mBackgroundMusicId = 0;
};

}  // namespace sol::game
