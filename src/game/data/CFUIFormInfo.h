#pragma once
/// A screen or dialog: where its layout lies, the group that shows it, and how it opens.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFUIFormInfo : public DataRow<CFUIFormInfo> {
public:
    const std::string& RootName() const { return mRootName; }
    const std::string& ModuleName() const { return mModuleName; }
    const std::string& AssetName() const { return mAssetName; }
    const std::string& UIGroupName() const { return mUIGroupName; }
    bool AllowMultiInstance() const { return mAllowMultiInstance; }
    bool PauseCoveredUIForm() const { return mPauseCoveredUIForm; }

    static constexpr auto Fields() {
        return std::tuple{Field{"RootName", &CFUIFormInfo::mRootName},
                          Field{"ModuleName", &CFUIFormInfo::mModuleName},
                          Field{"AssetName", &CFUIFormInfo::mAssetName},
                          Field{"UIGroupName", &CFUIFormInfo::mUIGroupName},
                          Field{"AllowMultiInstance", &CFUIFormInfo::mAllowMultiInstance},
                          Field{"PauseCoveredUIForm", &CFUIFormInfo::mPauseCoveredUIForm}};
    }

private:
    std::string mRootName;
    std::string mModuleName;
    std::string mAssetName;
    std::string mUIGroupName;
    bool mAllowMultiInstance = false;
    bool mPauseCoveredUIForm = false;
};

}  // namespace sol::game
