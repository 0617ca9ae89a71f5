/*
 * Runs the shopping trip as a forward-only state machine in which a call to Step works on one
 * stage at most and then returns, so waiting is spread over frames. Moving on to a further working
 * stage goes through Next, which restarts the patience clock, while giving up sets Done directly.
 * Taps funnel into the Button overload of Press, which counts them and sets the pause that Step
 * honours before it looks at the stage again. Reset must run before another visit, since Done is
 * final.
 */
#include "app/autopilot/StoreVisit.h"

#include "app/autopilot/SyntheticFinger.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/screens/PowerUpUIPanel.h"

#include <charconv>
#include <limits>

namespace app {

namespace {

// The menu's store button and the store's booster tab, by the names the screens give them.
constexpr const char* kStoreButton = "StoreButton";
constexpr const char* kBoostersTab = "BoostersTab";

// A figure as a label shows it; -1 when the label shows none.
int64_t FigureOf(const engine::Ref<engine::TextLabel>& ref) {
    // The whole label must parse as one integer: "250" gives 250, but "1,200" stops at the comma
    // and gives -1, as does empty text.
    const engine::TextLabel* label = ref.Get();
    if (!label) return -1;
    const std::string& text = label->Text();
    int64_t value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : -1;
}

}  // namespace

// The purchase total is left alone because it spans visits. A negative _since means the clock has
// not started, so the first Step that gets past the pause starts it.
void StoreVisit::Reset() {
    _stage = Stage::Menu;
    _presses = 0;
    _coinsSeen = -1;
    _nextPressAt = 0;
    _since = -1;
    _store.Reset();
}

bool StoreVisit::Step(SyntheticFinger& finger, double now) {
    if (_stage == Stage::Done) return false;
    if (!_store) _store = engine::World::Current().FindObjectOfType<game::PowerUpUIPanel>(true);
    if (!_store || _presses >= kMaxPresses) {
        _stage = Stage::Done;
        return false;
    }
    // Nothing is judged while a tap is in flight or the pause runs, which gives the labels time to
    // change before Shopping compares them.
    if (finger.IsBusy() || now < _nextPressAt) return true;
    if (_since < 0) _since = now;
    const bool late = now - _since > kPatience;
    switch (_stage) {
    case Stage::Menu:
        // The menu's buttons take presses once it has come in; a menu without a store button,
        // or one that never lets it be pressed, is left to play.
        if (Press(finger, kStoreButton, now)) Next(Stage::Opening, now);
        else if (late || !engine::World::Current().Find(kStoreButton)) _stage = Stage::Done;
        break;
    case Stage::Opening:
        if (StoreIsUp()) Next(Stage::Shopping, now);
        else if (late) _stage = Stage::Done;
        break;
    case Stage::Shopping: {
        const int64_t coins = FigureOf(_store->_coinsText);
        // A baseline exists only after an upgrade press. With 500 coins and a 200 upgrade pressed,
        // a later reading of 300 counts as a purchase and becomes the new baseline; a reading of
        // 500 ends the shopping.
        if (_coinsSeen >= 0) {
            // Shown coins that did not go down since the last press: it bought nothing.
            if (coins >= _coinsSeen) {
                Next(Stage::Boosters, now);
                break;
            }
            ++_purchases;
        }
        _coinsSeen = coins;
        if (!PressCheapestUpgrade(finger, coins, now)) Next(Stage::Boosters, now);
        break;
    }
    case Stage::Boosters:
        // The result is ignored on purpose: without a pressable tab the visit still goes on to
        // close the store.
        Press(finger, kBoostersTab, now);
        Next(Stage::Closing, now);
        break;
    case Stage::Closing:
        if (StoreIsGone() || late) {
            _stage = Stage::Done;
            return false;
        }
        // The close press may repeat after each pause while the store stays up. Repeats do not
        // restart the patience clock, so they cannot prolong the visit beyond it.
        if (StoreIsUp() && !_store->BackButtons.empty()) {
            if (engine::Button* close = _store->BackButtons.front().Get()) Press(finger, *close, now);
        }
        break;
    case Stage::Done:
        return false;
    }
    return _stage != Stage::Done;
}

bool StoreVisit::StoreIsUp() const {
    const game::PowerUpUIPanel& store = *_store.Get();
    return store.IsPanelActive && !store.ShowTween().IsActive();
}

// Not the opposite of StoreIsUp: while a tween plays both can be false, and Closing then just
// waits.
bool StoreVisit::StoreIsGone() const {
    const game::PowerUpUIPanel& store = *_store.Get();
    return !store.IsPanelActive && !store.IsVisible && !store.ShowTween().IsActive() && !store.HideTween().IsActive();
}

bool StoreVisit::PressCheapestUpgrade(SyntheticFinger& finger, int64_t coins, double now) {
    engine::Button* cheapest = nullptr;
    int64_t lowest = std::numeric_limits<int64_t>::max();
    for (const game::PowerUpUIBlocks& block : _store->_powerUpUIBlocks) {
        engine::Button* button = block.UpgradeButton.Get();
        const int64_t cost = FigureOf(block.PowerUpCostText);
        if (!button || !button->IsInteractable() || !button->Owner().ActiveInHierarchy() || cost < 0) continue;
        // The strict comparison keeps the first of equal prices. Unreadable coins (-1) afford
        // nothing, since costs here are at least 0.
        if (cost <= coins && cost < lowest) {
            lowest = cost;
            cheapest = button;
        }
    }
    return cheapest && Press(finger, *cheapest, now);
}

bool StoreVisit::Press(SyntheticFinger& finger, const char* buttonName, double now) {
    engine::SceneObject* object = engine::World::Current().Find(buttonName);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && Press(finger, *button, now);
}

bool StoreVisit::Press(SyntheticFinger& finger, engine::Button& button, double now) {
    // A refused tap changes neither the count nor the pause, so the caller can try again on the
    // next frame.
    if (!button.IsInteractable() || !finger.TapOn(button.Owner())) return false;
    ++_presses;
    _nextPressAt = now + kPressInterval;
    return true;
}

void StoreVisit::Next(Stage stage, double now) {
    _stage = stage;
    _since = now;
}

}  // namespace app
