#pragma once
// Builds the world of the game scene: the level driver with the platform generator, the obstacle
// generator, the coin spawner and the branding generator, the train, the tutorial segment, the
// coin arc and the scooter flight's cloud layer, wired together and set up with the world's tuning
// and data (repetition ranges and pickup weights from the resources). The three travelling points (look-ahead, clean-up, coin
// spawn) are children of the runner's object, so they travel with it.
//
// The runner's own collectors (coin sphere, pickup trigger) are added by AddRunnerCollectors, on
// child objects of the runner so that only their own contacts reach them.

namespace engine {
class SceneObject;
}

namespace game {
class CoinCollector;
class CollectableSpawner;
class InGameBrandingGenerator;
class LevelManager;
class MainCharacterController;
class ObstacleGenerator;
class PlatformGenerator;
class PlatformSegment;
class PowerUpCollector;
class Train;
}  // namespace game

namespace scenes {

struct WorldRig {
    engine::SceneObject* Root = nullptr;
    game::LevelManager* Level = nullptr;
    game::PlatformGenerator* Platforms = nullptr;
    game::ObstacleGenerator* Obstacles = nullptr;
    game::CollectableSpawner* Collectables = nullptr;
    game::InGameBrandingGenerator* Branding = nullptr;
    game::Train* Train = nullptr;
    game::PlatformSegment* Tutorial = nullptr;
};

// `character` may be null (a world without a runner component, in tools and tests); the points
// then travel with `runner` all the same.
WorldRig BuildWorldRig(engine::SceneObject* parent, engine::SceneObject& runner, game::MainCharacterController* character);

struct RunnerCollectors {
    game::CoinCollector* Coins = nullptr;
    game::PowerUpCollector* PowerUps = nullptr;
};
RunnerCollectors AddRunnerCollectors(engine::SceneObject& runner, game::MainCharacterController* character);

}  // namespace scenes
