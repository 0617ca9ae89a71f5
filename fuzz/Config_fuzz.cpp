// Every reader of the shipped configuration files on arbitrary text; the first byte picks the
// reader (its value modulo 4: a corpus file starts with "0" Settings, "1" LevelGeneration, "2"
// PowerUpSpawn or "3" PowerUpUpgrades), the rest is the file. A text a reader takes is then used the way the game uses it (the
// repetition draws, the power-up draw list), so a value that passes the checks but cannot be
// used shows up as undefined behaviour here.

#include "game/foundation/ZarvoSettings.h"
#include "game/progression/PowerUpUpgradeTables.h"
#include "game/world/LevelGenerationData.h"
#include "game/world/PowerUpDetails.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Reject(const std::string& problem) {
    // A rejection always says why.
    if (problem.empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string problem;
    switch (data[0] % 4) {
        case 0:
            game::ZarvoSettings::FromJson(text);
            break;
        case 1:
            if (const auto ranges = game::LevelGenerationData::Parse(text, &problem)) {
                for (const game::PlatformGenerationData& d : ranges->PlatformGenerationDataList) {
                    d.Repition.RandomBetweenRangeInInt();
                }
            } else {
                Reject(problem);
            }
            break;
        case 2:
            if (const auto weights = game::PowerUpSpawnWeights::Parse(text, &problem)) {
                // The draw list stays small: at most a hundred entries a power-up.
                for (const game::PowerUpDetails& d : *weights) {
                    if (d.DrawListEntries() > game::PowerUpSpawnWeights::kMaxWeight * 10) __builtin_trap();
                }
            } else {
                Reject(problem);
            }
            break;
        default:
            if (!game::PowerUpUpgradeTables::Parse(text, &problem)) Reject(problem);
            break;
    }
    return 0;
}
