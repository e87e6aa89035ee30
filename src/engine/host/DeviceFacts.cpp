/*
 * Starts from the struct's defaults and overwrites a fact only when SDL gives a usable answer, so
 * a failed query leaves its default.
 */
#include "engine/host/DeviceFacts.h"

#include <SDL.h>

namespace sol {

DeviceFacts DeviceFacts::Read() {
    DeviceFacts facts;
    SDL_Rect bounds;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayBounds(0, &bounds) == 0) {
        facts.screen = {bounds.w, bounds.h};
        float ddpi = 0;
        // 96 dots per inch is what desktops call one point per pixel.
        constexpr float kBaseDpi = 96;
        // A display of 144 dots per inch gives 144 / 96 = 1.5.
        if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) facts.pixelDensity = ddpi / kBaseDpi;
    }
    // Only the first, most preferred locale counts: "pt" with country "BR" becomes "pt-BR".
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            facts.language = locales[0].language;
            if (locales[0].country) facts.language += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
    }
    if (int ram = SDL_GetSystemRAM(); ram > 0) facts.memoryMegabytes = ram;
    return facts;
}

}  // namespace sol
