#pragma once
/// The base of the game's table rows: a row type lists its columns once in `Fields()` (in file
/// order, after the id) and names the text cell of its first column in `FirstCell`; the text and
/// binary parsers and row equality all walk that list. A row never changes after its parse.
#include <cstddef>
#include <string_view>
#include <tuple>

#include "base/Error.h"
#include "base/Record.h"
#include "base/TableCells.h"
#include "framework/data/QXModelBase.h"

namespace sol::game {

/// Base is QXModelBase, or a row base that itself derives from it and owns some columns.
template <class Derived, class Base = QXModelBase>
class DataRow : public Base {
public:
    /// Cell 0 is a note and cell 1 the id; the columns start at this cell.
    static constexpr std::size_t FirstCell = 3;

    bool ParseDataRow(std::string_view dataRowString, const void* userData) override {
        (void)userData;
        try {
            auto cells = cells::Cut(dataRowString);
            constexpr std::size_t columns = std::tuple_size_v<decltype(Derived::Fields())>;
            if (cells.size() < Derived::FirstCell + columns) return false;
            this->m_Id = cells::ToInt(cells[1]);
            std::size_t cell = Derived::FirstCell;
            std::apply([&](auto... field) { (cells::Read(cells[cell++], Self().*(field.member)), ...); },
                       Derived::Fields());
            Self().GeneratePropertyArray();
            return true;
        } catch (const Error&) {
            return false;  // the table reports the failure with the line
        }
    }

    bool ParseDataRow(const Bytes& dataRowBytes, int startIndex, int length, const void* userData) override {
        (void)userData;
        try {
            cells::RecordReader reader(dataRowBytes, startIndex, length);
            this->m_Id = reader.Read7BitInt();
            std::apply([&](auto... field) { (reader.Read(Self().*(field.member)), ...); }, Derived::Fields());
            Self().GeneratePropertyArray();
            return true;
        } catch (const Error&) {
            return false;
        }
    }

    /// Derived columns made after a parse; most rows have none.
    void GeneratePropertyArray() {}

    friend bool operator==(const Derived& a, const Derived& b) {
        return a.Id() == b.Id() &&
               std::apply([&](auto... field) { return ((a.*(field.member) == b.*(field.member)) && ...); },
                          Derived::Fields());
    }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

}  // namespace sol::game
