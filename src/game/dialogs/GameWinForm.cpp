/*
 * Settles a won deal and pays for it, then takes the player home. OnOpen pays the base award,
 * records the win, ends the deal and starts the moving arrow. The player either claims, perhaps
 * after an interstitial, or stops the arrow and watches a rewarded advertisement for the
 * multiplier of its zone. Both paths meet in FlyAnimation, whose coins count down mCoinsLeft until
 * SliderAction leaves the board. mIsCanClick lets one path run at a time, and isAd tells
 * FlyAnimation which one it was.
 */
#include "game/dialogs/GameWinForm.h"

#include "base/Random.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/platform/AnalyticsBase.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/ui/UIExtensionBase.h"
#include "framework/ui/UIUtils.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/data/CFChapterRole.h"
#include "game/dialogs/CoinFlight.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/match/StatisticsManager.h"
#include "game/profile/ChapterManager.h"
#include "game/profile/PlayerManager.h"
#include "game/remote/RemoteManager.h"
#include "game/shell/Constant.h"
#include "rules/commands/GamePoolManager.h"
#include "services/datatable/DataTableComponent.h"
#include "services/resource/ResourceComponent.h"

namespace sol::game {

namespace {
constexpr const char* kBtnAd = "Center/ImgBg/Btn/Btn1/BtnAd";
constexpr const char* kBtnClaim = "Center/ImgBg/Btn/Btn2/BtnClaim";
constexpr const char* kClaimLabel = "Center/ImgBg/Btn/Btn2/TextClaim";
constexpr const char* kAdsPanel = "Center/ImgBg/Image";
constexpr const char* kLabelRow = "Center/ImgBg/Arr/X";
constexpr int kBLevelVideo = 2, kBLevelStages = 3;

const CFChapterRole* RoleRow(int roleId) {
    auto* tables = GameEntryBase::DataTable;
    auto* table = tables ? tables->GetDataTable<CFChapterRole>() : nullptr;
    return table ? table->GetDataRow(roleId) : nullptr;
}

void SetActive(const Handle<Object>& object, bool active) {
    if (Object* o = object.Get()) o->SetActive(active);
}
}  // namespace

void GameWinForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    mBtnAd = Handle<Object>(Owner().Find(kBtnAd));
    AddButtonListener(kBtnAd, [this] { OnBtnAd(); });
    AddButtonListener(kBtnClaim, [this] { OnBtnClaim(); });
    AddButtonListener("Center/BtnClose", [this] { OnBtnClose(); });
}

// The index counts from 0 but the nodes from 1: index 0 writes to the text under "X1".
void GameWinForm::Label(int index, const std::string& text) {
    if (Object* label = Owner().Find(std::string(kLabelRow) + std::to_string(index + 1) + "/Text"))
        label->Need<Text>().SetValue(text);
}

void GameWinForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    auto& settings = MatchSettings();
    mIsCanClick = true;
    mDoubleTimes = 1;
    mRoleId = settings.GetInt(Constant::Setting::HomeCurRoleId, 1);
    const CFChapterRole* row = RoleRow(mRoleId);
    // Without a row the list is empty: the labels keep their text and an advertisement multiplies
    // by 1.
    mNumArr = row ? row->DoubleL() : std::vector<int>{};
    mSpeed = kArrowSpeed;

    auto& chapters = ChapterManager::Instance();
    // The role's record is created with 0 stars when it is missing, before BaseAward adds stars to
    // it.
    if (!chapters.GetChapterRoleDataById(mRoleId)) chapters.AddChapterRoleStar(mRoleId, 0);
    // The base award is paid before the player can touch anything.
    BaseAward(1);

    auto& events = AnalysisEventManager::Instance();
    auto& game = GameSolitaireService::Instance();
    events.DeckPlayComplated();
    StatisticsManager::Instance().SetDailyBestScore(GameDataManager::Instance().Score);
    Dialogs::Sound(Constant::SoundId::WinGame);
    ContinueManager::Instance().ClearAllDataCard(true);
    game.DeckLevelWin();
    settings.SetInt(Constant::Setting::GameWinNum, settings.GetInt(Constant::Setting::GameWinNum, 0) + 1);

    // The tag starts hidden for everyone. In group B it returns for two kinds of level, with the
    // hot mark for stages and the video mark for video; any other kind, or a missing row, leaves
    // all of them off.
    SetActive(mTagObj, false);
    if (PlayerManager::Instance().IsB()) {
        SetActive(mImgVideo, false);
        SetActive(mImgHot, false);
        const int kind = row ? row->BLevelType() : 0;
        if (kind == kBLevelStages || kind == kBLevelVideo) SetActive(mTagObj, true);
        if (kind == kBLevelStages) SetActive(mImgHot, true);
        if (kind == kBLevelVideo) SetActive(mImgVideo, true);
    }
    ShowAds(true);

    if (auto* analytics = Dialogs::Services().Analytics) analytics->TrackLevelEnd(std::to_string(game.GetDeckId()));
    game.SendEventGameWin();
    events.AddLifePlayComplatedNum();
    events.GameComplated(static_cast<float>(GameDataManager::Instance().Timer));

    rules::GamePoolManager::Instance().ReleaseAllUsed();
    game.GameState = PlayState::End;
    game.TabWinDeck();
    After(kRateDelay, [] { RemoteManager::Instance().ShowRate(); });

    PlayOpenAni();
    game.SetNewPlay();
    Dialogs::Platform().CMPPolicyRequest();

    // Bounded by both the label count and the list, so a shorter list leaves the remaining labels
    // unchanged.
    for (int i = 0; i < kLabels && i < static_cast<int>(mNumArr.size()); ++i)
        Label(i, "X" + std::to_string(mNumArr[i]));
    if (mGoldText) mGoldText->SetValue(std::to_string(kBaseGold));
    if (Object* photo = mLockimg.Get())
        if (auto* image = photo->Get<Image>())
            UIExtensionBase::ImageLoadAsset(*image, PlayerManager::Instance().GetSmallPhotoBg(mRoleId), {});

    if (Object* button = mBtnAd.Get()) GreyUnlessReady(*button, Placement::WinMultiplier);
    if (mAdDoubleText) mAdDoubleText->SetValue("X?");
    SetActive(mImgAd, true);
    // The deal's table is gone from here on: what only it held can go.
    if (GameEntryBase::Resource) GameEntryBase::Resource->UnloadUnusedAssets();
}

// Restores the arrow and advertisement state for the next opening. OnOpen does not reset isAd or
// isDoubleAnimationing, so without this a reopened form could start with a frozen arrow and the
// many-coin flight.
void GameWinForm::OnClose(bool isShutdown, const Value& userData) {
    mIsCanClick = true;
    mIndex = 0;
    isDoubleAnimationing = true;
    isAd = false;
    DialogForm::OnClose(isShutdown, userData);
    RemoteManager::Instance().ShowBanner();
}

// Pays gold and role stars, both scaled by the same factor. Zero or less pays nothing, which is
// what a multiplier of 1 comes to in OnBtnAd.
void GameWinForm::BaseAward(int times) {
    if (times <= 0) return;
    PlayerManager::Instance().AddAward({"1:" + std::to_string(kBaseGold * times)});
    ChapterManager::Instance().AddChapterRoleStar(mRoleId, times * RemoteManager::Instance().ABLevelLove());
}

void GameWinForm::ShowAds(bool show) {
    for (int i = 0; i < kLabels; ++i)
        if (Object* label = Owner().Find(std::string(kLabelRow) + std::to_string(i + 1))) label->SetActive(show);
    if (Object* button = mBtnAd.Get()) button->SetActive(show);
    if (Object* panel = Owner().Find(kAdsPanel)) panel->SetActive(show);
    Object* claim = Owner().Find(kClaimLabel);
    Object* ad = mBtnAd.Get();
    // The label takes the button's place within its own row.
    if (claim && ad) claim->SetLocalPosition(ad->LocalPosition());
}

// Maps the arrow's local x to zones 1 to 5 from left to right. A border belongs to the zone on its
// right: -100 is zone 2, -55 is zone 3 and 205 is zone 5.
int GameWinForm::ZoneOf(float x) {
    if (x < -205) return 1;
    if (x < -55) return 2;
    if (x < 55) return 3;
    if (x < 205) return 4;
    return 5;
}

int GameWinForm::GetMoveIndex() const {
    const Object* arrow = mArrowT.Get();
    // Without an arrow object the last position that Update stored decides the zone.
    return ZoneOf(arrow ? arrow->LocalPosition().x : mLastX);
}

void GameWinForm::Update() {
    if (!IsOpen() || !isDoubleAnimationing) return;
    Object* arrow = mArrowT.Get();
    if (!arrow) return;
    const int zone = GetMoveIndex();
    // The zone counts from 1 and the list from 0, so zone 4 shows mNumArr[3]. A zone beyond the
    // list leaves the previous text.
    if (zone >= 1 && zone <= kLabels && zone <= static_cast<int>(mNumArr.size()) && mAdDoubleText)
        mAdDoubleText->SetValue("X " + std::to_string(mNumArr[zone - 1]));
    float x = arrow->LocalPosition().x;
    // The direction is set, not flipped. An arrow that is still outside the reach on the next
    // frame keeps heading inwards, where a flip would send it out again.
    if (x < -kArrowReach) mPlus = 1;
    if (x > kArrowReach) mPlus = -1;
    x += mSpeed * Time().delta * static_cast<float>(mPlus);
    arrow->SetLocalPosition({x, kArrowY, 0});
    mLastX = x;
}

void GameWinForm::OnBtnAd() {
    if (!mIsCanClick) return;
    mIsCanClick = false;
    // Stops Update from moving the arrow, so the zone stored in mIndex is the one where it visibly
    // rests during the advertisement.
    isDoubleAnimationing = false;
    isAd = true;
    mIndex = GetMoveIndex();
    const bool asked = OfferRewarded(Placement::WinMultiplier, [alive = Handle<GameWinForm>(this)](bool success) {
        GameWinForm* form = alive.Get();
        if (!form || !form->IsOpen()) return;
        if (!success) {
            // The arrow stays where it stopped: a second tap pays the same zone.
            form->mIsCanClick = true;
            return;
        }
        if (Object* button = form->mBtnAd.Get()) UIUtils::SetGray(*button, false, "Modules");
        const int index = form->mIndex - 1;
        // An index outside the list falls back to a multiplier of 1, and BaseAward below is then
        // called with 0 and pays nothing more.
        const int m = index >= 0 && index < static_cast<int>(form->mNumArr.size()) ? form->mNumArr[index] : 1;
        form->mDoubleTimes = m;
        // OnOpen has already paid the award once, so only the rest is added: a multiplier of 3
        // pays two more base awards and makes three in all.
        form->BaseAward(m - 1);
        form->FlyAnimation();
    });
    // No advertisement was started, so no callback will undo the lock; the arrow runs again and
    // both buttons work.
    if (!asked) {
        isDoubleAnimationing = true;
        isAd = false;
        mIsCanClick = true;
    }
}

void GameWinForm::OnBtnClaim() {
    if (!mIsCanClick) return;
    mIsCanClick = false;
    auto& platform = Dialogs::Platform();
    // With no interstitial to show, the claim goes straight to the coins.
    if (!platform.CheckConfigAd(AdsType::AT_Interstitial, Placement::WinClaim)) {
        FlyAnimation();
        return;
    }
    Dialogs::Open(FormId::AdLoadingForm);
    // The loading form is opened first and the request follows after a delay. The delay belongs to
    // this form and may use it directly, while the advertisement's callback can outlast it and
    // therefore holds a handle.
    After(kAdRequestDelay, [this] {
        RemoteManager::Instance().ShowInterstitial(Placement::WinClaim, [alive = Handle<GameWinForm>(this)] {
            if (GameWinForm* form = alive.Get(); form && form->IsOpen()) form->FlyAnimation();
        });
        // Sent as soon as the request returns, not from its callback, so the loading form is not
        // left waiting for the advertisement's end.
        QXNotification::Push(this, Constant::Notification::EID_GAME_UI, Constant::Notification::AdCloseForm);
    });
}

void GameWinForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    PlayCloseAni();
}

void GameWinForm::FlyAnimation() {
    // Shows the total, base award included. mDoubleTimes is still 1 after a plain claim.
    if (mGoldText) mGoldText->SetValue(std::to_string(mDoubleTimes * kBaseGold));
    if (!isAd) {
        mCoinsLeft = 1;
        CreateGoldFlyAni([this] { SliderAction(); });
        return;
    }
    const int coins = Random::Shared().Range(kManyCoinsMin, kManyCoinsEnd);
    // The full number is set before the first launch. Counting up at each launch could let an
    // early coin bring the count to 0 while others are still waiting to start.
    mCoinsLeft = coins;
    for (int i = 0; i < coins; ++i)
        After(kCoinInterval * static_cast<float>(i), [this] {
            CreateGoldFlyAni([this] {
                // Each coin runs this on landing, but only the last one finds the count at 0, so
                // the way home starts once.
                if (mCoinsLeft == 0) SliderAction();
            });
        });
}

void GameWinForm::CreateGoldFlyAni(std::function<void()> completion) {
    // Without a start or a target there is no flight, but the coin still counts as landed;
    // otherwise the count would never reach 0 and the screen would stay.
    if (!mFromGold || !mToGold) {
        --mCoinsLeft;
        if (completion) completion();
        return;
    }
    CoinFlight::Launch(*mFromGold, *mToGold, [this, completion](Object& coin) {
        Object* effect = nullptr;
        if (Object* reach = mGoldReachObj.Get()) {
            // The effect is cloned under the target and its transform reset, so it appears exactly
            // on the place where the coin lands.
            effect = &reach->Clone(mToGold.Get());
            effect->SetActive(true);
            effect->SetLocalPosition({0, 0, 0});
            effect->SetLocalScale({1, 1, 1});
            effect->SetLocalRotation({0, 0, 0});
        }
        // The coin and its effect stay visible for a moment. Handles are used because either
        // object may be destroyed before the delay ends, and the effect may not exist at all.
        After(kLandedSeconds, [this, completion, flown = Handle<Object>(coin), shine = Handle<Object>(effect)] {
            if (Object* o = shine.Get()) o->Destroy();
            if (Object* o = flown.Get()) o->Destroy();
            // Counted down before the completion runs, since the completion tests for 0.
            --mCoinsLeft;
            if (completion) completion();
            QXNotification::Push(this, Constant::Notification::EID_GAME_UI,
                                 Constant::Notification::RefreshSolitaireGold);
        });
    });
}

void GameWinForm::SliderAction() {
    After(kHomeDelay, [this] {
        // Copied out of the form because the last step below runs when the form may no longer
        // exist.
        const int roleId = mRoleId;
        OnBtnClose();
        // The match is reset first, then home is announced, and the game screen is told to close
        // last, the same order as in the other dialogs that leave the board.
        GameSolitaireService::Instance().GeneralBackToHome();
        QXNotification::Push(this, Constant::Notification::EID_GAME_UI, Constant::Notification::ShowHome);
        QXNotification::Push(this, Constant::Notification::EID_GAME_UI, Constant::Notification::GameSolitaireFormClose);
        // The role dialog comes after this screen has gone, so the delay is not tied to it.
        Dialogs::After(kRoleDialogDelay, [roleId] { Dialogs::Open(FormId::CongratulationsForm, Value(roleId)); });
    });
}

}  // namespace sol::game
