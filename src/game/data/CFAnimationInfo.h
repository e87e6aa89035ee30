#pragma once
/// One card-dance track's path: x,y pairs separated by '|'.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFAnimationInfo : public DataRow<CFAnimationInfo> {
public:
    const std::string& Value() const { return mValue; }

    static constexpr auto Fields() { return std::tuple{Field{"Value", &CFAnimationInfo::mValue}}; }

private:
    std::string mValue;
};

}  // namespace sol::game
