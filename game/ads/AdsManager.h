#pragma once
// The one place the game asks for adverts. A request first needs the internet: offline it is
// refused at once ("Request ads ignored, as there is not internet connectivity.") and fails.
// Online it asks every attached ad system and answers with the number of systems that have an
// advert of the kind, or fails when none has. This build attaches no ad system yet, so an
// online request fails too, after its log line.

#include "engine/routine/Routine.h"
#include "engine/util/InplaceFunction.h"
#include "game/ads/AdsPositions.h"
#include "game/ads/AdsTypes.h"
#include "game/foundation/GenericManager.h"

namespace game {

class AdsManager : public GenericManager<AdsManager> {
public:
    using RequestSuccess = engine::InplaceFunction<void(int)>;
    using RequestFail = engine::InplaceFunction<void()>;

    // A request routine is running.
    bool IsRequestingAds() const { return _isRequestingAds; }

    void RequestAdvertisement(AdsTypes type, RequestSuccess onSuccess = {}, RequestFail onFail = {},
                              AdsPositions position = AdsPositions::Top, float timeOutDuration = 5.0f);

private:
    engine::Routine RequestAds(RequestFail onFail);

    bool _isRequestingAds = false;
};

}  // namespace game
