/*
 * Runs the download panel as a small state machine over a list of group names. OnOpen takes the
 * list and picks the first step, OnBtnOk moves it on, and StartDownloads hands the groups to
 * PlayerManager. Results reach the panel as notifications in OnGameUiEvent, which moves groups out
 * of the pending list and sets Done or Failed once nothing is pending. Update counts down the wait
 * mask, which OnBtnOk raises when no update address is set.
 */
#include "game/collection/UpdateRes.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/util/StringUtils.h"
#include "game/collection/CollectionLinks.h"
#include "game/collection/FormRoute.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"

namespace sol::game {
namespace {

namespace Note = Constant::Notification;
// States of the stored download record. They use the same numbers as the Step values, which lets
// OnOpen take a record's state over as the panel's step.
constexpr int kStateDownloading = 2, kStateDone = 3, kStateFailed = 4;
constexpr Color kNormal{1, 1, 1, 1}, kGrey{0.55f, 0.6f, 0.62f, 1};

void SetText(Object* o, const std::string& text) {
    if (!o) return;
    if (auto* label = o->Get<Text>()) label->SetValue(text);
}

// Removes every entry equal to the group; a group that is not listed changes nothing.
void Erase(std::vector<std::string>& list, const std::string& group) {
    list.erase(std::remove(list.begin(), list.end(), group), list.end());
}

}  // namespace

std::string UpdateRes::Localized(const std::string& key) const {
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : key;
}

void UpdateRes::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    Object& root = Owner();
    // Paths start at the form's own object. A path that finds nothing leaves an empty handle,
    // which is why each later use tests Get() first.
    auto find = [&](const char* path) { return Handle<Object>(root.Find(path)); };
    mBg = find("BgImage");
    mCenter = find("Center");
    mBtnClose = find("Center/BtnClose");
    mBtnOk = find("Center/BtnOk");
    mMask = find("Mask");
    mSlider = find("Center/Slider");
    mTextOk = find("Center/BtnOk/TextOk");
    mTextPercent = find("Center/Slider/TextPercent");
    mTextDesc = find("Center/TextDownDesc");
    mTextWait = find("Mask/TextWait");
    AddButtonListener("Center/BtnOk", [this] { OnBtnOk(); });
    AddButtonListener("Center/BtnClose", [this] { CloseUi(); });
}

void UpdateRes::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    mNeedHandDownLoadList.clear();
    if (userData.IsList())
        for (const Value& group : userData.AsList())
            if (group.IsText()) mNeedHandDownLoadList.push_back(group.AsText());
    // This copy stays whole while the pending list shrinks, so a result can still be matched to
    // the panel after its group has been taken off.
    mOwnGroups = mNeedHandDownLoadList;
    mFailHandDownLoadList.clear();
    // OnClose removes the handler by building the same object and method pair again, so both
    // places must change together.
    QXNotification::AddNotification(Note::EID_GAME_UI, EventHandler::Of(this, &UpdateRes::OnGameUiEvent));
    if (Object* mask = mMask.Get()) mask->SetActive(false);
    if (Object* slider = mSlider.Get()) {
        slider->SetActive(false);
        if (auto* bar = slider->Get<Slider>()) bar->SetValueWithoutNotify(0);
    }
    SetText(mTextPercent.Get(), "");
    mWaitString = Localized("Game.AdWaitResult");
    mSorted = false;
    if (mNeedHandDownLoadList.empty()) {
        // Nothing to fetch: the panel still reads as the question it is, never as an empty box.
        ShowAsk("Game.DownTitle");
        return;
    }
    const auto record = PlayerManager::Instance().GetDownLoadCacheData(mNeedHandDownLoadList.front());
    const int state = record ? record->state : 1;
    // Only the first group's record picks the step. No record counts as 1, which is Ask, and a
    // stored 3 or 4 also becomes Ask, so an old result does not open the panel as finished. A
    // stored 2 goes straight to the download view, which requests the groups again.
    mStep = state == kStateDone || state == kStateFailed ? Ask : state;
    if (Object* bg = mBg.Get()) bg->SetActive(true);
    if (Object* center = mCenter.Get()) center->SetActive(true);
    if (mStep == Downloading)
        ShowDownload();
    else
        ShowAsk("Game.DownTitle");
}

void UpdateRes::OnClose(bool isShutdown, const Value& userData) {
    QXNotification::RemoveNotification(Note::EID_GAME_UI, EventHandler::Of(this, &UpdateRes::OnGameUiEvent));
    UGuiForm::OnClose(isShutdown, userData);
}

void UpdateRes::Update() {
    const float elapseSeconds = Time().delta;
    // Done once per opening, on the first frame after OnOpen cleared the flag.
    if (!mSorted) {
        if (Canvas* canvas = CachedCanvas()) canvas->SetSortingOrder(kSortingOrder);
        mSorted = true;
    }
    if (!IsWaiting()) return;
    mWaitCd -= elapseSeconds;
    // The remaining time is rounded to whole seconds, so 9.6 shows as 10 and 9.4 as 9. The lower
    // bound keeps the last frame from showing a negative number.
    SetText(mTextWait.Get(), Format("{0} {1} s", mWaitString, static_cast<int>(std::lround(std::max(mWaitCd, 0.0f)))));
    if (mWaitCd >= 0) return;
    // The countdown is over: it is reset for the next wait and the mask goes down. The message
    // appears only if the address is still not set although the network can be reached.
    mWaitCd = kWaitSeconds;
    if (Object* mask = mMask.Get()) mask->SetActive(false);
    if (PlayerManager::IsNotSetUpdateUrl() && IsNetworkReachable())
        FormRoute::Open(UIFormId::MsgDialog, Value(Localized("Game.NoNetReOpen")));
}

bool UpdateRes::IsWaiting() const {
    Object* mask = mMask.Get();
    return mask && mask->ActiveSelf();
}

void UpdateRes::SetOkText(const std::string& text) { SetText(mTextOk.Get(), text); }

void UpdateRes::SetOkGrey(bool grey) {
    if (Object* ok = mBtnOk.Get())
        if (auto* image = ok->Get<Image>()) image->SetColor(grey ? kGrey : kNormal);
}

void UpdateRes::ShowAsk(const std::string& okKey) {
    SetOkText(Localized(okKey));
    SetText(mTextPercent.Get(), "");
    SetText(mTextDesc.Get(), Localized("Game.DownDesc"));
    if (Object* slider = mSlider.Get()) slider->SetActive(false);
    SetOkGrey(false);
}

void UpdateRes::ShowDownload() {
    StartDownloads();
    if (Object* slider = mSlider.Get()) {
        slider->SetActive(true);
        if (auto* bar = slider->Get<Slider>()) bar->SetValueWithoutNotify(0);
    }
    SetText(mTextPercent.Get(), "0%");
    SetOkText("0%");
    SetText(mTextDesc.Get(), "");
    SetOkGrey(true);
}

void UpdateRes::StartDownloads() {
    if (PlayerManager::IsNotSetUpdateUrl()) return;
    // An empty pending list here means a retry, so it is refilled from the failures. They stay in
    // the failed list until a success erases them, so during a retry a group is in both lists.
    if (mNeedHandDownLoadList.empty())
        for (auto it = mFailHandDownLoadList.rbegin(); it != mFailHandDownLoadList.rend(); ++it)
            mNeedHandDownLoadList.push_back(*it);
    auto& player = PlayerManager::Instance();
    // The last listed group first, so the first listed gets the highest priority.
    for (auto it = mNeedHandDownLoadList.rbegin(); it != mNeedHandDownLoadList.rend(); ++it) {
        // Marking the record first lets a panel opened later for this group start in the download
        // view. A group without a record gets none here.
        if (auto record = player.GetDownLoadCacheData(*it)) {
            record->state = kStateDownloading;
            player.AddDownLoadCacheData(*record);
        }
        // The counter is static and is not reset between panels. From its start value of 100,
        // groups A and B give B 110 and A 120, and the next panel begins at 130.
        UpdateResPrority += kPriorityStep;
        PlayerManager::TryUpdateResources(
            *it,
            [](CallBackStatus status, std::int64_t current, std::int64_t total, const std::string& name) {
                PlayerManager::Instance().OnFinishDownload(status, current, total, name);
            },
            UpdateResPrority);
    }
}

bool UpdateRes::IsOwnGroup(const std::string& group) const {
    return std::find(mOwnGroups.begin(), mOwnGroups.end(), group) != mOwnGroups.end();
}

bool UpdateRes::FileOfGroup(const std::string& file, const std::string& group) {
    // The version list says which files make up a group, whatever they are called.
    return GameEntryBase::Resource && GameEntryBase::Resource->IsResourceOfGroup(file, group);
}

void UpdateRes::ShowProgress(const std::string& file, std::int64_t current, std::int64_t total) {
    if (mStep != Ask && mStep != Downloading) return;
    // Only files of the groups still listed move the bar.
    if (std::none_of(mNeedHandDownLoadList.begin(), mNeedHandDownLoadList.end(),
                     [&](const std::string& group) { return FileOfGroup(file, group); }))
        return;
    // A total of zero or less counts as no progress, which avoids a division by zero.
    const float part = total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f;
    if (Object* slider = mSlider.Get())
        if (auto* bar = slider->Get<Slider>()) bar->SetValueWithoutNotify(part);
    SetOkText(StringUtils::GetLengthString(current) + "/" + StringUtils::GetLengthString(total));
    // Multiplying before dividing keeps the whole-number percentage: 3 of 8 gives 300 / 8 = 37,
    // whereas 3 / 8 first would give 0.
    SetText(mTextPercent.Get(), std::to_string(total > 0 ? current * 100 / total : 0) + "%");
}

void UpdateRes::OnGameUiEvent(const void*, QXEventArgs& e) {
    const std::string& type = e.EventType();
    // The payload's type is tested together with the event type, so an event carrying some other
    // kind of data is ignored.
    if (type == Note::DownLoadPackageResChangeProgress && e.UserData().IsMap()) {
        const Value& p = e.UserData();
        const Value* name = p.Find("resGroupName");
        const Value* current = p.Find("curLength");
        const Value* total = p.Find("allLength");
        if (name && name->IsText() && current && current->IsInt() && total && total->IsInt())
            ShowProgress(name->AsText(), current->AsInt(), total->AsInt());
    } else if (type == Note::DownLoadPackageResSuccess && e.UserData().IsText()) {
        const std::string& group = e.UserData().AsText();
        Log::Info("OnEventHandle  DownLoadPackageResSuccess" + group);
        Erase(mNeedHandDownLoadList, group);
        Erase(mFailHandDownLoadList, group);
        // The panel waits for its last pending group. With A and B pending, A's success returns
        // here and B's goes on to the result. The ownership test stops a foreign group's success
        // from finishing the panel when its list is already empty.
        if (!mNeedHandDownLoadList.empty() || !IsOwnGroup(group)) return;
        if (mFailHandDownLoadList.empty()) {
            mStep = Done;
            SetOkText(Localized("Reward.Ok"));
            SetOkGrey(false);
            SetText(mTextDesc.Get(), "");
        } else {
            // Another of the panel's groups failed: it is offered again, not reported as done.
            mStep = Failed;
            ShowAsk("GameFail.Retry");
        }
    } else if (type == Note::DownLoadPackageResFail && e.UserData().IsText()) {
        const std::string& group = e.UserData().AsText();
        Log::Info("OnEventHandle  DownLoadPackageResFail" + group);
        // A failed silent download of some other group is not this panel's failure.
        if (!IsOwnGroup(group)) return;
        Erase(mNeedHandDownLoadList, group);
        // A group that fails again on a retry is still in the failed list, so it is added only if
        // absent.
        if (std::find(mFailHandDownLoadList.begin(), mFailHandDownLoadList.end(), group) == mFailHandDownLoadList.end())
            mFailHandDownLoadList.push_back(group);
        // The message waits until no group is pending, so several failures in one round do not
        // each open a dialog.
        if (!mNeedHandDownLoadList.empty()) return;
        FormRoute::Open(UIFormId::MsgDialog, Value(Localized("Game.CheckNet")));
        mStep = Failed;
        ShowAsk("GameFail.Retry");
    } else if (type == Note::GameUpdateResFormClose) {
        CloseUi();
    }
}

void UpdateRes::OnBtnOk() {
    // The order matters: the connection is tested first, then the update address, and the step is
    // looked at only when both are there.
    if (!IsNetworkReachable()) {
        FormRoute::Open(UIFormId::MsgDialog, Value(Localized("Game.CheckNet")));
        return;
    }
    if (PlayerManager::IsNotSetUpdateUrl()) {
        mWaitCd = kWaitSeconds;
        if (Object* mask = mMask.Get()) mask->SetActive(true);
        return;
    }
    switch (mStep) {
        case Ask:
            mStep = Downloading;
            ShowDownload();
            break;
        case Done: CloseUi(); break;
        case Failed: StartDownloads(); break;
        // A press while downloading does nothing, so the groups are not requested twice.
        default: break;
    }
}

void UpdateRes::CloseUi() { Close(true); }

}  // namespace sol::game
