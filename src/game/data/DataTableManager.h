#pragma once
/// A second table loader that keeps the raw text of each table's asset instead of rows. The
/// game loads its tables through the data-table component; nothing starts this one.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Timers.h"
#include "framework/core/QXInstance.h"

namespace sol {
struct TextAsset;
}

namespace sol::game {

class DataTableManager : public QXInstance<DataTableManager> {
public:
    /// How often, in seconds of game time, the loader looks whether every table is in.
    static constexpr float kPollInterval = 0.1f;

    /// The interval timers the loader polls on; whoever starts a load sets them first.
    Timers* GameTimers = nullptr;

    void InitData() override;
    /// Loads the text form of every name in allName (names separated by '|') and polls until
    /// all are in.
    void InitDataTable(std::string_view allName);
    /// Asks the resource manager for the text-form asset of one table. A failed load leaves
    /// its flag false, so the polling never ends for it.
    void GetDataTableData(const std::string& name);
    /// The poll: nothing while a table is still loading; once all are in, the timer stops.
    void Update();

    /// Table name to its text asset (none when the asset was no text).
    const std::map<std::string, std::shared_ptr<TextAsset>>& DataTables() const { return m_DataTables; }
    /// Table name to whether its asset has loaded.
    const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }
    bool IsPolling() const { return GameTimers && GameTimers->IsActive(mTimer); }

private:
    friend class QXInstance<DataTableManager>;
    DataTableManager() = default;

    std::map<std::string, std::shared_ptr<TextAsset>> m_DataTables;
    std::map<std::string, bool> m_LoadedFlag;
    TimerId mTimer;
};

}  // namespace sol::game
