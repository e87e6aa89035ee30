#pragma once
/// The deal of one daily-challenge day; the id is the date as year, two-digit month and
/// two-digit day.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFChallengeDecksInfo : public DataRow<CFChallengeDecksInfo> {
public:
    CFChallengeDecksInfo() = default;
    CFChallengeDecksInfo(int id, std::string value) : mValue(std::move(value)) { m_Id = id; }
    const std::string& Value() const { return mValue; }
    int Diffculty() const { return mDiffculty; }

    static constexpr auto Fields() {
        return std::tuple{Field{"Value", &CFChallengeDecksInfo::mValue},
                          Field{"Diffculty", &CFChallengeDecksInfo::mDiffculty}};
    }

private:
    std::string mValue;
    int mDiffculty = 0;
};

}  // namespace sol::game
