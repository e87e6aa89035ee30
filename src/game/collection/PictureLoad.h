#pragma once
/// Puts a picture of the content into an image. Until the picture has arrived the image draws
/// nothing, so a slow, missing or not yet downloaded picture leaves the frame behind it in view
/// instead of a blank white box.
#include <functional>
#include <string>

namespace sol {
class Image;
}

namespace sol::game {

/// Hides the image, loads the picture at the asset path and shows it again with its own colour
/// once the picture is in; done runs after that. An empty path only hides the image.
void LoadPicture(Image& image, const std::string& path, std::function<void()> done = {});

}  // namespace sol::game
