#pragma once
// What an object asks of the layout group that places it: a preferred size (instead of the one
// its graphic or its own group would give), a share of the space left over (flexible), or to be
// left out of the layout altogether. Negative values mean "no say".

#include "engine/core/Component.h"

namespace engine {

class LayoutElement final : public Component {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
    float PreferredWidth() const { return preferredWidth_; }
    float PreferredHeight() const { return preferredHeight_; }
    void SetPreferredSize(float width, float height) {
        preferredWidth_ = width;
        preferredHeight_ = height;
    }
    float FlexibleWidth() const { return flexibleWidth_; }
    float FlexibleHeight() const { return flexibleHeight_; }
    void SetFlexible(float width, float height) {
        flexibleWidth_ = width;
        flexibleHeight_ = height;
    }

    void OnCreate() override;
    void OnDestroy() override;

private:
    bool ignoreLayout_ = false;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
};

}  // namespace engine
