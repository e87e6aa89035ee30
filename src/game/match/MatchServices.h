#pragma once
/// What the game controller needs of the rest of the game beyond the table and the screen:
/// opening forms, sounds and texts of the shell, the player profile, activities, the
/// calendar, analytics and remote configuration. The game's entry registers one.
#include <string>
#include <string_view>

#include "base/Value.h"

namespace sol::game {

class MatchServices {
public:
    virtual ~MatchServices() = default;

    // Shell.
    virtual void OpenUIForm(int formId, const Value& userData) = 0;
    /// Plays a sound of the group "Sound".
    virtual void PlaySound(int soundId) = 0;
    /// Reads a sound that is to be played soon, so that its first play stalls no frame.
    virtual void PrepareSound(int) {}
    virtual std::string GetString(std::string_view key) = 0;

    // Player profile.
    /// 1 a chapter game, 2 a gift-theme game.
    virtual int PlayGameType() const = 0;
    /// The wands the player owns, shown on the board's wand buttons.
    virtual int MagicWandCount() const { return 0; }
    virtual int RefreshWandCount() const { return 0; }
    virtual bool MinusMagicWandCount(int count) = 0;
    virtual bool MinusRefreshWandCount(int count) = 0;
    virtual void TryToMinusDifficult(float timer, int moves) = 0;
    virtual void AddDifficult() = 0;
    virtual void AddGamePlayNum() = 0;
    virtual void MarkDeal() = 0;

    // Activities and the calendar.
    virtual void CalculateSpeGoldIndex() = 0;
    /// Whether the running activity marks this card with special gold.
    virtual bool HasSpeGold(int cardId) const { return (void)cardId, false; }
    /// The sprite of the running activity's mark, in the cards' atlas; empty keeps the table's.
    virtual std::string SpeGoldResName() const { return {}; }
    /// Takes the card's mark off the activity's list (its id, as decimal text).
    virtual void CollectSpeGold(int cardId) { (void)cardId; }
    /// Credits special gold to the running activity, once its token has landed.
    virtual void AddActivitySpeGold(int count) { (void)count; }
    virtual void PutWinCalendarGame() = 0;

    // Platform.
    /// Asks the platform side to show its consent request, when one is due.
    virtual void CMPPolicyRequest() {}
    /// Once a deal is down: a player who has never seen the guide gets it now, once.
    virtual void OpenNewUserGuide() {}
    /// Asks for the bottom banner; the advertisement policy decides whether one shows.
    virtual void ShowBanner() {}

    // Analytics and remote configuration.
    /// The cards of a new or replayed deal have been laid out on the table.
    virtual void GameStart() = 0;
    virtual void GameFail() = 0;
    virtual void AddLifePlayNum() = 0;
    /// The deck group of chapter deals.
    virtual int AbDeckAbValue(bool log) = 0;
    /// The hint test group of the remote configuration; the game screen asks it once, when it
    /// is built.
    virtual int AbHintValue(bool log) { return (void)log, 1; }
};

}  // namespace sol::game
