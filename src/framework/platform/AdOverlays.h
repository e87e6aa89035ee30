#pragma once
/// The placeholder advertisement overlays of a desktop build: a bottom banner, a top banner
/// and a full-screen video with a close button, each labelled with the advertisement kind.
/// The scene layer draws them; the desktop bridge only shows and hides them.
#include <functional>
#include <string>
#include <string_view>

namespace sol {

enum class AdOverlay { BottomBanner, TopBanner, Video };

/// The layouts a start configuration names for the overlays; an empty name means the shipped one.
struct AdOverlayLayouts {
    std::string BottomBanner;
    std::string TopBanner;
    std::string Video;
};

class AdOverlays {
public:
    virtual ~AdOverlays() = default;
    /// Builds the overlays asked for, hidden, when the platform SDK starts; once.
    virtual void Create(bool video, bool banners, const AdOverlayLayouts& layouts) {
        // Overlays that draw nothing have nothing to build.
        (void)video;
        (void)banners;
        (void)layouts;
    }
    /// Whether the overlay exists (a failed load leaves it missing).
    virtual bool Has(AdOverlay overlay) const = 0;
    /// Shows the overlay labelled with the text (the kind's member name).
    virtual void Show(AdOverlay overlay, std::string_view label) = 0;
    virtual void Hide(AdOverlay overlay) = 0;
    /// Whether the video overlay has its close button.
    virtual bool HasCloseButton() const = 0;
    /// Replaces the close button's action; only the latest binding is active.
    virtual void OnClose(std::function<void()> action) = 0;
};

}  // namespace sol
