/*
 * Builds up to three hidden advertisement overlays in a layer of their own and shows or hides them
 * on request. Create asks for the place once, remembers the forms' root with its original offsets,
 * and has Build fill one handle per overlay. Show and Hide then switch the built objects and end
 * in FitForms, which works out the forms' area again from the banners that are active. Slot maps
 * an overlay to its handle, and an empty handle makes the calls on that overlay do nothing.
 */
#include "framework/platform/SceneAdOverlays.h"

#include "base/Error.h"
#include "base/Log.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/LayoutRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/ui/UILocalization.h"

namespace sol {
namespace {

// The child that holds the visible part of an overlay, its label and the video's close button.
constexpr std::string_view NodePath = "Node";
constexpr std::string_view LabelPath = "Node/Text";
constexpr std::string_view CloseButtonPath = "Node/CloseButton";

}  // namespace

SceneAdOverlays::SceneAdOverlays(std::function<Place()> place) : mPlace(std::move(place)) {}

SceneAdOverlays::~SceneAdOverlays() {
    // The forms get their whole screen back; the layer goes at the end of the frame.
    if (Object* video = mVideo.Get()) {
        // The click handler captures this object, and the layer may outlive it until the frame
        // ends, so the handler must go first.
        if (auto* close = video->Find(CloseButtonPath)) {
            if (auto* button = close->Get<Button>()) button->OnClick().Clear();
        }
    }
    // With both banner handles empty FitForms counts no strip, which brings back the saved
    // offsets. If Create never found a form root, FitForms returns without a change.
    mBottom = nullptr;
    mTop = nullptr;
    FitForms();
    if (Object* layer = mLayer.Get()) layer->Destroy();
}

// Works once: the flag is set before the other checks, so a first call that asks for nothing or
// finds no place also uses up the creation.
void SceneAdOverlays::Create(bool video, bool banners, const AdOverlayLayouts& layouts) {
    if (mCreated) return;
    mCreated = true;
    if (!video && !banners) return;
    Place place = mPlace ? mPlace() : Place{};
    if (!place.Layouts || !place.FormRoot) {
        Log::Warning("the advertisement overlays have no layouts or no form root: none is shown");
        return;
    }
    mLayouts = place.Layouts;
    mFormRoot = *place.FormRoot;
    Object& root = *place.FormRoot;
    // Saved before a banner can show, because FitForms computes from these values each time.
    if (LayoutRect* rect = root.Rect()) {
        mFormOffsetMin = rect->OffsetMin();
        mFormOffsetMax = rect->OffsetMax();
    }
    // A root without a parent takes the layer as its own child.
    Object& parent = root.Parent() ? *root.Parent() : root;
    Object& layer = parent.CreateChild("Ad Overlays");
    layer.Add<LayoutRect>().Stretch();
    auto& canvas = layer.Add<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(SortingOrder);
    mLayer = layer;
    // The returned view points into the caller's layouts, which is enough because Build uses it
    // only during this call.
    auto named = [](const std::string& name, std::string_view shipped) {
        return name.empty() ? shipped : std::string_view(name);
    };
    if (banners) {
        Build(AdOverlay::BottomBanner, named(layouts.BottomBanner, BottomBannerLayout));
        Build(AdOverlay::TopBanner, named(layouts.TopBanner, TopBannerLayout));
    }
    if (video) Build(AdOverlay::Video, named(layouts.Video, VideoLayout));
}

// On failure the slot stays empty, so Has answers false for this overlay while the others are
// still built.
void SceneAdOverlays::Build(AdOverlay overlay, std::string_view layout) {
    Object* built = nullptr;
    try {
        built = &mLayouts->Instantiate(layout, *mLayer);
    } catch (const Error& error) {
        // A missing overlay shows nothing; results are still delivered without it. The line is a
        // warning, not silence, since a layout missing from the content is a fault of the build.
        Log::Warning("the advertisement overlay " + std::string(layout) + " is missing: " + error.what());
        return;
    }
    if (LayoutRect* rect = built->Rect()) rect->Stretch();
    built->SetLocalScale({1, 1, 1});
    built->SetActive(false);
    Slot(overlay) = *built;
    if (overlay != AdOverlay::Video) return;
    if (Object* close = built->Find(CloseButtonPath)) {
        if (auto* button = close->Get<Button>()) {
            button->OnClick().Add(*button, [this] {
                // Only the latest showing's action is bound; it runs once.
                if (auto action = std::exchange(mCloseAction, nullptr)) action();
            });
        }
    }
}

Handle<Object>& SceneAdOverlays::Slot(AdOverlay overlay) {
    switch (overlay) {
        case AdOverlay::BottomBanner: return mBottom;
        case AdOverlay::TopBanner: return mTop;
        case AdOverlay::Video: break;
    }
    return mVideo;
}

const Handle<Object>& SceneAdOverlays::Slot(AdOverlay overlay) const {
    return const_cast<SceneAdOverlays*>(this)->Slot(overlay);
}

Object* SceneAdOverlays::Root(AdOverlay overlay) const { return Slot(overlay).Get(); }

bool SceneAdOverlays::Has(AdOverlay overlay) const { return Root(overlay) != nullptr; }

void SceneAdOverlays::Show(AdOverlay overlay, std::string_view label) {
    Object* root = Root(overlay);
    if (!root) return;
    if (Object* labelObject = root->Find(LabelPath)) {
        if (auto* text = labelObject->Get<Text>()) text->SetValue(std::string(label));
    }
    // The texts follow the language of the moment they are shown.
    for (auto* localized : root->FindAllInChildren<UILocalization>(true))
        localized->SetText();
    // Activation has to precede FitForms, which counts a banner's strip only while its root is
    // active.
    root->SetActive(true);
    root->SetAsLastSibling();
    FitForms();
}

// Does not run the close action; only a tap on the close button does.
void SceneAdOverlays::Hide(AdOverlay overlay) {
    if (Object* root = Root(overlay)) root->SetActive(false);
    FitForms();
}

bool SceneAdOverlays::HasCloseButton() const {
    Object* video = Root(AdOverlay::Video);
    Object* close = video ? video->Find(CloseButtonPath) : nullptr;
    return close && close->Get<Button>();
}

void SceneAdOverlays::OnClose(std::function<void()> action) { mCloseAction = std::move(action); }

// Starts from the saved offsets rather than the current ones, so repeated calls do not add up.
// With saved offsets of 0 and a bottom node 100 high, the lower offset becomes 100; a top node of
// 100 makes the upper one -100. Offsets that other code gives the root after Create are
// overwritten here.
void SceneAdOverlays::FitForms() {
    Object* forms = mFormRoot.Get();
    LayoutRect* rect = forms ? forms->Rect() : nullptr;
    if (!rect) return;
    auto strip = [](const Handle<Object>& banner) -> float {
        Object* root = banner.Get();
        if (!root || !root->ActiveSelf()) return 0;
        Object* node = root->Find(NodePath);
        LayoutRect* nodeRect = node ? node->Rect() : nullptr;
        return nodeRect ? nodeRect->SizeDelta().y : 0;
    };
    rect->SetOffsetMin({mFormOffsetMin.x, mFormOffsetMin.y + strip(mBottom)});
    rect->SetOffsetMax({mFormOffsetMax.x, mFormOffsetMax.y - strip(mTop)});
}

}  // namespace sol
