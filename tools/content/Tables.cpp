/*
 * Holds the column layout of the data tables and turns table text into checked rows and rows into
 * bytes. ParseTextTable cuts each line into cells and tests them against the schema, but keeps
 * them as text; EncodeBinaryTable converts that text a second time while writing. Both walk the
 * columns by index, so rows must be encoded with the schema they were parsed with. Nothing is
 * shared between calls except the schema list, which is built once and then only read.
 */
#include "Tables.h"

#include <cstring>
#include <set>
#include <stdexcept>

#include "base/Error.h"
#include "base/TableCells.h"

namespace content {

namespace {

using T = ColumnType;

// The order of the columns is part of the format: it decides which cell a column is read from and
// where its value stands in the binary record. Moving or inserting a column changes both. The
// names are used for lookups by TableRow::Cell and in error messages, so callers must spell them
// exactly as here.
std::vector<TableSchema> MakeSchemas() {
    const T I = T::Integer, R = T::Real, B = T::Boolean, S = T::Text, IL = T::IntegerList, RL = T::RealList;
    std::vector<TableSchema> list = {
        {"ActivityInfo",
         {{"Type", I},
          {"StartTime", S},
          {"EndTime", S},
          {"TopImage", S},
          {"ButtonImage", S},
          {"ActivityIcon", S},
          {"SpeGoldImage", S},
          {"FormId", I},
          {"CostPrice", IL},
          {"MaxTasks", I},
          {"RewardId6", I},
          {"RewardId12", I}}},
        {"AnimationGroupInfo", {{"Value", IL}, {"UnLock", I}, {"Num", IL}, {"Time", RL}, {"Repeat", R}}},
        {"AnimationInfo", {{"Value", S}}},
        {"BgEffectInfo", {{"GradeType", I}, {"Image", I}, {"LockType", I}, {"GoldNum", I}}},
        {"CardBackInfo", {{"GradeType", I}, {"Image", I}, {"LockType", I}, {"GoldNum", I}}},
        {"CardSkinInfo",
         {{"NumSkin", I},
          {"MainSkin", I},
          {"JQKSkin", I},
          {"IsClassic", I},
          {"ContentSkin", I},
          {"IconScaleX", R},
          {"IconScaleY", R},
          {"LockType", I}}},
        {"ChallengeDecksInfo", {{"Value", S}, {"Diffculty", I}}},
        {"ChapterRole",
         {{"ChapterId", I},
          {"BLevelType", I},
          {"NeedStar", I},
          {"DoubleL", IL},
          {"PhotoPicA", S},
          {"BgPicA", S},
          {"ResGroupNameA", S},
          {"PhotoPicB", S},
          {"BgPicB", S},
          {"ResGroupNameB", S},
          {"PhotoPicC", S},
          {"BgPicC", S},
          {"ResGroupNameC", S},
          {"PhotoPicD", S},
          {"BgPicD", S},
          {"ResGroupNameD", S}}},
        {"DecksInfo", {{"Value", S}, {"Type", I}, {"ConditionType", IL}, {"ConditionValue", S}}, 2},
        {"DifficultyInfo", {{"FailScore", I}, {"TargetScore", I}, {"Time", R}, {"Move", R}, {"Score", R}}},
        {"EntityInfo", {{"AssetName", S}}},
        {"GiftInfo",
         {{"GiftType", I},
          {"ABType", I},
          {"SellLevel", I},
          {"Theme", I},
          {"PhotoPath", S},
          {"BgPath", S},
          {"ResGroup", S}}},
        {"LanguageInfo", {{"Language", S}, {"Name", S}, {"Type", I}}},
        {"Reward",
         {{"RewardType", I},
          {"RewardId", I},
          {"LoadType", I},
          {"ResModule", S},
          {"ResPathName", S},
          {"AwardNum", I},
          {"NScale", R},
          {"ShowNum", B},
          {"AdTimes", I},
          {"AdCdTime", R},
          {"AdSetingTag", S},
          {"AdTag", S}}},
        {"SceneInfo", {{"AssetName", S}, {"BackgroundMusicId", I}}},
        {"ShopInfo",
         {{"PuyType", I},
          {"AdTag", S},
          {"PayId", I},
          {"ShowText", S},
          {"AwardType", IL},
          {"AwardNums", IL},
          {"TagString", S},
          {"CdTime", R}}},
        {"SoundInfo", {{"AssetName", S}, {"Volume", R}, {"Type", I}, {"Priority", I}, {"Loop", B}, {"AssetType", S}}},
        {"UIFormInfo",
         {{"RootName", S},
          {"ModuleName", S},
          {"AssetName", S},
          {"UIGroupName", S},
          {"AllowMultiInstance", B},
          {"PauseCoveredUIForm", B}}},
    };
    return list;
}

// Converts the cell only to let a bad one throw; the value is dropped. Text accepts anything.
void CheckCell(const Column& column, std::string_view cell) {
    switch (column.type) {
        case T::Integer: sol::cells::ToInt(cell); break;
        case T::Real: sol::cells::ToFloat(cell); break;
        case T::Boolean: sol::cells::ToBool(cell); break;
        case T::Text: break;
        case T::IntegerList: sol::cells::ToIntList(cell); break;
        case T::RealList: sol::cells::ToFloatList(cell); break;
    }
}

// The prefix counts bytes, not characters, so UTF-8 text with accents has a prefix larger than its
// visible length.
void AppendText(std::string& out, const std::string& text) {
    Append7BitInt(out, static_cast<std::int32_t>(text.size()));
    out += text;
}

}  // namespace

const std::vector<TableSchema>& TableSchemas() {
    // Built on the first call and kept until the program ends, so the pointers that FindSchema
    // hands out stay valid.
    static const std::vector<TableSchema> schemas = MakeSchemas();
    return schemas;
}

// The name must match exactly, including case; an unknown name gives null, which the caller has to
// test.
const TableSchema* FindSchema(std::string_view name) {
    for (const auto& schema : TableSchemas()) {
        if (schema.name == name) return &schema;
    }
    return nullptr;
}

// Position i in the schema is position i in cells, because ParseTextTable stores one cell per
// column. An unknown column is a mistake in the calling code rather than in the table, hence
// logic_error and not TableError.
const std::string& TableRow::Cell(const TableSchema& schema, std::string_view column) const {
    for (std::size_t i = 0; i < schema.columns.size(); ++i) {
        if (schema.columns[i].name == column) return cells.at(i);
    }
    throw std::logic_error("table " + schema.name + " has no column " + std::string(column));
}

std::int32_t ParseIntegerCell(std::string_view cell) { return sol::cells::ToInt(cell); }

void Append7BitInt(std::string& out, std::int32_t value) {
    // Unsigned, so that a negative value does not end the loop at once and the shift brings in
    // zeros: -1 takes five bytes, FF FF FF FF 0F. 300 is 0x12C: its low seven bits with the
    // continuation bit give AC, and the remaining 2 gives 02.
    std::uint32_t rest = static_cast<std::uint32_t>(value);
    while (rest >= 0x80) {
        out += static_cast<char>((rest & 0x7f) | 0x80);
        rest >>= 7;
    }
    out += static_cast<char>(rest);
}

std::vector<TableRow> ParseTextTable(const TableSchema& schema, std::string_view text) {
    std::vector<TableRow> rows;
    std::set<std::int32_t> ids;
    int line = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        std::string_view lineText =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // Skipped lines are counted too, so the number in a message matches what an editor shows.
        ++line;
        if (end == std::string_view::npos) {
            pos = text.size();
        } else {
            // CR LF is stepped over as one line end; taken as two, it would add an empty line and
            // double the line numbers.
            pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        }
        // Only a '#' in the very first position makes a comment. A row whose first cell is blank
        // starts with a tab and is still read.
        if (lineText.empty() || lineText.front() == '#') continue;

        const std::vector<std::string> cells = sol::cells::Cut(lineText);
        // DecksInfo has four columns from cell 2 on and so needs six cells. Cells beyond the
        // needed ones are ignored.
        const std::size_t needed = schema.firstCell + schema.columns.size();
        if (cells.size() < needed) {
            const std::size_t missing = cells.size() < 2 ? 0 : cells.size() - schema.firstCell;
            throw TableError(line, "the row lacks the column " +
                                       (cells.size() < 2 ? std::string("Id") : schema.columns[missing].name) +
                                       " (cell " + std::to_string(cells.size()) + ")");
        }
        TableRow row;
        row.line = line;
        try {
            row.id = sol::cells::ToInt(cells[1]);
        } catch (const sol::ParseError& error) {
            throw TableError(line, std::string("Id: ") + error.what());
        }
        // insert reports false when the id is already in the set, so the error names the later of
        // the two rows.
        if (!ids.insert(row.id).second) throw TableError(line, "the id " + std::to_string(row.id) + " repeats");
        for (std::size_t i = 0; i < schema.columns.size(); ++i) {
            const std::string& cell = cells[schema.firstCell + i];
            try {
                CheckCell(schema.columns[i], cell);
            } catch (const sol::ParseError& error) {
                // The conversion error does not carry the line, so it is thrown again as a
                // TableError with the line and the column name added.
                throw TableError(line, schema.columns[i].name + ": " + error.what());
            }
            row.cells.push_back(cell);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// There is no header and no row count, so no rows give an empty string. A LanguageInfo row with id
// 5, "en", "English" and 1 becomes 05, 02 and two letters, 07 and seven letters, 01: 13 bytes,
// preceded by the length 0D.
std::string EncodeBinaryTable(const TableSchema& schema, const std::vector<TableRow>& rows) {
    std::string out;
    for (const auto& row : rows) {
        std::string record;
        Append7BitInt(record, row.id);
        for (std::size_t i = 0; i < schema.columns.size(); ++i) {
            const std::string& cell = row.cells[i];
            switch (schema.columns[i].type) {
                case T::Integer: Append7BitInt(record, sol::cells::ToInt(cell)); break;
                case T::Real: {
                    // IEEE 754 binary32, little-endian.
                    float value = sol::cells::ToFloat(cell);
                    std::uint32_t bits;
                    // Copying the bytes gives the bit pattern without breaking the aliasing rules;
                    // the shifts below then fix the byte order whatever the machine's own is.
                    std::memcpy(&bits, &value, 4);
                    for (int b = 0; b < 4; ++b)
                        record += static_cast<char>((bits >> (8 * b)) & 0xff);
                    break;
                }
                case T::Boolean: record += static_cast<char>(sol::cells::ToBool(cell) ? 1 : 0); break;
                // Lists are stored as their original cell text, not as numbers; ParseTextTable has
                // only made sure that they convert.
                case T::Text:
                case T::IntegerList:
                case T::RealList: AppendText(record, cell); break;
            }
        }
        // The record is built apart because its length has to be written before it.
        AppendText(out, record);
    }
    return out;
}

}  // namespace content
