/*
 * Ties each segment plan, obstacle variant, power-up type and the coin to a builder function under
 * its template name, so that the engine can build them by name later. The two name lists walk the
 * same catalogues through the same naming functions as the registration, so the names they return
 * match the registered ones.
 */
#include "scenes/world/WorldTemplates.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "scenes/world/CollectableTemplates.h"
#include "scenes/world/ObstacleCatalogue.h"
#include "scenes/world/SegmentCatalogue.h"

namespace scenes {

namespace {

void RegisterOnce(std::string name, engine::Templates::Builder builder) {
    if (!engine::Templates::Has(name)) engine::Templates::Register(std::move(name), std::move(builder));
}

}  // namespace

void RegisterWorldTemplates() {
    for (const SegmentPlan& plan : SegmentPlans()) {
        // The builder holds a reference to the catalogue's plan, not a copy, so the plans must
        // outlive the registration.
        RegisterOnce(SegmentTemplateName(plan), [&plan](engine::SceneObject* parent) -> engine::SceneObject& {
            return BuildSegment(plan, parent);
        });
    }
    for (const ObstacleVariant& variant : ObstacleVariants()) {
        RegisterOnce(ObstacleTemplateName(variant), [&variant](engine::SceneObject* parent) -> engine::SceneObject& {
            return BuildObstacle(variant, parent);
        });
    }
    RegisterOnce(std::string(kCoinTemplate), [](engine::SceneObject* parent) -> engine::SceneObject& { return BuildCoin(parent); });
    for (game::EPowerUpType type : game::kAllPowerUpTypes) {
        // Captured by value, because the loop's variable is gone when the builder runs.
        RegisterOnce(PickupTemplateName(type), [type](engine::SceneObject* parent) -> engine::SceneObject& {
            return BuildPickup(type, parent);
        });
    }
}

std::vector<std::string> SegmentTemplateNames() {
    std::vector<std::string> names;
    for (const SegmentPlan& plan : SegmentPlans()) names.push_back(SegmentTemplateName(plan));
    return names;
}

std::vector<std::string> ObstacleTemplateNames() {
    std::vector<std::string> names;
    for (const ObstacleVariant& variant : ObstacleVariants()) names.push_back(ObstacleTemplateName(variant));
    return names;
}

}  // namespace scenes
