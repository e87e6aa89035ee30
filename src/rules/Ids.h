#pragma once
/// The card and pile ids that the rules, the commands, the controller and the table view
/// share. A card is suit * 13 + rank; piles have negative ids.
#include <array>

namespace sol::rules {

inline constexpr int NULL_CARD = -1;       // no card
inline constexpr int DECK_PIVOT = -50;     // the stock; the model keeps stock and waste in this one pile
inline constexpr int WASTE_HOLDER = -300;  // the waste holder of the table view; the model has no such pile
inline constexpr int ACE = 1;
inline constexpr int KING = 13;
inline constexpr int CARD_COUNT = 52;

/// The foundations, named by the suit each stands for.
enum class CardType { Hearts = -101, Spaders = -102, Clubs = -103, Diamonds = -104 };

inline constexpr std::array<int, 4> THRON_PIVOT_IDS{-101, -102, -103, -104};
inline constexpr std::array<int, 7> COMMUNITY_PIVOT_IDS{-105, -106, -107, -108, -109, -110, -111};

inline constexpr int RankOf(int id) { return (id - 1) % 13 + 1; }
inline constexpr int SuitOf(int id) { return (id - 1) / 13; }
inline constexpr int CardId(int suit, int rank) { return suit * 13 + rank; }
inline constexpr bool IsRedSuit(int suit) { return suit == 1 || suit == 3; }
inline constexpr bool IsFoundationId(int id) { return id <= -101 && id >= -104; }
inline constexpr bool IsColumnId(int id) { return id <= -105 && id >= -111; }
inline constexpr bool IsCardId(int id) { return id >= 1 && id <= CARD_COUNT; }

/// The suit a foundation pile stands for (-104 Diamonds, -103 Clubs, -102 Spades,
/// -101 Hearts); -1 for any other id.
inline constexpr int FoundationSuit(int pileId) {
    constexpr std::array<int, 4> suits{3, 2, 0, 1};
    return IsFoundationId(pileId) ? suits[pileId + 104] : -1;
}

}  // namespace sol::rules
