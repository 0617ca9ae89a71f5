/*
 * Lays track ahead of the runner and clears it behind, working on a pool of segments that are
 * switched on and off. Initialize has to come first, since it fills the pool and the template list
 * that Prewarm and the picks read. A streamed segment passes through type choice, a pick from the
 * pool and placement at the end point of _lastPlatform, then joins _platformsInScene, the list
 * that deletion, rewinding and stopping walk through. A failed pick sets _isStopped, after which
 * IsGenerate answers false and CreatePlatformAhead lays nothing more.
 */
#include "game/world/PlatformGenerator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/world/PlatformSegment.h"
#include "game/world/Train.h"

#include <algorithm>

namespace game {

namespace {

float PointZ(const engine::Ref<engine::SceneObject>& point) {
    const engine::SceneObject* o = point.Get();
    return o ? o->Node().Position().z : 0.0f;
}

}  // namespace

void PlatformGenerator::Initialize(bool /*isFUTE*/, const std::vector<PlatformGenerationData>& platformGenerationDataList) {
    _platformGenerationDataList = platformGenerationDataList;
    SpawnPlatformPool();
    // The first pooled segment's length stands for all of them here. If it is 30, the default of
    // four segments moves the look-ahead point by 120 and the delete point by -30. An empty pool
    // gives 0 and leaves both points in place. The moves are relative and the pool is appended to,
    // so this is meant to run once per generator.
    const PlatformSegment* first = _platformPool.empty() ? nullptr : _platformPool.front().Get();
    const float length = first ? first->Size() : 0.0f;
    MovePointZ(_platformGeneratePoint, length * static_cast<float>(_minPlatformsInScreen));
    MovePointZ(_platformDeletePoint, -length);
    // Makes the first GeneratePlatform call lay an Exit of the current type before any run is
    // drawn.
    _isFirstNormalSpawn = true;
    _isStopped = false;
}

// Counts what the pool holds for each template's type and section, then walks the template list in
// a ring from that template to make the rest. A later template of the same pair finds the count
// already met. For example, two Loop templates of one type start with two instances each, so a
// target of 6 adds one of each.
void PlatformGenerator::Prewarm(int segmentsOnTrack) {
    const size_t templates = _templates.size();
    for (size_t i = 0; i < templates; ++i) {
        const TemplateInfo t = _templates[i];
        int have = 0;
        for (const auto& ref : _platformPool) {
            const PlatformSegment* p = ref.Get();
            have += p && p->EType == t.type && p->PoolSection() == t.section;
        }
        // The key's templates take turns.
        for (size_t j = i; have < segmentsOnTrack; j = (j + 1) % templates) {
            if (_templates[j].type != t.type || _templates[j].section != t.section) continue;
            PlatformSegment* made = MakeInstance(_templates[j].name);
            // A failed instance does not raise the count, so without this break the ring could
            // turn forever.
            if (!made) break;
            ++have;
        }
    }
    // Each free instance is switched on and off once now, where it waits: what an object sets up
    // the first time it is active (its colliders' places in the collision world) is then never
    // set up during play.
    for (const auto& ref : _platformPool) {
        if (PlatformSegment* p = ref.Get(); p && p->IsFree) {
            p->Enable(true);
            p->Enable(false);
        }
    }
    // The pool may have grown since SpawnPlatformPool reserved this buffer, and a pick can list
    // the whole pool.
    _candidates.reserve(_platformPool.size());
}

void PlatformGenerator::MovePointZ(const engine::Ref<engine::SceneObject>& point, float by) {
    if (engine::SceneObject* o = point.Get()) o->Node().Translate({0, 0, by});
}

PlatformSegment* PlatformGenerator::MakeInstance(const std::string& templateName) {
    engine::SceneObject* instance = engine::Templates::Instantiate(templateName, &Owner());
    if (!instance) return nullptr;
    PlatformSegment* segment = instance->GetComponent<PlatformSegment>();
    if (!segment) {
        engine::Log::Error("PlatformGenerator: template \"{}\" has no PlatformSegment on its root", templateName);
        return nullptr;
    }
    // This also resets the pool section to the segment's own, so a differing section must be set
    // after this call, as GetFreePlatform does.
    segment->Initialize(_groundLayerMask);
    segment->IsFree = true;
    _platformPool.emplace_back(segment);
    return segment;
}

void PlatformGenerator::SpawnPlatformPool() {
    for (const std::string& name : _platformTemplates) {
        PlatformSegment* first = MakeInstance(name);
        if (!first) continue;
        // Type and section are read from the first instance, because a template is known here only
        // by name. A template that fails is not listed, so neither Prewarm nor a pick tries it
        // again.
        _templates.push_back({name, first->EType, first->ESection});
        if (first->ESection == EPlatformSections::Loop) MakeInstance(name);
    }
    _startingPlatforms.reserve(static_cast<size_t>(std::max(_minPlatformsInScreen, 0)));
    _candidates.reserve(_platformPool.size());
    _templateCandidates.reserve(_templates.size());
    _platformsInScene.reserve(static_cast<size_t>(_minPlatformsInScreen) + 4);
    _generatePlatformTypeList.reserve(kPlatformTypeCount);
    // The tutorial segment does not pass through MakeInstance, so it gets its ground layers and
    // vehicle list here.
    if (PlatformSegment* tutorial = _futePlatform.Get()) tutorial->Initialize(_groundLayerMask);
}

PlatformSegment* PlatformGenerator::LastPlatform() const { return _lastPlatform.Get(); }

int PlatformGenerator::MostTileRows() const {
    int most = 0;
    for (const auto& ref : _platformPool) {
        if (const PlatformSegment* p = ref.Get()) most = std::max(most, p->TileCountZ());
    }
    return most;
}

PlatformSegment* PlatformGenerator::GetFTUEPlatform() {
    PlatformSegment* tutorial = _futePlatform.Get();
    if (!tutorial) return nullptr;
    // The segment stays where the scene put it, and the next one attaches to its end point. Once
    // deleted it is marked free but cannot be picked again, because picks search only the pool.
    _lastPlatform = tutorial;
    tutorial->IsFree = false;
    tutorial->Enable(true);
    _platformsInScene.emplace_back(tutorial);
    return tutorial;
}

const std::vector<PlatformSegment*>& PlatformGenerator::GenerateStartingPlatforms() {
    _startingPlatforms.clear();
    for (int i = 0; i < _minPlatformsInScreen; ++i) {
        // Four segments give Start, Loop, Loop, Exit. A single one is a Start, because the first
        // index is tested before the last.
        const EPlatformSections section = i == 0                          ? EPlatformSections::Start
                                          : i == _minPlatformsInScreen - 1 ? EPlatformSections::Exit
                                                                           : EPlatformSections::Loop;
        if (PlatformSegment* s = CreatePlatformAhead(EPlatformTypes::Station, section)) _startingPlatforms.push_back(s);
    }
    // The returned list is a reused buffer that the next call clears.
    return _startingPlatforms;
}

bool PlatformGenerator::IsGenerate() const {
    if (_isStopped) return false;
    const PlatformSegment* last = _lastPlatform.Get();
    // With nothing laid yet there is no end to compare with, so the first segment is always
    // wanted.
    if (!last) return true;
    const engine::SceneObject* end = last->EndPoint.Get();
    return PointZ(_platformGeneratePoint) >= (end ? end->Node().Position().z : last->Node().Position().z);
}

PlatformSegment* PlatformGenerator::GeneratePlatform() {
    EPlatformTypes type;
    EPlatformSections section;
    GetPlatformType(type, section);
    PlatformSegment* segment = CreatePlatformAhead(type, section);
    ++_platformCount;
    SpawnTrainCheck(type);
    // Ends roofless mode, so that the next roofless call again begins by closing the current run.
    _isSpawnRooflessStarted = false;
    return segment;
}

// The first call after normal generation keeps the current type and lays its Exit. The calls that
// follow switch to StationRoofless and lay Loops.
PlatformSegment* PlatformGenerator::GenerateRooflessPlatform() {
    EPlatformSections section = EPlatformSections::Exit;
    if (!_isSpawnRooflessStarted) {
        _isSpawnRooflessStarted = true;
    } else {
        _currentPlatformType = EPlatformTypes::StationRoofless;
        section = EPlatformSections::Loop;
    }
    _currentPlatformTypeCount = 1;
    PlatformSegment* segment = CreatePlatformAhead(_currentPlatformType, section);
    ++_platformCount;
    SpawnTrainCheck(_currentPlatformType);
    // Set on every roofless call, so whenever normal generation resumes, GetPlatformType first
    // closes the run with an Exit of the type then current.
    _isFirstNormalSpawn = true;
    return segment;
}

void PlatformGenerator::GetPlatformType(EPlatformTypes& type, EPlatformSections& section) {
    if (_isFirstNormalSpawn) {
        _isFirstNormalSpawn = false;
        // With the count at 0, the next call takes it to -1 and so starts a new run.
        _currentPlatformTypeCount = 0;
        type = _currentPlatformType;
        section = EPlatformSections::Exit;
        return;
    }
    // The drawn count covers the segments after the Start, the Exit included. A draw of 3 gives
    // Start, then Loop at 2, Loop at 1 and Exit at 0; the call after that reaches -1 and draws a
    // new type.
    --_currentPlatformTypeCount;
    if (_currentPlatformTypeCount < 0) {
        if (_generatePlatformTypeList.empty()) PopulatePlatformGenerateList();
        const int index = engine::Random::Range(0, static_cast<int>(_generatePlatformTypeList.size()));
        _currentPlatformType = _generatePlatformTypeList[static_cast<size_t>(index)];
        // Erasing the drawn entry keeps it from being drawn again before the next refill.
        _generatePlatformTypeList.erase(_generatePlatformTypeList.begin() + index);
        _currentPlatformTypeCount = GetPlatformTypeCount(_currentPlatformType);
        type = _currentPlatformType;
        section = EPlatformSections::Start;
        return;
    }
    type = _currentPlatformType;
    section = _currentPlatformTypeCount == 0 ? EPlatformSections::Exit : EPlatformSections::Loop;
}

void PlatformGenerator::PopulatePlatformGenerateList() {
    _generatePlatformTypeList.clear();
    for (EPlatformTypes type : kAllPlatformTypes) {
        if (type != _currentPlatformType) _generatePlatformTypeList.push_back(type);
    }
}

int PlatformGenerator::GetPlatformTypeCount(EPlatformTypes type) const {
    for (const PlatformGenerationData& data : _platformGenerationDataList) {
        if (data.EPlatformType == type) return data.Repition.RandomBetweenRangeInInt();
    }
    return 0;
}

// Places the segment before enabling it, so that it becomes active at its final position. It keeps
// its own x and takes height and z from the end point of the last segment. Without such an end
// point it keeps its own height and starts at kFirstSegmentZ.
PlatformSegment* PlatformGenerator::CreatePlatformAhead(EPlatformTypes type, EPlatformSections section) {
    if (_isStopped) return nullptr;
    PlatformSegment* segment = GetFreePlatform(type, section);
    if (!segment) {
        // The scene lacks what the track needs: said once (with the cause logged just before),
        // instead of failing again on every frame.
        engine::Log::Error("PlatformGenerator: no {} {} segment can be laid; the track ends here", ToString(type),
                           ToString(section));
        _isStopped = true;
        return nullptr;
    }
    engine::PositionNode& node = segment->Node();
    const engine::Vec3 own = node.Position();
    const PlatformSegment* last = _lastPlatform.Get();
    const engine::SceneObject* end = last ? last->EndPoint.Get() : nullptr;
    if (end) {
        const engine::Vec3 e = end->Node().Position();
        node.SetPosition({own.x, e.y, e.z});
    } else {
        node.SetPosition({own.x, own.y, kFirstSegmentZ});
    }
    _lastPlatform = segment;
    segment->Enable(true);
    _platformsInScene.emplace_back(segment);
    return segment;
}

// Picks at random among the free pooled instances of the wanted type and section, and makes a new
// instance only when there is none. The result is marked as taken before it is returned, so the
// next pick cannot choose it too.
PlatformSegment* PlatformGenerator::GetFreePlatform(EPlatformTypes type, EPlatformSections section) {
    _candidates.clear();
    for (const auto& ref : _platformPool) {
        PlatformSegment* p = ref.Get();
        if (p && p->IsFree && p->EType == type && p->PoolSection() == section) _candidates.push_back(p);
    }
    PlatformSegment* chosen = nullptr;
    if (!_candidates.empty()) {
        chosen = _candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_candidates.size())))];
    } else {
        _templateCandidates.clear();
        for (const TemplateInfo& t : _templates) {
            if (t.type == type && t.section == section) _templateCandidates.push_back(&t);
        }
        // A type without a template for this section falls back on its Loop templates, so a
        // missing Exit, say, does not end the track.
        if (_templateCandidates.empty()) {
            for (const TemplateInfo& t : _templates) {
                if (t.type == type && t.section == EPlatformSections::Loop) _templateCandidates.push_back(&t);
            }
        }
        if (_templateCandidates.empty()) {
            engine::Log::Error("PlatformGenerator: no template for {} {}", ToString(type), ToString(section));
            return nullptr;
        }
        // The candidates point into _templates, which is filled only in SpawnPlatformPool; adding
        // templates during a pick could leave these pointers dangling.
        const TemplateInfo* t = _templateCandidates[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(_templateCandidates.size())))];
        chosen = MakeInstance(t->name);
        if (!chosen) return nullptr;
        // Switched off so that Enable in CreatePlatformAhead turns it on the same way as an
        // instance that waited in the pool.
        chosen->Owner().SetActive(false);
        // Files a Loop that serves as an Exit under Exit, so the next request for that Exit finds
        // it once it is free.
        chosen->SetPoolSection(section);
    }
    chosen->IsFree = false;
    return chosen;
}

void PlatformGenerator::SpawnTrainCheck(EPlatformTypes platformType) {
    // With the default interval of 10 this passes at counts 1, 10, 20 and so on. An interval of 0
    // or less leaves only the first, and testing it first also keeps the remainder from dividing
    // by zero. Starting and tutorial segments are not counted.
    if (_platformCount != 1 && (_trainSpawnBtwPlatformCount <= 0 || _platformCount % _trainSpawnBtwPlatformCount != 0)) {
        return;
    }
    Train* train = _train.Get();
    const PlatformSegment* last = _lastPlatform.Get();
    if (!train || !train->IsFree() || !last) return;
    // The train drives on the first segment and on roofless stations; otherwise the odds are even.
    const bool moves =
        _platformCount == 1 || platformType == EPlatformTypes::StationRoofless || engine::Random::Value() < 0.5f;
    const bool station = platformType == EPlatformTypes::Station || platformType == EPlatformTypes::StationRoofless;
    const engine::SceneObject* start = last->StartPoint.Get();
    const engine::SceneObject* end = last->EndPoint.Get();
    const float y = (start ? start->Node().Position().y : last->Node().Position().y) - kTrainBelowStart;
    const float z = end ? end->Node().Position().z : last->Node().Position().z;
    train->SpawnAt(station ? kStationTrainX : kOtherTrainX, y, z, DeletePointZ(), moves);
}

void PlatformGenerator::DeletePlatformCheck() {
    const float deleteZ = DeletePointZ();
    for (size_t i = 0; i < _platformsInScene.size(); ++i) {
        PlatformSegment* p = _platformsInScene[i].Get();
        const engine::SceneObject* end = p ? p->EndPoint.Get() : nullptr;
        // Segments are appended in track order, so the first one that fails this test is the
        // rearmost. One whose end lies exactly on the delete point goes, as does an entry whose
        // segment or end point is gone.
        if (p && end && end->Node().Position().z > deleteZ) continue;
        _platformsInScene.erase(_platformsInScene.begin() + static_cast<long>(i));
        if (p) {
            p->Owner().SetActive(false);
            p->IsFree = true;
        }
        // The erase shifts the later entries down, so the loop stops here; further segments wait
        // for the next call.
        break;
    }
    if (Train* train = _train.Get()) train->RemoveFromSceneCheck(deleteZ);
}

float PlatformGenerator::DeletePointZ() const { return PointZ(_platformDeletePoint); }

void PlatformGenerator::DeleteObstaclesInPlatform(engine::Vec3 checkPosition) {
    for (const auto& ref : _platformsInScene) {
        PlatformSegment* p = ref.Get();
        if (!p || !p->StartPoint || !p->EndPoint) continue;
        const float start = p->StartPoint->Node().Position().z;
        const float end = p->EndPoint->Node().Position().z;
        // The far end is excluded, so a point on a joint belongs to one segment only: with
        // segments from 0 to 30 and 30 to 60, z = 30 falls in the second.
        if (start <= checkPosition.z && checkPosition.z < end) {
            // This lasts for the current use only, because Enable switches the obstacles on again
            // when the segment is next laid.
            p->DisableAttachedObstacles();
            return;
        }
    }
}

void PlatformGenerator::Rewind() {
    if (Train* train = _train.Get(); train && !train->IsFree()) train->Rewind();
    for (const auto& ref : _platformsInScene) {
        if (PlatformSegment* p = ref.Get()) p->Rewind();
    }
}

void PlatformGenerator::Resume() {
    if (Train* train = _train.Get(); train && !train->IsFree()) train->Resume();
    for (const auto& ref : _platformsInScene) {
        if (PlatformSegment* p = ref.Get()) p->Resume();
    }
}

void PlatformGenerator::StopAllMovingObstacles() {
    for (const auto& ref : _platformsInScene) {
        if (PlatformSegment* p = ref.Get()) p->StopMovingObstacles();
    }
}

}  // namespace game
