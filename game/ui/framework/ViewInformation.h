#pragma once
// One entry of a view controller's stack: a panel and the role it was shown in. Two entries are
// equal when they hold the same panel, whatever their roles.

#include "engine/core/Object.h"
#include "game/ui/framework/UIType.h"

namespace game {

class UIPanel;

struct ViewInformation {
    UIType mType = UIType::StackedView;
    engine::Ref<UIPanel> mPanel;

    bool operator==(const ViewInformation& other) const { return mPanel == other.mPanel; }
};

}  // namespace game
