#pragma once
// Starts the games service at start-up, in the start-up sequence's place until that exists:
// the sign-in request (which a refused sign-in answers at once), the signed-in player's record,
// and the achievement progression loaded at every successful sign-in.

#include "engine/core/Component.h"

namespace scenes {

class ServicesStartUp : public engine::Component {
public:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void OnAuth(bool signedIn);
};

}  // namespace scenes
