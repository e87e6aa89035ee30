// The player profile and the timed activities read the shipped tables. Apart from the other
// services because the activities' records share a name with the remote configuration's.
#include "framework/core/GameEntryBase.h"
#include "game/data/CFActivityInfo.h"
#include "game/entry/GameServices.h"
#include "game/profile/ActivityManager.h"
#include "game/profile/PlayerContentTables.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {

void InstallProfileServices() {
    // The tables live as long as the framework does, which outlives the profile's use of them.
    if (GameEntryBase::DataTable) PlayerManager::SetContentSource(PlayerContentFromTables(*GameEntryBase::DataTable));
    ActivitySource activities;
    activities.Rows = [] {
        std::vector<ActivityRow> rows;
        auto* table = GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<CFActivityInfo>() : nullptr;
        if (!table) return rows;
        for (const CFActivityInfo* row : table->GetAllDataRows())
            rows.push_back(
                {row->Id(), row->Type(), row->StartTime(), row->EndTime(), row->SpeGoldImage(), row->MaxTasks()});
        return rows;
    };
    activities.DeckValue = CurrentDeckValue;
    ActivityManager::SetSource(std::move(activities));
}

}  // namespace sol::game
