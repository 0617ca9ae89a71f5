/*
 * Runs a coin's look, spin and flight. Activate resets the state and picks the single or double
 * look, and Play arranges the objects and tweens for it. OnUpdate then flies the coin if
 * MoveToHero has set a target, and otherwise spins it once the start delay is over. _isDoubleCoin
 * decides whether the coin's own node moves and turns or its two halves do. A finished flight
 * deactivates the object, and Activate makes it ready for use again.
 */
#include "game/world/Coin.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/NodeTweens.h"

#include <array>
#include <bit>
#include <cstdint>

namespace game {

namespace {

// The turn of a coin in a frame: every coin turns by one of three amounts then (a single coin's,
// or either half's of a double one), so each amount's quaternion is worked out once, not once
// per coin. Amounts are told apart by their bits: the same bits give the same quaternion.
engine::Quat SpinBy(float degrees) {
    // The used flag keeps an untouched slot, whose bits are 0, from matching a turn of 0 degrees.
    struct Entry {
        uint32_t bits = 0;
        bool used = false;
        engine::Quat turn;
    };
    static std::array<Entry, 3> entries{};
    static size_t next = 0;
    const auto bits = std::bit_cast<uint32_t>(degrees);
    for (const Entry& e : entries) {
        if (e.used && e.bits == bits) return e.turn;
    }
    Entry& e = entries[next];
    // Slots are replaced in turn, so when the frame time changes, the new amounts push out the
    // oldest ones.
    next = (next + 1) % entries.size();
    e = {bits, true, engine::Quat::AngleAxis(degrees, engine::Vec3::Up())};
    return e.turn;
}

}  // namespace

using engine::Vec3;

// Null without a container or when it has too few children, so callers check the result for each
// half.
engine::SceneObject* Coin::Half(int index) const {
    const engine::SceneObject* container = _doubleCoinContainer.Get();
    if (!container || container->Node().ChildCount() <= index) return nullptr;
    return &container->Node().Child(index)->Owner();
}

void Coin::Activate(float rotateStartDelay, Vec3 position, bool isDouble) {
    _isAnimate = false;
    _startTime = 0;
    _target.Reset();
    _startDelay = rotateStartDelay;
    Node().SetPosition(position);
    Node().SetLocalRotation(engine::Quat::Identity());
    Owner().SetActive(true);
    if (isDouble) {
        SetDoubleCoin(false);
    } else {
        SetSingleCoin(false);
    }
}

// The first target wins: while one is set, further calls return false and leave the flight as it
// is.
bool Coin::MoveToHero(engine::SceneObject& target) {
    if (_target) return false;
    _target = &target;
    return true;
}

void Coin::SetDoubleCoin(bool animateSplit) {
    _isDoubleCoin = true;
    Node().SetLocalRotation(engine::Quat::Identity());
    Play(animateSplit ? kClipDoubleSplit : kClipDouble);
}

void Coin::SetSingleCoin(bool animateCombine) {
    _isDoubleCoin = false;
    Node().SetLocalRotation(engine::Quat::Identity());
    Play(animateCombine ? kClipSingleCombine : kClipSingle);
}

void Coin::Play(std::string_view clip) {
    _clip = clip;
    // A split or combine still under way would go on moving the halves away from the positions set
    // below.
    for (engine::TweenHandle& t : _lookTweens) t.Kill();
    engine::SceneObject* single = _singleCoin.Get();
    engine::SceneObject* container = _doubleCoinContainer.Get();
    const bool doubleLook = clip == kClipDouble || clip == kClipDoubleSplit;
    // The combine look starts with the halves in view and the single coin hidden; the swap comes
    // when the halves have met.
    if (container) container->SetActive(doubleLook || clip == kClipSingleCombine);
    if (single) single->SetActive(!doubleLook && clip != kClipSingleCombine);
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* half = Half(i);
        if (!half) continue;
        // The halves rest mirrored about the container's centre: an offset of 0.5 along x puts
        // them at -0.5 and 0.5.
        const Vec3 rest = i == 0 ? _halfOffset * -1.0f : _halfOffset;
        half->SetActive(true);
        half->Node().SetLocalRotation(engine::Quat::Identity());
        if (clip == kClipDouble) {
            half->Node().SetLocalPosition(rest);
        } else if (clip == kClipDoubleSplit) {
            half->Node().SetLocalPosition({});
            _lookTweens[i] = engine::Tweens::LocalMove(half->Node(), rest, kLookChangeSeconds);
        } else if (clip == kClipSingleCombine) {
            half->Node().SetLocalPosition(rest);
            _lookTweens[i] = engine::Tweens::LocalMove(half->Node(), {}, kLookChangeSeconds);
            // Both halves move for the same time, so one completion handler is enough to swap them
            // for the single coin.
            if (i == 1) {
                _lookTweens[i].OnComplete([this] {
                    if (engine::SceneObject* c = _doubleCoinContainer.Get()) c->SetActive(false);
                    if (engine::SceneObject* s = _singleCoin.Get()) s->SetActive(true);
                });
            }
        }
    }
}

void Coin::OnDisable() {
    for (engine::TweenHandle& t : _lookTweens) t.Kill();
}

void Coin::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    if (!_isAnimate) {
        // With a delay of 0.5 and frames of 0.25, two updates fill the delay and the third starts
        // the spin; with no delay, the first update does.
        if (_startTime < _startDelay) {
            _startTime += dt;
        } else {
            _isAnimate = true;
        }
    }
    if (engine::SceneObject* target = _target.Get()) {
        const Vec3 goal = target->Node().Position();
        const auto flyTowards = [&](engine::PositionNode& node, float speed) {
            const Vec3 p = node.Position();
            const Vec3 to = goal - p;
            const float step = speed * dt;
            // The last step lands on the goal instead of passing it, and a node already there is
            // never normalized from a zero vector.
            node.SetPosition(to.Length() <= step ? goal : p + to.Normalized() * step);
            // Arrival is judged along z alone: a node level with the target or behind it has
            // arrived, even if x and y still differ.
            return node.Position().z <= goal.z;
        };
        if (!_isDoubleCoin) {
            if (flyTowards(Node(), kFlySpeed)) {
                _target.Reset();
                Owner().SetActive(false);
            }
            return;
        }
        // The halves fly at their own speeds and each is hidden as it arrives, which also skips it
        // in later frames. The coin ends its flight only when neither is left.
        bool anyLeft = false;
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject* half = Half(i);
            if (!half || !half->ActiveSelf()) continue;
            if (flyTowards(half->Node(), i == 0 ? kFlySpeed : kSecondHalfFlySpeed)) {
                half->SetActive(false);
            } else {
                anyLeft = true;
            }
        }
        if (!anyLeft) {
            _target.Reset();
            Owner().SetActive(false);
        }
        return;
    }
    if (!_isAnimate) return;
    if (!_isDoubleCoin) {
        Node().SetLocalRotation(Node().LocalRotation() * SpinBy(kSingleSpinDegrees * dt));
        return;
    }
    for (int i = 0; i < 2; ++i) {
        if (engine::SceneObject* half = Half(i)) {
            // The halves turn in opposite directions, which gives SpinBy two different amounts in
            // the same frame.
            const float degrees = (i == 0 ? kDoubleSpinDegrees : -kDoubleSpinDegrees) * dt;
            half->Node().SetLocalRotation(half->Node().LocalRotation() * SpinBy(degrees));
        }
    }
}

}  // namespace game
