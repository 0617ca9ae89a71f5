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
    const engine::TextLabel* label = ref.Get();
    if (!label) return -1;
    const std::string& text = label->Text();
    int64_t value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : -1;
}

}  // namespace

void StoreVisit::Reset() {
    stage_ = Stage::Menu;
    presses_ = 0;
    coinsSeen_ = -1;
    nextPressAt_ = 0;
    store_.Reset();
}

bool StoreVisit::Step(SyntheticFinger& finger, double now) {
    if (stage_ == Stage::Done) return false;
    if (!store_) store_ = engine::World::Current().FindObjectOfType<game::PowerUpUIPanel>(true);
    if (!store_ || presses_ >= kMaxPresses) {
        stage_ = Stage::Done;
        return false;
    }
    if (finger.IsBusy() || now < nextPressAt_) return true;
    const bool late = now - since_ > kPatience;
    switch (stage_) {
    case Stage::Menu:
        if (Press(finger, kStoreButton, now)) Next(Stage::Opening, now);
        else stage_ = Stage::Done;  // no store button on this menu
        break;
    case Stage::Opening:
        if (StoreIsUp()) Next(Stage::Shopping, now);
        else if (late) stage_ = Stage::Done;
        break;
    case Stage::Shopping: {
        const int64_t coins = FigureOf(store_->_coinsText);
        if (coinsSeen_ >= 0) {
            // Shown coins that did not go down since the last press: it bought nothing.
            if (coins >= coinsSeen_) {
                Next(Stage::Boosters, now);
                break;
            }
            ++purchases_;
        }
        coinsSeen_ = coins;
        if (!PressCheapestUpgrade(finger, coins, now)) Next(Stage::Boosters, now);
        break;
    }
    case Stage::Boosters:
        Press(finger, kBoostersTab, now);
        Next(Stage::Closing, now);
        break;
    case Stage::Closing:
        if (StoreIsGone() || late) {
            stage_ = Stage::Done;
            return false;
        }
        if (StoreIsUp() && !store_->BackButtons.empty()) {
            if (engine::Button* close = store_->BackButtons.front().Get()) Press(finger, *close, now);
        }
        break;
    case Stage::Done:
        return false;
    }
    return stage_ != Stage::Done;
}

bool StoreVisit::StoreIsUp() const {
    const game::PowerUpUIPanel& store = *store_.Get();
    return store.IsPanelActive && !store.ShowTween().IsActive();
}

bool StoreVisit::StoreIsGone() const {
    const game::PowerUpUIPanel& store = *store_.Get();
    return !store.IsPanelActive && !store.IsVisible && !store.ShowTween().IsActive() && !store.HideTween().IsActive();
}

bool StoreVisit::PressCheapestUpgrade(SyntheticFinger& finger, int64_t coins, double now) {
    engine::Button* cheapest = nullptr;
    int64_t lowest = std::numeric_limits<int64_t>::max();
    for (const game::PowerUpUIBlocks& block : store_->_powerUpUIBlocks) {
        engine::Button* button = block.UpgradeButton.Get();
        const int64_t cost = FigureOf(block.PowerUpCostText);
        if (!button || !button->IsInteractable() || !button->Owner().ActiveInHierarchy() || cost < 0) continue;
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
    if (!button.IsInteractable() || !finger.TapOn(button.Owner())) return false;
    ++presses_;
    nextPressAt_ = now + kPressInterval;
    return true;
}

void StoreVisit::Next(Stage stage, double now) {
    stage_ = stage;
    since_ = now;
}

}  // namespace app
