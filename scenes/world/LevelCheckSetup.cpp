#include "scenes/world/LevelCheckSetup.h"

#include "scenes/world/ObstacleCatalogue.h"
#include "scenes/world/SegmentCatalogue.h"
#include "scenes/world/WorldTuning.h"

namespace scenes {

game::PatternCheckSetup MakePatternCheckSetup() {
    game::PatternCheckSetup setup;
    setup.Runner.JumpHeight = kRunnerJumpHeight;
    setup.Runner.LaneSize = kLaneSize;
    setup.Grid.LaneSize = kLaneSize;
    setup.Obstacles = ObstacleShapes();
    setup.DefaultType = game::EObstacleTypes::Jump1x1;
    for (const SegmentSpec& spec : SegmentSpecs()) setup.Segments.push_back(SegmentShapeOf(spec));
    return setup;
}

}  // namespace scenes
