#pragma once
/// A deal of the main game or of the theme game, with the tasks of the deal. The id is the deal
/// number that "DeckId" and "ThemeDeckId" remember; the deal text stands in cell 2.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFDecksInfo : public DataRow<CFDecksInfo> {
public:
    CFDecksInfo() = default;
    CFDecksInfo(int id, std::string value, int type, std::vector<int> conditionType, std::string conditionValue)
        : mValue(std::move(value)),
          mType(type),
          mConditionType(std::move(conditionType)),
          mConditionValue(std::move(conditionValue)) {
        m_Id = id;
    }
    /// The deal text stands in cell 2 of a text row.
    static constexpr std::size_t FirstCell = 2;
    const std::string& Value() const { return mValue; }
    int Type() const { return mType; }
    const std::vector<int>& ConditionType() const { return mConditionType; }
    const std::string& ConditionValue() const { return mConditionValue; }

    static constexpr auto Fields() {
        return std::tuple{Field{"Value", &CFDecksInfo::mValue}, Field{"Type", &CFDecksInfo::mType},
                          Field{"ConditionType", &CFDecksInfo::mConditionType},
                          Field{"ConditionValue", &CFDecksInfo::mConditionValue}};
    }

private:
    std::string mValue;
    int mType = 0;
    std::vector<int> mConditionType;
    std::string mConditionValue;
};

}  // namespace sol::game
