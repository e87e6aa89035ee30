#include "PlayPlan.h"

#include "GameChecks.h"
#include "engine/app/App.h"
#include "engine/host/HostEvent.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "framework/core/GameEntryBase.h"
#include "game/cards/CardTable.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "rules/Ids.h"
#include "tour/play/SolutionPlay.h"

namespace sol::e2e {
namespace {

using game::UIFormId;

constexpr const char* kPlayButton = "Center/Buttom/BtnPlay";
constexpr const char* kAutoComplete = "Bottom/BtnAutoComplete";
constexpr const char* kGuideClose = "Center/BtnClose";
constexpr const char* kClaimButton = "Center/ImgBg/Btn/Btn2/BtnClaim";
constexpr int kDragSteps = 8;
constexpr float kLongestSettle = 20;
constexpr float kHomeSettle = 2;
constexpr float kOfferSettle = 1.5f;

class Planner : public play::SolutionHands {
public:
    explicit Planner(game::test::Start& start) : mStart(start), mApp(start.Drive().GetApp()) {}

    PlayPlan Run() {
        auto& controller = game::GameSolitaireService::Instance();
        // Home is given time to finish opening, so that its picture is the one it rests at.
        Settle([] { return false; }, kHomeSettle);
        mPlan.home = mStart.Drive().Frame().EncodePng(true);
        if (!Tap(UIFormId::HomeForm, kPlayButton, "Play")) return Fail("home has no Play button");
        Settle([&] { return Board() && controller.GameState == game::PlayState::Start && !Table()->IsDealing(); });
        if (controller.GameState != game::PlayState::Start) return Fail("Play did not deal");
        // A new player's first deal brings the how-to guide; the player closes it.
        Settle([&] { return ActiveAt(UIFormId::GuiderForm, kGuideClose); });
        if (Tap(UIFormId::GuiderForm, kGuideClose, "close the guide"))
            Settle([&] {
                return !GameEntryBase::UI || !game::UIExtension::HasUIForm(*GameEntryBase::UI, UIFormId::GuiderForm);
            });
        const auto steps = play::SolveDealInPlay();
        if (steps.empty()) return Fail("no solution of the deal was found");
        if (!Table()) return Fail("the board has no table");
        if (const std::string why = play::PlaySteps(steps, *Table(), *this); !why.empty()) return Fail(why);
        if (ActiveAt(UIFormId::GameSolitaireForm, kAutoComplete)) {
            Tap(UIFormId::GameSolitaireForm, kAutoComplete, "auto-complete");
            Settle([&] { return Won(); });
        }
        if (!Won()) return Fail("the deal was not won");
        Settle([&] { return Won() && ActiveAt(UIFormId::GameWinForm, kClaimButton); });
        if (!Tap(UIFormId::GameWinForm, kClaimButton, "Claim")) return Fail("the win has no Claim button");
        Settle([&] { return HomeShown(); });
        if (!HomeShown()) return Fail("claiming the win did not lead home");
        // Home goes on to open the album's new picture over itself.
        mPlan.gestures.back().picture.clear();
        return mPlan;
    }

    // The solution's steps, each as a player makes it: a drag for a move, a tap on the stock
    // for a draw or a turn; the deal needs no more steps once the auto-complete is offered.
    void Move(int card, int, int onto) override {
        if (game::CardTable* table = Table()) DragOnto(*table, card, onto);
    }
    void TapStock(bool) override {
        if (game::CardTable* table = Table()) TapStock(*table);
    }
    std::string Settle() override {
        SettleTable();
        // Once every column card is open the board offers to finish the deal, on a check of
        // its own every half second: the picture at rest waits for that offer, which the
        // window, slower, shows before it is read.
        if (!Won() && game::GameDataManager::Instance().IsAllowAutoComplete &&
            game::GameSolitaireService::Instance().IsRuleAprooveAutoComplete())
            Settle([&] { return ActiveAt(UIFormId::GameSolitaireForm, kAutoComplete); }, kOfferSettle);
        return Table() || Won() ? "" : "the board has no table";
    }
    bool Done() override { return Won() || ActiveAt(UIFormId::GameSolitaireForm, kAutoComplete); }

private:
    bool Board() const {
        return GameEntryBase::UI && game::UIExtension::HasUIForm(*GameEntryBase::UI, UIFormId::GameSolitaireForm);
    }
    game::CardTable* Table() const {
        return dynamic_cast<game::CardTable*>(game::GameSolitaireService::Instance().GameFormHelper);
    }
    bool Won() const {
        return GameEntryBase::UI && game::UIExtension::HasUIForm(*GameEntryBase::UI, UIFormId::GameWinForm);
    }
    bool HomeShown() const {
        return GameEntryBase::UI && game::UIExtension::HasUIForm(*GameEntryBase::UI, UIFormId::HomeForm) && !Won() &&
               !Board();
    }
    Object* At(UIFormId form, const char* path) const {
        auto* open = GameEntryBase::UI ? game::UIExtension::GetUIForm(*GameEntryBase::UI, form) : nullptr;
        return open ? open->Owner().Find(path) : nullptr;
    }
    bool ActiveAt(UIFormId form, const char* path) const {
        Object* o = At(form, path);
        return o && o->ActiveInHierarchy();
    }

    /// Window points of a drawable pixel: the X server counts from the top, the game from
    /// the bottom. The start's window has the driver's size at a density of 1.
    Vec2 WindowPoint(Vec2 pixels) const {
        return {pixels.x, static_cast<float>(sol::test::DriverOptions{}.size.height) - pixels.y};
    }

    Vec2 CardPixel(game::CardTable& table, int id) const {
        Object* object = table.CardObject(id);
        if (!object) object = table.Holder(id);
        if (!object) return {};
        const float scale = table.Stacks().LocalScale().y;
        const Vec3 p = object->WorldPosition();
        // A little below the top edge: the part that shows when other cards lie on it.
        return mApp.CanvasToScreen({p.x, p.y + (game::CardTable::kCardSize.y / 2 - 18) * scale});
    }

    bool Tap(UIFormId form, const char* path, const std::string& what) {
        Object* target = At(form, path);
        if (!target || !target->ActiveInHierarchy()) return false;
        Vec2 centre = target->WorldPosition().XY();
        if (LayoutRect* rect = target->Rect()) {
            const auto corners = rect->WorldCorners();
            centre = (corners[0].XY() + corners[2].XY()) * 0.5f;
        }
        TapPixel(mApp.CanvasToScreen(centre), what);
        return true;
    }

    void TapPixel(Vec2 pixels, const std::string& what) {
        mStart.Drive().TapAt(pixels);
        mPlan.gestures.push_back({Gesture::Kind::Tap, WindowPoint(pixels), WindowPoint(pixels), what, {}});
    }

    void TapStock(game::CardTable& table) {
        TapPixel(mApp.CanvasToScreen(table.StockHitArea().WorldPosition().XY()), "stock");
    }

    void DragOnto(game::CardTable& table, int id, int targetId) {
        const Vec2 from = CardPixel(table, id);
        const float scale = table.Stacks().LocalScale().y;
        const Vec2 target = CardPixel(table, targetId);
        const Vec2 toUnits = mApp.ScreenToCanvas(target) - Vec2{0, game::CardTable::kOpenGap * scale};
        const Vec2 to = mApp.CanvasToScreen(toUnits);
        auto& driver = mStart.Drive();
        driver.Post(Pointer(HostEventKind::PointerDown, from));
        driver.Step();
        for (int k = 1; k <= kDragSteps; ++k) {
            driver.Post(Pointer(HostEventKind::PointerMove, from + (to - from) * (static_cast<float>(k) / kDragSteps)));
            driver.Step();
        }
        driver.Post(Pointer(HostEventKind::PointerUp, to));
        driver.Step();
        mPlan.gestures.push_back({Gesture::Kind::Drag,
                                  WindowPoint(from),
                                  WindowPoint(to),
                                  "card " + std::to_string(id) + " onto " + std::to_string(targetId),
                                  {}});
    }

    static HostEvent Pointer(HostEventKind kind, Vec2 pixels) {
        HostEvent event;
        event.kind = kind;
        event.position = pixels;
        return event;
    }

    void SettleTable() {
        Settle([&] {
            game::CardTable* table = Table();
            return Won() || !table || (!table->IsBusy() && !table->IsActiveAutoMove());
        });
    }

    /// Steps until the condition holds (at least a few ticks, at most longest seconds), and
    /// keeps what the window shows then as the picture of the gesture before.
    void Settle(const std::function<bool()>& settled, float longest = kLongestSettle) {
        constexpr int kFewest = 15;
        int frames = 0;
        auto& driver = mStart.Drive();
        while (frames < longest * 60 && (frames < kFewest || !settled())) {
            driver.Step();
            ++frames;
        }
        // The picture is the screen at rest: the fades and slides that the change set off, such
        // as the complete button's and the bottom menu's, play out first.
        constexpr int kQuietFrames = 10, kLongestRest = 60;
        for (int rest = 0, quiet = 0; rest < kLongestRest && quiet < kQuietFrames; ++rest) {
            const auto drawn = driver.FramesDrawn();
            driver.Step();
            quiet = driver.FramesDrawn() == drawn ? quiet + 1 : 0;
        }
        if (!mPlan.gestures.empty()) mPlan.gestures.back().picture = driver.Frame().EncodePng(true);
    }

    /// Where the cards are, for a message: the stock, the waste and the foundations.
    std::string Describe() const {
        game::CardTable* table = Table();
        if (!table) return "no table";
        auto count = [&](int pile) {
            int n = 0;
            for (const auto& card : table->List(pile))
                n += !card.isRoot;
            return n;
        };
        int home = 0;
        for (int pile : rules::THRON_PIVOT_IDS)
            home += count(pile);
        return "stock " + std::to_string(count(rules::DECK_PIVOT)) + ", waste " +
               std::to_string(count(rules::WASTE_HOLDER)) + ", foundations " + std::to_string(home);
    }

    PlayPlan Fail(const std::string& why) {
        mPlan.failure = why + "; " + Describe() + " (after " + std::to_string(mPlan.gestures.size()) + " gestures" +
                        (mPlan.gestures.empty() ? "" : ", the last: " + mPlan.gestures.back().what) + ")";
        return mPlan;
    }

    game::test::Start& mStart;
    App& mApp;
    PlayPlan mPlan;
};

}  // namespace

PlayPlan PlayFirstDealToTheWin(game::test::Start& start) { return Planner(start).Run(); }

}  // namespace sol::e2e
