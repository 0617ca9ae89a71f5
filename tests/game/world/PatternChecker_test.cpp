// The pattern checker: the placement rules it lays a pattern with, and walks that find a way
// through exactly when the runner's motion rules leave one.

#include "game/world/LevelData.h"
#include "game/world/PatternChecker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace world_tests {
namespace {

using engine::Vec3;
using game::CheckBox;
using game::EObstacleTypes;
using game::EPlatformTypes;
using game::ObstacleShape;
using game::PatternChecker;
using game::SegmentShape;

// Obstacles sized like the game's: too tall to jump, low to jump, a slide-only volume, a
// slide-or-jump volume, a two-lane and a two-row jump.
std::vector<ObstacleShape> Shapes() {
    const auto solid = [](Vec3 min, Vec3 max) { return CheckBox{min, max, false}; };
    const auto volume = [](Vec3 min, Vec3 max) { return CheckBox{min, max, true}; };
    return {
        {"Block", EObstacleTypes::Block1Tile, {}, {}, {solid({-0.95f, 0, -0.95f}, {0.95f, 3.2f, 0.95f})}},
        {"Hurdle", EObstacleTypes::Jump1x1, {}, {}, {solid({-0.9f, 0, -0.6f}, {0.9f, 0.7f, 0.6f})}},
        {"Bench", EObstacleTypes::Jump1x2, {3}, {}, {solid({-0.9f, 0, -0.6f}, {3.1f, 0.7f, 0.6f})}},
        {"Cart", EObstacleTypes::Jump2x1, {}, {}, {solid({-0.9f, 0, -0.95f}, {0.9f, 0.7f, 3.05f})}},
        {"Bar", EObstacleTypes::SlideJump, {}, {EPlatformTypes::Highway}, {volume({-0.95f, 0, -0.3f}, {0.95f, 1.0f, 0.3f})}},
        {"Gantry", EObstacleTypes::SlideOnly, {}, {}, {volume({-0.95f, 0, -0.3f}, {0.95f, 5.0f, 0.3f})}},
    };
}

game::PatternCheckSetup CheckSetup(std::vector<SegmentShape> segments = {{"Plain", EPlatformTypes::Station, false, 30, {}, {}}}) {
    game::PatternCheckSetup setup;
    setup.Obstacles = Shapes();
    setup.Segments = std::move(segments);
    return setup;
}

// Rows from row 0: '.' empty, B block, j hurdle, W bench, J cart, s bar, S gantry, 7 an unknown
// number.
game::ObstacleData Pattern(const std::vector<std::string>& rows) {
    game::ObstacleData p;
    p.Name = "test";
    p.Data = game::CellGrid(static_cast<int>(rows.size()), 3);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 3; ++c) {
            const char ch = rows[r][static_cast<size_t>(c)];
            const char* id = ch == 'B'   ? "Block1Tile"
                             : ch == 'j' ? "1"
                             : ch == 'W' ? "Jump1x2"
                             : ch == 'J' ? "Jump2x1"
                             : ch == 's' ? "SlideJump"
                             : ch == 'S' ? "SlideOnly"
                             : ch == '7' ? "7"
                                         : "00";
            p.Data.At(static_cast<int>(r), c).PatternID = id;
        }
    }
    return p;
}

TEST(PatternChecker, FindsAWayExactlyWhenTheRulesLeaveOne) {
    struct Case {
        std::vector<std::string> rows;
        int row;  // the first impassable row, -1: a way through
    };
    const Case cases[] = {
        {{"...", "...", "BBB"}, 2},                 // nothing gets past a wall
        {{"...", "...", "jjj"}, -1},                // jump it
        {{"...", "...", "SSS"}, -1},                // slide under it
        {{"...", "...", "sss"}, -1},                // either
        {{"...", "...", "JJJ"}, -1},                // a long jump
        {{"...", "...", "...", "...", "...", "BBB"}, 5},
        {{"...", "SSS", "jjj"}, 2},                 // no jump from under a gantry two units before a hurdle
        {{"...", "jjj", "SSS"}, 2},                 // nor a slide in the air over it
        {{"...", "...", "BBj", "...", "...", "..."}, -1},
        // From lane 1 between two walls to lane 2 behind a wall in 0.2 units: no.
        {{"B.B", "BB."}, 1},
        {{"...", "BBj", "BBS"}, 2},                 // a jump from lane 2 lands under the gantry
    };
    const PatternChecker checker(CheckSetup());
    for (const Case& c : cases) {
        const std::optional<game::PatternProblem> p = checker.CheckPattern(Pattern(c.rows), 3);
        std::string rows;
        for (const std::string& r : c.rows) rows += r + "|";
        if (c.row < 0) {
            EXPECT_FALSE(p) << rows << " " << p->Describe();
        } else {
            ASSERT_TRUE(p) << rows;
            EXPECT_EQ(p->Row, c.row) << rows << " " << p->Describe();
            EXPECT_EQ(p->Pattern, 3);
            EXPECT_FALSE(p->CannotSettle);
        }
    }
}

TEST(PatternChecker, ReportsTheSpeedAndLaneOfTheFirstFailure) {
    // From lane 0 the runner needs two lane changes and a slide before row 0: in time at the
    // start speed, not at higher speeds.
    const PatternChecker checker(CheckSetup());
    const std::optional<game::PatternProblem> p = checker.CheckPattern(Pattern({"BBS"}), 0);
    ASSERT_TRUE(p);
    EXPECT_GT(p->Speed, 10.0f);
    EXPECT_EQ(p->EntryLane, 0);
    EXPECT_EQ(p->Segment, "Plain");
    EXPECT_NE(p->Describe().find("no way past row 0"), std::string::npos) << p->Describe();
}

TEST(PatternChecker, AWayThroughIsTheSwipesThatMakeIt) {
    const PatternChecker checker(CheckSetup());
    std::vector<CheckBox> laid;
    checker.Lay(Pattern({"...", "...", "BB.", "...", "...", "...", "...", "jjj"}), checker.Setup().Segments[0], laid);
    const std::optional<std::vector<game::WaySwipe>> way = checker.FindWay(laid, checker.Setup().Segments[0], 10, 0);
    ASSERT_TRUE(way);
    // Two lanes right, then a jump.
    ASSERT_EQ(way->size(), 3u);
    EXPECT_EQ((*way)[0].Swipe, game::WaySwipe::Kind::Right);
    EXPECT_EQ((*way)[1].Swipe, game::WaySwipe::Kind::Right);
    EXPECT_EQ((*way)[2].Swipe, game::WaySwipe::Kind::Up);
    EXPECT_LT((*way)[0].Step, (*way)[1].Step);
}

TEST(PatternChecker, ARunnerStillInTheAirAtTheSegmentsEndCannotSettle) {
    // A segment that ends right after its last row leaves no room to land from the jump over it.
    const PatternChecker checker(CheckSetup({{"Short", EPlatformTypes::Station, false, 23.5f, {}, {}}}));
    const std::optional<game::PatternProblem> p =
        checker.CheckPattern(Pattern({"...", "...", "...", "...", "...", "...", "...", "jjj"}), 0);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->CannotSettle);
}

std::vector<Vec3> Centres(const std::vector<CheckBox>& boxes) {
    std::vector<Vec3> centres;
    for (const CheckBox& b : boxes) centres.push_back((b.Min + b.Max) * 0.5f);
    return centres;
}

TEST(PatternCheckerLay, LaysRowsWithinTheTileGridOnly) {
    const PatternChecker checker(CheckSetup());
    std::vector<CheckBox> laid;
    checker.Lay(Pattern({"B..", "...", "...", "...", "...", "...", "...", "..B", "BBB", "BBB"}), checker.Setup().Segments[0],
                laid);
    ASSERT_EQ(laid.size(), 2u);
    const game::TileGrid& grid = checker.Setup().Grid;
    EXPECT_FLOAT_EQ(Centres(laid)[0].z, grid.TilePosition(0, 0).z);
    EXPECT_FLOAT_EQ(Centres(laid)[1].z, grid.TilePosition(2, 7).z);
    EXPECT_FLOAT_EQ(grid.TilePosition(2, 7).z, 6.44f + 7 * 2.1f);
}

TEST(PatternCheckerLay, FallsBackToTheDefaultTypeOrLeavesTheCellEmpty) {
    const PatternChecker checker(CheckSetup({{"Highway", EPlatformTypes::Highway, false, 30, {}, {}}}));
    std::vector<CheckBox> laid;
    // The bench avoids the right lane: a hurdle stands there instead. An unknown number becomes
    // the default too. The bar avoids highways, and so does nothing else: a hurdle.
    checker.Lay(Pattern({"..W", ".7.", "s.."}), checker.Setup().Segments[0], laid);
    ASSERT_EQ(laid.size(), 3u);
    for (const CheckBox& b : laid) {
        EXPECT_FALSE(b.IsTrigger);
        EXPECT_NEAR(b.Max.x - b.Min.x, 1.8f, 1e-5f);
        EXPECT_NEAR(b.Max.y, 0.7f, 1e-5f);
    }
    // A default that cannot stand there either leaves the cell empty.
    game::PatternCheckSetup setup = CheckSetup({{"Highway", EPlatformTypes::Highway, false, 30, {}, {}}});
    setup.DefaultType = EObstacleTypes::SlideJump;
    const PatternChecker strict(std::move(setup));
    strict.Lay(Pattern({"..W", "s.."}), strict.Setup().Segments[0], laid);
    EXPECT_TRUE(laid.empty());
}

TEST(PatternCheckerLay, SkipsTilesSomethingAlreadyStandsOn) {
    // A parked car covers lane 0 over rows 1 and 2; a cart covers its own tile and the next row's.
    SegmentShape road{"Road", EPlatformTypes::Road, false, 30, {{{-3.1f, 0, 7.0f}, {-1.3f, 1.5f, 11.0f}, false}}, {}};
    const PatternChecker checker(CheckSetup({road}));
    std::vector<CheckBox> laid;
    checker.Lay(Pattern({"...", "B.J", "B.j", "..j"}), road, laid);
    const std::vector<Vec3> centres = Centres(laid);
    ASSERT_EQ(centres.size(), 2u);  // the cart at row 1 and the hurdle at row 3
    EXPECT_NEAR(centres[0].z, 8.54f + 1.05f, 1e-4f);
    EXPECT_NEAR(centres[1].z, 6.44f + 3 * 2.1f, 1e-4f);
}

TEST(PatternChecker, SegmentsThatTakeNoPatternAreWalkedAsTheyAre) {
    // A bus driving at the runner in the middle lane between two walls: no way past it.
    game::VehicleShape bus;
    bus.Boxes = {{{-1.0f, 0, 19.5f}, {1.0f, 3.0f, 28.5f}, false}};
    bus.StartZ = 24;
    bus.TargetZ = -15;
    bus.DriveSeconds = 4.6f;
    const CheckBox wallLeft{{-3.2f, 0, 12.0f}, {-1.25f, 3.0f, 30.0f}, false};
    const CheckBox wallRight{{1.25f, 0, 12.0f}, {3.2f, 3.0f, 30.0f}, false};
    SegmentShape trap{"Trap", EPlatformTypes::Road, true, 30, {wallLeft, wallRight}, {bus}};
    SegmentShape open{"Open", EPlatformTypes::Road, true, 30, {wallLeft}, {bus}};
    const PatternChecker checker(CheckSetup({trap, open}));
    const std::vector<game::PatternProblem> problems = checker.CheckSegments();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Segment, "Trap");
    EXPECT_EQ(problems[0].Pattern, -1);
    // Patterns are not laid on them.
    EXPECT_FALSE(checker.CheckPattern(Pattern({"BBB"}), 0));
}

}  // namespace
}  // namespace world_tests
