#include "tour/play/ScreenTour.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>

#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "framework/core/GameEntryBase.h"
#include "framework/widgets/PageView.h"
#include "game/collection/CollectionLinks.h"
#include "game/data/CFGiftInfo.h"
#include "game/data/CFUIFormInfo.h"
#include "game/forms/PagerBase.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/PlayState.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "services/datatable/DataTableComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/ui/UIComponent.h"
#include "tour/play/HeadlessGame.h"
#include "tour/play/SolutionPlay.h"

namespace sol::play {
namespace {

using game::UIExtension;
using game::UIFormId;

/// The button on home that deals a game.
constexpr std::string_view kPlayButton = "Center/Buttom/BtnPlay";
/// Seconds of the clock the tour gives each stage before it calls it stuck.
constexpr float kOpenSeconds = 60;
constexpr float kCloseSeconds = 3;
constexpr float kDealSeconds = 10;
/// The solution is played at its own speed, one move every few ticks; a whole deal fits.
constexpr float kSolutionSeconds = 240;
/// The first role and the first gift theme: what a new player's openers pass.
constexpr int kFirstRole = 1, kFirstTheme = 1;
/// Award text of the shop's reward dialog: type 1 (gold), 100 of it.
constexpr const char* kGoldAward = "1:100";
/// The daily reward's data: the wand it gives and why.
constexpr int kMagicWandSkill = static_cast<int>(game::SkillType::MagicWand);
constexpr int kRefreshWandSkill = static_cast<int>(game::SkillType::RefreshWand);
constexpr const char* kDailyRewardReason = "DailyReward";

std::string Localized(std::string_view key) {
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : std::string(key);
}

/// The dialogs the game opens while a deal is on the table; the rest open over home.
/// The first gift of the gift table, the one the viewer is seen with (gifts are numbered in
/// the table, not from 1); 0 when the table has none.
int FirstGift() {
    auto* tables = GameEntryBase::DataTable;
    auto* gifts = tables ? tables->GetDataTable<game::CFGiftInfo>() : nullptr;
    if (!gifts) return 0;
    const std::vector<const game::CFGiftInfo*> rows = gifts->GetAllDataRows();
    return rows.empty() ? 0 : rows.front()->Id();
}

bool OpensOverBoard(UIFormId id) {
    switch (id) {
        case UIFormId::MsgDialog:
        case UIFormId::GameMenuForm:
        case UIFormId::GameSettingForm:
        case UIFormId::GameWinForm:
        case UIFormId::GameCanNotPlayedForm:
        case UIFormId::GameGuideForm:
        case UIFormId::GameFailForm:
        case UIFormId::CongratulationsForm:
        case UIFormId::GameReplayForm:
        case UIFormId::AdLoadingForm:
        case UIFormId::GameActivityWinForm:
        case UIFormId::DevForm: return true;
        default: return false;
    }
}

/// What each opener hands its form; nothing for those that pass nothing.
Value OpenerData(UIFormId id) {
    switch (id) {
        case UIFormId::MsgDialog: return Value(Localized("Item.Disabled"));
        case UIFormId::MsgForm: {
            Value data = Value::MakeList();
            data.Push(Value("Exit.Desc"));
            data.Push(Value());
            return data;
        }
        case UIFormId::GameCanNotPlayedForm: return Value(kMagicWandSkill);
        case UIFormId::RatingForm: return Value(std::string("RemoteManager"));
        case UIFormId::DailyRewardForm:
            return Value(Value::List{Value(kMagicWandSkill), Value(std::string(kDailyRewardReason))});
        case UIFormId::CongratulationsForm:
        case UIFormId::PhotoShopForm:
        case UIFormId::PhotoShowForm: return Value(kFirstRole);
        case UIFormId::GiftThemePhotoForm: return Value(kFirstTheme);
        case UIFormId::GiftPhotoShowForm: return Value(FirstGift());
        case UIFormId::RewardForm: return Value(Value::List{Value(std::string(kGoldAward))});
        case UIFormId::LotteryDrawForm: {
            Value data = Value::MakeMap();
            data["GiftType"] = Value(1);
            data["DrawNum"] = Value(1);
            return data;
        }
        default: return Value();
    }
}

/// How far along its width a swipe drags a pager, and how near a page's middle must come to
/// the pager's middle (canvas units) to count as shown whole.
constexpr float kSwipeShare = 0.6f, kCentred = 4;

Vec2 Middle(const Object& object) {
    const auto corners = object.Need<LayoutRect>().WorldCorners();
    return (corners[0].XY() + corners[2].XY()) * 0.5f;
}

/// The page of a pager whose middle lies at the pager's middle, or -1.
int PageShown(const Object& pager, const Object& content) {
    const float middle = Middle(pager).x;
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
        const Object& page = content.Child(i);
        if (page.Rect() && std::abs(Middle(page).x - middle) < kCentred) return static_cast<int>(i);
    }
    return -1;
}

/// Presses the dialog's first way out that answers (a close, else a cancel), as a finger
/// would; whether there was one.
bool PressWayOut(Object& root) { return game::UGuiForm::PressFirstOf(root, {"BtnClose", "BtnCancel"}); }

/// Collects the error lines written while it lives.
class ErrorLines {
public:
    ErrorLines() {
        mSink = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) mLines.emplace_back(line);
        });
    }
    ~ErrorLines() { Log::RemoveSink(mSink); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    const std::vector<std::string>& Lines() const { return mLines; }

private:
    int mSink = 0;
    std::vector<std::string> mLines;
};

}  // namespace

std::vector<TourScreen> TourScreens(const std::filesystem::path& content) {
    auto* tables = GameEntryBase::DataTable;
    auto* forms = tables ? tables->GetDataTable<game::CFUIFormInfo>() : nullptr;
    if (!forms) throw StateError("the form table is not loaded");
    std::vector<TourScreen> screens;
    std::set<int> seen;
    for (const auto* row : forms->GetAllDataRows()) {
        const std::string layout = content.string() + "/layouts/" + row->RootName() + "/" + row->ModuleName() +
                                   "/Templates/" + row->AssetName() + ".xml";
        if (!File::Exists(layout) || !seen.insert(row->Id()).second) continue;
        const auto id = static_cast<UIFormId>(row->Id());
        screens.push_back(
            {row->AssetName(), row->Id(), OpensOverBoard(id) ? Backdrop::Board : Backdrop::Home, OpenerData(id)});
    }
    // Dialogs that the game opens again with other words are seen again: a form kept from its
    // first opening must look as it does when new.
    auto again = [&](UIFormId id, std::string name, Backdrop over, Value data) {
        if (seen.contains(static_cast<int>(id))) screens.push_back({std::move(name), static_cast<int>(id), over, data});
    };
    again(UIFormId::MsgForm, "MsgForm-GiveUp", Backdrop::Board,
          Value(Value::List{Value("Game.GiveUpGame"), Value(), Value("Reward.Ok"), Value("Game.GiveUpGameTitle")}));
    again(UIFormId::GameCanNotPlayedForm, "GameCanNotPlayedForm-Refresh", Backdrop::Board, Value(kRefreshWandSkill));
    return screens;
}

std::vector<std::string> ScreenTour::Run(const Visitor& visit) {
    mFailures.clear();
    if (!mGame.RunToHome()) {
        mFailures.push_back(std::string("HomeForm: the start did not reach home (") +
                            (GameEntryBase::UI && UIExtension::HasUIForm(mGame.UI(), UIFormId::HomeForm)
                                 ? "home is open under the loading layer)"
                                 : "home was never opened)"));
        for (auto& line : mGame.OpenFailures())
            mFailures.push_back("cannot build " + line);
        return mFailures;
    }
    mScreens = TourScreens(mGame.Content());
    mGame.Wait(kSettleSeconds);
    {
        ErrorLines errors;
        if (auto* home = UIExtension::GetUIForm(mGame.UI(), UIFormId::HomeForm)) visit("HomeForm", home->Owner());
        for (auto& line : errors.Lines())
            mFailures.push_back("HomeForm: " + line);
    }
    auto isPage = [](const TourScreen& s) {
        return s.id == static_cast<int>(UIFormId::HomeForm) || s.id == static_cast<int>(UIFormId::GameSolitaireForm);
    };
    for (auto& screen : mScreens)
        if (screen.over == Backdrop::Home && !isPage(screen)) Visit(screen, visit);
    if (!ReachBoard(visit)) return mFailures;
    for (auto& screen : mScreens)
        if (screen.over == Backdrop::Board && screen.id != static_cast<int>(UIFormId::GameWinForm))
            Visit(screen, visit);
    ReachWin(visit);
    return mFailures;
}

void ScreenTour::Visit(const TourScreen& screen, const Visitor& visit) {
    UIComponent& ui = mGame.UI();
    ErrorLines errors;
    // The gift pools show from the role of their last unlock level on; the tour's new player has
    // not reached it, so the lottery is seen as by a player who has, and the role comes back after.
    std::optional<int> keptRole;
    if (screen.id == static_cast<int>(UIFormId::LotteryMainForm)) {
        const auto levels = game::ReadHomeGiftSettings().LockLevels;
        if (!levels.empty()) {
            auto& settings = game::MatchSettings();
            keptRole = settings.GetInt(game::Constant::Setting::HomeCurRoleId, kFirstRole);
            settings.SetInt(game::Constant::Setting::HomeCurRoleId,
                            std::max(*keptRole, *std::max_element(levels.begin(), levels.end())));
        }
    }
    // The theme win dialog shows the gift whose game was won: the tour's player has won the
    // first gift's game, and plays none after.
    std::optional<int> keptGift;
    if (screen.id == static_cast<int>(UIFormId::GameActivityWinForm)) {
        auto& player = game::PlayerManager::Instance();
        keptGift = player.CurPassGameId();
        player.CurPassGameId(FirstGift());
    }
    const auto serial = UIExtension::OpenUIForm(ui, screen.id, screen.userData);
    const bool open = serial && mGame.Until([&] { return UIExtension::HasUIForm(ui, screen.id); }, kOpenSeconds);
    if (!open) {
        mFailures.push_back(screen.name + ": did not open" +
                            (mGame.OpenFailures().empty() ? "" : " (" + mGame.OpenFailures().back() + ")"));
    } else {
        mGame.Wait(kSettleSeconds);
        if (auto* form = UIExtension::GetUIForm(ui, screen.id)) {
            visit(screen.name, form->Owner());
            TurnPages(screen.name, form->Owner(), visit);
            // Over home a dialog is left the way a player leaves it, so that one opened again
            // later is seen as a player sees it then.
            if (screen.over == Backdrop::Home) LeaveByItsWayOut(*form);
        } else
            mFailures.push_back(screen.name + ": closed itself before it could be seen");
    }
    CloseAllDialogs();
    if (keptRole) game::MatchSettings().SetInt(game::Constant::Setting::HomeCurRoleId, *keptRole);
    if (keptGift) game::PlayerManager::Instance().CurPassGameId(*keptGift);
    for (auto& line : errors.Lines())
        mFailures.push_back(screen.name + ": " + line);
}

void ScreenTour::TurnPages(const std::string& name, Object& root, const Visitor& visit) {
    for (ScrollView* view : root.FindAllInChildren<ScrollView>()) {
        Object& pager = view->Owner();
        Object* content = view->Content();
        const bool paged = pager.Get<PageView>() || pager.Get<game::PagerBase>();
        if (!paged || !content || !pager.Rect() || content->ChildCount() < 2) continue;
        const auto corners = pager.Rect()->WorldCorners();
        const float width = corners[2].x - corners[0].x;
        for (int page = 1; page < static_cast<int>(content->ChildCount()); ++page) {
            mGame.Drag(pager, {-width * kSwipeShare, 0});
            if (!mGame.Until([&] { return PageShown(pager, *content) == page; }, kOpenSeconds)) {
                const int shown = PageShown(pager, *content);
                mFailures.push_back(
                    name + ": a swipe did not turn " + pager.Name() + " to page " + std::to_string(page + 1) + " (" +
                    (shown < 0 ? std::string("no page shows whole") : "page " + std::to_string(shown + 1) + " shows") +
                    ")");
                break;
            }
            mGame.Wait(kSettleSeconds);
            visit(name + "-page" + std::to_string(page + 1), root);
        }
    }
}

void ScreenTour::LeaveByItsWayOut(game::UGuiForm& form) {
    const int id = form.SerialId();
    if (!PressWayOut(form.Owner())) return;
    if (!mGame.Until([&] { return !mGame.UI().HasUIForm(id); }, kCloseSeconds))
        mFailures.push_back(form.UIFormAssetName() + ": its way out did not close it");
}

void ScreenTour::CloseAllDialogs() {
    UIComponent& ui = mGame.UI();
    auto anyOpen = [&] {
        return std::any_of(mScreens.begin(), mScreens.end(), [&](const TourScreen& s) {
            return s.id != static_cast<int>(UIFormId::HomeForm) &&
                   s.id != static_cast<int>(UIFormId::GameSolitaireForm) && UIExtension::HasUIForm(ui, s.id);
        });
    };
    // A dialog may open another as it goes (a win brings the role's congratulations), so
    // closing repeats until none is left.
    const bool closed = mGame.Until(
        [&] {
            for (auto& s : mScreens)
                if (s.id != static_cast<int>(UIFormId::HomeForm) &&
                    s.id != static_cast<int>(UIFormId::GameSolitaireForm))
                    UIExtension::CloseUIForm(ui, static_cast<UIFormId>(s.id));
            return !anyOpen();
        },
        kCloseSeconds);
    if (!closed) mFailures.push_back("a dialog could not be closed");
    mGame.Wait(kSettleSeconds);
}

bool ScreenTour::ReachBoard(const Visitor& visit) {
    UIComponent& ui = mGame.UI();
    auto* home = UIExtension::GetUIForm(ui, UIFormId::HomeForm);
    Object* play = home ? home->Owner().Find(kPlayButton) : nullptr;
    if (!play) {
        mFailures.push_back("GameSolitaireForm: home has no Play button");
        return false;
    }
    ErrorLines errors;
    mGame.Tap(*play);
    if (!mGame.Until([&] { return UIExtension::HasUIForm(ui, UIFormId::GameSolitaireForm); }, kDealSeconds)) {
        mFailures.push_back("GameSolitaireForm: Play did not open the board");
        return false;
    }
    // The board is seen while the cards fly, then given time to finish the deal.
    mGame.Wait(kMidDealSeconds);
    if (auto* board = UIExtension::GetUIForm(ui, UIFormId::GameSolitaireForm))
        visit("GameSolitaireForm", board->Owner());
    auto& controller = game::GameSolitaireService::Instance();
    if (!mGame.Until([&] { return controller.GameState == game::PlayState::Start; }, kDealSeconds))
        mFailures.push_back("GameSolitaireForm: the deal did not end in a playable table");
    mGame.Wait(kSettleSeconds);
    // A new player's first deal opens the how-to guide over the table; it is seen on its own.
    CloseAllDialogs();
    for (auto& line : errors.Lines())
        mFailures.push_back("GameSolitaireForm: " + line);
    return true;
}

void ScreenTour::ReachWin(const Visitor& visit) {
    UIComponent& ui = mGame.UI();
    ErrorLines errors;
    const std::string played = PlayDealToWin(
        [this](const std::function<bool()>& condition, float seconds) { return mGame.Until(condition, seconds); });
    if (!played.empty()) {
        mFailures.push_back("GameWinForm: playing the deal to its win: " + played);
    } else if (!mGame.Until([&] { return UIExtension::HasUIForm(ui, UIFormId::GameWinForm); }, kSolutionSeconds)) {
        mFailures.push_back("GameWinForm: playing the deal's solution did not win");
    } else {
        mGame.Wait(kSettleSeconds);
        if (auto* win = UIExtension::GetUIForm(ui, UIFormId::GameWinForm)) visit("GameWinForm", win->Owner());
    }
    for (auto& line : errors.Lines())
        mFailures.push_back("GameWinForm: " + line);
}

}  // namespace sol::play
