/*
 * Ties the loading of the achievement progression to the sign-in result: OnEnable subscribes
 * OnAuth, OnStart sends the request, and OnDisable removes the same handler.
 */
#include "scenes/ServicesStartUp.h"

#include "game/services/GPlayLoginHelper.h"
#include "game/services/GPlayManager.h"

namespace scenes {

void ServicesStartUp::OnEnable() { game::GPlayLoginHelper::OnGPlayAuth.Subscribe(this, &ServicesStartUp::OnAuth); }

void ServicesStartUp::OnDisable() { game::GPlayLoginHelper::OnGPlayAuth.Unsubscribe(this, &ServicesStartUp::OnAuth); }

void ServicesStartUp::OnStart() {
    game::GPlayLoginHelper& login = game::GPlayLoginHelper::Instance();
    // OnAuth must already be subscribed here, since a refused sign-in can answer before this call
    // returns.
    login.SignInRequest({}, false);
    login.GetSignedInPlayerData({});
}

void ServicesStartUp::OnAuth(bool signedIn) {
    if (signedIn) game::GPlayManager::Instance().LoadAchievementProgression();
}

}  // namespace scenes
