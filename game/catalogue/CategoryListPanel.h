#pragma once
// One list of the catalogue as a panel: the root list, or a sub-level (a category opened, the
// new arrivals, the free items, the favourites). Its list is ContentHolder and its title
// PanelTitle; what it lists is the catalogue's to fill.

#include "game/ui/framework/UIPanel.h"

namespace game {

class CategoryListPanel final : public UIPanel {};

}  // namespace game
