#pragma once
// What an object asks of the layout group that places it: a preferred size (instead of the one
// its graphic or its own group would give), a share of the space left over (flexible), or to be
// left out of the layout altogether. Negative values mean "no say".

#include "engine/core/Component.h"

namespace engine {

class LayoutElement final : public Component {
public:
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool on) { _ignoreLayout = on; }
    float PreferredWidth() const { return _preferredWidth; }
    float PreferredHeight() const { return _preferredHeight; }
    void SetPreferredSize(float width, float height) {
        _preferredWidth = width;
        _preferredHeight = height;
    }
    float FlexibleWidth() const { return _flexibleWidth; }
    float FlexibleHeight() const { return _flexibleHeight; }
    void SetFlexible(float width, float height) {
        _flexibleWidth = width;
        _flexibleHeight = height;
    }

    void OnCreate() override;
    void OnDestroy() override;

private:
    bool _ignoreLayout = false;
    float _preferredWidth = -1;
    float _preferredHeight = -1;
    float _flexibleWidth = -1;
    float _flexibleHeight = -1;
};

}  // namespace engine
