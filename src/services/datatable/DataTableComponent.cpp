#include "services/datatable/DataTableComponent.h"

#include "base/Error.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"

namespace sol {

const DataRowBase* DataTableBase::GetDataRowBase(int id) const {
    auto it = mRows.find(id);
    return it == mRows.end() ? nullptr : it->second.get();
}

void DataTableBase::ParseText(std::string_view text, const void* userData) {
    int lineNumber = 0;
    for (auto& raw : Text::Split(text, '\n')) {
        ++lineNumber;
        std::string line = raw;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Text::Trim(line).empty() || line[0] == '#') continue;
        auto row = MakeRow();
        if (!row->ParseDataRow(line, userData)) {
            throw ParseError("table " + mName + " line " + std::to_string(lineNumber) + ": the row does not parse");
        }
        int id = row->Id();
        if (mRows.count(id)) {
            throw ParseError("table " + mName + " line " + std::to_string(lineNumber) + ": id " + std::to_string(id) +
                             " is there already");
        }
        mRows.emplace(id, std::move(row));
    }
}

DataTableComponent::DataTableComponent(EventComponent& events, ResourceComponent& resources)
    : mEvents(events), mResources(resources) {}

DataTableBase* DataTableComponent::CreateDataTable(const std::string& qualifiedRowName, const std::string& tableName) {
    auto it = mRowTypes.find(qualifiedRowName);
    return it == mRowTypes.end() ? nullptr : it->second(tableName);
}

void DataTableComponent::ReadData(DataTableBase& table, const std::string& assetName, int, const void* userData) {
    auto fail = [this, assetName, userData](const std::string& error) {
        auto event = LoadDataTableFailureEventArgs::Create();
        event->DataTableAssetName = assetName;
        event->ErrorMessage = error;
        event->UserData = userData;
        mEvents.Fire(this, std::move(event));
    };
    DataTableBase* target = &table;
    mResources.LoadAsset<TextAsset>(
        assetName,
        [this, target, assetName, userData, fail](std::shared_ptr<TextAsset> asset) {
            bool alive = false;
            for (auto& [key, owned] : mTables)
                alive = alive || owned.get() == target;
            if (!alive) {
                fail("the data table was destroyed while its asset loaded");
                return;
            }
            try {
                target->ParseText(asset->text, userData);
            } catch (const Error& e) {
                fail(e.what());
                return;
            }
            auto event = LoadDataTableSuccessEventArgs::Create();
            event->DataTableAssetName = assetName;
            event->UserData = userData;
            mEvents.Fire(this, std::move(event));
        },
        fail);
}

}  // namespace sol
