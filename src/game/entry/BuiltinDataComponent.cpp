#include "game/entry/BuiltinDataComponent.h"

#include "base/Log.h"
#include "base/Record.h"
#include "base/Value.h"
#include "framework/core/GameEntryBase.h"
#include "services/localization/LocalizationComponent.h"

namespace sol::game {

void BuiltinDataComponent::InitBuildInfo() {
    if (m_BuildInfoTextAsset.empty()) return;
    try {
        // JSON null is no record, so the version record is not read after it either.
        if (Value::Parse(m_BuildInfoTextAsset).IsNull()) return;
        m_BuildInfo = sol::BuildInfo::Read(m_BuildInfoTextAsset);
    } catch (const std::exception& e) {
        Log::Error(std::string("the built-in build record does not read: ") + e.what());
        return;
    }
    if (mAndroidBuildInfoTextAsset.empty()) {
        // Nothing to take offline: the version check then stays on the server's answer.
        Log::Warning("the package carries no local version record");
        return;
    }
    try {
        if (Value::Parse(mAndroidBuildInfoTextAsset).IsNull()) return;
        mVersionInfo = FromJson<sol::VersionInfo>(mAndroidBuildInfoTextAsset);
    } catch (const std::exception& e) {
        Log::Error(std::string("the local version record does not read: ") + e.what());
    }
}

void BuiltinDataComponent::InitDefaultDictionary() {
    if (m_DefaultDictionaryTextAsset.empty() || !GameEntryBase::Localization) return;
    if (!GameEntryBase::Localization->ParseData(m_DefaultDictionaryTextAsset))
        Log::Error("the built-in dictionary does not read");
}

}  // namespace sol::game
