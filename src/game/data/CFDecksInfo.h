#pragma once
/// A deal of the main game or of the theme game, with the tasks of the deal. Rows are read
/// from the DecksInfo table; the id is the deal number that "DeckId" and "ThemeDeckId"
/// remember.
#include <string>
#include <vector>

#include "services/datatable/DataRowBase.h"

namespace sol::game {

class CFDecksInfo : public DataRowBase {
public:
    CFDecksInfo() = default;
    CFDecksInfo(int id, std::string value, int type, std::vector<int> conditionType, std::string conditionValue)
        : mId(id),
          mValue(std::move(value)),
          mType(type),
          mConditionType(std::move(conditionType)),
          mConditionValue(std::move(conditionValue)) {}

    int Id() const override { return mId; }
    /// Cells: 1 id, 2 the deal text, 3 the deck group, 4 the task ids, 5 the task values.
    bool ParseDataRow(std::string_view dataRowString, const void* userData) override;
    using DataRowBase::ParseDataRow;

    const std::string& Value() const { return mValue; }
    int Type() const { return mType; }
    const std::vector<int>& ConditionType() const { return mConditionType; }
    const std::string& ConditionValue() const { return mConditionValue; }

private:
    int mId = 0;
    std::string mValue;
    int mType = 0;
    std::vector<int> mConditionType;
    std::string mConditionValue;
};

}  // namespace sol::game
