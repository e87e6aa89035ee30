#pragma once
/// What the start-up needs before any resource is loaded or updated: the build record, the
/// local version record of the installed content and the default dictionary, all as texts
/// the start scene carries, and the two records parsed from them.
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "framework/data/QXModelBase.h"
#include "framework/entity/Entity.h"

namespace sol::game {

class BuiltinDataComponent : public Component {
public:
    std::string m_BuildInfoTextAsset;
    std::string m_DefaultDictionaryTextAsset;
    std::string mAndroidBuildInfoTextAsset;

    /// Parses the build record; only when that gave one, the version record too. A missing
    /// or empty build text, or JSON null, leaves both as they are; a version text of JSON null
    /// gives no version record; a text that does not read is logged and leaves its record absent.
    void InitBuildInfo();
    /// Hands the default dictionary to the localization component; nothing for an empty text.
    void InitDefaultDictionary();

    const sol::BuildInfo* BuildInfo() const { return m_BuildInfo ? &*m_BuildInfo : nullptr; }
    const sol::VersionInfo* VersionInfo() const { return mVersionInfo ? &*mVersionInfo : nullptr; }

private:
    std::optional<sol::BuildInfo> m_BuildInfo;
    std::optional<sol::VersionInfo> mVersionInfo;
};

/// The templates of the two start-up screens that exist before any form can be opened: the
/// download progress screen and the confirm dialog, as layout names.
class BuiltinDataComponentGame : public Component {
public:
    std::string m_UpdateResourceFormTemplate = "UI/UpdateResourceForm";
    std::string m_ConfirmFormTemplate = "UI/ConfirmForm";

    const std::string& UpdateResourceFormTemplate() const { return m_UpdateResourceFormTemplate; }
    const std::string& ConfirmFormTemplate() const { return m_ConfirmFormTemplate; }

    static constexpr auto Fields() {
        return std::tuple{Field{"UpdateResourceFormTemplate", &BuiltinDataComponentGame::m_UpdateResourceFormTemplate},
                          Field{"ConfirmFormTemplate", &BuiltinDataComponentGame::m_ConfirmFormTemplate}};
    }
};

/// The script-runtime switch of the framework; the game has no behaviour of its own here, and
/// the component exists so that the registry's entry is filled.
class HotfixComponent : public HotfixComponentBase {};

}  // namespace sol::game
