/*
 * Shows one collected role full size, as a still picture or, for some roles of B players, as a
 * video or a staged picture. OnOpen chooses the path and loads it, then RefreshButtons sets the
 * save and pin buttons from the current state. Both button handlers come back to RefreshButtons,
 * so the look of the buttons is decided in one place. Saving depends on an advertisement having
 * been watched for that role.
 */
#include "game/collection/PhotoShowForm.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "framework/core/GameEntryBase.h"
#include "framework/widgets/VideoPlayerControl.h"
#include "game/collection/BackgroundPin.h"
#include "game/collection/CollectionLinks.h"
#include "game/collection/DownloadManager.h"
#include "game/collection/FormRoute.h"
#include "game/collection/PictureLoad.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"

namespace sol::game {
namespace {

// Both the pin's display and its toggle use this key, so they have to stay on the same one.
constexpr std::string_view kBgKey = Constant::Setting::GameBgKey;
constexpr int kBVideo = 2, kBStaged = 3;
constexpr Color kNormal{1, 1, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void PhotoShowForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    mGirl = Handle<Object>(Owner().Find("Center/Frame/Girl"));
    mVideoObj = Handle<Object>(Owner().Find("Center/VedioObj"));
    mBtnSave = Handle<Object>(Owner().Find("Center/Have/BtnSave"));
    mBtnPin = Handle<Object>(Owner().Find("Center/Have/BtnPin"));
    AddButtonListener("Center/Have/BtnSave", [this] { OnBtnSave(); });
    AddButtonListener("Center/Have/BtnPin", [this] { OnBtnPin(); });
    AddButtonListener("BtnClose", [this] { OnBtnClose(); });
    mClips.Find(Owner(), [this] { Close(true); });
}

void PhotoShowForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    // User data that is not an integer gives role 0, which lies outside the ids that start at 1.
    mShowRoldId = userData.IsInt() ? static_cast<int>(userData.AsInt()) : 0;
    if (Object* save = mBtnSave.Get()) save->SetActive(true);
    if (Object* pin = mBtnPin.Get()) pin->SetActive(true);
    auto& player = PlayerManager::Instance();
    const RoleContent* role = PlayerManager::FindRole(mShowRoldId);
    mPicturePath = player.GetPicBg(mShowRoldId, "");
    Object* video = mVideoObj.Get();
    if (video) video->SetActive(false);
    Image* girl = mGirl.Get() ? mGirl->Get<Image>() : nullptr;
    // The path first feeds the video and is then replaced by the small photo for the still image.
    // Without a video object this branch is skipped, and the role keeps its plain picture.
    if (role && player.IsB() && role->BLevelType == kBVideo && video) {
        video->SetActive(true);
        if (auto* control = video->Get<Solitaire::VideoPlayerControl>()) control->SetData(mPicturePath, false, {});
        mPicturePath = player.GetSmallPhotoBg(mShowRoldId);
    } else if (role && player.IsB() && role->BLevelType == kBStaged) {
        // The stage follows progress: role 5 is shown with "_c" when the home role is 7, and with
        // "_a" while the home role is still 5.
        const int current = MatchSettings().GetInt(Constant::Setting::HomeCurRoleId, 1);
        mPicturePath = player.GetPicBg(mShowRoldId, mShowRoldId < current ? "_c" : "_a");
    }
    if (girl) LoadPicture(*girl, mPicturePath);
    RefreshButtons();
    mClips.PlayOpen();
}

// Reads the video object's own active flag, which OnOpen resets each time, so no separate state
// has to be kept in step.
bool PhotoShowForm::ShowsVideo() const {
    Object* video = mVideoObj.Get();
    return video && video->ActiveSelf();
}

void PhotoShowForm::OnClose(bool isShutdown, const Value& userData) {
    RunBanner();
    UGuiForm::OnClose(isShutdown, userData);
}

// Called again after each change because it reads the pin and advertisement state afresh and
// stores nothing itself.
void PhotoShowForm::RefreshButtons() {
    if (Object* pin = mBtnPin.Get()) ShowBackgroundPin(*pin, kBgKey, mShowRoldId);
    const bool unlocked = DownloadManager::Instance().HaveWatchAd(mShowRoldId);
    if (Object* save = mBtnSave.Get()) {
        // Grey is only a look: the tap asks for the advertisement again.
        const bool grey = !unlocked && !IsRewardReady(DownloadManager::kRewardPlacement);
        for (auto* image : save->FindAllInChildren<Image>(true))
            image->SetColor(grey ? kGrey : kNormal);
        if (Object* badge = save->Find("imgAd")) badge->SetActive(!unlocked);
    }
}

void PhotoShowForm::OnBtnSave() {
    auto& downloads = DownloadManager::Instance();
    // A role already unlocked is saved at once, without a second advertisement.
    if (downloads.HaveWatchAd(mShowRoldId)) {
        downloads.SaveToPhoto(mShowRoldId);
        return;
    }
    // The form may be gone before the callback comes, so it holds a handle and refreshes the
    // buttons only if the form still exists.
    downloads.WatchAdSavePhoto(mShowRoldId, GetScene().GetTimers(), [self = Handle<PhotoShowForm>(this)] {
        if (PhotoShowForm* form = self.Get()) form->RefreshButtons();
    });
}

// The toggle comes first, so that the buttons and the announcement both reflect the new choice.
void PhotoShowForm::OnBtnPin() {
    ToggleBackgroundPin(kBgKey, mShowRoldId);
    RefreshButtons();
    AnnounceBackgroundChange(this);
}

void PhotoShowForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    mClips.PlayClose();
}

}  // namespace sol::game
