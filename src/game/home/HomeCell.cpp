/*
 * Dresses one cell for a role: Reset shows the object that fits the state, hides the extras and
 * blanks the texts, after which SetText and Photo serve to fill the cell. Empty handles are passed
 * over.
 */
#include "game/home/HomeCell.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sol::game {
namespace {

void Show(Handle<Object>& target, bool shown) {
    if (Object* o = target.Get()) o->SetActive(shown);
}

}  // namespace

void HomeCell::Reset(int roleId, HomeCellState state) {
    mRoleId = roleId;
    mState = state;
    Show(mLockObj, state == HomeCellState::Locked);
    Show(mPlayObj, state == HomeCellState::Current);
    Show(mGetObj, state == HomeCellState::Collected);
    // Hidden whatever the state, so a reused cell carries no mark over from the role before.
    Show(mTagObj, false);
    Show(mImgVideo, false);
    Show(mImgHot, false);
    SetText(mTextUnlock, "");
    SetText(mProgressText, "");
    SetText(mUnLockTimeText, "");
}

// A Text on the object itself is only set, even to nothing; an object without one of its own is
// also shown or hidden by whether the text is empty.
void HomeCell::SetText(Handle<Object>& target, const std::string& text) {
    Object* o = target.Get();
    if (!o) return;
    if (auto* label = o->Get<Text>())
        label->SetValue(text);
    else if (auto* inner = o->FindInChildren<Text>(true))
        inner->SetValue(text);
    // A text holder with nothing to say is hidden, so its chip does not show empty.
    if (o->Get<Text>() == nullptr) o->SetActive(!text.empty());
}

Image* HomeCell::Photo() const {
    Object* o = mImgPic.Get();
    return o ? o->Get<Image>() : nullptr;
}

}  // namespace sol::game
