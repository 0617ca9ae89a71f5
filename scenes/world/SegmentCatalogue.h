#pragma once
// The platform segment templates: every type in every section, each with its own scenery, its
// ground, its visible trigger, its brand holders and the obstacles built into it.
//
// All segments are kSegmentLength long; the root sits at the near end, the start point on the
// ground under it (kGroundHeight) and the end point at the far end level with the root, so
// consecutive segments line up. Ground colliders sit two levels below the root ("Track/Ground"),
// where the coin spawner looks for the segment a ground hit belongs to. The visible trigger spans
// the lanes at the near end, clear of every tile; sound triggers of driving vehicles follow it.
//
// Segments that carry patterns keep their lanes clear: their scenery stands beside the track.
// The segments whose own obstacles make the course (parked and driving vehicles, barriers) take
// no pattern (DontSpawnObstacles), and the level check walks them as they are. Every vehicle
// drives in a lane; the train track runs beside the lanes on the right (x 5 at stations, 5.5
// elsewhere, where the generator sends the train).

#include "engine/util/Math.h"
#include "game/world/EBrandingType.h"
#include "game/world/EPlatformTypes.h"
#include "game/world/PatternChecker.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace scenes {

enum class AttachedKind {
    ParkedCar,
    ParkedVan,
    Taxi,             // drives at the runner
    Bus,              // drives at the runner
    ConcreteBarrier,  // low: jump it
    TutorialBlock,    // the tutorial's four obstacles
    TutorialJump,
    TutorialSlide,
};

struct AttachedSpec {
    std::string_view Name;  // unique within its segment: the tutorial tells its obstacles apart by name
    AttachedKind Kind;
    int Lane;
    float Z;  // centre, from the segment's near end
};

struct SegmentPlan {
    std::string_view Name;
    game::EPlatformTypes Type;
    game::EPlatformSections Section;
    bool DontSpawnObstacles = false;
    std::vector<AttachedSpec> Attached;
    int Variant = 0;  // which scenery of its type and section
    float Length = 0; // 0: kSegmentLength
};

// The templates the generator pools, in pool order.
const std::vector<SegmentPlan>& SegmentPlans();
// The tutorial segment: a station two segments long whose four obstacles ask for left, right,
// up and down in turn of a runner starting in the middle lane.
const SegmentPlan& TutorialSegmentPlan();

// "World/Segment/<Name>", made once per name and kept for the process.
const std::string& SegmentTemplateName(const SegmentPlan& plan);
// The segment's object, inactive, with its PlatformSegment initialised from the plan.
engine::SceneObject& BuildSegment(const SegmentPlan& plan, engine::SceneObject* parent);

// Colliders of an attached obstacle relative to its ground point (its position), and whether it
// drives (and in what time) or plays a sound.
const std::vector<game::CheckBox>& AttachedColliders(AttachedKind kind);
bool IsVehicle(AttachedKind kind);
float DriveSeconds(AttachedKind kind);
// The level check's view of a segment.
game::SegmentShape SegmentShapeOf(const SegmentPlan& plan);

}  // namespace scenes
