#pragma once
/// The collection progress of the roles: the stars each played role has gathered toward its
/// need and when it was completed. Completing a role makes the next one current.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/Record.h"
#include "framework/core/QXInstance.h"

namespace sol::game {

struct ChapterRoleCellData {
    int RoldId = 0;
    int CollectStar = 0;           // never above the role's need
    std::int64_t CollectTime = 0;  // Unix milliseconds of completion on the game clock, 0 while open
    static constexpr auto Fields() {
        return std::tuple{Field{"RoldId", &ChapterRoleCellData::RoldId},
                          Field{"CollectStar", &ChapterRoleCellData::CollectStar},
                          Field{"CollectTime", &ChapterRoleCellData::CollectTime}};
    }
};

struct ChapterRoleData {
    std::vector<ChapterRoleCellData> ChapterList;
    static constexpr auto Fields() { return std::tuple{Field{"ChapterList", &ChapterRoleData::ChapterList}}; }
};

class ChapterManager : public QXInstance<ChapterManager> {
public:
    void InitData() override;
    /// Adds stars and, at the role's need, completes it (again) and moves the current role on.
    void AddChapterRoleStar(int id, int star);
    std::optional<ChapterRoleCellData> GetChapterRoleDataById(int id) const;
    bool IsChapterRoleCollected(int id) const;
    const std::vector<ChapterRoleCellData>& RoleList() const { return mRoleList; }

private:
    friend class QXInstance<ChapterManager>;
    ChapterManager() = default;
    void Save() const;

    std::vector<ChapterRoleCellData> mRoleList;  // in the order the records were made
};

}  // namespace sol::game
