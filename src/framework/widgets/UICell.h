#pragma once
/// The base of an item view's component in a recycling list: the list hands it to the cell
/// callback with the view. Idx is the data index its user records; the list never writes it.
#include "engine/scene/Component.h"

namespace sol {

class UICell : public Component {
public:
    int Idx = 0;
};

}  // namespace sol
