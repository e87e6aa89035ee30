#include "game/profile/ActivityManager.h"

#include <algorithm>
#include <limits>

#include "base/Error.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Text.h"
#include "framework/core/QXDebug.h"
#include "framework/util/QXTimeUtils.h"
#include "game/match/SettingsStore.h"

namespace sol::game {
namespace {

ActivitySource& Source() {
    static ActivitySource source;
    return source;
}

std::string Key(int id) { return "Activity" + std::to_string(id); }

}  // namespace

void ActivityManager::SetSource(ActivitySource source) { Source() = std::move(source); }

std::int64_t ActivityManager::WindowMillis(const std::string& text) {
    return QXTimeUtils::DateTimeToMillis(QXTimeUtils::GetConvertIntDateTime(text));
}

void ActivityManager::InitData() {
    const std::vector<ActivityRow> rows = Source().Rows ? Source().Rows() : std::vector<ActivityRow>{};
    const auto remote = Source().RemoteWindows ? Source().RemoteWindows() : std::nullopt;
    const std::int64_t now = QXTimeUtils::CurrentTimeMillis();
    const auto open = [now](const std::string& start, const std::string& end) {
        return WindowMillis(start) < now && now <= WindowMillis(end);
    };
    mOpenActList.clear();
    if (remote && !remote->empty()) {
        for (const auto& window : *remote) {
            if (!open(window.startTime, window.endTime) || HasActiveActivityId(window.id)) continue;
            auto row = std::find_if(rows.begin(), rows.end(), [&](const ActivityRow& r) { return r.Id == window.id; });
            if (row != rows.end()) mOpenActList.push_back(*row);
        }
    } else {
        for (const auto& row : rows)
            if (open(row.StartTime, row.EndTime)) mOpenActList.push_back(row);
    }
    auto& store = MatchSettings();
    for (const auto& row : rows)
        if (!HasActiveActivityId(row.Id)) store.SetString(Key(row.Id), "");
    mActDic.clear();
    for (const auto& row : mOpenActList) {
        const std::string saved = store.GetString(Key(row.Id), "");
        ActivitySetData state{0, std::vector<int>(static_cast<std::size_t>(std::max(row.MaxTasks, 0)), 0)};
        if (!saved.empty()) {
            try {
                state = FromJson<ActivitySetData>(saved);
            } catch (const Error& e) {
                Log::Warning("The state of activity " + std::to_string(row.Id) +
                             " cannot be read and starts anew: " + e.what());
            }
        }
        mActDic[row.Id] = state;
        Save(row.Id);
    }
    mHasSpeGoldActivity = false;
    mSpeGoldActivityId = 0;
    for (const auto& row : mOpenActList) {
        if (row.Type != kSpecialGold) continue;
        mHasSpeGoldActivity = true;
        mSpeGoldActivityId = row.Id;
        break;
    }
    QXDebug::Info("InitOpenActivity mOpenActList  mOpenActList  :" + std::to_string(mOpenActList.size()));
}

void ActivityManager::Save(int id) const {
    auto it = mActDic.find(id);
    if (it != mActDic.end()) MatchSettings().SetString(Key(id), ToJson(it->second));
}

void ActivityManager::CalculateSpeGoldIndex() {
    mDeckCollectList.clear();
    std::vector<std::string> remaining = Utf8::Split(Source().DeckValue ? Source().DeckValue() : std::string(), ',');
    const int count = Random::Shared().Range(kFewestMarks, kMostMarks + 1);
    for (int i = 0; i < count && !remaining.empty(); ++i) {
        const std::string pick = remaining[Random::Shared().Range(static_cast<int>(remaining.size()))];
        mDeckCollectList.push_back(pick);
        remaining.erase(std::remove(remaining.begin(), remaining.end(), pick), remaining.end());
    }
}

bool ActivityManager::HasSpeGoldIndex(const std::string& cardId) const {
    return std::find(mDeckCollectList.begin(), mDeckCollectList.end(), cardId) != mDeckCollectList.end();
}

std::string ActivityManager::GetSpeGoldResName() const {
    for (const auto& row : mOpenActList)
        if (row.Id == mSpeGoldActivityId && mHasSpeGoldActivity) return row.SpeGoldImage;
    return {};
}

void ActivityManager::RemoveCollectId(const std::string& cardId) {
    auto it = std::find(mDeckCollectList.begin(), mDeckCollectList.end(), cardId);
    if (it != mDeckCollectList.end()) mDeckCollectList.erase(it);
}

void ActivityManager::AddActivitySpeGold(int id, int val) {
    auto it = mActDic.find(id);
    if (it == mActDic.end()) return;
    it->second.SpeGold = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{it->second.SpeGold} + val, 0, std::numeric_limits<int>::max()));
    Save(id);
}

bool ActivityManager::HasActiveActivityId(int id) const {
    return std::any_of(mOpenActList.begin(), mOpenActList.end(), [id](const ActivityRow& r) { return r.Id == id; });
}

std::int64_t ActivityManager::GetActivityEndTime() const {
    return mOpenActList.empty() ? 0 : WindowMillis(mOpenActList.front().EndTime);
}

std::optional<ActivitySetData> ActivityManager::GetActivitySetData(int id) const {
    auto it = mActDic.find(id);
    if (it == mActDic.end()) return std::nullopt;
    return it->second;
}

std::vector<int> ActivityManager::GetActivityUnlockStep(int id) const {
    std::vector<int> steps;
    auto it = mActDic.find(id);
    if (it == mActDic.end()) return steps;
    for (std::size_t i = 0; i < it->second.StepList.size(); ++i)
        if (it->second.StepList[i] == 0) steps.push_back(static_cast<int>(i) + 1);
    return steps;
}

void ActivityManager::AddActivityStep(int id, int val) {
    auto it = mActDic.find(id);
    if (it == mActDic.end() || val < 1 || val > static_cast<int>(it->second.StepList.size())) return;
    it->second.StepList[static_cast<std::size_t>(val) - 1] = 1;
    Save(id);
}

}  // namespace sol::game
