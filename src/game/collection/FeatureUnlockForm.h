#pragma once
/// Announces a new gift kind once the player's role reaches one of the lottery's lock levels,
/// starts fetching up to ten gifts of that kind, and closes with the lottery icon flying to
/// the home screen's lottery button once the dialog itself has played out.
#include <vector>

#include "engine/scene/Handle.h"
#include "game/collection/FormClips.h"
#include "game/forms/UGuiForm.h"

namespace sol::game {

class FeatureUnlockForm : public UGuiForm {
public:
    static constexpr int kPick = 10;
    static constexpr float kFlightStep = 0.4f;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnBtnUnLock();
    const std::vector<int>& NeedDownList() const { return mNeedDownList; }
    bool IsClosing() const { return mClickAble; }

private:
    void Fly();
    Handle<Object> mImgGif, mImagVideo, mOriObj, mDestObj;
    FormClips mClipAni;  // the icon flies once the close clip has ended
    std::vector<int> mNeedDownList;
    bool mClickAble = false;
};

}  // namespace sol::game
