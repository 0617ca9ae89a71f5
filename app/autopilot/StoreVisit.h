#pragma once
// The autopilot's visit to the store before a run, as a player makes it: from the menu it presses
// the store button, waits for the store to be up, reads the coins and each upgrade's price off
// the power-up page and presses the upgrade it can pay that costs least, again and again until it
// can pay none; then it looks at its boosters on the other tab and presses the close button. Every
// press is its synthetic finger on the centre of the button, read from the screen; nothing calls
// the store or the power-up manager.
//
// One visit per menu: the visit starts afresh when the game scene is loaded again. Presses that
// buy nothing (the not-enough-coins strip, a price misread) end the shopping, so a visit always
// ends. Nothing allocates once the store has been found.

#include "engine/core/Object.h"

#include <cstdint>

namespace engine {
class Button;
}

namespace game {
class PowerUpUIPanel;
}

namespace app {

class SyntheticFinger;

class StoreVisit {
public:
    // Presses within one visit, at most: a bound, never reached by the store's prices.
    static constexpr int kMaxPresses = 40;
    // Seconds the store may take to answer a press (to open, to close) before the visit gives up.
    static constexpr double kPatience = 3.0;
    // Seconds between presses: a player's pace, so that a person watching sees each one.
    static constexpr double kPressInterval = 0.25;

    // A new menu: the next Step starts a visit.
    void Reset();

    // Once per frame while the menu waits for a tap to play. True while the visit is under way
    // (the menu is the store's); false once it is over, or when there is no store to visit.
    bool Step(SyntheticFinger& finger, double now);

    // Upgrades bought over all visits, for watching it shop.
    int Purchases() const { return _purchases; }

private:
    enum class Stage : uint8_t { Menu, Opening, Shopping, Boosters, Closing, Done };

    bool StoreIsUp() const;
    bool StoreIsGone() const;
    // The cheapest upgrade the coins shown pay for, pressed; false when there is none.
    bool PressCheapestUpgrade(SyntheticFinger& finger, int64_t coins, double now);
    bool Press(SyntheticFinger& finger, const char* buttonName, double now);
    bool Press(SyntheticFinger& finger, engine::Button& button, double now);
    void Next(Stage stage, double now);

    Stage _stage = Stage::Menu;
    double _since = 0;        // the stage began then
    double _nextPressAt = 0;
    int _presses = 0;         // in this visit
    int64_t _coinsSeen = -1;  // the coins shown when the last upgrade was pressed
    int _purchases = 0;
    engine::Ref<game::PowerUpUIPanel> _store;
};

}  // namespace app
