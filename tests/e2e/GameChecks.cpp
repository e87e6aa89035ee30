/*
 * Drives a started game through its forms and reads back what it stored. Taps go through the
 * driver as screen positions, and waits step the game until a condition holds or the time runs
 * out.
 */
#include "GameChecks.h"

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "framework/core/ApplicationFramework.h"
#include "framework/core/GameEntryBase.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSolitaireService.h"
#include "services/setting/SettingsFile.h"

namespace sol::e2e {
namespace {
/// Home's button that deals a game.
constexpr const char* kPlayButton = "Center/Buttom/BtnPlay";
}  // namespace

bool ReachHome(game::test::Start& start, float maxSeconds) {
    return start.Until(
        [&] {
            // UI may still be null in the early steps, so it is tested first on each of them.
            return GameEntryBase::UI && game::UIExtension::HasUIForm(*GameEntryBase::UI, game::UIFormId::HomeForm) &&
                   !start.LoadingShown();
        },
        maxSeconds);
}

bool TapInForm(game::test::Start& start, int formId, const std::string& path) {
    if (!GameEntryBase::UI) return false;
    auto* form = game::UIExtension::GetUIForm(*GameEntryBase::UI, formId);
    Object* target = form ? form->Owner().Find(path) : nullptr;
    if (!target || !target->ActiveInHierarchy()) return false;
    Vec2 centre = target->WorldPosition().XY();
    // The midpoint of two opposite corners is the centre wherever the object's own position lies
    // in its rect: (10, 20) and (110, 60) give (60, 40).
    if (LayoutRect* rect = target->Rect()) {
        const auto corners = rect->WorldCorners();
        centre = (corners[0].XY() + corners[2].XY()) * 0.5f;
    }
    start.Drive().TapAt(start.Drive().GetApp().CanvasToScreen(centre));
    return true;
}

bool DealFromHome(game::test::Start& start, float maxSeconds) {
    // Fails at once when Play is not active, without waiting for it; callers reach home first.
    if (!TapInForm(start, static_cast<int>(game::UIFormId::HomeForm), kPlayButton)) return false;
    auto& controller = game::GameSolitaireService::Instance();
    return start.Until(
        [&] {
            return GameEntryBase::UI &&
                   game::UIExtension::HasUIForm(*GameEntryBase::UI, game::UIFormId::GameSolitaireForm) &&
                   controller.GameState == game::PlayState::Start;
        },
        maxSeconds);
}

std::optional<std::map<std::string, std::string>> ReadStore(const std::filesystem::path& file) {
    SettingsFile::Pairs pairs;
    // A missing file and a partly read one both give nothing, so a caller that must tell them
    // apart checks for the file itself.
    if (SettingsFile::Read(file.string(), pairs) != SettingsFile::ReadResult::Complete) return std::nullopt;
    return pairs;
}

std::optional<std::int64_t> StoredLoginTime(const std::filesystem::path& data) {
    auto store = ReadStore(data / ApplicationFramework::kSettingsFile);
    if (!store || !store->count("PlayerInfo")) return std::nullopt;
    // With exceptions off, malformed text gives a discarded value, which is_object() rejects
    // before any key is looked up.
    const auto record = nlohmann::json::parse(store->at("PlayerInfo"), nullptr, false);
    if (!record.is_object() || !record.contains("LoginTime") || !record["LoginTime"].is_number_integer())
        return std::nullopt;
    return record["LoginTime"].get<std::int64_t>();
}

}  // namespace sol::e2e
