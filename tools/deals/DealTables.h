#pragma once
// The two deal tables as tab-separated text: one row a line, lines starting with '#' are
// comments, cell 0 is ignored, cell 1 is the row id.
//   DecksInfo:          -  Id  Value  Type  ConditionType  ConditionValue
//   ChallengeDecksInfo: -  Id  -      Value Diffculty
#include <string>
#include <vector>

namespace deals {

struct DeckRow {
    int id = 0;
    std::string value;  // the deal string
    int type = 0;       // 1 and 2 chapter deals (the two deck groups), 3 theme deals
    std::vector<int> conditionType;
    std::string conditionValue;
};

struct ChallengeRow {
    int id = 0;  // yyyymmdd
    std::string value;
    int difficulty = 1;
};

std::vector<DeckRow> ReadDecks(const std::string& path);
std::vector<ChallengeRow> ReadChallenges(const std::string& path);
void WriteDecks(const std::string& path, const std::vector<DeckRow>& rows);
void WriteChallenges(const std::string& path, const std::vector<ChallengeRow>& rows);

/// The deal string's card ids; throws sol::ParseError when it is not a deal.
std::vector<int> DealIds(const std::string& value);

}  // namespace deals
