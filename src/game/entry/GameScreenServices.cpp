// What the dialogs reach of the running game beyond forms and texts: the game screen's wand,
// hint and undo buttons, the card table, the gallery saving, the window's shape, and the daily
// wand that the game screen's opening brings.
#include <functional>
#include <optional>

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Timers.h"
#include "engine/ui/Canvas.h"
#include "framework/core/GameEntryBase.h"
#include "framework/ui/Orientation.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/cards/CardTable.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/collection/DownloadManager.h"
#include "game/data/CFAnimationGroupInfo.h"
#include "game/dialogs/DialogServices.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameServices.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSolitaireService.h"
#include "game/shell/Constant.h"
#include "game/shop/ShopPayManager.h"
#include "rules/Ids.h"
#include "services/datatable/DataTableComponent.h"
#include "services/event/EventComponent.h"
#include "services/ui/UIComponent.h"

namespace sol::game {
namespace {

constexpr int kMagicWand = 0;
/// Guide ids that name a button of the game screen rather than a card or a pile.
constexpr int kHintGuide = Constant::GuidId::GuidHint, kUndoGuide = Constant::GuidId::GuidUndo;
constexpr const char* kMagicPicture = "Bottom/MagicWand/Btn/Image";
constexpr const char* kRefreshPicture = "Bottom/RefreshWand/Btn/Image";
constexpr const char* kHintPicture = "Bottom/Buttons/BtnHint/Image";
constexpr const char* kUndoPicture = "Bottom/Buttons/BtnUndo/Image";

GameSolitaireScreen* OpenBoard() {
    if (!GameEntryBase::UI) return nullptr;
    return dynamic_cast<GameSolitaireScreen*>(UIExtension::GetUIForm(*GameEntryBase::UI, UIFormId::GameSolitaireForm));
}

float WorldWidth(const Object& object) { return object.Rect() ? object.Rect()->Size().x * object.WorldScale().x : 0; }

std::optional<ButtonPicture> SkillButton(int skillType) {
    GameSolitaireScreen* board = OpenBoard();
    Object* picture = board ? board->Owner().Find(skillType == kMagicWand ? kMagicPicture : kRefreshPicture) : nullptr;
    if (!picture || !picture->ActiveInHierarchy()) return std::nullopt;
    return ButtonPicture{picture->WorldPosition(), picture->LocalScale().x,
                         picture->Rect() ? picture->Rect()->Size().x : 0};
}

std::optional<Vec3> GuidePoint(int guideId) {
    GameSolitaireScreen* board = OpenBoard();
    if (!board) return std::nullopt;
    if (guideId == kHintGuide || guideId == kUndoGuide) {
        // The finger rests just right of the icon, clear of the label under it.
        Object* icon = board->Owner().Find(guideId == kHintGuide ? kHintPicture : kUndoPicture);
        if (!icon) return std::nullopt;
        return icon->WorldPosition() + Vec3{WorldWidth(*icon), 0, 0};
    }
    CardTable* table = board->Table();
    Object* at = !table ? nullptr : rules::IsCardId(guideId) ? table->CardObject(guideId) : table->Holder(guideId);
    if (!at) return std::nullopt;
    return at->WorldPosition() + Vec3{WorldWidth(*at) / 2, 0, 0};
}

void PlayCardDance(int groupId, std::function<void()> ended) {
    auto* groups = GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<CFAnimationGroupInfo>() : nullptr;
    auto& controller = GameSolitaireService::Instance();
    // The group the dance plays, kept by the controller until the process ends.
    controller.DevAniInfo = groups ? groups->GetDataRow(groupId) : nullptr;
    // The dance leaves the card faces at its own scale; they get theirs back before the end.
    auto end = [ended = std::move(ended)] {
        if (GameSolitaireHelper* table = GameSolitaireService::Instance().GameFormHelper) table->NormalScaleAll();
        if (ended) ended();
    };
    // Without a table the dance is over at once, so that whoever waits for its end goes on.
    if (GameSolitaireHelper* table = controller.GameFormHelper)
        table->ShowDance(std::move(end));
    else
        end();
}

bool IsLandscape() {
    const auto* scaler = GameEntry::FormRoot ? GameEntry::FormRoot->FindInParents<CanvasScaler>() : nullptr;
    const Vec2 screen = scaler ? scaler->ScreenSize() : Vec2{};
    return screen.x > screen.y;
}

/// The tag under which the entry listens for forms that have opened.
constexpr char kOpenedForms = 0;

void OnFormOpened(const void*, GameEventArgs& args) {
    auto* opened = dynamic_cast<OpenUIFormSuccessEventArgs*>(&args);
    if (!opened || !dynamic_cast<GameSolitaireScreen*>(opened->UIForm.Get())) return;
    // Each opening of the game screen gives the day's free wand once a day.
    auto& shop = ShopPayManager::Instance();
    shop.CheckSubs();
    shop.CheckDailyReward();
}

}  // namespace

void AddScreenServices(DialogServices& dialogs, Timers& gameTimers) {
    dialogs.Photos.HaveWatchAd = [](int roleId) { return DownloadManager::Instance().HaveWatchAd(roleId); };
    dialogs.Photos.SaveToPhoto = [](int roleId) { DownloadManager::Instance().SaveToPhoto(roleId); };
    dialogs.Photos.WatchAdSavePhoto = [timers = &gameTimers](int roleId, std::function<void()> completion) {
        DownloadManager::Instance().WatchAdSavePhoto(roleId, *timers, std::move(completion));
    };
    dialogs.SkillButton = SkillButton;
    dialogs.GuidePoint = GuidePoint;
    dialogs.PlayCardDance = PlayCardDance;
    dialogs.HideCompleteButton = [] {
        if (GameSolitaireScreen* board = OpenBoard()) board->Board().DevHideButton();
    };
    dialogs.SetOrientation = [](int orientation) {
        if (const auto& turn = GameEntry::Host().TurnScreen)
            turn(orientation == static_cast<int>(sol::Orientation::LANDSCAPE));
    };
    dialogs.IsLandscape = IsLandscape;

    if (GameEntryBase::Event) {
        auto handler = EventHandler::Named(&kOpenedForms, "game screen", OnFormOpened);
        GameEntryBase::Event->Unsubscribe(OpenUIFormSuccessEventArgs::EventId(), handler);
        GameEntryBase::Event->Subscribe(OpenUIFormSuccessEventArgs::EventId(), std::move(handler));
    }
}

}  // namespace sol::game
