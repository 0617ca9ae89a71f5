#pragma once
// The obstacle patterns of the level, as the "LevelData" resource writes them.
//
// A pattern is a grid of cells, rows along the track by three lanes; row 0 lies nearest the
// segment's near end. Each cell is empty ("00") or names an obstacle type (by name or number).
// The records are plain data with the member names of the JSON file; reading and checking the
// file is LevelDataLoader's job.

#include "engine/core/Channel.h"
#include "engine/core/ObjectMemory.h"

#include <string>
#include <vector>

namespace game {

// Where a cell sits in its pattern, as the pattern editor wrote it. The game does not read it;
// the member name keeps the file's spelling.
struct CellPos {
    int Row = 0;
    int Coulmn = 0;
};

struct CellData {
    std::string PatternID = "00";
    game::CellPos CellPos;
};

// A rectangular grid of cells indexed [row, column]. The cells live in the object memory: the
// level driver of every game scene takes its own copy of the patterns, in the blocks the last
// one's copy left.
class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int rows, int columns) : _rows(rows), _columns(columns), _cells(static_cast<size_t>(rows * columns)) {}

    int Rows() const { return _rows; }
    int Columns() const { return _columns; }
    CellData& At(int row, int column) { return _cells[static_cast<size_t>(row * _columns + column)]; }
    const CellData& At(int row, int column) const { return _cells[static_cast<size_t>(row * _columns + column)]; }

private:
    int _rows = 0;
    int _columns = 0;
    std::vector<CellData, engine::ObjectAllocator<CellData>> _cells;
};

struct ObstacleData {
    CellGrid Data;
    std::string Name;  // the pattern's name, for people and log lines
    std::string UID;   // the pattern's identifier, for the pattern editor
};

struct LevelData {
    std::vector<ObstacleData> Levels;
};

// Every pattern has exactly this many columns: one per lane.
inline constexpr int kPatternColumns = 3;

// The run manager announces the level's patterns here at each game scene load (tutorial run:
// the tutorial is not complete); the level driver listens. GameManager::OnLevelDataLoaded is
// this channel.
inline engine::Channel<bool, const LevelData&> OnLevelDataLoaded;

}  // namespace game
