/*
 * Opens with the wand and count it is given, plays the panel in and starts a particle burst once
 * the panel stands. Closing has two stages: the panel fades out and is hidden while the form stays
 * open, then a picture outside the panel flies to the wand's button. The landing step ends both
 * the flight and the form, and it also runs directly when there is no button to fly to.
 */
#include "game/dialogs/DailyRewardForm.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Object.h"
#include "framework/core/QXNotification.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/GameSolitaireService.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
constexpr const char* kMagic = "Center/CtnMagic";
constexpr const char* kRefresh = "Center/CtnReFresh";
constexpr const char* kEffect = "Center/eff_win/lizi";
}  // namespace

void DailyRewardForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    AddButtonListener("Center/BtnUse", [this] { OnBtnClose(); });
    AddButtonListener("Center/BtnClose", [this] { OnBtnClose(); });
}

void DailyRewardForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    // The count starts again at 1 for each opening, so an opening without a third item does not
    // show the previous number.
    mNum = 1;
    if (userData.IsList()) {
        const auto& items = userData.AsList();
        // Wand 0 is the magic one and any other number is shown as the refresh wand. Without an
        // integer here the wand of the previous opening stays.
        if (!items.empty() && items[0].IsInt()) mType = static_cast<int>(items[0].AsInt());
        // A missing kind keeps the one of the previous opening.
        if (items.size() > 1 && items[1].IsInt()) mRewardType = static_cast<RewardType>(items[1].AsInt());
        if (items.size() > 2 && items[2].IsInt()) mNum = static_cast<int>(items[2].AsInt());
    }
    const bool magic = IsMagic();
    Child(kMagic).SetActive(magic);
    Child(kRefresh).SetActive(!magic);
    SetText(std::string(kMagic) + "/Text", "+" + std::to_string(mNum));
    SetText(std::string(kRefresh) + "/Text", "+" + std::to_string(mNum));
    if (mRewardType == RewardType::Daily) {
        SetKey("Center/ImgBg/Image/Text", magic ? "Reward.Magic" : "Reward.Refresh");
        SetKey("Center/TextMsg", "Reward.Daily");
    } else {
        SetKey("Center/ImgBg/Image/Text", magic ? "NoMoves.Magicwand" : "NoMoves.ShuffleCard");
        SetKey("Center/TextMsg", "NoMoves.GetReward");
    }
    Child("Center").SetActive(true);
    PlayOpenAni();
    // Waits out the panel's open animation. The effect's parent is switched on before Play, since
    // OnClose left it inactive, and the particles are stopped first so that a reopened form starts
    // the burst afresh.
    After(kOpenSeconds, [this] {
        if (Object* effect = Owner().Find(kEffect)) {
            if (effect->Parent()) effect->Parent()->SetActive(true);
            if (auto* particles = effect->Get<ParticleSystem>()) {
                particles->Stop(true);
                particles->Play();
            }
        }
    });
}

void DailyRewardForm::OnClose(bool isShutdown, const Value& userData) {
    if (Object* effect = Owner().Find(kEffect))
        if (effect->Parent()) effect->Parent()->SetActive(false);
    DialogForm::OnClose(isShutdown, userData);
}

void DailyRewardForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    PlayCloseAni([this] {
        // Hiding the panel does not hide the flying pictures, which are found from the form's root
        // and not below "Center".
        Child("Center").SetActive(false);
        ShowImageFly();
    });
}

void DailyRewardForm::ShowImageFly() {
    const bool magic = IsMagic();
    Object& picture = Child(magic ? "ImageFlyMagic" : "ImageFlyRefresh");
    const Object& from = Child(magic ? kMagic : kRefresh);
    picture.SetLocalScale({1, 1, 1});
    picture.SetWorldPosition(from.WorldPosition());
    picture.SetActive(true);
    auto& game = GameSolitaireService::Instance();
    // Shared by the flight's end and the case without a target. The flag is cleared before the
    // notification goes out, so listeners already see the flight as over. "Center" is switched on
    // again because a kept form needs it at its next opening.
    auto land = [this, alive = Handle<Object>(picture)] {
        GameSolitaireService::Instance().IsSkillFly = false;
        if (Object* o = alive.Get()) o->SetActive(false);
        QXNotification::Push(this, Constant::Notification::EID_GAME_UI, Constant::Notification::UPDATE_SKILLS_NUM);
        Child("Center").SetActive(true);
        Close(true);
    };
    const auto& find = Dialogs::Services().SkillButton;
    const auto target = find ? find(mType) : std::nullopt;
    if (!target) {
        land();
        return;
    }
    const float width = picture.Rect() ? picture.Rect()->Size().x : 0;
    // Matches the picture's width to the button's as drawn, which works because the picture's own
    // scale was set to 1 above. A button 120 wide at scale 0.5 and a picture 200 wide give 60 /
    // 200 = 0.3. A picture without a width keeps scale 1.
    const float scale = width > 0 ? target->localScaleX * target->width / width : 1;
    game.IsSkillFly = true;
    Tweens::Scale(picture, scale, kFlightSeconds);
    auto& sequence = Tweens::NewSequence(GetScene());
    sequence.SetTarget(Owner());
    sequence.Append(Tweens::Move(picture, target->worldPosition, kFlightSeconds)).AppendCallback(land);
}

}  // namespace sol::game
