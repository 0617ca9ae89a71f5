/*
 * Assembles the world from the bottom up: templates are registered, the train and tutorial segment
 * are built, then come the generators that use them, and last the level manager, which is handed
 * the generators. The world's objects hang under one root, but the travelling points and the
 * collectors hang under the runner. The generators hold pointers to those points, so the runner's
 * object has to live as long as they do. Adding the collectors is a separate call that takes
 * nothing from the rig.
 */
#include "scenes/world/WorldRig.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/run/MainCharacterController.h"
#include "game/world/CoinCollector.h"
#include "game/world/CollectableSpawner.h"
#include "game/world/InGameBrandingGenerator.h"
#include "scenes/world/BrandingContent.h"
#include "game/world/LevelManager.h"
#include "game/world/ObstacleGenerator.h"
#include "game/world/PlatformGenerator.h"
#include "game/world/PlatformSegment.h"
#include "game/world/PowerUpCollector.h"
#include "game/world/Train.h"
#include "scenes/ParticleRecipes.h"
#include "scenes/world/BoardArtwork.h"
#include "scenes/world/CloudLayer.h"
#include "scenes/world/CollectableTemplates.h"
#include "scenes/world/Palette.h"
#include "scenes/world/SegmentCatalogue.h"
#include "scenes/world/TrainTemplate.h"
#include "scenes/world/WorldTemplates.h"
#include "scenes/world/WorldTuning.h"

namespace scenes {

namespace {

// The offset is local to the runner, so no code has to move the point: it follows as a child,
// `ahead` units along the runner's own z axis.
engine::SceneObject& Point(engine::SceneObject& runner, const char* name, float ahead) {
    engine::SceneObject& point = engine::SceneObject::Create(name, &runner);
    point.Node().SetLocalPosition({0, 0, ahead});
    return point;
}

// The pickup collector's trigger is a little larger than a pickup, so a pickup in the lane is
// taken whatever the runner is doing.
constexpr float kPickupCollectorRadius = 0.7f;

// A short burst of sparks in `color` around the runner, played when something is collected.
engine::ParticleEffect& CollectBurst(engine::SceneObject& parent, const char* name, engine::Color color, int count) {
    // `count` sets both the burst and its cap: the coin sparkle's 10 allows 30 live particles, a
    // pickup's 24 allows 72.
    engine::ParticleSettings burst = Burst(count, 0.25f, 0.45f);
    burst.maxParticles = count * 3;  // three bursts in quick succession still fit
    burst.speedMin = 2.0f;
    burst.speedMax = 4.5f;
    burst.spreadDegrees = 180;
    burst.shapeRadius = 0.3f;
    burst.startSize = 0.22f;
    burst.endSize = 0.0f;
    burst.startColor = color;
    // Same colour with zero alpha, so a spark fades as it shrinks without shifting in hue.
    burst.endColor = color.WithAlpha(0);
    burst.blend = engine::BlendMode::Additive;
    return AddEffect(parent, name, {}, burst);
}

}  // namespace

// Meant to run once per runner: a second call would add another set of points to the same runner
// object. The returned struct only points at objects that live in the scene tree.
WorldRig BuildWorldRig(engine::SceneObject* parent, engine::SceneObject& runner, game::MainCharacterController* character) {
    RegisterWorldTemplates();
    WorldRig rig;
    engine::SceneObject& root = engine::SceneObject::Create("World", parent);
    rig.Root = &root;

    engine::SceneObject& trainObject = BuildTrain(&root);
    rig.Train = trainObject.GetComponent<game::Train>();

    engine::SceneObject& tutorialObject = BuildSegment(TutorialSegmentPlan(), &root);
    // Uses the generator's own constant for the first segment, so the tutorial stays in step if
    // that start moves. The segment comes back from BuildSegment inactive, and nothing here
    // activates it.
    tutorialObject.Node().SetPosition({0, 0, game::PlatformGenerator::kFirstSegmentZ});
    rig.Tutorial = tutorialObject.GetComponent<game::PlatformSegment>();

    auto& platforms = engine::SceneObject::Create("PlatformGenerator", &root).AddComponent<game::PlatformGenerator>();
    platforms._groundLayerMask = kGroundMask;
    platforms._platformGeneratePoint = &Point(runner, "PlatformGeneratePoint", kGeneratePointAhead);
    // Offset 0 puts the clean-up point at the runner's own origin, while the look-ahead point
    // rides kGeneratePointAhead in front.
    platforms._platformDeletePoint = &Point(runner, "PlatformDeletePoint", 0.0f);
    platforms._train = rig.Train;
    platforms._futePlatform = rig.Tutorial;
    platforms._platformTemplates = SegmentTemplateNames();
    rig.Platforms = &platforms;

    auto& obstacles = engine::SceneObject::Create("ObstacleGenerator", &root).AddComponent<game::ObstacleGenerator>();
    obstacles._groundLayerMask = kGroundMask;
    obstacles._obstacleTemplateList = ObstacleTemplateNames();
    rig.Obstacles = &obstacles;

    engine::SceneObject& spawnerObject = engine::SceneObject::Create("CollectableSpawner", &root);
    auto& collectables = spawnerObject.AddComponent<game::CollectableSpawner>();
    collectables._groundLayer = kGroundMask;
    collectables._obstacleLayer = kObstacleMask;
    collectables._hitBoxSize = kCoinHitBoxSize;
    collectables._spawnTileSize = kCoinSpawnTileSize;
    collectables._coinSpawnPoint = &Point(runner, "CoinSpawnPoint", kCoinSpawnPointAhead);
    collectables._coinTemplate = std::string(kCoinTemplate);
    // The arc is a built object under the spawner and is passed by pointer, unlike the coin and
    // the pickups, which are passed as template names.
    collectables._curveTemplate = &BuildCoinArc(&spawnerObject);
    collectables._powerUpDetails = game::PowerUpSpawnWeights::Load();
    // The loaded weights get their template names here, from each entry's type. The loop variable
    // must stay a reference, or the names would be written to copies and lost.
    for (game::PowerUpDetails& details : collectables._powerUpDetails) details.Template = PickupTemplateName(details.PowerUpType);
    rig.Collectables = &collectables;

    BuildCloudLayer(&root, runner);

    rig.Branding = &engine::SceneObject::Create("BrandingGenerator", &root).AddComponent<game::InGameBrandingGenerator>();
    SetUpBranding(*rig.Branding);
    rig.Branding->_defaultArtwork = BoardArtwork();

    auto& level = engine::SceneObject::Create("LevelManager", &root).AddComponent<game::LevelManager>();
    // May be null and is stored as it is.
    level._character = character;
    level._levelGenerationData = game::LevelGenerationData::Load();
    level._platformGenerator = &platforms;
    level._obstacleGenerator = &obstacles;
    level._collectableGenerator = &collectables;
    level._brandingGenerator = rig.Branding;
    rig.Level = &level;
    return rig;
}

// Call once per runner: a second call would add another pair of collectors and repoint the
// character at the new coin collector.
RunnerCollectors AddRunnerCollectors(engine::SceneObject& runner, game::MainCharacterController* character) {
    RunnerCollectors collectors;
    engine::SceneObject& coins = engine::SceneObject::Create("CoinCollector", &runner);
    coins.SetLayer(kCollectableLayer);
    coins.Node().SetLocalPosition({0, kCollectorHeight, 0});
    auto& sphere = coins.AddComponent<engine::SphereCollider>(game::CoinCollector::kDefaultRadius);
    sphere.SetTrigger(true);
    sphere.SetKinematicBody(true);
    collectors.Coins = &coins.AddComponent<game::CoinCollector>();
    collectors.Coins->_character = character;
    // The collector gets the very sphere added above, which starts at the collector's own default
    // radius, so both begin in agreement.
    collectors.Coins->_collider = &sphere;
    collectors.Coins->_coinCollectParticle = &CollectBurst(coins, "CoinSparkle", Palette::Gold, 10);

    engine::SceneObject& pickups = engine::SceneObject::Create("PowerUpCollector", &runner);
    pickups.SetLayer(kCollectableLayer);
    pickups.Node().SetLocalPosition({0, kCollectorHeight, 0});
    // This sphere is not handed to its collector, unlike the coin one; its size is set only here.
    auto& trigger = pickups.AddComponent<engine::SphereCollider>(kPickupCollectorRadius);
    trigger.SetTrigger(true);
    trigger.SetKinematicBody(true);
    collectors.PowerUps = &pickups.AddComponent<game::PowerUpCollector>();
    // One row per pickup type that has a burst. A type without a row gets no entry in the
    // collector's list, so a new type needs its row here.
    const std::pair<game::EPowerUpType, engine::Color> effects[] = {{game::EPowerUpType::Magnet, Palette::BarrierRed},
                                                                    {game::EPowerUpType::CoinDouble, Palette::Gold},
                                                                    {game::EPowerUpType::Shield, Palette::Glass},
                                                                    {game::EPowerUpType::Scooter, Palette::SlateBlue}};
    for (const auto& [type, color] : effects) {
        const std::string name = std::string(game::ToString(type)) + "Burst";
        collectors.PowerUps->_powerUpCollectParticleList.push_back({type, &CollectBurst(pickups, name.c_str(), color, 24)});
    }
    // Without a character only this back link is skipped; both collectors are still built and
    // returned.
    if (character) character->_coinCollector = collectors.Coins;
    return collectors;
}

}  // namespace scenes
