/*
 * Turns a sprite, named or given directly, into the quads of an image. Bind is where a name
 * becomes a sprite: it asks the UiSystem's sprite source again only when the name or the source's
 * version differs from the last lookup. The base class asks NeedsRebuild while drawing, which
 * binds, and a rebuild then calls Fill to choose the simple, sliced or filled layout. A sprite
 * given directly turns the lookup off until a name is set again. RawImage needs none of this and
 * lays one quad over its texture.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace sol {
void Image::SetSpriteName(std::string name) {
    // After SetSprite the name was taken from the given sprite, so an equal name must still go
    // through to return to binding by name.
    if (mSpriteName == name && !mSpriteGiven) return;
    mSpriteName = std::move(name);
    mSpriteGiven = false;
    mSprite.reset();
    mBoundName.clear();
    SetDirty();
    AskedAnew();
}

void Image::Unbind() {
    if (mSpriteGiven) return;
    mSprite.reset();
    // Bind leaves early on an empty mSpriteName, so an empty bound name differs from any name it
    // compares, and the next call looks the sprite up even if the source's version stayed the
    // same.
    mBoundName.clear();
    SetDirty();
    AskedAnew();
}

void Image::AskedAnew() {
    // Asked for while hidden too, so that the picture is there when the image shows.
    if (auto* ui = GetScene().FindSystem<UiSystem>()) ui->SpritesAskedChanged();
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    mSprite = std::move(sprite);
    // A null sprite counts as given too: the name becomes empty and the image draws without a
    // texture.
    mSpriteGiven = true;
    mSpriteName = mSprite ? mSprite->name : std::string();
    SetDirty();
}

std::shared_ptr<const Sprite> Image::GetSprite() const {
    Bind();
    return mSprite;
}

void Image::Bind() const {
    if (mSpriteGiven || mSpriteName.empty()) return;
    auto* ui = GetScene().FindSystem<UiSystem>();
    SpriteSource* source = ui ? ui->Sprites() : nullptr;
    // With no source nothing is recorded, so the next call tries again.
    if (!source) return;
    if (mBoundName != mSpriteName || mBoundVersion != source->Version()) {
        mSprite = source->Find(mSpriteName);
        // Recorded even when Find returned null, so a missing sprite is not looked up again until
        // the source's version moves.
        mBoundName = mSpriteName;
        mBoundVersion = source->Version();
    }
}

bool Image::AwaitsSprite() const {
    // GetSprite binds first, so the source has been asked for this name before Awaits is called.
    if (mSpriteGiven || mSpriteName.empty() || GetSprite()) return false;
    auto* ui = GetScene().FindSystem<UiSystem>();
    SpriteSource* source = ui ? ui->Sprites() : nullptr;
    return source && source->Awaits(mSpriteName);
}

bool Image::NeedsRebuild() {
    if (mSpriteGiven || mSpriteName.empty()) return false;
    // Compared by address: asked of every image on every frame drawn, copies of the shared
    // pointers would cost their counts' atomic steps each time.
    const Sprite* before = mSprite.get();
    Bind();
    return mSprite.get() != before;
}

void Image::SetType(ImageType type) {
    if (mType == type) return;
    mType = type;
    SetDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so going from 1.2 to 1.5 stays at 1 and rebuilds nothing.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (mFillAmount == amount) return;
    mFillAmount = amount;
    SetDirty();
}

void Image::SetFillMethod(FillMethod method) {
    mFillMethod = method;
    SetDirty();
}
void Image::SetFillOrigin(int origin) {
    mFillOrigin = origin;
    SetDirty();
}

void Image::SetNativeSize() {
    // Without a sprite the rectangle keeps its size.
    if (auto sprite = GetSprite()) Rect().SetSize(sprite->size);
}

Vec2 Image::PreferredSize() const {
    auto sprite = GetSprite();
    return sprite ? sprite->size : Vec2{};
}

void Image::Fill(std::vector<Part>& parts) {
    parts.resize(1);
    auto sprite = GetSprite();
    parts[0].texture = sprite ? sprite->texture : nullptr;
    ::sol::Rect r = Rect().LocalRect();
    Mesh& mesh = parts[0].local;
    switch (mType) {
        case ImageType::Simple: FillSimple(mesh, r, sprite.get()); break;
        case ImageType::Sliced:
            if (sprite &&
                (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 || sprite->border.w > 0)) {
                FillSliced(mesh, r, *sprite);
            } else {
                // With no border on any side there is nothing to slice; on this path
                // mPreserveAspect applies as well.
                FillSimple(mesh, r, sprite.get());
            }
            break;
        case ImageType::Filled: FillFilled(mesh, r, sprite.get()); break;
    }
}

void Image::FillSimple(Mesh& mesh, ::sol::Rect r, const Sprite* sprite) const {
    ::sol::Rect uv = sprite ? sprite->uv : ::sol::Rect{0, 0, 1, 1};
    if (mPreserveAspect && sprite && sprite->size.x > 0 && sprite->size.y > 0 && r.width > 0 && r.height > 0) {
        float aspect = sprite->size.x / sprite->size.y;
        Vec2 pivot = Rect().Pivot();
        // The rectangle is wider than the sprite, so its width shrinks and the pivot shares out
        // the spare room. A 50 by 50 sprite in a 200 by 100 rectangle becomes 100 wide, and a
        // pivot of 0.5 moves it 50 to the right.
        if (r.width / r.height > aspect) {
            float width = r.height * aspect;
            r.x += (r.width - width) * pivot.x;
            r.width = width;
        } else {
            float height = r.width / aspect;
            r.y += (r.height - height) * pivot.y;
            r.height = height;
        }
    }
    AddQuad(mesh, r, uv);
}

// Cuts rectangle and texture into a 3 by 3 grid. The border holds left, bottom, right and top in
// x, y, z and w. Corners keep their size, edges stretch along one axis and the centre along both.
void Image::FillSliced(Mesh& mesh, ::sol::Rect r, const Sprite& sprite) const {
    Vec4 border = sprite.border;
    // Borders shrink together when the rectangle is smaller than they are.
    float scaleX = border.x + border.z > r.width && border.x + border.z > 0 ? r.width / (border.x + border.z) : 1;
    float scaleY = border.y + border.w > r.height && border.y + border.w > 0 ? r.height / (border.y + border.w) : 1;
    // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each, which leaves no room
    // for a middle column. Each axis scales on its own.
    float px[4] = {r.x, r.x + border.x * scaleX, r.XMax() - border.z * scaleX, r.XMax()};
    float py[4] = {r.y, r.y + border.y * scaleY, r.YMax() - border.w * scaleY, r.YMax()};
    const ::sol::Rect& uv = sprite.uv;
    // Texture coordinates per unit of sprite size: a sprite 100 wide with a uv width of 0.25 gives
    // a border of 10 a share of 0.025. The shrink scale is not applied here, so a shrunk corner
    // still shows its whole border.
    float ux = sprite.size.x > 0 ? uv.width / sprite.size.x : 0;
    float uy = sprite.size.y > 0 ? uv.height / sprite.size.y : 0;
    float tx[4] = {uv.x, uv.x + border.x * ux, uv.XMax() - border.z * ux, uv.XMax()};
    float ty[4] = {uv.y, uv.y + border.y * uy, uv.YMax() - border.w * uy, uv.YMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !FillsCenter()) continue;
            // Columns and rows without any extent add no quad.
            if (px[x + 1] - px[x] <= 0 || py[y + 1] - py[y] <= 0) continue;
            AddQuad(mesh, {px[x], py[y], px[x + 1] - px[x], py[y + 1] - py[y]},
                    {tx[x], ty[y], tx[x + 1] - tx[x], ty[y + 1] - ty[y]});
        }
    }
}

void Image::FillFilled(Mesh& mesh, ::sol::Rect r, const Sprite* sprite) const {
    ::sol::Rect uv = sprite ? sprite->uv : ::sol::Rect{0, 0, 1, 1};
    // The mesh stays empty, and Draw issues no command for an empty part.
    if (mFillAmount <= 0) return;
    bool horizontal = mFillMethod == FillMethod::Horizontal;
    bool fromFar = mFillOrigin == 1;
    ::sol::Rect p = r, t = uv;
    // Position and texture are cut by the same share, so the picture is uncovered rather than
    // squeezed. At 0.25 of a width of 200 the quad is 50 wide, and from the far side it starts at
    // 150.
    if (horizontal) {
        p.width = r.width * mFillAmount;
        t.width = uv.width * mFillAmount;
        if (fromFar) {
            p.x = r.XMax() - p.width;
            t.x = uv.XMax() - t.width;
        }
    } else {
        p.height = r.height * mFillAmount;
        t.height = uv.height * mFillAmount;
        if (fromFar) {
            p.y = r.YMax() - p.height;
            t.y = uv.YMax() - t.height;
        }
    }
    AddQuad(mesh, p, t);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    mTexture = std::move(texture);
    // The part holds its own copy of the texture pointer, which only Fill renews, so a new texture
    // needs a rebuild to reach the draw command.
    SetDirty();
}

void RawImage::Fill(std::vector<Part>& parts) {
    parts.resize(1);
    parts[0].texture = mTexture;
    AddQuad(parts[0].local, Rect().LocalRect(), mUv);
}

}  // namespace sol
