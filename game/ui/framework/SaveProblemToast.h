#pragma once
// Tells the player when progress cannot be saved: while enabled it listens to the local data
// store's OnSaveFailed and shows the toast "Progress can't be saved: <reason>" for a few seconds.
// The game plays on; the store tries again at its next save, and a failure then shows again.

#include "engine/core/Component.h"

#include <string>

namespace game {

class SaveProblemToast : public engine::Component {
public:
    static constexpr const char* kPrefix = "Progress can't be saved: ";
    static constexpr float kToastSeconds = 4.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SaveFailed(const std::string& reason);

    std::string _text;  // reused for the toast's line
};

}  // namespace game
