// The level data reader and the level check on arbitrary text: reading either takes the text or
// says why not, and a text it takes goes through the check that --check-level runs, the unlaid
// rows and the walk of every pattern. Nothing may crash, hang or reach undefined behaviour.

#include "game/world/LevelDataLoader.h"
#include "game/world/PatternChecker.h"
#include "scenes/world/LevelCheckSetup.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const game::PatternChecker checker(scenes::MakePatternCheckSetup());
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    std::vector<std::string> warnings;
    const std::optional<game::LevelData> level = game::LevelDataLoader::Parse(text, &problem, &warnings);
    if (!level) {
        // A rejection always says why.
        if (problem.empty()) __builtin_trap();
        return 0;
    }
    checker.UnlaidRows(*level);
    checker.CheckAll(*level);
    return 0;
}
