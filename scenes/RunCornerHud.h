#pragma once
// The run's distance and coins in the top-right corner of the screen, until the run HUD
// exists (which replaces it): the distance in metres in large figures, the run's coins below
// it beside a coin. It shows from the start of a run until the scene is loaded again, so the
// last run's figures stay up after it ends. It listens to the run manager's distance and coin
// channels and only lays its text out again when a figure changes.
//
// It draws through the renderer's overlay (none headless); the texts are readable for tests.

#include "engine/core/Component.h"
#include "engine/render/TextLayout.h"

#include <string>

namespace engine {
class Batch2D;
}

namespace scenes {

class RunCornerHud : public engine::Component {
public:
    static constexpr int kOverlayOrder = 800;

    // Shown: a run is under way or has ended in this scene.
    bool IsShown() const;
    const std::string& DistanceText() const { return distanceText_; }
    const std::string& CoinsText() const { return coinsText_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDistance(int metres);
    void SetCoins(int coins);
    void Draw(engine::Batch2D& batch);

    int distance_ = -1;
    int coins_ = -1;
    std::string distanceText_;
    std::string coinsText_;
    int overlay_ = -1;
    engine::TextLayout distanceLayout_;
    engine::TextLayout coinsLayout_;
};

}  // namespace scenes
