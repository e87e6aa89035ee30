#pragma once
/// The reveal of a lottery draw: a burst in the pool's colour, then the drawn cards turn over
/// one after another; from the result the player draws again, or goes to the first drawn
/// gift's theme in the gift album.
#include <array>

#include "engine/scene/Handle.h"
#include "engine/scene/Timers.h"
#include "game/collection/FormClips.h"
#include "game/collection/LotteryItem.h"
#include "game/forms/UGuiForm.h"

namespace sol {
class QXEventArgs;
}

namespace sol::game {

class LotteryDrawForm : public UGuiForm {
public:
    static constexpr int kCards = 11;
    /// The card of a single draw; a ten draw uses cards 0 to 9.
    static constexpr int kSingleCard = 10;
    static constexpr float kPreEffectSeconds = 4;
    static constexpr float kRevealTen = 1.5f, kRevealOne = 0.8f;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;

    void OnBtnPlay();
    void OnBtnDrawAgain();
    void OnBtnClose();
    int ShowFirstAwardId() const { return mShowFirstAwardId; }
    bool IsAgainPending() const { return mIsAgainClick; }
    bool ShowsResult() const;
    /// The gift shown on a card, 0 when it shows none.
    int CardGift(int card) const { return mCardGift[static_cast<std::size_t>(card)]; }

private:
    void OnGameUiEvent(const void* sender, QXEventArgs& e);
    void ShowResult(bool shown);
    void ChangeCardsFrame();
    void PreEffect();
    void Reveal();

    LotteryDrawParam mDrawParam;
    std::array<Handle<Object>, kCards> mCardArr;
    std::array<int, kCards> mCardGift{};
    int mCost = 0;
    int mShowFirstAwardId = 0;
    bool mIsAgainClick = false;
    TimerId mStep;
    FormClips mClips;
};

}  // namespace sol::game
