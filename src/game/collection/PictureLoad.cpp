#include "game/collection/PictureLoad.h"

#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIExtensionBase.h"

namespace sol::game {

void LoadPicture(Image& image, const std::string& path, std::function<void()> done) {
    // An image shown again keeps the alpha the layout or its screen gave it.
    const Color shown = image.GetColor().a > 0 ? image.GetColor() : image.GetColor().WithAlpha(1);
    image.SetColor(shown.WithAlpha(0));
    if (path.empty()) return;
    UIExtensionBase::ImageLoadAsset(image, path, [target = Handle<Image>(&image), shown, done = std::move(done)] {
        if (Image* i = target.Get()) i->SetColor(shown);
        if (done) done();
    });
}

}  // namespace sol::game
