#pragma once
/// A table background offered by the developer panel.
#include "game/data/DataRow.h"
#include "game/data/PickerRow.h"

namespace sol::game {

class CFBgEffectInfo : public DataRow<CFBgEffectInfo, PickerRow> {};

}  // namespace sol::game
