#pragma once
// Which offer a no-ads message belongs to.

namespace game {

enum class ECallType { EarnGold = 0, SkipMission = 1, Revive = 2 };

}  // namespace game
