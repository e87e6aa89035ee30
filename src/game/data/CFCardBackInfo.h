#pragma once
/// A card back; the id is what "GameCardBackSkinKey" holds.
#include "game/data/DataRow.h"
#include "game/data/PickerRow.h"

namespace sol::game {

class CFCardBackInfo : public DataRow<CFCardBackInfo, PickerRow> {};

}  // namespace sol::game
