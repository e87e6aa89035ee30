#include "game/profile/PlayerContentTables.h"

#include <map>
#include <memory>

#include "game/data/CFChapterRole.h"
#include "game/data/CFGiftInfo.h"
#include "game/remote/RemoteManager.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {
namespace {

RoleContent RoleOf(const CFChapterRole& row) {
    RoleContent role;
    role.Id = row.Id();
    role.ChapterId = row.ChapterId();
    role.BLevelType = row.BLevelType();
    role.NeedStar = row.NeedStar();
    role.PhotoPic[0] = row.PhotoPicA(), role.BgPic[0] = row.BgPicA(), role.ResGroupName[0] = row.ResGroupNameA();
    role.PhotoPic[1] = row.PhotoPicB(), role.BgPic[1] = row.BgPicB(), role.ResGroupName[1] = row.ResGroupNameB();
    role.PhotoPic[2] = row.PhotoPicC(), role.BgPic[2] = row.BgPicC(), role.ResGroupName[2] = row.ResGroupNameC();
    role.PhotoPic[3] = row.PhotoPicD(), role.BgPic[3] = row.BgPicD(), role.ResGroupName[3] = row.ResGroupNameD();
    return role;
}

GiftContent GiftOf(const CFGiftInfo& row) {
    return GiftContent{row.Id(),    row.GiftType(),  row.ABType(), row.SellLevel(),
                       row.Theme(), row.PhotoPath(), row.BgPath(), row.ResGroup()};
}

}  // namespace

PlayerContentSource PlayerContentFromTables(const DataTableComponent& tables) {
    // The rows are copied once: the tables are read-only after the preload.
    auto roles = std::make_shared<std::map<int, RoleContent>>();
    auto gifts = std::make_shared<std::vector<GiftContent>>();
    if (auto* table = tables.GetDataTable<CFChapterRole>())
        for (const CFChapterRole* row : table->GetAllDataRows())
            (*roles)[row->Id()] = RoleOf(*row);
    if (auto* table = tables.GetDataTable<CFGiftInfo>())
        for (const CFGiftInfo* row : table->GetAllDataRows())
            gifts->push_back(GiftOf(*row));

    PlayerContentSource source;
    source.FindRole = [roles](int id) -> const RoleContent* {
        const auto found = roles->find(id);
        return found == roles->end() ? nullptr : &found->second;
    };
    source.FindGift = [gifts](int id) -> const GiftContent* {
        for (const auto& gift : *gifts)
            if (gift.Id == id) return &gift;
        return nullptr;
    };
    source.AllGifts = [gifts] {
        std::vector<const GiftContent*> all;
        for (const auto& gift : *gifts)
            all.push_back(&gift);
        return all;
    };
    source.GiftSettings = []() -> std::optional<GiftOfferSettings> {
        const GiftActivityInfo& info = RemoteManager::Instance().GiftInfo();
        return GiftOfferSettings{info.Sell_Level, info.Lock_Level};
    };
    return source;
}

}  // namespace sol::game
