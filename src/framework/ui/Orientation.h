#pragma once
/// The two ways a screen can stand, the payload of the "Orientation" notification and the
/// number the platform side uses for it, and the two hands a layout can be mirrored for.
namespace sol {

enum class Orientation { LANDSCAPE = 1, PORTRAIT = 2 };
enum class LeftRightHand { Left = 1, Right = 2 };

}  // namespace sol
