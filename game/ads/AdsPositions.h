#pragma once
// Where on the screen an advert is placed. The numbers are stored and compared.

namespace game {

enum class AdsPositions { Top = 0, Bottom = 1, Top_Left = 2, Top_Right = 3, Bottom_Left = 4, Bottom_Right = 5 };

}  // namespace game
