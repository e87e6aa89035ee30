/*
 * Stores two text columns and one integer that the row base reads in list order.
 */
#pragma once
/// A language the language screen offers, in display order.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFLanguageInfo : public DataRow<CFLanguageInfo> {
public:
    const std::string& Language() const { return mLanguage; }
    const std::string& Name() const { return mName; }
    int Type() const { return mType; }

    // Cells 3, 4 and 5; a text row with fewer than 6 cells is refused, and further cells are
    // ignored.
    static constexpr auto Fields() {
        return std::tuple{Field{"Language", &CFLanguageInfo::mLanguage}, Field{"Name", &CFLanguageInfo::mName},
                          Field{"Type", &CFLanguageInfo::mType}};
    }

private:
    std::string mLanguage;
    std::string mName;
    int mType = 0;
};

}  // namespace sol::game
