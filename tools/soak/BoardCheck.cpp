#include "BoardCheck.h"

#include <vector>

#include "CardSight.h"
#include "GameStage.h"
#include "engine/app/App.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/StatisticsManager.h"
#include "rules/Data.h"

namespace sol::soak {
namespace {

using game::CardItem;
using game::CardTable;
using game::PlayState;

constexpr int kRestFrames = 24;       // frames with nothing moving before the table counts as at rest
constexpr int kLeftOverFrames = 240;  // frames a ghost or the mask may show while the game is played

}  // namespace

int BoardCheck::Wins() {
    int total = 0;
    for (int n : game::StatisticsManager::Instance().Data().gamesWonData)
        total += n;
    return total;
}

void BoardCheck::Reset() {
    mWinsAtDeal = Wins();
    mRest = mMasked = mGhosted = 0;
}

Vec2 BoardCheck::PixelOfCard(App& app, const game::GameSolitaireScreen& screen, const CardItem& card) {
    const float scale = screen.Table()->Stacks().LocalScale().y;
    const Vec3 p = card.Owner().WorldPosition();
    return app.CanvasToScreen({p.x, p.y + (CardTable::kCardSize.y / 2 - 18) * scale});
}

std::string BoardCheck::Frame(App& app, game::GameSolitaireScreen& screen, bool faces,
                              const std::function<bool()>& uncovered) {
    auto& c = game::GameSolitaireService::Instance();
    CardTable* table = screen.Table();
    if (!table) return "";
    // A deal, a replay or a restart passes through End before it is played: each may be won once.
    const int state = static_cast<int>(c.GameState);
    if (mWinsAtDeal < 0 ||
        (state == static_cast<int>(PlayState::Start) && mLastState == static_cast<int>(PlayState::End)))
        Reset();
    mLastState = state;
    if (Wins() - mWinsAtDeal > 1) return "a deal was won twice";
    const bool playing = c.GameState == PlayState::Start && !c.mUsingSkill && !table->IsActiveAutoMove() &&
                         table->RefreshingPiles() == 0 && !table->IsDealing();
    if (!playing) {
        mRest = mMasked = mGhosted = 0;
        return "";
    }
    if (auto fault = TableFault(*table, c, faces); !fault.empty()) return fault;
    // A hint's ghost and a task's mask go by themselves, in well under this.
    Object* mask = screen.Owner().Find("AutoMask");
    mMasked = mask && mask->ActiveSelf() ? mMasked + 1 : 0;
    mGhosted = table->GhostCount() > 0 ? mGhosted + 1 : 0;
    if (mMasked > kLeftOverFrames) return "the mask stays up";
    if (mGhosted > kLeftOverFrames) return "a hint ghost stays";
    // A new window shape is taken over a few frames later (the forms hear of it, then pose
    // themselves): the table is not at rest before that.
    const auto* scaler = screen.Owner().FindInParents<CanvasScaler>();
    const Vec2 shape = scaler ? scaler->ScreenSize() : Vec2{};
    const bool reshaped = shape != mShape;
    mShape = shape;
    mRest = table->IsBusy() || table->IsDraggingRun() || reshaped ? 0 : mRest + 1;
    if (mRest != kRestFrames) return "";
    ++mSettles;
    return AtRest(app, screen, uncovered);
}

std::string BoardCheck::AtRest(App& app, game::GameSolitaireScreen& screen, const std::function<bool()>& uncovered) {
    CardTable& table = *screen.Table();
    for (int id = 1; id <= rules::CARD_COUNT; ++id) {
        const CardItem* card = table.Item(id);
        if (!card) return "card " + std::to_string(id) + " is gone";
        if (card->isOpen != card->turnOpen) return "card " + std::to_string(id) + " shows the wrong face";
    }
    if (auto fault = CardSightFault(app, table); !fault.empty()) return fault;
    if (!uncovered()) return "";
    auto topOf = [&](int pile) {
        const auto listing = table.List(pile);
        return listing.size() > 1 ? listing.back().Id : 0;
    };
    std::vector<int> tops;
    for (int pile : rules::COMMUNITY_PIVOT_IDS)
        if (int id = topOf(pile)) tops.push_back(id);
    if (int id = topOf(rules::WASTE_HOLDER)) tops.push_back(id);
    auto& scene = app.GetScene();
    for (int id : tops) {
        const CardItem* card = table.Item(id);
        if (!card->turnOpen) continue;
        const Vec2 at = app.ScreenToCanvas(PixelOfCard(app, screen, *card));
        Graphic* hit = PointerInput::Of(scene).Raycast(scene, at);
        if (!hit || &hit->Owner() != &card->Owner())
            return "card " + std::to_string(id) + " takes no tap (" + (hit ? hit->Owner().Path() : "nothing") +
                   " takes it)";
    }
    return "";
}

}  // namespace sol::soak
