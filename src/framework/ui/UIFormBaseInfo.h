#pragma once
/// One row of the UI form table: where a form's layout lies, the group it opens in and how
/// it opens. Two records address the same form exactly when their asset paths are equal.
#include <string>

#include "framework/data/QXModelBase.h"

namespace sol {

class UIFormBaseInfo : public QXModelBase {
public:
    UIFormBaseInfo() = default;
    UIFormBaseInfo(int id, std::string rootName, std::string moduleName, std::string assetName, std::string uiGroupName,
                   bool allowMultiInstance, bool pauseCoveredUIForm)
        : RootName_(std::move(rootName)),
          ModuleName_(std::move(moduleName)),
          AssetName_(std::move(assetName)),
          UIGroupName_(std::move(uiGroupName)),
          AllowMultiInstance_(allowMultiInstance),
          PauseCoveredUIForm_(pauseCoveredUIForm) {
        m_Id = id;
    }
    const std::string& RootName() const { return RootName_; }
    const std::string& ModuleName() const { return ModuleName_; }
    const std::string& AssetName() const { return AssetName_; }
    const std::string& UIGroupName() const { return UIGroupName_; }
    bool AllowMultiInstance() const { return AllowMultiInstance_; }
    bool PauseCoveredUIForm() const { return PauseCoveredUIForm_; }
    /// The asset path of the form's layout.
    std::string AssetPath() const;

protected:
    std::string RootName_, ModuleName_, AssetName_, UIGroupName_;
    bool AllowMultiInstance_ = false;
    bool PauseCoveredUIForm_ = false;
};

}  // namespace sol
