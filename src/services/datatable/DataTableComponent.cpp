/*
 * Fills data tables from loaded assets and reports the outcome through events. ReadData requests
 * the asset, and its callback hands the content to ParseText or ParseBytes. Both have each row
 * parse its own line or record and pass it to AddRow, which keeps rows by id and in reading order.
 * A table must still be owned by mTables when its asset arrives, or the load ends in a failure
 * event.
 */
#include "services/datatable/DataTableComponent.h"

#include "base/BinaryReader.h"
#include "base/Error.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"

namespace sol {

// Null for an unknown id; otherwise the table keeps ownership of the row.
const DataRowBase* DataTableBase::GetDataRowBase(int id) const {
    auto it = mRows.find(id);
    return it == mRows.end() ? nullptr : it->second.get();
}

void DataTableBase::ParseText(std::string_view text, const void* userData) {
    // Lines end at CR, LF or CR LF.
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        // Read as UTF-8, as the binary form reads its texts: a broken sequence becomes the
        // replacement character.
        std::string line =
            Utf8::Sanitize(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        // Counted before the skip below, so error messages give the line's place in the text, with
        // empty and # lines included.
        ++lineNumber;
        if (end == std::string_view::npos) {
            pos = text.size();
        } else {
            // CR LF counts as one line end: in "a\r\nb" end is 1 and pos becomes 3, while a lone
            // LF there would give 2.
            pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        }
        // Only an empty line is skipped: a line of blanks is a row, which then lacks its cells,
        // as the content build holds it.
        if (line.empty() || line[0] == '#') continue;
        auto row = MakeRow();
        if (!row->ParseDataRow(line, userData)) {
            throw ParseError("table " + mName + " line " + std::to_string(lineNumber) + ": the row does not parse");
        }
        AddRow(std::move(row), static_cast<std::size_t>(lineNumber));
    }
}

void DataTableBase::ParseBytes(const Bytes& data, const void* userData) {
    std::size_t offset = 0;
    std::size_t record = 0;
    while (offset < data.size()) {
        ++record;
        BinaryReader reader(data, offset, data.size() - offset);
        // Each record is a length followed by that many bytes; start indexes the whole of data,
        // not this record.
        auto length = static_cast<std::size_t>(reader.Read7BitEncodedInt());
        std::size_t start = reader.Position();
        // Compares with the bytes left instead of adding to start, which a huge length could
        // overflow. With 10 bytes and start 4, a length of 7 exceeds 6 and throws.
        if (length > data.size() - start)
            throw ParseError("table " + mName + " record " + std::to_string(record) + " is cut short");
        auto row = MakeRow();
        if (!row->ParseDataRow(data, static_cast<int>(start), static_cast<int>(length), userData)) {
            throw ParseError("table " + mName + " record " + std::to_string(record) + ": the row does not parse");
        }
        AddRow(std::move(row), record);
        offset = start + length;
    }
}

void DataTableBase::AddRow(std::unique_ptr<DataRowBase> row, std::size_t record) {
    int id = row->Id();
    if (mRows.count(id)) {
        throw ParseError("table " + mName + " row " + std::to_string(record) + ": id " + std::to_string(id) +
                         " is there already");
    }
    // The raw pointer must be taken before the move empties row; it stays valid because mRows then
    // owns the same object.
    mOrder.push_back(row.get());
    mRows.emplace(id, std::move(row));
}

DataTableComponent::DataTableComponent(EventComponent& events, ResourceComponent& resources)
    : mEvents(events), mResources(resources) {}

DataTableBase* DataTableComponent::CreateDataTable(const std::string& qualifiedRowName, const std::string& tableName) {
    auto it = mRowTypes.find(qualifiedRowName);
    return it == mRowTypes.end() ? nullptr : it->second(tableName);
}

// The priority changes nothing: the resource component finishes loads in the order they were
// asked for.
void DataTableComponent::ReadData(DataTableBase& table, const std::string& assetName, int, const void* userData) {
    // Shared by failed loads and failed parses, so both reach listeners as the same event.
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
            // Compares addresses only; target is not dereferenced until a table still owned is
            // found to match.
            for (auto& [key, owned] : mTables)
                alive = alive || owned.get() == target;
            if (!alive) {
                fail("the data table was destroyed while its asset loaded");
                return;
            }
            try {
                // The size test keeps size() - 6 from wrapping on short names; the suffix match is
                // case-sensitive.
                bool binary = assetName.size() >= 6 && assetName.compare(assetName.size() - 6, 6, ".bytes") == 0;
                if (binary) {
                    target->ParseBytes(ToBytes(asset->text), userData);
                } else {
                    target->ParseText(asset->text, userData);
                }
            } catch (const Error& e) {
                // Rows added before the error stay in the table; returning here keeps the success
                // event from following.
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
