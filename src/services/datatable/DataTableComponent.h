#pragma once
/// Data tables: one table per row type (and optional name), rows by id, read from text assets
/// of one row a line (blank lines and lines starting with "#" are skipped), with success and
/// failure events for each read. Row types are registered by their qualified name so that a
/// table can be made from its name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "base/Text.h"
#include "services/datatable/DataRowBase.h"
#include "services/event/EventArgsOf.h"

namespace sol {

class EventComponent;
class ResourceComponent;

struct LoadDataTableSuccessEventArgs : EventArgsOf<LoadDataTableSuccessEventArgs> {
    std::string DataTableAssetName;
    float Duration = 0;
    const void* UserData = nullptr;
    void Clear() override { *this = LoadDataTableSuccessEventArgs(); }
};

struct LoadDataTableFailureEventArgs : EventArgsOf<LoadDataTableFailureEventArgs> {
    std::string DataTableAssetName;
    std::string ErrorMessage;
    const void* UserData = nullptr;
    void Clear() override { *this = LoadDataTableFailureEventArgs(); }
};

class DataTableBase {
public:
    virtual ~DataTableBase() = default;
    const std::string& Name() const { return mName; }
    std::size_t Count() const { return mRows.size(); }
    const DataRowBase* GetDataRowBase(int id) const;
    /// Adds the rows of a text, one a line; throws ParseError naming the line of a row that
    /// does not parse or repeats an id (the rows before it stay).
    void ParseText(std::string_view text, const void* userData);
    /// Adds the rows of the binary form: records of a 7-bit length and that many bytes, each
    /// handed to the row's byte parser; the same faults throw ParseError.
    void ParseBytes(const Bytes& data, const void* userData);

protected:
    explicit DataTableBase(std::string name) : mName(std::move(name)) {}
    virtual std::unique_ptr<DataRowBase> MakeRow() const = 0;
    std::map<int, std::unique_ptr<DataRowBase>> mRows;
    /// The same rows in the order of the file.
    std::vector<const DataRowBase*> mOrder;

private:
    void AddRow(std::unique_ptr<DataRowBase> row, std::size_t record);
    std::string mName;
};

template <class T>
class DataTable : public DataTableBase {
public:
    explicit DataTable(std::string name) : DataTableBase(std::move(name)) {}
    /// The row of an id, or nothing.
    const T* GetDataRow(int id) const { return static_cast<const T*>(GetDataRowBase(id)); }
    /// Every row, in the order of the file: readers fill slots and lists by position.
    std::vector<const T*> GetAllDataRows() const {
        std::vector<const T*> rows;
        for (auto* row : mOrder)
            rows.push_back(static_cast<const T*>(row));
        return rows;
    }
    /// The rows that satisfy a predicate, in the order of the file.
    template <class Pred>
    std::vector<const T*> GetDataRows(Pred&& pred) const {
        std::vector<const T*> rows;
        for (auto* row : mOrder)
            if (pred(*static_cast<const T*>(row))) rows.push_back(static_cast<const T*>(row));
        return rows;
    }

protected:
    std::unique_ptr<DataRowBase> MakeRow() const override { return std::make_unique<T>(); }
};

class DataTableComponent {
public:
    DataTableComponent(EventComponent& events, ResourceComponent& resources);

    template <class T>
    DataTable<T>& CreateDataTable(const std::string& name = {}) {
        auto table = std::make_unique<DataTable<T>>(name);
        auto& ref = *table;
        mTables[Key(typeid(T), name)] = std::move(table);
        return ref;
    }
    template <class T>
    DataTable<T>* GetDataTable(const std::string& name = {}) const {
        auto it = mTables.find(Key(typeid(T), name));
        return it == mTables.end() ? nullptr : static_cast<DataTable<T>*>(it->second.get());
    }

    /// Makes a row type known under its qualified name ("Prefix.CFDecksInfo, Container").
    template <class T>
    void RegisterRowType(const std::string& qualifiedName) {
        mRowTypes[qualifiedName] = [this](const std::string& name) -> DataTableBase* {
            return &CreateDataTable<T>(name);
        };
    }
    bool HasRowType(const std::string& qualifiedName) const { return mRowTypes.count(qualifiedName) != 0; }
    /// A new table of a registered row type, or nothing for an unknown type.
    DataTableBase* CreateDataTable(const std::string& qualifiedRowName, const std::string& tableName);

    /// Reads a table's asset at a later update and fires the success or failure event. An
    /// asset whose name ends in ".bytes" is read in the binary form, any other as text.
    void ReadData(DataTableBase& table, const std::string& assetName, int priority, const void* userData);

private:
    static std::string Key(std::type_index type, const std::string& name) {
        return std::string(type.name()) + "." + name;
    }
    EventComponent& mEvents;
    ResourceComponent& mResources;
    std::map<std::string, std::unique_ptr<DataTableBase>> mTables;
    std::map<std::string, std::function<DataTableBase*(const std::string&)>> mRowTypes;
};

}  // namespace sol
