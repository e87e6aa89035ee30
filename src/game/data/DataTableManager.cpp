/*
 * Loads a list of text tables by name and polls on a timer until each one has arrived.
 * InitDataTable resets the flags and starts the timer, the load callbacks store the assets and set
 * the flags, and Update stops the timer.
 */
#include "game/data/DataTableManager.h"

#include "base/Error.h"
#include "base/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/util/AssetUtility.h"
#include "services/resource/ResourceComponent.h"

namespace sol::game {

void DataTableManager::InitData() { m_DataTables.clear(); }

void DataTableManager::InitDataTable(std::string_view allName) {
    if (!GameTimers) throw StateError("the table text loader needs the interval timers");
    m_LoadedFlag.clear();
    // One timer polls: a second call starts it afresh.
    GameTimers->Cancel(mTimer);
    mTimer = GameTimers->Loop(
        kPollInterval, [this] { Update(); }, TimerClock::Game);
    for (const auto& name : Utf8::Split(allName, '|')) {
        // Set before the request, so a callback that runs at once is not overwritten with false.
        m_LoadedFlag[name] = false;
        GetDataTableData(name);
    }
}

void DataTableManager::GetDataTableData(const std::string& name) {
    if (!GameEntryBase::Resource) throw StateError("the table text loader needs the resource manager");
    GameEntryBase::Resource->LoadAsset<TextAsset>(
        AssetUtility::GetDataTableAsset(name, QXLoadType::Text),
        [this, name](std::shared_ptr<TextAsset> asset) {
            m_DataTables[name] = std::move(asset);
            m_LoadedFlag[name] = true;
        },
        // A failed load is dropped: its flag stays false.
        [](const std::string&) {});
}

void DataTableManager::Update() {
    // One false flag keeps the timer running; with no flags the first poll stops it.
    for (const auto& [name, loaded] : m_LoadedFlag)
        if (!loaded) return;
    if (GameTimers) GameTimers->Cancel(mTimer);
}

}  // namespace sol::game
