#pragma once
/// The gift lottery: three pools (pictures, animations, videos), each with its single, ten and
/// free draws, opened from the home screen. Which pools show follows the player's role and
/// kind; a draw again asked for on the draw screen runs here without a new draw screen.
#include <array>

#include "engine/scene/Handle.h"
#include "game/collection/FormClips.h"
#include "game/forms/UGuiForm.h"

namespace sol {
class QXEventArgs;
}

namespace sol::game {

class LotteryItem;

class LotteryMainForm : public UGuiForm {
public:
    static constexpr int kPools = 3;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;

    /// Every pool's numbers, lock and visibility for the current role.
    void RefreshAllItems();
    void OnBtnClose();
    LotteryItem* Item(int index) const;

private:
    void OnGameUiEvent(const void* sender, QXEventArgs& e);
    void RefreshGold();
    void SilentFetchOne();
    std::array<Handle<LotteryItem>, kPools> mItemsArr;
    FormClips mClips;
};

}  // namespace sol::game
