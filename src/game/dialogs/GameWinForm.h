#pragma once
/// The win screen of a chapter deal. It pays the base award the moment it opens, records the
/// win in the counters and statistics, and offers a rewarded advertisement that multiplies
/// the award by the value under a sweeping arrow. Claiming flies coins into the gold
/// counter, goes home and opens the role dialog of the role being collected.
#include <vector>

#include "game/dialogs/DialogForm.h"

namespace sol::game {

class GameWinForm : public DialogForm {
public:
    static constexpr int kBaseGold = 20;
    static constexpr int kLabels = 5;
    static constexpr float kArrowSpeed = 300;  // units a second
    static constexpr float kArrowReach = 300;  // the arrow turns beyond ±this local x
    static constexpr float kArrowY = -280;
    static constexpr float kRateDelay = 1.5f;
    static constexpr float kHomeDelay = 0.2f;
    static constexpr float kRoleDialogDelay = 0.6f;
    static constexpr float kLandedSeconds = 0.5f;
    static constexpr int kManyCoinsMin = 3, kManyCoinsEnd = 6;  // 3 to 5 coins after a video
    static constexpr float kCoinInterval = 0.1f;

    /// References of the layout.
    Handle<Object> mArrowT, mImgAd, mFromGold, mToGold, mLockimg, mGoldReachObj, mTagObj, mImgVideo, mImgHot;
    Handle<Text> mAdDoubleText, mGoldText;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;

    /// Pays times × 20 gold and times × the level-love stars; nothing for 0.
    void BaseAward(int times);
    void ShowAds(bool show);
    /// The arrow's zone, 1 to 5, from its local x.
    static int ZoneOf(float x);
    int GetMoveIndex() const;
    void OnBtnAd();
    void OnBtnClaim();
    void OnBtnClose();

    int RoleId() const { return mRoleId; }
    int DoubleTimes() const { return mDoubleTimes; }
    bool IsArrowMoving() const { return isDoubleAnimationing; }

    static constexpr auto Fields() {
        return std::tuple{
            Field{"ArrowT", &GameWinForm::mArrowT},     Field{"ImgAd", &GameWinForm::mImgAd},
            Field{"FromGold", &GameWinForm::mFromGold}, Field{"ToGold", &GameWinForm::mToGold},
            Field{"Lockimg", &GameWinForm::mLockimg},   Field{"GoldReachObj", &GameWinForm::mGoldReachObj},
            Field{"TagObj", &GameWinForm::mTagObj},     Field{"ImgVideo", &GameWinForm::mImgVideo},
            Field{"ImgHot", &GameWinForm::mImgHot},     Field{"AdDoubleText", &GameWinForm::mAdDoubleText},
            Field{"GoldText", &GameWinForm::mGoldText}};
    }

protected:
    void Update() override;

private:
    void FlyAnimation();
    void CreateGoldFlyAni(std::function<void()> completion);
    void SliderAction();
    void Label(int index, const std::string& text);

    int mRoleId = 1;
    std::vector<int> mNumArr;
    float mSpeed = kArrowSpeed;
    int mDoubleTimes = 1;
    int mIndex = 0;
    bool mIsCanClick = true;
    bool isDoubleAnimationing = true;
    bool isAd = false;
    float mLastX = 0;
    int mPlus = 1;
    int mCoinsLeft = 0;
    Handle<Object> mBtnAd;
};

}  // namespace sol::game
