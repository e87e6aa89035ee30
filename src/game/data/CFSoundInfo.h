#pragma once
/// A sound or music track: its asset, volume within its group, kind (1 music, 2 sound), loop
/// flag and file extension.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFSoundInfo : public DataRow<CFSoundInfo> {
public:
    const std::string& AssetName() const { return mAssetName; }
    float Volume() const { return mVolume; }
    int Type() const { return mType; }
    int Priority() const { return mPriority; }
    bool Loop() const { return mLoop; }
    const std::string& AssetType() const { return mAssetType; }

    static constexpr auto Fields() {
        return std::tuple{Field{"AssetName", &CFSoundInfo::mAssetName}, Field{"Volume", &CFSoundInfo::mVolume},
                          Field{"Type", &CFSoundInfo::mType},           Field{"Priority", &CFSoundInfo::mPriority},
                          Field{"Loop", &CFSoundInfo::mLoop},           Field{"AssetType", &CFSoundInfo::mAssetType}};
    }

private:
    std::string mAssetName;
    float mVolume = 0;
    int mType = 0;
    int mPriority = 0;
    bool mLoop = false;
    std::string mAssetType;
};

}  // namespace sol::game
