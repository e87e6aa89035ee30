#pragma once
/// The timed activities of this run: which are open (fixed at first use), the saved state of
/// each open one, and the cards of the current deal marked for the special-gold activity.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Record.h"
#include "framework/core/QXInstance.h"
#include "game/remote/RemoteRecords.h"

namespace sol::game {

/// The fields of an activity row that matter here. Type 1 is the special-gold activity.
struct ActivityRow {
    int Id = 0;
    int Type = 0;
    std::string StartTime, EndTime;  // wall-clock date-time texts of UTC+8
    std::string SpeGoldImage;        // sprite of the gold marker
    int MaxTasks = 0;
};

// A remote activity window (ActivityData) replaces the rows' own dates when any is given.

struct ActivitySetData {
    int SpeGold = 0;            // never below 0
    std::vector<int> StepList;  // per task step: 0 open, 1 done
    static constexpr auto Fields() {
        return std::tuple{Field{"SpeGold", &ActivitySetData::SpeGold}, Field{"StepList", &ActivitySetData::StepList}};
    }
};

enum class ActivityRewardType { CardBack = 1, CardBackground = 2 };

/// What the activities read from others; the game's entry fills it.
struct ActivitySource {
    std::function<std::vector<ActivityRow>()> Rows;  // in table order
    std::function<std::optional<std::vector<ActivityData>>()> RemoteWindows;
    /// The comma-separated card ids of the deal being set up.
    std::function<std::string()> DeckValue;
};

class ActivityManager : public QXInstance<ActivityManager> {
public:
    static constexpr int kSpecialGold = 1;
    static constexpr int kFewestMarks = 10, kMostMarks = 20;

    /// Must be set before first use: the open set is fixed then.
    static void SetSource(ActivitySource source);

    void InitData() override;
    void CalculateSpeGoldIndex();
    bool HasSpeColletActivity() const { return mHasSpeGoldActivity; }
    bool HasSpeGoldIndex(const std::string& cardId) const;
    std::string GetSpeGoldResName() const;
    void RemoveCollectId(const std::string& cardId);
    int GetSpeActivityId() const { return mSpeGoldActivityId; }
    void AddActivitySpeGold(int id, int val);
    bool HasOpenActivity() const { return !mOpenActList.empty(); }
    bool HasActiveActivityId(int id) const;
    int GetActiveActivityId() const { return mOpenActList.empty() ? 0 : mOpenActList.front().Id; }
    std::int64_t GetActivityEndTime() const;
    std::optional<ActivitySetData> GetActivitySetData(int id) const;
    std::vector<int> GetActivityUnlockStep(int id) const;
    void AddActivityStep(int id, int val);
    void AddReward(int, const std::string&) {}
    void Reset() {}
    const std::vector<std::string>& MarkedCards() const { return mDeckCollectList; }

    /// A date-time text of UTC+8 as the game clock's Unix milliseconds.
    static std::int64_t WindowMillis(const std::string& text);

private:
    friend class QXInstance<ActivityManager>;
    ActivityManager() = default;
    void Save(int id) const;

    std::vector<ActivityRow> mOpenActList;
    std::map<int, ActivitySetData> mActDic;
    std::vector<std::string> mDeckCollectList;
    bool mHasSpeGoldActivity = false;
    int mSpeGoldActivityId = 0;
};

}  // namespace sol::game
