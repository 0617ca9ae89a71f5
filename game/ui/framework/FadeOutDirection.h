#pragma once
// Where a panel's slide-out goes when it leaves by the edge of the screen (UIShowHideAnimations).

#include <cstdint>

namespace game {

enum class FadeOutDirection : int32_t { X_Axis = 0, X_Axis_Negative = 1, Y_Axis = 2, Y_Axis_Negative = 3 };

}  // namespace game
