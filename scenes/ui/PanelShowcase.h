#pragma once
// A developer's aid: opens one named panel over the running game scene (--show PANEL), so that
// every screen can be looked at and captured with --screenshot. It waits for the scene to settle
// (kDelay seconds of game time), then opens the panel as the game would, with the game's own
// texts, and does nothing more.

#include "engine/core/Component.h"

#include <span>
#include <string>
#include <string_view>

namespace scenes {

class PanelShowcase : public engine::Component {
public:
    static constexpr float kDelay = 0.5f;

    // The panel every game scene built from now on opens (empty: none). Set by the app for the
    // whole session.
    static void SetRequested(std::string_view name);
    static const std::string& Requested();

    // The names --show takes.
    static std::span<const std::string_view> Names();
    static bool IsKnown(std::string_view name);

    std::string _panel;

    bool HasShown() const { return _shown; }

    void OnUpdate() override;

private:
    void Show();

    float _waited = 0;
    bool _shown = false;
};

}  // namespace scenes
