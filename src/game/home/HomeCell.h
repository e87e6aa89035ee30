#pragma once
/// One role card of the home carousel: the role's photo and the markers of its state (the
/// current role to play, a collected role with its date, a locked role), and for B players a
/// badge of the role's special content. The card template in the home layout carries it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace sol {
class Image;
class Text;
}  // namespace sol

namespace sol::game {

/// What a card shows, worked out from where its role lies against the current one.
enum class HomeCellState { Collected, Current, Locked };

class HomeCell : public Component {
public:
    Handle<Object> mImgPic;  // the photo, inside the card's mask
    Handle<Object> mPlayObj;
    Handle<Object> mGetObj;
    Handle<Object> mLockObj;
    Handle<Object> mTagObj;
    Handle<Object> mImgVideo;
    Handle<Object> mImgHot;
    Handle<Object> mProgressText;
    Handle<Object> mUnLockTimeText;
    Handle<Object> mTextUnlock;

    int RoleId() const { return mRoleId; }
    HomeCellState State() const { return mState; }
    /// Resets the markers for a role; the form fills them in.
    void Reset(int roleId, HomeCellState state);
    void SetText(Handle<Object>& target, const std::string& text);
    Image* Photo() const;

    static constexpr auto Fields() {
        return std::tuple{Field{"ImgPic", &HomeCell::mImgPic},
                          Field{"PlayObj", &HomeCell::mPlayObj},
                          Field{"GetObj", &HomeCell::mGetObj},
                          Field{"LockObj", &HomeCell::mLockObj},
                          Field{"TagObj", &HomeCell::mTagObj},
                          Field{"ImgVideo", &HomeCell::mImgVideo},
                          Field{"ImgHot", &HomeCell::mImgHot},
                          Field{"ProgressText", &HomeCell::mProgressText},
                          Field{"UnLockTimeText", &HomeCell::mUnLockTimeText},
                          Field{"TextUnlock", &HomeCell::mTextUnlock}};
    }

private:
    int mRoleId = 0;
    HomeCellState mState = HomeCellState::Locked;
};

}  // namespace sol::game
