#pragma once
/// The home screen: the chapter of the current role as a carousel of role cards (collected
/// roles sharp and dated, the current one blurred with Play, later ones locked), the ways to
/// the settings, the lottery, the album and the calendar, and the gold counter. It lies below
/// every other form for the whole run: it hides while a full screen is open and comes back
/// on "ShowHome" and "BackHome".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Vec.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Timers.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIFormId.h"

namespace sol {
class CanvasScaler;
class QXEventArgs;
class Texture;
struct Sprite;
}  // namespace sol

namespace sol::game {

class CFChapterRole;
class SPageScale;
class HomeCell;

/// What to open once the screen has hidden.
enum class ClickEnetr { Null = 0, GameFormClick = 1, PhotoShopFormClick = 2 };

class HomeForm : public UGuiForm {
public:
    /// Roles from this one on open the lottery; below it the button says when it unlocks.
    static constexpr int kLotteryFromRole = 5;
    /// Seconds between two nudges of the play button.
    static constexpr float kPlayNudgePeriod = 10;
    /// Seconds between a chapter build and its card layout, so that the old cards are gone.
    static constexpr float kLayoutDelay = 0.2f;
    static constexpr float kCloseLoadingDelay = 0.5f;
    /// Seconds in which the screen fades in or out as it shows or hides.
    static constexpr float kClipSeconds = 0.2f;
    /// Canvas units between two role cards; the first card stands in the middle of the view.
    static constexpr float kPageStep = 750;
    /// The card of the current role stands full size; its neighbours a little back.
    static constexpr float kCurrentScale = 1.0f, kOtherScale = 0.8f;
    /// A role's photo, shown at its own size, is grown by this to fill its card.
    static constexpr float kPhotoScale = 1.3f;
    /// The placeholder of a photo not on the device, at its own size, grown by this.
    static constexpr float kPlaceholderScale = 2.0f;

    Handle<Object> cellObj;  // the card template

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    /// Builds the chapter of the current role from scratch.
    void RefreshChapter();
    /// The return from a role dialog or the settings; "CongratulationsForm" checks for an unlock.
    void BackHome(const std::string& from);
    void ShowHome();
    /// Plays the close and opens what the click type names.
    void HideHome();

    // Buttons.
    void OnBtnPlay();
    void OnBtnNext();
    void OnBtnBack();
    void OnBtnSeting();
    void OnBtnThemeActivity();
    void OnBtnCalendar();
    void OnBtnAlbum();
    void OnCellClick(int index);
    /// Deals from the home screen as Play does (the calendar's Play when no table is open).
    static void PlayFromHome();

    int RoleId() const { return mRoleId; }
    int CurIndex() const { return mCurIndex; }
    int NowIndex() const { return mNowIndex; }
    bool IsVisible() const { return mVisible; }
    bool IsFullPicture() const { return mFullPicture; }
    /// The cards, one per role of the chapter, in table order.
    std::vector<HomeCell*> Cells() const;
    /// How many times the cards were laid out (a build that is replaced lays out nothing).
    int LayoutCount() const { return mLayoutCount; }
    /// The role's picture as loaded, before its blur: the table lies on the same picture, so
    /// holding it here lets the deal find it uploaded instead of uploading it while the cards fly.
    const std::shared_ptr<Texture>& SharpPicture() const { return mSharpPicture; }

    static constexpr auto Fields() { return std::tuple{Field{"CellObj", &HomeForm::cellObj}}; }

protected:
    void LateUpdate() override;

private:
    /// Tells every open form of a turned window while the board is not up to tell them.
    void TellTurns();
    void OnGameUiEvent(const void* sender, QXEventArgs& e);
    void InitPageView();
    void FillCell(HomeCell& cell, int roleId, int index);
    void RefreshButtons(int index);
    void RefreshLotteryButton();
    void RefreshLotteryAnimation();
    void NudgePlay();
    void RefreshGold();
    void RefreshBackground();
    void FitBackground();
    /// Sizes the carousel's content so that each page's card comes to the middle of the view.
    void FitContent();
    void RefreshTitle();
    void RefreshCellsOfGroup(const std::string& group);
    void SilentFetchChapter();
    void ShakeLock(HomeCell& cell);
    void SetVisible(bool visible);
    void OpenForm(UIFormId formId, const Value& userData = {});
    void Message(const std::string& key, const std::string& argument = {});
    /// The roles of a chapter in table order.
    std::vector<const CFChapterRole*> ChapterRoles(int chapterId) const;
    const CFChapterRole* Role(int id) const;
    int RoleCount() const;
    std::string Localized(const std::string& key) const;

    /// The window's size when home last looked, none before its first update.
    Vec2 mLastScreen{};
    Handle<CanvasScaler> mScaler;  // the canvas home is drawn on, looked for once
    Handle<Object> mContent, mBg, mFullImage, mScrollView, mBtnPlayAni;
    Handle<Object> mBtnPlay, mBtnNext, mBtnBack, mBtnSeting, mBtnThemeActivity;
    Handle<SPageScale> mPageScale;
    int mRoleId = 1;
    int mCurIndex = 0;
    int mNowIndex = 0;
    int mBeginIndex = 1;
    int mChapterId = 1;
    std::vector<Handle<Object>> mCellList;
    float mAniTime = kPlayNudgePeriod;
    float mAniCd = kPlayNudgePeriod;
    bool mNeedCd = true;
    std::map<int, std::string> mOldUseDownloadDic;
    ClickEnetr mClickType = ClickEnetr::Null;
    int mselectRole = 0;
    bool mVisible = true;
    bool mFullPicture = false;
    bool mSubscribed = false;
    TimerId mPendingLayout;  // the card layout waiting for its delay
    TimerId mPendingPage;
    int mLayoutCount = 0;
    std::string mBgPath;
    std::shared_ptr<Texture> mSharpPicture;
    /// The pictures of the cards last built, held while the new cards' pictures load; and
    /// how many of those are still to come.
    std::vector<std::shared_ptr<const Sprite>> mKeptPhotos;
    int mPhotosDue = 0;
    inline static Handle<HomeForm> sHome;  // the home screen of the run, once made
    Vec2 mFittedSize;
    float mFittedView = 0;  // the view width and card count the content was last sized for
    int mFittedCount = 0;
    std::uint64_t mFittedAt = 0;  // the scene's change serial when both were last fitted
};

}  // namespace sol::game
