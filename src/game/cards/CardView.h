#pragma once
/// The make-up of a card view, and a card view's stay in the game's pool between deals. The
/// preload dresses the 52 views it pools; the table dresses one of its own only when the
/// pool lacks that card.
#include <memory>

#include "engine/scene/Handle.h"
#include "rules/commands/GamePoolManager.h"

#include <string>

#include "base/Vec.h"

namespace sol {
class Image;
class Object;
}  // namespace sol

namespace sol::game {

class CardItem;

/// Gives the object every part of a card view that it lacks: the clear base image that takes
/// the taps, its canvas group, its shadow and drag shadow, the face with its index, suit and
/// middle (and the classic layout's parts), the back, the highlight frame and the
/// special-gold mark, at the table's card size.
CardItem& DressCardView(Object& card);

/// The object's image at a size, showing a sprite of the card atlas (or none), taking taps or
/// letting them through; the parts of card views and of the table's holders are made so.
Image& AddImage(Object& object, Vec2 size, const std::string& sprite, bool takesInput);

/// A card view that can rest in the pool: parked out of sight under the pool's object.
class PooledCardView : public rules::IPooledCardItem {
public:
    PooledCardView(int id, Object& view, Object& parkParent);
    int Id() const override { return mId; }
    /// Where it stands, under the pool's object, at scale 1, inactive.
    void Park() override;
    /// The view, or null once its object is gone (it went with the screen that held it).
    Object* View() const;

private:
    int mId;
    Handle<Object> mView;
    Handle<Object> mParkParent;
};

}  // namespace sol::game
