#include "game/profile/ChapterManager.h"

#include <algorithm>
#include <limits>

#include "base/Error.h"
#include "base/Log.h"
#include "framework/util/QXTimeUtils.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"

namespace sol::game {
namespace {
constexpr std::string_view kRolesKey = Constant::Setting::HomeChapterRoleData;
constexpr std::string_view kCurRoleKey = Constant::Setting::HomeCurRoleId;
}  // namespace

void ChapterManager::InitData() {
    mRoleList.clear();
    const std::string saved = MatchSettings().GetString(kRolesKey, "");
    if (saved.empty()) return;
    try {
        mRoleList = FromJson<ChapterRoleData>(saved).ChapterList;
    } catch (const Error& e) {
        Log::Warning(std::string("The role progress cannot be read and starts anew: ") + e.what());
    }
}

void ChapterManager::AddChapterRoleStar(int id, int star) {
    const RoleContent* role = PlayerManager::FindRole(id);
    auto it = std::find_if(mRoleList.begin(), mRoleList.end(), [id](const auto& r) { return r.RoldId == id; });
    if (it == mRoleList.end()) {
        mRoleList.push_back({id, 0, 0});
        it = mRoleList.end() - 1;
    }
    it->RoldId = id;
    it->CollectStar = static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{it->CollectStar} + star, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (!role) {
        // Without its row the need is unknown, so the role is never completed by a guess.
        Log::Warning("No role row for id " + std::to_string(id));
    } else if (it->CollectStar >= role->NeedStar) {
        it->CollectStar = role->NeedStar;
        it->CollectTime = QXTimeUtils::CurrentTimeMillis();
        if (PlayerManager::FindRole(id + 1)) MatchSettings().SetInt(kCurRoleKey, id + 1);
    }
    Save();
}

std::optional<ChapterRoleCellData> ChapterManager::GetChapterRoleDataById(int id) const {
    for (const auto& r : mRoleList)
        if (r.RoldId == id) return r;
    return std::nullopt;
}

bool ChapterManager::IsChapterRoleCollected(int id) const {
    const auto r = GetChapterRoleDataById(id);
    return r && r->CollectTime > 0;
}

void ChapterManager::Save() const { MatchSettings().SetString(kRolesKey, ToJson(ChapterRoleData{mRoleList})); }

}  // namespace sol::game
