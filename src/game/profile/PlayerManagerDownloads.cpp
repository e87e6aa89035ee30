// The pack download records of the player profile: requests, silent fetches, results and the
// gift picks of the lottery.
#include <algorithm>

#include "base/Log.h"
#include "base/Random.h"
#include "base/Record.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/platform/PlatformTypes.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "services/resource/ResourceComponent.h"

namespace sol::game {
namespace {

namespace Note = Constant::Notification;
// Three settings entries steer role downloads: the role the player is on, the saved list of
// downloaded roles, and the pointer, a role id that moves up as packs finish. The pointer is kept
// at or above the current role wherever it is read here.
constexpr std::string_view kCurRoleKey = Constant::Setting::HomeCurRoleId;
constexpr std::string_view kRoleListKey = Constant::Setting::HomeDownLoadCacheRoleIdList;
constexpr std::string_view kPointerKey = Constant::Setting::MainLevelCurNeedDownCacheId;
constexpr int kDefaultPointer = 3;
// The fourth state, 3 for done, is kStateDone in the header, since the values share one numbering.
// They go into the saved records, so renumbering them would change the meaning of records already
// stored.
constexpr int kStateAsked = 1, kStateDownloading = 2, kStateFailed = 4;
constexpr int kSilentPriority = 0;
constexpr int kTenDraw = 10, kOneDraw = 1;

struct DownLoadCacheRole {
    std::vector<int> CacheRoleList;
    static constexpr auto Fields() { return std::tuple{Field{"CacheRoleList", &DownLoadCacheRole::CacheRoleList}}; }
};

// A function-local static is built on first call, so the updater can be set at any point of
// start-up and needs no PlayerManager instance.
PlayerManager::PackUpdater& Updater() {
    static PlayerManager::PackUpdater updater;
    return updater;
}

/// A folder in the regular form the resource manager compares: forward slashes, no trailing one.
std::string Regular(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    // The size test keeps a lone "/" from being stripped to nothing. For example, "data\res\"
    // becomes "data/res".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

void Raise(std::string_view name, Value payload) {
    QXNotification::Push(nullptr, Note::EID_GAME_UI, name, std::move(payload));
}

}  // namespace

void PlayerManager::SetPackUpdater(PackUpdater updater) { Updater() = std::move(updater); }

void PlayerManager::TryUpdateResources(const std::string& group, PackReport report, int priority) {
    // An empty name stops here: the updater would only write it to the debug log.
    if (group.empty() || !Updater()) return;
    Updater()(group, std::move(report), priority);
}

bool PlayerManager::IsNotSetUpdateUrl() {
    auto* resource = GameEntryBase::Resource;
    // Without a resource component there is nowhere to fetch from, which counts as having no
    // update server.
    if (!resource) return true;
    const std::string prefix = Regular(resource->UpdatePrefixUri());
    // Both sides go through Regular, so a different slash style or a trailing slash does not make
    // the same folder look like a server.
    return prefix.empty() || prefix == Regular(resource->ReadOnlyPath());
}

bool PlayerManager::IsEditorResourceMode() {
    return GameEntryBase::Resource && GameEntryBase::Resource->Mode() == ResourceMode::Editor;
}

// Restores the downloaded roles, then works out the pointer from them. A missing or unreadable
// list is replaced by the default one and saved at once, so the next start reads a valid record.
void PlayerManager::LoadDownloadedRoles() {
    auto& store = MatchSettings();
    const std::string saved = store.GetString(kRoleListKey, "");
    DownLoadCacheRole roles;
    bool fresh = saved.empty();
    if (!fresh) {
        try {
            roles = FromJson<DownLoadCacheRole>(saved);
        } catch (const Error& e) {
            Log::Warning(std::string("The downloaded-role list cannot be read and starts anew: ") + e.what());
            fresh = true;
        }
    }
    if (fresh) {
        // The first two roles ship with the game.
        roles.CacheRoleList = {1, 2};
        store.SetString(kRoleListKey, ToJson(roles));
    }
    std::sort(roles.CacheRoleList.begin(), roles.CacheRoleList.end());
    mDownCacheRoles = roles.CacheRoleList;

    int pointer = store.GetInt(kPointerKey, kDefaultPointer);
    // The list is sorted, so its last entry is the highest role. With {1, 2, 5} the pointer
    // becomes 6; with only the shipped roles {1, 2} the stored pointer stands, or 3 if none is
    // stored.
    if (!mDownCacheRoles.empty() && mDownCacheRoles.back() > 2) pointer = mDownCacheRoles.back() + 1;
    // A player already on role 9 lifts a pointer of 6 to 9.
    pointer = std::max(pointer, store.GetInt(kCurRoleKey, 1));
    store.SetInt(kPointerKey, pointer);
}

int PlayerManager::GetLastDownloadCacheListRoleId() {
    // Sorting again makes the last entry the highest id even if the order has changed since
    // loading. An empty list gives 0.
    std::sort(mDownCacheRoles.begin(), mDownCacheRoles.end());
    return mDownCacheRoles.empty() ? 0 : mDownCacheRoles.back();
}

// Only notes the request; the transfer itself is not started here. Editor mode fetches nothing, so
// it leaves no record either.
void PlayerManager::HandDownLoadRolePack(int id, const std::string& group) {
    if (IsEditorResourceMode() || GetDownLoadCacheData(group)) return;
    AddDownLoadCacheData({group, id, kStateAsked});
    addHandDownloadResGroup(group);
}

void PlayerManager::addHandDownloadResGroup(const std::string& group) {
    if (std::find(mCurDownLoadList.begin(), mCurDownLoadList.end(), group) == mCurDownLoadList.end())
        mCurDownLoadList.push_back(group);
}

void PlayerManager::SilentDownLoad(const std::map<int, std::string>& idToGroup) {
    for (const auto& [id, group] : idToGroup) {
        if (IsNotSetUpdateUrl()) continue;
        // The record must exist before the request goes out, because OnFinishDownload updates an
        // existing record and never creates one.
        AddDownLoadCacheData({group, id, kStateDownloading});
        TryUpdateResources(
            group,
            [](CallBackStatus status, std::int64_t current, std::int64_t total, const std::string& name) {
                // The report looks the manager up again instead of capturing it, so it holds no
                // pointer or reference of its own.
                Instance().OnFinishDownload(status, current, total, name);
            },
            kSilentPriority);
    }
}

void PlayerManager::OnFinishDownload(CallBackStatus status, std::int64_t current, std::int64_t total,
                                     const std::string& name) {
    // Ends a group's download whatever the result: it leaves the current list and its record, if
    // any, takes the new state. The lookup yields a copy, so the change counts only once
    // AddDownLoadCacheData writes it back.
    auto settle = [&](int state) {
        mCurDownLoadList.erase(std::remove(mCurDownLoadList.begin(), mCurDownLoadList.end(), name),
                               mCurDownLoadList.end());
        auto record = GetDownLoadCacheData(name);
        if (record) {
            record->state = state;
            AddDownLoadCacheData(*record);
        }
        return record;
    };
    switch (status) {
        case CallBackStatus::CALL_UPDATE: {
            // Progress changes no record and can arrive many times per group; it is only passed on
            // to the interface.
            Value progress = Value::MakeMap();
            progress["resGroupName"] = Value(name);
            progress["curLength"] = Value(current);
            progress["allLength"] = Value(total);
            Raise(Note::DownLoadPackageResChangeProgress, std::move(progress));
            return;
        }
        case CallBackStatus::CALL_FALIED:
            Log::Info("Playermanager OnFinishDownload OnFinishDownload  CALL_FALIED");
            settle(kStateFailed);
            Raise(Note::DownLoadPackageResFail, Value(name));
            return;
        case CallBackStatus::CALL_SUCCESS: {
            Log::Info("Playermanager OnFinishDownload OnFinishDownload  CALL_SUCCESS " + name);
            const auto record = settle(kStateDone);
            auto& store = MatchSettings();
            const int pointer = std::max(store.GetInt(kPointerKey, kDefaultPointer), store.GetInt(kCurRoleKey, 1));
            // The pointer moves by one, and only when the finished role is the one it names: at 7,
            // finishing role 7 gives 8, while finishing role 9 leaves it at 7.
            if (record && record->roldId == pointer) store.SetInt(kPointerKey, pointer + 1);
            Raise(Note::DownLoadPackageResSuccess, Value(name));
            return;
        }
        default: return;
    }
}

// Collects the offered gifts that are neither downloaded nor being fetched, then draws from them
// at random.
std::vector<int> PlayerManager::GetDownloadGiftResLists(int giftType, int num, bool isHand) {
    std::vector<int> downloaded;
    for (const auto& record : mDownCacheList.DownDataList)
        if (IsGiftLevel(record.roldId) && record.state == kStateDone) downloaded.push_back(record.roldId);
    std::vector<int> candidates;
    for (const GiftContent* row : GetDrawGiftCfDataList(giftType)) {
        if (std::find(downloaded.begin(), downloaded.end(), row->Id) != downloaded.end()) continue;
        // A group the player is fetching already is no candidate: it is on its way.
        if (!mCurDownLoadList.empty() &&
            std::find(mCurDownLoadList.begin(), mCurDownLoadList.end(), row->ResGroup) != mCurDownLoadList.end())
            continue;
        // Each id enters once, so a repeated row can neither be picked twice nor gain a higher
        // chance.
        if (std::find(candidates.begin(), candidates.end(), row->Id) == candidates.end()) candidates.push_back(row->Id);
    }
    std::vector<int> pick;
    // Removing each drawn id prevents repeats, and the draw stops early when candidates run out:
    // asking for 10 with 4 left returns 4.
    while (static_cast<int>(pick.size()) < num && !candidates.empty()) {
        const int index = Random::Shared().Range(static_cast<int>(candidates.size()));
        pick.push_back(candidates[index]);
        candidates.erase(candidates.begin() + index);
    }
    if (isHand) {
        // A new pick replaces the earlier one for that type, even when it is empty. Counts other
        // than 1 and 10 are returned but not stored.
        if (num == kTenDraw) mTenDownDic[giftType] = pick;
        if (num == kOneDraw) mOneDownDic[giftType] = pick;
    }
    return pick;
}

std::vector<int> PlayerManager::GetCurDownloadList(int giftType, int num) const {
    const auto* dic = num == kTenDraw ? &mTenDownDic : num == kOneDraw ? &mOneDownDic : nullptr;
    if (!dic) return {};
    // Looking up with find keeps the map unchanged; a type without a stored pick yields an empty
    // list.
    const auto found = dic->find(giftType);
    return found == dic->end() ? std::vector<int>{} : found->second;
}

bool PlayerManager::IsDownFinish(int giftType, int num) const { return !GetCurDownloadList(giftType, num).empty(); }

}  // namespace sol::game
