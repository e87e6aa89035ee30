#pragma once
/// The placeholder advertisement overlays of a desktop build, drawn in the scene. Each is a
/// layout built once, hidden, in a layer laid over the forms' root. The video overlay covers
/// every form and takes every tap until it is closed. A banner takes no tap, and while it
/// shows the forms' root gives up the banner's strip of the screen, so that it covers no
/// control.
#include <functional>
#include <string_view>

#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "framework/platform/AdOverlays.h"

namespace sol {

class LayoutLibrary;
class LayoutRect;

class SceneAdOverlays : public AdOverlays {
public:
    /// The overlays' shipped layouts, used where the start configuration names none. They live
    /// in the content's layouts folder, as every screen's layout does.
    static constexpr std::string_view BottomBannerLayout = "Ads/BottomBannerNode";
    static constexpr std::string_view TopBannerLayout = "Ads/TopBannerNode";
    static constexpr std::string_view VideoLayout = "Ads/VideoNode";
    /// The layer's drawing order: above every form and the loading layer.
    static constexpr int SortingOrder = 32000;

    /// Where the overlays go, asked when they are made: the layouts and the forms' root.
    struct Place {
        LayoutLibrary* Layouts = nullptr;
        Object* FormRoot = nullptr;
    };
    /// The layer goes beside the forms' root, drawn after it; without a place nothing is made.
    explicit SceneAdOverlays(std::function<Place()> place);
    ~SceneAdOverlays() override;
    SceneAdOverlays(const SceneAdOverlays&) = delete;
    SceneAdOverlays& operator=(const SceneAdOverlays&) = delete;

    void Create(bool video, bool banners, const AdOverlayLayouts& layouts) override;
    bool Has(AdOverlay overlay) const override;
    void Show(AdOverlay overlay, std::string_view label) override;
    void Hide(AdOverlay overlay) override;
    bool HasCloseButton() const override;
    void OnClose(std::function<void()> action) override;

    /// The overlay's root object, while it exists.
    Object* Root(AdOverlay overlay) const;

private:
    Handle<Object>& Slot(AdOverlay overlay);
    const Handle<Object>& Slot(AdOverlay overlay) const;
    void Build(AdOverlay overlay, std::string_view layout);
    /// Gives the forms' root its full screen back, less the strips of the banners showing.
    void FitForms();

    std::function<Place()> mPlace;
    LayoutLibrary* mLayouts = nullptr;
    Handle<Object> mFormRoot;
    Handle<Object> mLayer;
    Handle<Object> mBottom;
    Handle<Object> mTop;
    Handle<Object> mVideo;
    bool mCreated = false;
    /// The forms' root's own offsets, which a banner's strip is taken from.
    Vec2 mFormOffsetMin;
    Vec2 mFormOffsetMax;
    std::function<void()> mCloseAction;
};

}  // namespace sol
