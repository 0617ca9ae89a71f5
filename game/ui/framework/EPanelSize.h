#pragma once
// The pop-up box's sizes, as percentages of its canvas's width and height. Each value's
// description text carries the two numbers joined by "|" ("75|80"); the box reads its size
// from that text, so a size is changed in one place.

#include <cstdint>
#include <string_view>

namespace game {

enum class EPanelSize : int32_t {
    SmallPortait = 0,
    MediumPortrait = 1,
    LargePortrait = 2,
    SmallLandscape = 3,
    MediumLandscape = 4,
    LargeLandscape = 5,
};

// "W|H" of a size; an unknown value reads as the medium portrait size.
std::string_view Description(EPanelSize size);

// Width and height percentages read from a description text; false (and 0) for a text that is
// not two whole numbers joined by "|".
bool ParsePanelSize(std::string_view description, int& widthPercent, int& heightPercent);

}  // namespace game
