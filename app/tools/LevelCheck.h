#pragma once
// `zarvo-run --check-level FILE`: reads a level data file, checks its format the way the game
// loads it, and walks every pattern on every segment template at every speed from each lane with
// the runner's motion rules. Prints the first impassable row of each pattern that has one, and a
// warning for what the game takes but would not lay as written (a number that is no obstacle
// type, rows beyond a segment's tile rows). Exit code 0 when every pattern has a way through, 1
// when some have not, 2 when the file cannot be read (a link, not a regular file, too large) or
// is rejected.

#include <string>

namespace app {

int RunLevelCheck(const std::string& path);

}  // namespace app
