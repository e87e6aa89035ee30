/*
 * Shows the photo and badges of the role given at opening and credits that role's stars at once,
 * before any button is pressed. The save button then goes one of two ways, depending on whether
 * the advertisement for this role was already watched: straight to the gallery, or through the
 * advertisement first. Closing plays the panel out, notifies the home screen and only then closes
 * the form.
 */
#include "game/dialogs/CongratulationsForm.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/ui/UIExtensionBase.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/data/CFChapterRole.h"
#include "game/dialogs/DialogServices.h"
#include "game/profile/ChapterManager.h"
#include "game/profile/PlayerManager.h"
#include "game/remote/RemoteManager.h"
#include "game/shell/Constant.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {

namespace {
constexpr const char* kSave = "Center/Btn_Ani1/BtnSavePhoto";
constexpr const char* kTag = "Center/a2/Tag";
// The BLevelType values that carry a badge: 2 shows the video picture, 3 the hot one.
constexpr int kBLevelVideo = 2, kBLevelStages = 3;

void Show(const Handle<Object>& object, bool active) {
    if (Object* o = object.Get()) o->SetActive(active);
}

// Without an installed hook the answer is false, so the photo counts as still locked.
bool HaveWatchAd(int role) {
    const auto& photos = Dialogs::Services().Photos;
    return photos.HaveWatchAd && photos.HaveWatchAd(role);
}
}  // namespace

void CongratulationsForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    mBtnSavePhoto = Handle<Object>(Owner().Find(kSave));
    if (Object* save = mBtnSavePhoto.Get()) mAdPicObj = Handle<Object>(save->Find("Icon/imgAd"));
    mTagObj = Handle<Object>(Owner().Find(kTag));
    mImgVideo = Handle<Object>(Owner().Find(std::string(kTag) + "/img_video"));
    mImgHot = Handle<Object>(Owner().Find(std::string(kTag) + "/img_hot"));
    AddButtonListener(kSave, [this] { OnBtnSavePhoto(); });
    AddButtonListener("Center/Btn_Ani/Btn_Text", [this] { OnBtnClose(); });
}

void CongratulationsForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    PlayOpenAni();
    // User data that is no integer gives role 0. If the table has no such row, the badges stay
    // hidden and no stars are added, but the photo is still requested.
    mRole = userData.IsInt() ? static_cast<int>(userData.AsInt()) : 0;
    auto* tables = GameEntryBase::DataTable;
    auto* table = tables ? tables->GetDataTable<CFChapterRole>() : nullptr;
    const CFChapterRole* row = table ? table->GetDataRow(mRole) : nullptr;
    auto& player = PlayerManager::Instance();
    if (Object* girl = mGirl.Get())
        if (auto* image = girl->Get<Image>())
            UIExtensionBase::ImageLoadAsset(*image, player.GetSmallPhotoBg(mRole), {});
    AnalysisEventManager::Instance().GameGetPhoto(mRole, player.GetSmallPhotoName(mRole));

    // Hidden first, because a reused form may still show the badge of its previous role.
    Show(mTagObj, false);
    if (player.IsB()) {
        Show(mImgVideo, false);
        Show(mImgHot, false);
        const int kind = row ? row->BLevelType() : 0;
        if (kind == kBLevelStages || kind == kBLevelVideo) Show(mTagObj, true);
        if (kind == kBLevelStages) Show(mImgHot, true);
        if (kind == kBLevelVideo) Show(mImgVideo, true);
    }
    // Every claimed chapter win completes the role being collected.
    if (row) ChapterManager::Instance().AddChapterRoleStar(mRole, row->NeedStar());

    const bool unlocked = HaveWatchAd(mRole);
    // The button is greyed only while an advertisement is still needed; an unlocked photo can be
    // saved without one.
    if (!unlocked)
        if (Object* save = mBtnSavePhoto.Get()) GreyUnlessReady(*save, Placement::GallerySave);
    Show(mAdPicObj, !unlocked);
}

void CongratulationsForm::OnClose(bool isShutdown, const Value& userData) {
    DialogForm::OnClose(isShutdown, userData);
    RemoteManager::Instance().ShowBanner();
}

void CongratulationsForm::OnBtnSavePhoto() {
    const auto& photos = Dialogs::Services().Photos;
    if (HaveWatchAd(mRole)) {
        if (photos.SaveToPhoto) photos.SaveToPhoto(mRole);
        return;
    }
    if (!photos.WatchAdSavePhoto) return;
    // The form may be gone when the advertisement ends, hence the handle. The callback asks the
    // hook again instead of assuming success, so the icon stays after an advertisement that did
    // not unlock the photo.
    photos.WatchAdSavePhoto(mRole, [alive = Handle<CongratulationsForm>(this)] {
        if (CongratulationsForm* form = alive.Get()) Show(form->mAdPicObj, !HaveWatchAd(form->mRole));
    });
}

void CongratulationsForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    // Passing an action replaces the default close of PlayCloseAni, so OnClipAniComplete has to
    // close the form itself.
    PlayCloseAni([this] { OnClipAniComplete(); });
}

void CongratulationsForm::OnClipAniComplete() {
    QXNotification::Push(this, Constant::Notification::EID_GAME_UI, Constant::Notification::BackHome,
                         Value("CongratulationsForm"));
    Close(true);
}

}  // namespace sol::game
