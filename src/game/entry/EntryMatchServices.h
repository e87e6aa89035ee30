#pragma once
/// The game controller's view of the rest of the game, as the entry wires it: forms through
/// the form table, sounds of the group "Sound", texts of the dictionary, and the profile,
/// activity, calendar, analytics and remote-configuration managers.
#include "game/match/MatchServices.h"

namespace sol::game {

class EntryMatchServices : public MatchServices {
public:
    void OpenUIForm(int formId, const Value& userData) override;
    void PlaySound(int soundId) override;
    void PrepareSound(int soundId) override;
    std::string GetString(std::string_view key) override;
    int PlayGameType() const override;
    int MagicWandCount() const override;
    int RefreshWandCount() const override;
    bool MinusMagicWandCount(int count) override;
    bool MinusRefreshWandCount(int count) override;
    void TryToMinusDifficult(float timer, int moves) override;
    void AddDifficult() override;
    void AddGamePlayNum() override;
    void MarkDeal() override;
    void CalculateSpeGoldIndex() override;
    bool HasSpeGold(int cardId) const override;
    std::string SpeGoldResName() const override;
    void CollectSpeGold(int cardId) override;
    void AddActivitySpeGold(int count) override;
    void PutWinCalendarGame() override;
    void CMPPolicyRequest() override;
    void ShowBanner() override;
    /// Reports the deal's start, and a new player's first deal opens the how-to guide.
    void GameStart() override;
    void OpenNewUserGuide() override;
    void GameFail() override;
    void AddLifePlayNum() override;
    int AbDeckAbValue(bool log) override;
    int AbHintValue(bool log) override;
};

}  // namespace sol::game
