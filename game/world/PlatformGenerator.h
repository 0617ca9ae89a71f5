#pragma once
// Owns every platform segment and streams the track: builds a pool of segments from templates,
// decides the type and section of each next segment, lays it at the end of the last one, frees
// segments that fell behind the runner, and sends the train down the track now and then.
//
// Types come in runs: a Start, as many Loops as the type's repetition range draws, and an Exit.
// Each new run's type is drawn from a bag without replacement that is refilled, leaving out the
// type just finished, when it runs empty. While the scooter flies, roofless mode closes the
// current run with its Exit and then lays roofless-station Loops; normal generation resumes with
// a roofless-station Exit.
//
// It does not run by itself: the level driver calls it once per frame (see LevelManager). Two
// points travel with the runner: the look-ahead point (the track reaches it) and the delete point
// (segments wholly behind it are freed); Initialize moves them four segment lengths ahead and
// one behind. Segments are never destroyed during a run; an instance is made during play only
// when no free instance of the wanted type and section exists, and instances made for a missing
// section are reused for that section, so the pool stays bounded.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/util/Math.h"
#include "game/world/EPlatformTypes.h"
#include "game/world/LevelGenerationData.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class PlatformSegment;
class Train;

class PlatformGenerator : public engine::Component {
public:
    static constexpr float kFirstSegmentZ = -10.0f;
    static constexpr float kStationTrainX = 5.0f;
    static constexpr float kOtherTrainX = 5.5f;
    static constexpr float kTrainBelowStart = 0.5f;

    // --- Scene values --------------------------------------------------------------------------
    engine::LayerMask _groundLayerMask;
    int _minPlatformsInScreen = 4;
    int _trainSpawnBtwPlatformCount = 10;
    engine::Ref<engine::SceneObject> _platformGeneratePoint;
    engine::Ref<engine::SceneObject> _platformDeletePoint;
    engine::Ref<Train> _train;
    // The tutorial segment: already in the scene, never pooled.
    engine::Ref<PlatformSegment> _futePlatform;
    // Names of the segment templates (engine::Templates).
    std::vector<std::string> _platformTemplates;

    // Keeps the repetition ranges, builds the pool and moves the two points. `isFUTE` has no
    // effect here.
    void Initialize(bool isFUTE, const std::vector<PlatformGenerationData>& platformGenerationDataList);
    // Makes instances until each type and section that has templates has `segmentsOnTrack`
    // (more segments of one kind are never on the track at once), so that streaming never
    // instantiates during play.
    void Prewarm(int segmentsOnTrack);
    // Lays out the tutorial segment as the first segment.
    PlatformSegment* GetFTUEPlatform();
    // Lays out the starting segments: Station Start, Loops, Exit.
    const std::vector<PlatformSegment*>& GenerateStartingPlatforms();
    // The look-ahead point has reached the far end of the last segment, and the track goes on:
    // a segment that cannot be laid (no template for its type, a template that is no segment)
    // ends the track for the rest of the run, with one log line.
    bool IsGenerate() const;
    PlatformSegment* GeneratePlatform();
    PlatformSegment* GenerateRooflessPlatform();
    // Frees at most one segment wholly behind the delete point; then the train, if it is behind.
    void DeletePlatformCheck();
    float DeletePointZ() const;
    // The most tile rows a pooled segment has: no pattern row beyond it is ever laid.
    int MostTileRows() const;
    int PlatformCount() const { return _platformCount; }
    // Hides the attached obstacles of the segment under `checkPosition`.
    void DeleteObstaclesInPlatform(engine::Vec3 checkPosition);
    void Rewind();
    void Resume();
    void StopAllMovingObstacles();

    // --- State, for the level driver and for observers -------------------------------------
    EPlatformTypes CurrentPlatformType() const { return _currentPlatformType; }
    int CurrentPlatformTypeCount() const { return _currentPlatformTypeCount; }
    PlatformSegment* LastPlatform() const;
    const std::vector<engine::Ref<PlatformSegment>>& PlatformsInScene() const { return _platformsInScene; }
    const std::vector<engine::Ref<PlatformSegment>>& PlatformPool() const { return _platformPool; }
    const std::vector<EPlatformTypes>& GeneratePlatformTypeList() const { return _generatePlatformTypeList; }

private:
    struct TemplateInfo {
        std::string name;
        EPlatformTypes type = EPlatformTypes::Station;
        EPlatformSections section = EPlatformSections::Loop;
    };

    void SpawnPlatformPool();
    PlatformSegment* MakeInstance(const std::string& templateName);
    void GetPlatformType(EPlatformTypes& type, EPlatformSections& section);
    void PopulatePlatformGenerateList();
    int GetPlatformTypeCount(EPlatformTypes type) const;
    PlatformSegment* CreatePlatformAhead(EPlatformTypes type, EPlatformSections section);
    PlatformSegment* GetFreePlatform(EPlatformTypes type, EPlatformSections section);
    void SpawnTrainCheck(EPlatformTypes platformType);
    void MovePointZ(const engine::Ref<engine::SceneObject>& point, float by);

    bool _isSpawnRooflessStarted = false;
    bool _isStopped = false;
    bool _isFirstNormalSpawn = false;
    EPlatformTypes _currentPlatformType = EPlatformTypes::Station;
    int _platformCount = 0;
    int _currentPlatformTypeCount = 0;
    engine::Ref<PlatformSegment> _lastPlatform;
    std::vector<PlatformGenerationData> _platformGenerationDataList;
    std::vector<engine::Ref<PlatformSegment>> _platformPool;
    std::vector<engine::Ref<PlatformSegment>> _platformsInScene;
    std::vector<EPlatformTypes> _generatePlatformTypeList;
    std::vector<TemplateInfo> _templates;
    // Reused buffers: the starting segments, and candidates of a pick.
    std::vector<PlatformSegment*> _startingPlatforms;
    std::vector<PlatformSegment*> _candidates;
    std::vector<const TemplateInfo*> _templateCandidates;
};

}  // namespace game
