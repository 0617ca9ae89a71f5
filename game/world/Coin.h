#pragma once
// One coin: laid on the track, spinning after a short delay, and flying to the runner once
// collected. It shows as a single coin or as a double coin (two halves, while double coins are
// active), and changes between the two with a split or combine animation.
//
// The looks are four clips, played by name: "Coin_Single" and "Coin_Double" show a look at once,
// "Coin_DoubleSplit" and "Coin_SingleCombine" animate the change. Here they are short tweens of
// the halves, which sit under `_doubleCoinContainer` as its children 0 and 1; `_singleCoin` is
// the single look. The coin's trigger collider carries the tag "Coin" (the template's).
//
// Coins are pooled by the coin spawner; a coin deactivates itself when it reaches the runner.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/util/Math.h"

#include <string_view>

namespace engine {
class SceneObject;
}

namespace game {

class Coin : public engine::Component {
public:
    static constexpr float kSingleSpinDegrees = 90.0f;   // per second
    static constexpr float kDoubleSpinDegrees = 180.0f;  // per second, the halves in opposite senses
    static constexpr float kFlySpeed = 20.0f;            // towards the runner, units per second
    static constexpr float kSecondHalfFlySpeed = 40.0f;
    static constexpr float kLookChangeSeconds = 0.25f;
    static constexpr std::string_view kClipSingle = "Coin_Single";
    static constexpr std::string_view kClipDouble = "Coin_Double";
    static constexpr std::string_view kClipSingleCombine = "Coin_SingleCombine";
    static constexpr std::string_view kClipDoubleSplit = "Coin_DoubleSplit";

    // --- Template values ---------------------------------------------------------------------
    engine::Ref<engine::SceneObject> _doubleCoinContainer;
    engine::Ref<engine::SceneObject> _singleCoin;
    // Where each half rests in the double look (local to the container).
    engine::Vec3 _halfOffset{0.3f, 0, 0};

    // Lays the coin: spinning starts after `rotateStartDelay` seconds.
    void Activate(float rotateStartDelay, engine::Vec3 position, bool isDouble);
    // Collected: flies to `target`. False when the coin is already on its way.
    bool MoveToHero(engine::SceneObject& target);
    void SetSingleCoin(bool animateCombine);
    void SetDoubleCoin(bool animateSplit);
    bool IsDoubleCoin() const { return _isDoubleCoin; }
    bool IsCollected() const { return static_cast<bool>(_target); }
    bool IsSpinning() const { return _isAnimate; }
    // The last clip played.
    std::string_view CurrentClip() const { return _clip; }

    // Kept by the coin spawner: the coin is on its list of laid coins.
    bool IsLaid() const { return _isLaid; }
    void SetLaid(bool isLaid) { _isLaid = isLaid; }

    void OnUpdate() override;
    void OnDisable() override;

private:
    void Play(std::string_view clip);
    engine::SceneObject* Half(int index) const;

    bool _isLaid = false;
    bool _isDoubleCoin = true;
    bool _isAnimate = false;
    float _startTime = 0;
    float _startDelay = 10;
    engine::Ref<engine::SceneObject> _target;
    std::string_view _clip;
    engine::TweenHandle _lookTweens[2];
};

}  // namespace game
