#include "Tables.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <set>
#include <stdexcept>

namespace content {

namespace {

using T = ColumnType;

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

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimQuotes(std::string_view text) {
    while (!text.empty() && text.front() == '"')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == '"')
        text.remove_suffix(1);
    return text;
}

/// The invariant number format: white space around, a sign before or after, '.' as the
/// decimal point, ',' as a group separator, no exponent.
double ParseInvariant(std::string_view cell) {
    std::string_view text = TrimSpace(cell);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (!text.empty() && (text.back() == '-' || text.back() == '+')) {
        negative = text.back() == '-';
        text.remove_suffix(1);
    }
    std::string digits;
    bool point = false, any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
            any = true;
        } else if (c == '.' && !point) {
            digits += c;
            point = true;
        } else if (c == ',' && !point) {
            continue;
        } else {
            throw std::invalid_argument("not a number: '" + std::string(cell) + "'");
        }
    }
    if (!any) throw std::invalid_argument("not a number: '" + std::string(cell) + "'");
    double value = 0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
        throw std::invalid_argument("not a number: '" + std::string(cell) + "'");
    }
    return negative ? -value : value;
}

void CheckCell(const Column& column, std::string_view cell) {
    switch (column.type) {
        case T::Integer: ParseIntegerCell(cell); break;
        case T::Real: ParseRealCell(cell); break;
        case T::Boolean: ParseBooleanCell(cell); break;
        case T::Text: break;
        case T::IntegerList: ParseListCell(cell, true); break;
        case T::RealList: ParseListCell(cell, false); break;
    }
}

void AppendText(std::string& out, const std::string& text) {
    Append7BitInt(out, static_cast<std::int32_t>(text.size()));
    out += text;
}

}  // namespace

const std::vector<TableSchema>& TableSchemas() {
    static const std::vector<TableSchema> schemas = MakeSchemas();
    return schemas;
}

const TableSchema* FindSchema(std::string_view name) {
    for (const auto& schema : TableSchemas()) {
        if (schema.name == name) return &schema;
    }
    return nullptr;
}

const std::string& TableRow::Cell(const TableSchema& schema, std::string_view column) const {
    for (std::size_t i = 0; i < schema.columns.size(); ++i) {
        if (schema.columns[i].name == column) return cells.at(i);
    }
    throw std::logic_error("table " + schema.name + " has no column " + std::string(column));
}

std::int32_t ParseIntegerCell(std::string_view cell) {
    std::string_view text = TrimSpace(cell);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        throw std::invalid_argument("not an integer: '" + std::string(cell) + "'");
    }
    return value;
}

float ParseRealCell(std::string_view cell) { return static_cast<float>(ParseInvariant(cell)); }

bool ParseBooleanCell(std::string_view cell) {
    std::string lower;
    for (char c : TrimSpace(cell))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw std::invalid_argument("not True or False: '" + std::string(cell) + "'");
}

std::vector<double> ParseListCell(std::string_view cell, bool integers) {
    std::vector<double> values;
    std::size_t start = 0;
    while (true) {
        std::size_t end = cell.find_first_of(",|", start);
        std::string_view part =
            cell.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        double value = ParseInvariant(part);
        if (integers && value != std::floor(value)) {
            throw std::invalid_argument("not a whole number: '" + std::string(part) + "'");
        }
        values.push_back(value);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return values;
}

void Append7BitInt(std::string& out, std::int32_t value) {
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
        ++line;
        if (end == std::string_view::npos) {
            pos = text.size();
        } else {
            pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        }
        if (lineText.empty() || lineText.front() == '#') continue;

        std::vector<std::string> cells;
        std::size_t start = 0;
        while (true) {
            std::size_t tab = lineText.find('\t', start);
            cells.emplace_back(TrimQuotes(lineText.substr(start, tab == std::string_view::npos ? tab : tab - start)));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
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
            row.id = ParseIntegerCell(cells[1]);
        } catch (const std::invalid_argument& error) {
            throw TableError(line, std::string("Id: ") + error.what());
        }
        if (!ids.insert(row.id).second) throw TableError(line, "the id " + std::to_string(row.id) + " repeats");
        for (std::size_t i = 0; i < schema.columns.size(); ++i) {
            const std::string& cell = cells[schema.firstCell + i];
            try {
                CheckCell(schema.columns[i], cell);
            } catch (const std::invalid_argument& error) {
                throw TableError(line, schema.columns[i].name + ": " + error.what());
            }
            row.cells.push_back(cell);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string EncodeBinaryTable(const TableSchema& schema, const std::vector<TableRow>& rows) {
    std::string out;
    for (const auto& row : rows) {
        std::string record;
        Append7BitInt(record, row.id);
        for (std::size_t i = 0; i < schema.columns.size(); ++i) {
            const std::string& cell = row.cells[i];
            switch (schema.columns[i].type) {
                case T::Integer: Append7BitInt(record, ParseIntegerCell(cell)); break;
                case T::Real: {
                    // IEEE 754 binary32, little-endian.
                    float value = ParseRealCell(cell);
                    std::uint32_t bits;
                    std::memcpy(&bits, &value, 4);
                    for (int b = 0; b < 4; ++b)
                        record += static_cast<char>((bits >> (8 * b)) & 0xff);
                    break;
                }
                case T::Boolean: record += static_cast<char>(ParseBooleanCell(cell) ? 1 : 0); break;
                case T::Text:
                case T::IntegerList:
                case T::RealList: AppendText(record, cell); break;
            }
        }
        AppendText(out, record);
    }
    return out;
}

}  // namespace content
