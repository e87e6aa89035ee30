/*
 * Turns a suit, a rank and a card skin into the names of the images that make up a card face. Each
 * lookup goes through SkinRow, which replaces -1 by the player's saved skin. The methods that
 * build names throw when the skin has no row, whereas IsCardImageOld and GetThemeIconScale accept
 * a missing one.
 */
#include "base/Error.h"
#include "base/Format.h"
#include "framework/core/GameEntryBase.h"
#include "game/data/CFCardSkinInfo.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {
namespace {

// Not a row id: it asks SkinRow to look up the saved skin, or kDefaultSkin when none is saved.
constexpr int kCurrentSkin = -1;
constexpr int kDefaultSkin = 3;
// Indexed by suit number, so the order must stay: 1 and 3 are the red suits in GetThemeNumImage.
constexpr const char* kSuitNames[] = {"Spades", "Hearts", "Clubs", "Diamonds"};
constexpr int kFirstCourtRank = 10;  // ranks count from 0, the Ace

const char* SuitName(int suit) { return suit >= 0 && suit < 4 ? kSuitNames[suit] : nullptr; }

const CFCardSkinInfo* SkinRow(int skin) {
    if (skin == kCurrentSkin) skin = MatchSettings().GetInt(Constant::Setting::GameCardSkinKey, kDefaultSkin);
    auto* tables = GameEntryBase::DataTable;
    auto* table = tables ? tables->GetDataTable<CFCardSkinInfo>() : nullptr;
    return table ? table->GetDataRow(skin) : nullptr;
}

/// The name operations need the row: callers pass ids of the table.
const CFCardSkinInfo& RequireSkin(int skin) {
    const auto* row = SkinRow(skin);
    if (!row) throw KeyError("no card skin " + std::to_string(skin));
    return *row;
}

}  // namespace

bool GameSolitaireService::IsCardImageOld(int skin) const {
    const auto* row = SkinRow(skin);
    return row && row->IsClassic() == 1;
}

// Ranks count from 0 but the images from 1: suit 1, rank 0 and NumSkin 2 give
// "Card-Red-Num-01-s2".
std::string GameSolitaireService::GetThemeNumImage(int suit, int rank, int skin) const {
    const auto& row = RequireSkin(skin);
    const bool red = suit == 1 || suit == 3;
    return Format(red ? "Card-Red-Num-{0:D2}-s{1}" : "Card-Black-Num-{0:D2}-s{1}", rank + 1, row.NumSkin());
}

std::string GameSolitaireService::GetThemeSuitIconImage(int suit, int skin) const {
    const auto& row = RequireSkin(skin);
    const char* name = SuitName(suit);
    // A suit outside 0 to 3 gives an empty name, not an exception.
    return name ? Format("Card-Color-{0}-s{1}", name, row.MainSkin()) : std::string();
}

const CFCardSkinInfo* GameSolitaireService::GetThemeIconScale(int skin) const { return SkinRow(skin); }

std::string GameSolitaireService::GetThemeSuitMainImage(int suit, int rank, int skin) const {
    const auto& row = RequireSkin(skin);
    const char* name = SuitName(suit);
    // Court pictures come first, if the skin has them: suit 0, rank 12 and JQKSkin 1 give
    // "Card-Texture-KingSpades-s1". With JQKSkin at 0 a court card is treated like the number
    // cards below.
    if (rank >= kFirstCourtRank && row.JQKSkin() > 0) {
        constexpr const char* courts[] = {"Jack", "Queen", "King"};
        // The bound keeps a rank above 12 from reading past the three names.
        const char* court = rank - kFirstCourtRank < 3 ? courts[rank - kFirstCourtRank] : "";
        return Format("Card-Texture-{0}{1}-s{2}", court, name ? name : "", row.JQKSkin());
    }
    if (row.IsClassic() != 0) {
        return name ? Format("ui_bg_pukpaihuawen{0:D2}_{1}-s{2}", rank + 1, name, row.ContentSkin()) : std::string();
    }
    // A skin that is not classic shows the plain suit icon, the same for each rank that gets here.
    return GetThemeSuitIconImage(suit, skin);
}

}  // namespace sol::game
