#pragma once
/// The role photo album: one tab per chapter, and the chapter's roles as cards (collected
/// ones open the viewer, the current one is blurred with its level, later ones locked).
/// PhotoMenuForm in front of it chooses between this album and the gift album.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/collection/FormClips.h"
#include "game/forms/UGuiForm.h"

namespace sol {
class QXEventArgs;
}

namespace sol::game {

/// One card of the album; its parts are set in the layout.
class PhotoCell : public Component {
public:
    Handle<Object> mBgT, mHaveT, mImgPic, mImgPlay, mTextProgress, mImgUnLockBox, mImgLockTs, mTagObj, mImgVideo,
        mImgHot;
    int RoleId = 0;
    static constexpr auto Fields() {
        return std::tuple{Field{"BgT", &PhotoCell::mBgT},
                          Field{"HaveT", &PhotoCell::mHaveT},
                          Field{"ImgPic", &PhotoCell::mImgPic},
                          Field{"ImgPlay", &PhotoCell::mImgPlay},
                          Field{"TextProgress", &PhotoCell::mTextProgress},
                          Field{"ImgUnLockBox", &PhotoCell::mImgUnLockBox},
                          Field{"ImgLockTs", &PhotoCell::mImgLockTs},
                          Field{"TagObj", &PhotoCell::mTagObj},
                          Field{"ImgVideo", &PhotoCell::mImgVideo},
                          Field{"ImgHot", &PhotoCell::mImgHot}};
    }
};

class PhotoShopForm : public UGuiForm {
public:
    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;

    void OnToggelChoose(int index);
    void OnCellClick(int roleId);
    void OnBtnClose();
    int CurChapterId() const { return mCurChapterId; }
    int ChapterCount() const;
    std::vector<PhotoCell*> Cells() const;
    int TabCount() const { return static_cast<int>(mToggles.size()); }

private:
    void OnGameUiEvent(const void* sender, QXEventArgs& e);
    void InitTitleScrollView();
    void refreshCells(int chapterId);
    void RefreshToggleLab(int index);
    void ItemRender(PhotoCell& cell, int roleId);

    int mCurRole = 1;
    int mRoleId = 1;
    int mCurChapterId = 1;
    std::vector<Handle<Object>> mToggles;
    std::vector<Handle<Object>> mCells;
    FormClips mClips;
};

/// The small menu in front of the albums: the roles' album or the gift album.
class PhotoMenuForm : public UGuiForm {
public:
    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;

private:
    FormClips mClips;
};

}  // namespace sol::game
