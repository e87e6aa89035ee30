#pragma once
/// The one place where the game's own analytics events are named and sent, and the play
/// counters that analytics and the feedback mail read: days with a login, deals started and
/// won in the player's lifetime and today, and whether a deal was won today. Every counter is
/// written to the settings store at each change.
#include <functional>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "framework/core/QXInstance.h"

namespace sol {
class AnalyticsBase;
}

namespace sol::game {

/// What the manager needs of the program around it; the game's entry installs it.
struct AnalyticsServices {
    AnalyticsBase* Analytics = nullptr;
    /// The player's gold, for the user property.
    std::function<int()> PlayerGold;
    /// The current deck id; the game controller's when empty.
    std::function<int()> DeckId;
    /// The device's local date-time; DateTime::Now when empty.
    std::function<DateTime()> LocalNow;
};

class AnalysisEventManager : public QXInstance<AnalysisEventManager> {
public:
    static void Install(AnalyticsServices services);

    // Counters.
    /// Each time the home screen opens: the gold property, then the day bookkeeping.
    void Init();
    void LoginPublic();
    void CheckTime();
    /// A new or replayed deal.
    void AddLifePlayNum();
    /// The win screen opened.
    void AddLifePlayComplatedNum();
    void DeckPlayComplated();
    int PlayComplatedNum() const { return mPlayComplatedNum; }
    int LoginNum() const { return mLoginNum; }
    int PlayNum() const { return mPlayNum; }
    int ToadyPlayNum() const { return mToadyPlayNum; }
    int TodayComplatedNum() const { return mTodayComplatedNum; }

    bool IsDayPlayed = false;
    /// Set when the first-game guide opens.
    bool IsNewUser = false;

    // Events.
    void GameStart();
    /// The seconds are not sent.
    void GameComplated(float seconds);
    void GameSuccess();
    void GameFail();
    void GameGetPhoto(int roleId, std::string_view photoName);
    void GameSavePhoto(int roleId, std::string_view photoName);
    void BuyNoAdEvent(std::string_view tag);
    void PassionLotteryEvent(std::string_view cost, std::string_view awardType);

    // Hooks that callers call at their places; they send nothing.
    void SettingClick() {}
    void SettingChange(std::string_view name, std::string_view item) { (void)name, (void)item; }
    void ChangeBg(std::string_view previous, std::string_view current) { (void)previous, (void)current; }
    void WandShuffleEvent(std::string_view eventName, std::string_view source) { (void)eventName, (void)source; }

private:
    friend class QXInstance<AnalysisEventManager>;
    AnalysisEventManager() = default;

    AnalyticsBase& Analytics() const;
    std::string DeckIdText() const;
    void TrackOne(std::string_view event, std::string_view key, std::string_view value);
    void TrackTwo(std::string_view event, std::string_view key1, std::string_view value1, std::string_view key2,
                  std::string_view value2);

    inline static AnalyticsServices sServices;

    int mLoginNum = 0;
    int mPlayNum = 0;
    int mPlayComplatedNum = 0;
    int mToadyPlayNum = 0;
    int mTodayComplatedNum = 0;
};

}  // namespace sol::game
