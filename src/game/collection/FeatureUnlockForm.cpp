/*
 * Runs the unlock dialog from its opening to the icon's flight. OnOpen compares the current role
 * with the lock levels, picks gifts and starts their download; the button plays the close clip,
 * whose end calls Fly. Fly animates a copy of the icon toward the destination, then sends the
 * unlock notification and closes the form. mClickAble is true from the button press on and blocks
 * a second one.
 */
#include "game/collection/FeatureUnlockForm.h"

#include <map>

#include "base/Random.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "framework/core/QXNotification.h"
#include "framework/widgets/SmallAnimations.h"
#include "game/collection/CollectionLinks.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"

namespace sol::game {
namespace {

namespace Note = Constant::Notification;
/// The flying icon starts this many units off its place, drawn anew in x and in y.
constexpr int kOffsetLow = 20, kOffsetHigh = 50;

}  // namespace

void FeatureUnlockForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    mImgGif = Handle<Object>(Owner().Find("Center/img_gif"));
    mImagVideo = Handle<Object>(Owner().Find("Center/img_video"));
    mOriObj = Handle<Object>(Owner().Find("Center/ImageCopy"));
    mDestObj = Handle<Object>(Owner().Find("Center/Buttom/BtnPassion"));
    AddButtonListener("Center/UnLock/BtnUnLock", [this] { OnBtnUnLock(); });
    // Fly is handed over as the close step, so it also runs when the layout has no clip.
    mClipAni.Find(Owner(), [this] { Fly(); });
}

void FeatureUnlockForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    if (Object* gif = mImgGif.Get()) gif->SetActive(false);
    if (Object* video = mImagVideo.Get()) video->SetActive(false);
    // Makes the button work again at each opening, including after a close that skipped the
    // flight.
    mClickAble = false;
    const int role = MatchSettings().GetInt(Constant::Setting::HomeCurRoleId, 1);
    mNeedDownList.clear();
    const auto levels = ReadHomeGiftSettings().LockLevels;
    // A position past the end of the list gives -1, which is meant to match no role: with levels
    // "5,9", level(2) is -1 and the video branch is not taken.
    auto level = [&](std::size_t i) { return i < levels.size() ? levels[i] : -1; };
    auto& player = PlayerManager::Instance();
    // With levels "5,9,12", role 5 picks pictures, while role 9 picks GIFs and role 12 videos only
    // if IsB() holds. A role that matches no level leaves the list empty, and the dialog still
    // opens.
    if (role == level(0)) mNeedDownList = player.GetDownloadGiftResLists(Constant::GiftType::Pic, kPick, false);
    if (player.IsB()) {
        // A later kind replaces an earlier pick.
        if (role == level(1)) {
            if (Object* gif = mImgGif.Get()) gif->SetActive(true);
            mNeedDownList = player.GetDownloadGiftResLists(Constant::GiftType::Gif, kPick, false);
        }
        if (role == level(2)) {
            if (Object* video = mImagVideo.Get()) video->SetActive(true);
            mNeedDownList = player.GetDownloadGiftResLists(Constant::GiftType::Video, kPick, false);
        }
    }
    if (!PlayerManager::IsEditorResourceMode()) {
        // Maps each gift id to its resource group; an id listed twice is fetched once.
        std::map<int, std::string> fetch;
        for (int id : mNeedDownList)
            fetch.emplace(id, player.GetGiftDownLoadResourceGroup(id));
        if (!fetch.empty()) player.SilentDownLoad(fetch);
    }
    mClipAni.PlayOpen();
}

void FeatureUnlockForm::OnBtnUnLock() {
    if (mClickAble) return;
    mClickAble = true;
    mClipAni.PlayClose();
}

void FeatureUnlockForm::Fly() {
    Object* origin = mOriObj.Get();
    Object* dest = mDestObj.Get();
    // Without both ends there is nothing to fly, but the notification and the close must still
    // happen.
    if (!origin || !dest) {
        QXNotification::Push(this, Note::EID_GAME_UI, Note::FreatureUnLock);
        Close(true);
        return;
    }
    Object& copy = origin->Clone(dest);
    copy.SetActive(true);
    // The close clip has faded the icon it was copied from.
    if (auto* group = copy.Get<CanvasGroup>()) group->SetAlpha(1);
    copy.SetLocalScale({1, 1, 1});
    copy.SetLocalRotation({0, 0, 0});
    auto& random = Random::Shared();
    const Vec3 start = origin->WorldPosition() + Vec3{static_cast<float>(random.Range(kOffsetLow, kOffsetHigh)),
                                                      static_cast<float>(random.Range(kOffsetLow, kOffsetHigh)), 0};
    copy.SetWorldPosition(start);
    // Repeats on the copy what OnOpen switched on, so the flying icon shows the same gift kind as
    // the dialog.
    if (Object* gif = copy.Find("img_gif")) gif->SetActive(mImgGif && mImgGif->ActiveSelf());
    if (Object* video = copy.Find("img_video")) video->SetActive(mImagVideo && mImagVideo->ActiveSelf());
    // Toward the lottery button, along the layout's curves, while it swells and shrinks away.
    if (auto* curve = copy.Get<Solitaire::CurveAnimation>())
        curve->StartAnimation({0, 0, 0}, nullptr);
    else
        Tweens::Move(copy, dest->WorldPosition(), 3 * kFlightStep);
    // Handles are captured in place of pointers because the copy or the form may be gone when a
    // step ends; each callback looks them up again before use.
    Handle<Object> flying(&copy);
    // Three steps of 0.4 seconds scale the copy to 1.2, 0.8 and 0.2. Together they last 1.2
    // seconds, as long as the straight move used when there is no curve, so the icon arrives just
    // as it has shrunk.
    Tweens::Scale(copy, 1.2f, kFlightStep).OnComplete([this, flying, self = Handle<FeatureUnlockForm>(this)] {
        Object* c = flying.Get();
        if (!c) return;
        Tweens::Scale(*c, 0.8f, kFlightStep).OnComplete([flying, self] {
            Object* c2 = flying.Get();
            if (!c2) return;
            Tweens::Scale(*c2, 0.2f, kFlightStep).OnComplete([flying, self] {
                FeatureUnlockForm* form = self.Get();
                if (!form) return;
                // Sent before Close, while the form is still open as the sender; the copy is
                // destroyed last.
                QXNotification::Push(form, Note::EID_GAME_UI, Note::FreatureUnLock);
                form->Close(true);
                form->mClickAble = false;
                if (Object* done = flying.Get()) done->Destroy();
            });
        });
    });
}

}  // namespace sol::game
