/*
 * Copies the current GL window's image from the X server into a Pixels, one pixel at a time.
 */
#include "ShownOnX.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace sol::test {

Pixels ReadShownOnX(PixelSize size) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the version is filled in first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Display* display = info.info.x11.display;
    XSync(display, False);
    // The window must be viewable and the rectangle inside it, or the server answers BadMatch.
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(size.width),
                              static_cast<unsigned>(size.height), AllPlanes, ZPixmap);
    if (!image) return {};
    Pixels p = Pixels::Make(size.width, size.height);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const unsigned long v = XGetPixel(image, x, y);
            // X rows run top down, so at height 60 row 0 lands in row 59; 0xff0000 reads as pure
            // red.
            p.Set(x, size.height - 1 - y,
                  {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f, 1});
        }
    XDestroyImage(image);
    return p;
}

}  // namespace sol::test
