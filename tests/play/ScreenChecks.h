#pragma once
// What a player must never see on a screen: a text that spills out of its box or is drawn over
// another, a character no font can draw, a dictionary key in place of its text, a picture pulled
// out of its shape, a button the window cuts off, or a button that answers taps but is drawn
// greyed as if it did not.
#include <string>
#include <vector>

#include "engine/render/Pixels.h"

namespace sol {
class App;
class Object;
}  // namespace sol

namespace sol::play::test {

struct Finding {
    std::string form;
    /// The object's path below the form's root.
    std::string path;
    std::string what;
};

/// Every fault of the shown objects below root (inactive and fully transparent ones are not
/// shown); window is the drawable's size in pixels.
std::vector<Finding> CheckScreen(const std::string& form, Object& root, App& app, PixelSize window);

}  // namespace sol::play::test
