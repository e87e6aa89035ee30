#pragma once
/// The deal of one daily-challenge day; the id is the date as year, two-digit month and
/// two-digit day.
#include <string>

#include "services/datatable/DataRowBase.h"

namespace sol::game {

class CFChallengeDecksInfo : public DataRowBase {
public:
    CFChallengeDecksInfo() = default;
    CFChallengeDecksInfo(int id, std::string value) : mId(id), mValue(std::move(value)) {}

    int Id() const override { return mId; }
    /// Cells: 1 id, 3 the deal text, 4 the difficulty.
    bool ParseDataRow(std::string_view dataRowString, const void* userData) override;
    using DataRowBase::ParseDataRow;

    const std::string& Value() const { return mValue; }
    int Diffculty() const { return mDiffculty; }

private:
    int mId = 0;
    std::string mValue;
    int mDiffculty = 0;
};

}  // namespace sol::game
