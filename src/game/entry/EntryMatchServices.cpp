/*
 * Passes the calls of a card match on to the entry components and the manager singletons, keeping
 * no state of its own. Sound, localization and platform are reached through pointers that may be
 * empty, so those calls check first and fall back to doing nothing or to a plain answer. The
 * managers come from Instance() and are used directly.
 */
#include "game/entry/EntryMatchServices.h"

#include "framework/core/GameEntryBase.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/challenge/CalendarIOManager.h"
#include "game/entry/GameEntry.h"
#include "game/options/GuideForm.h"
#include "game/platform/PlatformComponent.h"
#include "game/profile/ActivityManager.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/SoundExtension.h"
#include "services/localization/LocalizationComponent.h"

namespace sol::game {

void EntryMatchServices::OpenUIForm(int formId, const Value& userData) { GameEntry::OpenUIForm(formId, userData); }

// Without a sound component the match simply runs silent; PrepareSound behaves the same way.
void EntryMatchServices::PlaySound(int soundId) {
    if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, soundId);
}

void EntryMatchServices::PrepareSound(int soundId) {
    if (GameEntryBase::Sound) SoundExtension::PrepareSoundById(*GameEntryBase::Sound, soundId);
}

std::string EntryMatchServices::GetString(std::string_view key) {
    // Without localization the key itself is shown, so the caller still gets a text.
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : std::string(key);
}

// This and the two counts below are read from the profile on each call, so a change there shows at
// the next call.
int EntryMatchServices::PlayGameType() const { return PlayerManager::Instance().GamePlayType(); }
int EntryMatchServices::MagicWandCount() const { return PlayerManager::Instance().MagicWandCount(); }
int EntryMatchServices::RefreshWandCount() const { return PlayerManager::Instance().RefreshWandCount(); }
// The manager's answer is passed back unchanged, here and for the refresh wand, so the caller can
// act on it.
bool EntryMatchServices::MinusMagicWandCount(int count) { return PlayerManager::Instance().MinusMagicWandCount(count); }
bool EntryMatchServices::MinusRefreshWandCount(int count) {
    return PlayerManager::Instance().MinusRefreshWandCount(count);
}
void EntryMatchServices::TryToMinusDifficult(float timer, int moves) {
    PlayerManager::Instance().TryToMinusDifficult(timer, moves);
}
void EntryMatchServices::AddDifficult() { PlayerManager::Instance().AddDifficult(); }
void EntryMatchServices::AddGamePlayNum() { PlayerManager::Instance().AddGamePlayNum(); }
void EntryMatchServices::MarkDeal() { PlayerManager::Instance().MarkDeal(); }
void EntryMatchServices::CalculateSpeGoldIndex() { ActivityManager::Instance().CalculateSpeGoldIndex(); }
// A deal's cards are marked whether or not an activity runs; only a running special-gold
// activity shows and collects the marks.
bool EntryMatchServices::HasSpeGold(int cardId) const {
    auto& activities = ActivityManager::Instance();
    // The activity is tested first, so without one the marks are not looked up. Card ids are
    // matched as decimal text: card 17 is looked up as "17", the same form CollectSpeGold removes,
    // and the two must stay alike.
    return activities.HasSpeColletActivity() && activities.HasSpeGoldIndex(std::to_string(cardId));
}
std::string EntryMatchServices::SpeGoldResName() const { return ActivityManager::Instance().GetSpeGoldResName(); }
// Unlike HasSpeGold, this does not ask whether an activity is running.
void EntryMatchServices::CollectSpeGold(int cardId) {
    ActivityManager::Instance().RemoveCollectId(std::to_string(cardId));
}
void EntryMatchServices::AddActivitySpeGold(int count) {
    auto& activities = ActivityManager::Instance();
    // The activity id is fetched at the moment of the award, so the count goes to whichever
    // activity the manager names then.
    activities.AddActivitySpeGold(activities.GetSpeActivityId(), count);
}
void EntryMatchServices::PutWinCalendarGame() { CalendarIOManager::Instance().PutWinCalendarGame(); }
// GameStart, GameFail and AddLifePlayNum reach only the analysis manager; the profile's own play
// count goes through AddGamePlayNum.
void EntryMatchServices::GameStart() { AnalysisEventManager::Instance().GameStart(); }
void EntryMatchServices::OpenNewUserGuide() { GuideForm::OpenOnFirstDeal(); }
void EntryMatchServices::CMPPolicyRequest() {
    // Nothing is requested when there is no platform component.
    if (GameEntry::Platform) GameEntry::Platform->CMPPolicyRequest();
}
void EntryMatchServices::GameFail() { AnalysisEventManager::Instance().GameFail(); }
void EntryMatchServices::AddLifePlayNum() { AnalysisEventManager::Instance().AddLifePlayNum(); }

}  // namespace sol::game
