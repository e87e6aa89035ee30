#include "game/collection/PhotoShowForm.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/widgets/VideoPlayerControl.h"
#include "game/collection/CollectionLinks.h"
#include "game/collection/DownloadManager.h"
#include "game/collection/FormRoute.h"
#include "game/collection/PictureLoad.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "services/localization/LocalizationComponent.h"

namespace sol::game {
namespace {

namespace Note = Constant::Notification;
constexpr std::string_view kBgKey = "GameBgKey";
constexpr int kBVideo = 2, kBStaged = 3;
constexpr const char* kPinned = "Photo_Ui/ui_Photos_btn_5";
constexpr const char* kUnpinned = "Photo_Ui/ui_Photos_btn_3";
constexpr Color kNormal{1, 1, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

std::string Localized(const std::string& key) {
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : key;
}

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
}

void PhotoShowForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    mShowRoldId = userData.IsInt() ? static_cast<int>(userData.AsInt()) : 0;
    if (Object* save = mBtnSave.Get()) save->SetActive(true);
    if (Object* pin = mBtnPin.Get()) pin->SetActive(true);
    auto& player = PlayerManager::Instance();
    const RoleContent* role = PlayerManager::FindRole(mShowRoldId);
    mPicturePath = player.GetPicBg(mShowRoldId, "");
    Object* video = mVideoObj.Get();
    if (video) video->SetActive(false);
    Image* girl = mGirl.Get() ? mGirl->Get<Image>() : nullptr;
    if (role && player.IsB() && role->BLevelType == kBVideo && video) {
        video->SetActive(true);
        if (auto* control = video->Get<Solitaire::VideoPlayerControl>()) control->SetData(mPicturePath, false, {});
        mPicturePath = player.GetSmallPhotoBg(mShowRoldId);
    } else if (role && player.IsB() && role->BLevelType == kBStaged) {
        const int current = MatchSettings().GetInt(Constant::Setting::HomeCurRoleId, 1);
        mPicturePath = player.GetPicBg(mShowRoldId, mShowRoldId < current ? "_c" : "_a");
    }
    if (girl) LoadPicture(*girl, mPicturePath);
    RefreshButtons();
}

bool PhotoShowForm::ShowsVideo() const {
    Object* video = mVideoObj.Get();
    return video && video->ActiveSelf();
}

void PhotoShowForm::OnClose(bool isShutdown, const Value& userData) {
    RunBanner();
    UGuiForm::OnClose(isShutdown, userData);
}

void PhotoShowForm::RefreshButtons() {
    const bool pinned = MatchSettings().GetInt(kBgKey, 0) == mShowRoldId;
    if (Object* pin = mBtnPin.Get()) {
        if (Object* text = pin->Find("Text"))
            if (auto* label = text->Get<Text>())
                label->SetValue(Localized(pinned ? "Game.UodoBackGround" : "Game.Pin"));
        if (Object* icon = pin->Find("Image"))
            if (auto* image = icon->Get<Image>()) image->SetSpriteName(pinned ? kPinned : kUnpinned);
    }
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
    if (downloads.HaveWatchAd(mShowRoldId)) {
        downloads.SaveToPhoto(mShowRoldId);
        return;
    }
    downloads.WatchAdSavePhoto(mShowRoldId, GetScene().GetTimers(), [self = Handle<PhotoShowForm>(this)] {
        if (PhotoShowForm* form = self.Get()) form->RefreshButtons();
    });
}

void PhotoShowForm::OnBtnPin() {
    auto& store = MatchSettings();
    if (store.GetInt(kBgKey, 0) == mShowRoldId) {
        FormRoute::Open(UIFormId::MsgDialog, Value(Localized("Game.AutoBackGround")));
        store.SetInt(kBgKey, 0);
    } else {
        store.SetInt(kBgKey, mShowRoldId);
        FormRoute::Open(UIFormId::MsgDialog, Value(Localized("Game.SetBackGround")));
    }
    RefreshButtons();
    QXNotification::Push(this, Note::EID_GAME_UI, Note::BACKGROUND_CHANGE);
    QXNotification::Push(this, Note::EID_GAME_UI, Note::CARD_BACK_CHANGE);
}

void PhotoShowForm::OnBtnClose() { Close(true); }

}  // namespace sol::game
