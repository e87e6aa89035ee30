// The player profile and the timed activities read the shipped tables. Apart from the other
// services because the activities' records share a name with the remote configuration's.
#include <memory>
#include <optional>
#include "framework/core/GameEntryBase.h"

#include "game/collection/DownloadManager.h"
#include "game/data/CFActivityInfo.h"
#include "game/data/CFChapterRole.h"
#include "game/entry/GameServices.h"
#include "game/platform/GamePlatform.h"
#include "game/profile/ActivityManager.h"
#include "game/profile/PlayerContentTables.h"
#include "game/remote/RemoteManager.h"
#include "game/shell/NetworkExtension.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {

void InstallProfileServices() {
    // The services are installed on the first frame, before the preload has read the tables,
    // so the profile's lookups are made from them on first use once the roles are there.
    auto tables = std::make_shared<std::optional<PlayerContentSource>>();
    auto current = [tables]() -> const PlayerContentSource* {
        if (!*tables && GameEntryBase::DataTable) {
            auto* roles = GameEntryBase::DataTable->GetDataTable<CFChapterRole>();
            if (roles && roles->Count() > 0) *tables = PlayerContentFromTables(*GameEntryBase::DataTable);
        }
        return *tables ? &**tables : nullptr;
    };
    PlayerContentSource source;
    source.FindRole = [current](int id) -> const RoleContent* {
        auto* inner = current();
        return inner ? inner->FindRole(id) : nullptr;
    };
    source.FindGift = [current](int id) -> const GiftContent* {
        auto* inner = current();
        return inner ? inner->FindGift(id) : nullptr;
    };
    source.AllGifts = [current] {
        auto* inner = current();
        return inner ? inner->AllGifts() : std::vector<const GiftContent*>{};
    };
    source.GiftSettings = [current]() -> std::optional<GiftOfferSettings> {
        auto* inner = current();
        return inner ? inner->GiftSettings() : std::nullopt;
    };
    PlayerManager::SetContentSource(std::move(source));
    // Role and gift packs are fetched through the platform side's update service.
    PlayerManager::SetPackUpdater([](const std::string& group, PlayerManager::PackReport report, int priority) {
        if (GamePlatform* platform = GamePlatform::Current())
            NetworkExtension::TryUpdateResources(platform->Updates(), group, std::move(report), priority);
    });
    // The gallery saver's first use loads its history, unlocking role 1 on a first start.
    PlayerManager::SetWatchHistoryLoader([] { DownloadManager::Instance(); });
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
    // Remote windows, when the configuration carries any, decide which activities open; the
    // remote manager is installed before the preload that first asks.
    activities.RemoteWindows = [] {
        auto& remote = RemoteManager::Instance();
        remote.InitActivityData();
        return remote.Activities();
    };
    activities.DeckValue = CurrentDeckValue;
    ActivityManager::SetSource(std::move(activities));
}

}  // namespace sol::game
