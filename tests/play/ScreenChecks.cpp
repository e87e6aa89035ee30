#include "ScreenChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>

#include "engine/app/App.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/text/FontShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "services/localization/LocalizationComponent.h"

namespace sol::play::test {
namespace {

/// Canvas units a text may pass its box by (antialiasing and rounding), and pixels a button
/// may pass the window's edge by.
constexpr float kTextSlack = 2, kScreenSlack = 1;
/// Pixels two texts' letters may share before they read as one smudge.
constexpr float kOverlapSlack = 2;
/// Below this alpha a graphic or a group shows nothing.
constexpr float kInvisible = 0.01f;
/// How many parents up a size fitter still makes a text's box grow with it.
constexpr int kFitterReach = 2;
/// How far a picture drawn whole may be pulled out of its own shape before it looks stretched:
/// a round badge drawn as an egg, a pill as an oval. Sliced pictures keep their ends and may
/// take any shape; a sliced picture without borders stretches like a whole one.
constexpr float kStretchSlack = 1.1f;

std::string PathBelow(const Object& root, const Object& object) {
    const std::string full = object.Path(), top = root.Path();
    return full.size() > top.size() ? full.substr(top.size() + 1) : object.Name();
}

bool Shown(const Object& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (const Object* at = &object; at; at = at->Parent())
        if (auto* group = at->Get<CanvasGroup>(); group && group->Alpha() < kInvisible) return false;
    return true;
}

bool Grows(const Object& object) {
    const Object* at = &object;
    for (int i = 0; at && i <= kFitterReach; ++i, at = at->Parent())
        if (at->Get<ContentSizeFitter>()) return true;
    return false;
}

/// Inside a scrolled or clipped area, where content is meant to pass the window's edge.
/// A strip wider or taller than the window (a carousel's content) counts as scrolled too.
bool Clipped(const Object& object, Vec2 canvas) {
    for (const Object* at = object.Parent(); at; at = at->Parent()) {
        if (at->Get<ScrollView>() || at->Get<RectMask>() || at->Get<Mask>()) return true;
        if (auto* rect = at->Rect(); rect && (rect->Size().x > canvas.x * 1.5f || rect->Size().y > canvas.y * 1.5f))
            return true;
    }
    return false;
}

std::u32string Decode(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(code);
        i += length;
    }
    return out;
}

/// Characters that take no room of their own: spaces, joiners, combining marks, selectors.
bool Invisible(char32_t c) {
    return c <= 0x20 || c == 0x7F || c == 0xA0 || (c >= 0x300 && c <= 0x36F) || (c >= 0x2000 && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || c == 0x3000 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

std::string Whole(float units) { return std::to_string(std::lround(units)); }

std::string Hex(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

bool LooksLikeKey(const std::string& shown) {
    static const std::regex key(R"(^[A-Za-z][A-Za-z0-9]*\.[A-Za-z][A-Za-z0-9_]*$)");
    const auto* dictionary = GameEntryBase::Localization;
    // A key whose text is the same word ("Reset") is a text like any other.
    return shown.find("<NoKey>") != std::string::npos || std::regex_match(shown, key) ||
           (dictionary && dictionary->HasRawString(shown) && dictionary->GetString(shown) != shown);
}

/// Where a text's letters are drawn, in window pixels; empty when it draws none.
std::optional<Rect> InkOnScreen(Text& text, const LayoutRect& rect, App& app) {
    const TextLayout& layout = text.Layout();
    if (layout.glyphs.empty()) return std::nullopt;
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& glyph : layout.glyphs) {
        left = std::min(left, glyph.rect.x), right = std::max(right, glyph.rect.XMax());
        bottom = std::min(bottom, glyph.rect.y), top = std::max(top, glyph.rect.YMax());
    }
    const auto corners = rect.WorldCorners();
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (const Vec3& corner : corners) {
        const Vec2 p = app.CanvasToScreen(corner.XY());
        low = {std::min(low.x, p.x), std::min(low.y, p.y)}, high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const Vec2 box = rect.Size();
    if (box.x <= 0 || box.y <= 0) return std::nullopt;
    const Vec2 scale{(high.x - low.x) / box.x, (high.y - low.y) / box.y};
    return Rect{low.x + left * scale.x, low.y + bottom * scale.y, (right - left) * scale.x, (top - bottom) * scale.y};
}

}  // namespace

std::vector<Finding> CheckScreen(const std::string& form, Object& root, App& app, PixelSize window) {
    std::vector<Finding> findings;
    auto add = [&](const Object& object, std::string what) {
        findings.push_back({form, PathBelow(root, object), std::move(what)});
    };
    std::map<std::pair<std::string, char32_t>, bool> drawable;
    std::vector<std::pair<const Object*, Rect>> inked;
    for (Text* text : root.FindAllInChildren<Text>()) {
        Object& object = text->Owner();
        if (!Shown(object) || text->Alpha() < kInvisible || text->Value().empty()) continue;
        const std::string shown = StripMarkup(text->Value());
        // Texts a size fitter sizes are left out here as in the spill check below.
        if (LayoutRect* rect = object.Rect(); rect && !Grows(object))
            if (auto ink = InkOnScreen(*text, *rect, app)) {
                const Rect inner{ink->x + kOverlapSlack, ink->y + kOverlapSlack, ink->width - 2 * kOverlapSlack,
                                 ink->height - 2 * kOverlapSlack};
                for (auto& [other, at] : inked)
                    if (inner.width > 0 && inner.height > 0 && inner.Overlaps(at))
                        add(object, "\"" + shown + "\" is drawn over the text of " + PathBelow(root, *other));
                inked.emplace_back(&object, *ink);
            }
        if (LooksLikeKey(shown)) add(object, "shows the raw key \"" + shown + "\"");
        for (char32_t c : Decode(shown)) {
            if (Invisible(c)) continue;
            auto [at, fresh] = drawable.try_emplace({text->Font(), c}, false);
            if (fresh) at->second = app.Fonts().CharacterAdvance(text->Font(), text->FontSize(), false, c) > 0;
            if (!at->second) add(object, "no font draws " + Hex(c) + " in \"" + shown + "\"");
        }
        LayoutRect* rect = object.Rect();
        if (!rect || Grows(object)) continue;
        const TextLayout& layout = text->Layout();
        if (layout.lines == 0) continue;
        const Vec2 box = rect->Size();
        if (layout.extent.x > box.x + kTextSlack || layout.extent.y > box.y + kTextSlack)
            add(object, "\"" + shown + "\" needs " + Whole(layout.extent.x) + "x" + Whole(layout.extent.y) +
                            " at size " + Whole(layout.size) + " in a box of " + Whole(box.x) + "x" + Whole(box.y));
    }
    for (Image* image : root.FindAllInChildren<Image>()) {
        Object& object = image->Owner();
        LayoutRect* rect = object.Rect();
        const auto sprite = image->GetSprite();
        if (!sprite) continue;
        const bool keepsEnds = image->Type() == ImageType::Sliced && (sprite->border.x > 0 || sprite->border.y > 0 ||
                                                                      sprite->border.z > 0 || sprite->border.w > 0);
        if (!rect || !Shown(object) || image->Alpha() < kInvisible || keepsEnds || image->PreserveAspect()) continue;
        const Vec2 box = rect->Size(), native = sprite->size;
        if (box.x <= 0 || box.y <= 0 || native.x <= 0 || native.y <= 0) continue;
        const float stretch = (box.x / box.y) / (native.x / native.y);
        if (stretch > kStretchSlack || stretch < 1 / kStretchSlack)
            add(object, "the picture " + sprite->name + " of " + Whole(native.x) + "x" + Whole(native.y) +
                            " is stretched to " + Whole(box.x) + "x" + Whole(box.y));
    }
    const Vec2 canvas = app.ScreenToCanvas({static_cast<float>(window.width), static_cast<float>(window.height)}) -
                        app.ScreenToCanvas({0, 0});
    for (Button* button : root.FindAllInChildren<Button>()) {
        Object& object = button->Owner();
        LayoutRect* rect = object.Rect();
        if (!rect || !Shown(object) || !button->IsInteractable()) continue;
        // A button that answers taps but wears the held look reads as switched off.
        if (const Graphic* face = button->TargetGraphic();
            face && !button->IsPressed() && face->Tint() != button->NormalColor())
            add(object, "the button is drawn greyed while it answers taps");
        if (Clipped(object, {std::abs(canvas.x), std::abs(canvas.y)})) continue;
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const Vec3& corner : rect->WorldCorners()) {
            const Vec2 p = app.CanvasToScreen(corner.XY());
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
        if (left < -kScreenSlack || bottom < -kScreenSlack || right > window.width + kScreenSlack ||
            top > window.height + kScreenSlack)
            add(object, "the button reaches " + Whole(left) + ".." + Whole(right) + " x " + Whole(bottom) + ".." +
                            Whole(top) + " of a " + std::to_string(window.width) + "x" + std::to_string(window.height) +
                            " window");
    }
    return findings;
}

}  // namespace sol::play::test
