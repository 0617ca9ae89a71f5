#include "game/ads/AdsManager.h"

#include "engine/util/Log.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/foundation/LocalDataManager.h"

namespace game {

void AdsManager::RequestAdvertisement(AdsTypes type, RequestSuccess /*onSuccess*/, RequestFail onFail,
                                      AdsPositions /*position*/, float /*timeOutDuration*/) {
    if (!LocalDataManager::Instance().IsConnectedToInternet) {
        engine::Log::Info("Request ads ignored, as there is not internet connectivity.");
        SafeInvoke(onFail);
        return;
    }
    engine::Log::Info("Requesting Ad: Type- {} Extra options: null", ToString(type));
    StartRoutine(RequestAds(std::move(onFail)));
}

engine::Routine AdsManager::RequestAds(RequestFail onFail) {
    _isRequestingAds = true;
    // With no ad system attached there is nobody to ask and to wait for: no system has an
    // advert of the kind, so the request fails at once.
    SafeInvoke(onFail);
    co_await engine::EndOfFrame();
    _isRequestingAds = false;
}

}  // namespace game
