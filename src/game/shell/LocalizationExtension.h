#pragma once
/// The game's own dictionary loading by name. Every dictionary the game reads goes through the
/// framework's language switch and the preload instead, so this one checks its name and reads
/// nothing: it is kept so that a caller by name finds it, and it must stay harmless.
#include <string_view>

#include "framework/core/QXConfigComponent.h"

namespace sol {
class LocalizationComponent;
}

namespace sol::game {

class LocalizationExtension {
public:
    /// Reads nothing, whatever the name.
    static void LoadDictionary(LocalizationComponent& localizationComponent, std::string_view dictionaryName,
                               QXLoadType loadType, const void* userData = nullptr) {
        (void)localizationComponent, (void)loadType, (void)userData;
        if (dictionaryName.empty()) return;
    }
};

}  // namespace sol::game
