// Laying patterns: which cells get which obstacle, where it stands, and freeing behind the line
// and around a revived runner.

#include "engine/util/Random.h"
#include "game/world/LevelData.h"
#include "game/world/ObstacleGenerator.h"
#include "tests/game/world/WorldFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace world_tests {
namespace {

using game::Obstacle;
using game::ObstacleGenerator;
using game::PlatformSegment;

// Lays small grids of pattern cells on platform segments and reads back which obstacles the
// generator placed, kept and freed. SetUp gives each test its own generator with four obstacle
// kinds. A test builds a segment, steps a frame, lays a grid on it, and then Placed turns world
// positions back into lanes and rows. The generator's active list shows what stands on the track,
// and its pool shows what was ever made.
class ObstacleGeneratorTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The bench's box is 4.0 wide and shifted by 1.1, so it reaches from -0.9 to 3.1 and
        // covers the lane to its right. Its avoided lane 3 is column 2 of a grid, since avoided
        // lanes count from one.
        _templates = {
            RegisterObstacle("Block", EObstacleTypes::Block1Tile, {1.9f, 3.2f, 1.9f}),
            RegisterObstacle("Hurdle", EObstacleTypes::Jump1x1, {1.8f, 0.7f, 1.2f}),
            RegisterObstacle("Bench", EObstacleTypes::Jump1x2, {4.0f, 0.7f, 1.2f}, false, {3}, {}, {1.1f, 0, 0}),
            RegisterObstacle("Gantry", EObstacleTypes::SlideOnly, {1.9f, 5.0f, 0.6f}, true, {}, {EPlatformTypes::Road}),
        };
        SceneObject& host = SceneObject::Create("ObstacleGenerator");
        _generator = &host.AddComponent<ObstacleGenerator>();
        // The mask and the template names are assigned before Initialize, so that it already finds
        // all four kinds.
        _generator->_groundLayerMask = scenes::kGroundMask;
        _generator->_obstacleTemplateList = _templates;
        _generator->Initialize();
    }

    PlatformSegment& Segment(EPlatformTypes type, std::vector<TestAttached> attached = {}, float z = 0) {
        SceneObject& root = BuildSegment(type, EPlatformSections::Loop, attached, kLength, false, nullptr);
        root.Node().SetPosition({0, 0, z});
        auto& s = *root.GetComponent<PlatformSegment>();
        s.Initialize(scenes::kGroundMask);
        s.Enable(true);
        return s;
    }

    // The outer index is the row, and row 0 lies nearest the segment's start. Each row must have
    // three entries, because the index is not checked.
    static game::CellGrid Grid(const std::vector<std::vector<const char*>>& rows) {
        game::CellGrid grid(static_cast<int>(rows.size()), 3);
        for (size_t r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < 3; ++c) grid.At(static_cast<int>(r), c).PatternID = rows[r][static_cast<size_t>(c)];
        }
        return grid;
    }

    // The placed obstacles as "name@lane,row" relative to the segment.
    std::multimap<std::string, std::pair<int, int>> Placed(const PlatformSegment& s) const {
        std::multimap<std::string, std::pair<int, int>> placed;
        for (const auto& ref : _generator->ActiveObstacles()) {
            // This is the node's position, not the centre of the box. A bench on lane 1 has its
            // box centre at x 1.1, which would round to lane 2.
            const Vec3 p = ref->Node().Position();
            // Lane centres are 2.2 apart with the middle one at 0, so x -2.2, 0 and 2.2 give lanes
            // 0, 1 and 2.
            const int lane = static_cast<int>(std::lround(p.x / 2.2f)) + 1;
            // Row 0 is 6.44 into the segment and rows are 2.1 apart: a local z of 12.74 gives 6.3
            // / 2.1 = row 3. Rounding absorbs float error.
            const int row = static_cast<int>(std::lround((p.z - s.Node().Position().z - 6.44f) / 2.1f));
            placed.emplace(ref->Owner().Name(), std::make_pair(lane, row));
        }
        return placed;
    }

    std::vector<std::string> _templates;
    ObstacleGenerator* _generator = nullptr;
};

TEST_F(ObstacleGeneratorTest, CellsBecomeTheirTypesOrTheDefaultOrStayEmpty) {
    PlatformSegment& road = Segment(EPlatformTypes::Road);
    StepFrames(1);
    // "00" is empty, "0" and "Block1Tile" are blocks; a bench on the right lane, which every bench
    // avoids, is the default hurdle; an unknown number too; a gantry on a road, which every gantry
    // avoids, is a hurdle as well.
    _generator->CreateObstacles(Grid({{"0", "00", "Block1Tile"}, {"00", "00", "Jump1x2"}, {"9", "00", "SlideOnly"}}), road);
    const auto placed = Placed(road);
    // Multimaps compare element by element, and equal names keep their insertion order. Obstacles
    // with the same name must therefore be listed in the order they were laid, row by row.
    const std::multimap<std::string, std::pair<int, int>> expected = {
        {"Block", {0, 0}}, {"Block", {2, 0}}, {"Hurdle", {2, 1}}, {"Hurdle", {0, 2}}, {"Hurdle", {2, 2}}};
    EXPECT_EQ(placed, expected);
    // Every obstacle stands on the ground, level.
    for (const auto& ref : _generator->ActiveObstacles()) {
        EXPECT_NEAR(ref->Node().Position().y, 0.0f, 1e-4f);
        EXPECT_EQ(ref->Node().Rotation(), engine::Quat::Identity());
    }
}

TEST_F(ObstacleGeneratorTest, ADefaultThatCannotStandThereLeavesTheCellEmpty) {
    // Gantries avoid roads, so neither the unknown "5" nor the bench refused on the right lane has
    // a usable fallback.
    _generator->_defaultObstacleType = EObstacleTypes::SlideOnly;
    PlatformSegment& road = Segment(EPlatformTypes::Road);
    StepFrames(1);
    _generator->CreateObstacles(Grid({{"00", "5", "Jump1x2"}}), road);
    EXPECT_TRUE(_generator->ActiveObstacles().empty());
}

TEST_F(ObstacleGeneratorTest, TenRowsOnEightTileRowsLayRowsZeroToSeven) {
    // Away from the origin, the rows read back correctly only if the obstacles follow the
    // segment's position.
    PlatformSegment& station = Segment(EPlatformTypes::Station, {}, 200);
    StepFrames(1);
    std::vector<std::vector<const char*>> rows(10, {"00", "1", "00"});
    _generator->CreateObstacles(Grid(rows), station);
    ASSERT_EQ(_generator->ActiveObstacles().size(), 8u);
    int row = 0;
    for (const auto& [name, at] : Placed(station)) {
        EXPECT_EQ(at.first, 1);
        EXPECT_LE(at.second, 7);
        ++row;
    }
    EXPECT_EQ(row, 8);
}

TEST_F(ObstacleGeneratorTest, OccupiedTilesStayEmpty) {
    // The segment's own car stands on lane 0, rows 1 and 2; a wide bench laid on lane 1 row 3
    // covers lane 2 of its row as well.
    PlatformSegment& road = Segment(EPlatformTypes::Station, {{0, 9.6f, {1.8f, 1.5f, 4.0f}}});
    StepFrames(1);
    _generator->CreateObstacles(
        Grid({{"0", "00", "00"}, {"0", "00", "00"}, {"0", "00", "00"}, {"00", "Jump1x2", "Block1Tile"}}), road);
    // Cells are laid from left to right, so the bench already reaches over lane 2 when the block's
    // turn comes, and the block is dropped.
    const std::multimap<std::string, std::pair<int, int>> expected = {{"Block", {0, 0}}, {"Bench", {1, 3}}};
    EXPECT_EQ(Placed(road), expected);
}

TEST_F(ObstacleGeneratorTest, AnObstacleWithNoGroundUnderItStaysWhereItWas) {
    PlatformSegment& station = Segment(EPlatformTypes::Station);
    StepFrames(1);
    SceneObject* obstacle = _generator->GetObstacle(EObstacleTypes::Block1Tile, EPlatformTypes::Station, 1);
    ASSERT_NE(obstacle, nullptr);
    // A starting place far from both the origin and the target shows that a failed ground search
    // leaves the position untouched.
    obstacle->Node().SetPosition({0, 0, 500});
    _generator->SetObstaclePosAndAngle(*obstacle, station.GetTilePosition(1, 0) + Vec3{0, 0, 1000});
    EXPECT_EQ(obstacle->Node().Position(), (Vec3{0, 0, 500}));
    EXPECT_TRUE(obstacle->ActiveSelf());
}

TEST_F(ObstacleGeneratorTest, FreesBehindTheLineAndAroundTheRunner) {
    PlatformSegment& station = Segment(EPlatformTypes::Station);
    StepFrames(1);
    std::vector<std::vector<const char*>> rows(8, {"00", "1", "00"});
    _generator->CreateObstacles(Grid(rows), station);  // hurdles at z 6.44 + 2.1 k
    _generator->DeleteObstacleCheck(8.54f);              // at or behind: rows 0 and 1
    EXPECT_EQ(_generator->ActiveObstacles().size(), 6u);
    // Within 3 of z 14.84 (row 4): rows 3, 4 and 5.
    _generator->DeleteObstacleAround({0, 0, 14.84f}, 3.0f);
    // Rows 2 and 6 are 4.2 away and survive, as does row 7.
    EXPECT_EQ(_generator->ActiveObstacles().size(), 3u);
    EXPECT_TRUE(Logs().Contains("DeleteObstacle"));
    // The pool holds used and free obstacles alike, so this checks the free flag against the
    // active list in both directions.
    for (const auto& ref : _generator->ObstaclePool()) {
        const bool placed = std::find(_generator->ActiveObstacles().begin(), _generator->ActiveObstacles().end(), ref) !=
                            _generator->ActiveObstacles().end();
        EXPECT_EQ(ref->IsFree(), !placed);
    }
}

TEST_F(ObstacleGeneratorTest, PrewarmCountsOnlyTheRowsASegmentLays) {
    // A thousand rows of blocks, of which a segment lays its eight tile rows.
    game::LevelData data;
    game::ObstacleData& pattern = data.Levels.emplace_back();
    pattern.Data = game::CellGrid(1000, 3);
    for (int r = 0; r < 1000; ++r) {
        for (int c = 0; c < 3; ++c) pattern.Data.At(r, c).PatternID = "Block1Tile";
    }
    PlatformSegment& s = Segment(EPlatformTypes::Station);
    StepFrames(1);
    // Initialize may already have filled the pool, so the limit below is counted from here.
    const size_t before = _generator->ObstaclePool().size();
    _generator->Prewarm(data, 2, s.TileCountZ());
    // Each cell may be a block or fall back to the default type: both kinds for two segments.
    const size_t perKind = static_cast<size_t>(2 * 3 * s.TileCountZ());
    // With eight tile rows perKind is 2 * 3 * 8 = 48, which allows 96 new obstacles. Counting all
    // thousand rows would ask for 6000 of each kind.
    EXPECT_LE(_generator->ObstaclePool().size(), before + 2 * perKind);
    const size_t prewarmed = _generator->ObstaclePool().size();
    _generator->CreateObstacles(pattern.Data, s);
    EXPECT_EQ(_generator->ActiveObstacles().size(), 3u * static_cast<size_t>(s.TileCountZ()));
    // One segment needs 24 blocks, which the prewarmed pool must supply without making more.
    EXPECT_EQ(_generator->ObstaclePool().size(), prewarmed);
}

TEST_F(ObstacleGeneratorTest, ThePoolGrowsToTheMostInUseAtOnceAndNoFurther) {
    engine::Random::Seed(4);
    // Nine obstacles per segment: three blocks, three hurdles asked for by number, and three more
    // hurdles in place of the unknown "5".
    const std::vector<std::vector<const char*>> rows = {
        {"0", "1", "00"}, {"00", "00", "0"}, {"1", "00", "1"}, {"00", "0", "00"}, {"5", "5", "5"}};
    size_t poolAfterWarmUp = 0;
    for (int i = 0; i < 60; ++i) {
        PlatformSegment& s = Segment(EPlatformTypes::Station, {}, static_cast<float>(i) * kLength);
        StepFrames(1);
        _generator->CreateObstacles(Grid(rows), s);
        // Three segments on the track at a time.
        _generator->DeleteObstacleCheck(static_cast<float>(i - 3) * kLength + kLength);
        // The peak of four segments is first reached at i = 3, so by now the pool should have its
        // final size.
        if (i == 10) poolAfterWarmUp = _generator->ObstaclePool().size();
        s.Owner().SetActive(false);
    }
    EXPECT_EQ(_generator->ObstaclePool().size(), poolAfterWarmUp);
    EXPECT_LE(_generator->ActiveObstacles().size(), 4u * 9u);
}

}  // namespace
}  // namespace world_tests
