/*
 * Maps each pop-up size to its percentage text and reads such a text back into two integers.
 */
#include "game/ui/framework/EPanelSize.h"

#include <charconv>

namespace game {

std::string_view Description(EPanelSize size) {
    switch (size) {
        case EPanelSize::SmallPortait: return "75|80";
        case EPanelSize::MediumPortrait: return "85|85";
        case EPanelSize::LargePortrait: return "95|95";
        case EPanelSize::SmallLandscape: return "50|80";
        case EPanelSize::MediumLandscape: return "60|90";
        case EPanelSize::LargeLandscape: return "70|95";
    }
    return "85|85";
}

bool ParsePanelSize(std::string_view description, int& widthPercent, int& heightPercent) {
    widthPercent = heightPercent = 0;
    const size_t bar = description.find('|');
    if (bar == std::string_view::npos) return false;
    // from_chars stops at the first character that is not part of the number, so the end check is
    // what rejects "75 " or an empty half.
    auto whole = [](std::string_view text, int& out) {
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    };
    if (whole(description.substr(0, bar), widthPercent) && whole(description.substr(bar + 1), heightPercent)) return true;
    // The width may already be written when the height fails: "75|x" would otherwise leave 75
    // behind.
    widthPercent = heightPercent = 0;
    return false;
}

}  // namespace game
