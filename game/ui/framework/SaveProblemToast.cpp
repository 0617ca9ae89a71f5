/*
 * Turns each reported save failure into a toast. The subscription lasts from enable to disable,
 * and the line is built in a member string so that its buffer can serve the next failure.
 */
#include "game/ui/framework/SaveProblemToast.h"

#include "game/foundation/LocalDataManager.h"
#include "game/ui/framework/UIToastNotification.h"

namespace game {

void SaveProblemToast::OnEnable() { LocalDataManager::OnSaveFailed.Subscribe(this, &SaveProblemToast::SaveFailed); }

void SaveProblemToast::OnDisable() { LocalDataManager::OnSaveFailed.Unsubscribe(this, &SaveProblemToast::SaveFailed); }

void SaveProblemToast::SaveFailed(const std::string& reason) {
    _text = kPrefix;
    _text += reason;
    UIToastNotification::TriggerToast(_text, kToastSeconds);
}

}  // namespace game
