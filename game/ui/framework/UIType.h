#pragma once
// The role a panel plays in a view controller's stack.
//
//   StackedView  shown on top of whatever is visible; the panel below stays shown
//   NormalView   replaces the panel below it, which is hidden while this one is on top and
//                shown again when this one is closed (a base view below is never hidden)
//   BaseView     the root screen of a stack; backing onto it ends the stack

#include <cstdint>
#include <string_view>

namespace game {

enum class UIType : int32_t { StackedView = 0, NormalView = 1, BaseView = 2 };

constexpr std::string_view ToString(UIType type) {
    switch (type) {
        case UIType::StackedView: return "StackedView";
        case UIType::NormalView: return "NormalView";
        case UIType::BaseView: return "BaseView";
    }
    return "StackedView";
}

}  // namespace game
