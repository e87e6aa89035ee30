#pragma once
/// A screen or dialog: where its layout lies, the group that shows it, and how it opens. The
/// six columns belong to the UI layer's form row, which opens forms from these rows.
#include "framework/ui/UIFormBaseInfo.h"
#include "game/data/DataRow.h"

namespace sol::game {

class CFUIFormInfo : public DataRow<CFUIFormInfo, UIFormBaseInfo> {
public:
    static constexpr auto Fields() {
        return std::tuple{Field{"RootName", &CFUIFormInfo::RootName_},
                          Field{"ModuleName", &CFUIFormInfo::ModuleName_},
                          Field{"AssetName", &CFUIFormInfo::AssetName_},
                          Field{"UIGroupName", &CFUIFormInfo::UIGroupName_},
                          Field{"AllowMultiInstance", &CFUIFormInfo::AllowMultiInstance_},
                          Field{"PauseCoveredUIForm", &CFUIFormInfo::PauseCoveredUIForm_}};
    }
};

}  // namespace sol::game
