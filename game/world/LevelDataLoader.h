#pragma once
// Reads and checks the level data. A text is taken only when it is valid JSON with at least one
// pattern, every row of every pattern has exactly three cells, and every cell has a PatternID
// that is "00", an obstacle type's name or a number. Anything else rejects the whole text, with a
// sentence naming the pattern and the cell at fault; the game then plays the level data it was
// built with (ShippedLevelDataText), so an edited file can never stop a run. A number that is
// not one of the obstacle types is taken with a warning naming the pattern and the cell: the
// placement lays the default type there, as it does for any type that cannot stand on a tile.
// Members the game does not read (Name, UID, CellPos) are taken when present and never checked.
//
// A level file is read only while it stays within kMaxFileBytes, and only when it is a regular
// file reached without a symbolic link.
//
// Load keeps what it parsed for the rest of the process: every game scene load reads the file
// again (an edit between runs is played at the next run), but parses it only when its text
// differs from the text last taken (its warnings are logged then), so a scene reload with the
// same file builds no records. A rejected text is not kept (it is checked again, and logged
// again, at every load); the shipped copy it falls back to is parsed once.

#include "game/world/LevelData.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LevelDataLoader {
public:
    // Ten times the shipped file; a file beyond it is no level data anyone wrote by hand.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // The records of `json`, or nothing with `problem` saying what is wrong and where. Each cell
    // taken with a warning adds a sentence to `warnings`.
    static std::optional<LevelData> Parse(std::string_view json, std::string* problem = nullptr,
                                          std::vector<std::string>* warnings = nullptr);
    // The text of a level file, or nothing with `problem` saying why it is refused.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* problem);

    // The level data of the resource "LevelData"; when it is missing or rejected, a log line says
    // why and the shipped copy is used. Only when the shipped copy is broken too (a build made from
    // a broken file, which the level check test stops) is the result empty. The records are the
    // loader's own and stay as they are until the next Load; call it on the main thread only.
    static const LevelData& Load();
    // The same for a given text; `source` names it in the log line.
    static LevelData LoadText(std::string_view json, std::string_view source);
};

// The level data file as it was when the game was built.
std::string_view ShippedLevelDataText();

}  // namespace game
