/*
 * Lets a test play the part of an ad system behind the real AdsManager. Requests are queued in the
 * scripted system and answered from its OnUpdate, while shows and hides call back before they
 * return. The fixture creates the shared scene object on first use, and the manager and the
 * systems become components of that one object. Tests steer a system through its public fields and
 * afterwards read what it recorded.
 */
#pragma once
// The ads tests' fixture: a headless engine that is online, an "AdsManager" object to attach ad
// systems to, and a scripted ad system whose answers the test decides.

#include "engine/core/SceneObject.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSystemBase.h"
#include "game/ads/IAdsInterface.h"
#include "game/foundation/LocalDataManager.h"
#include "tests/support/EngineFixture.h"

#include <map>
#include <string>
#include <vector>

namespace ads_tests {

using game::AdsManager;
using game::AdsPositions;
using game::AdsTypes;

// An ad system that answers requests in its next frame as `answers` says, and reports what it
// was asked to show.
class ScriptedAdsSystem : public game::AdsSystemBase, public game::IAdsInterface {
public:
    // Never queues no callback at all, which leaves the request to the manager's time-out.
    enum class Answer { Succeed, Fail, Never };

    Answer answer = Answer::Succeed;
    // An advert type missing from the map counts as unavailable: operator[] adds it with the value
    // false.
    std::map<AdsTypes, bool> available;
    std::vector<AdsTypes> shown;
    std::string name;

    void SetConsent(bool consent) override { IsConsentGiven = consent; }
    void Initialize() override { Isinitialized = true; }
    void RequestAd(AdsTypes, Callback onSuccess, Callback onFail, AdsPositions, const game::AdsExtraOptions&) override {
        if (answer == Answer::Succeed) pending.push_back(std::move(onSuccess));
        if (answer == Answer::Fail) pending.push_back(std::move(onFail));
    }
    void ShowAd(AdsTypes type, AdsPositions, Callback onAdShown, Callback, ValueCallback onRewarded,
                const game::AdsExtraOptions&, Callback) override {
        shown.push_back(type);
        // The reward follows the shown callback at once and for whatever advert type was asked
        // for. Its data is the fixed text "Retry", which tests look for.
        if (onAdShown) onAdShown();
        if (onRewarded) onRewarded("Retry");
    }
    void HideAd(AdsTypes, Callback onAdHidden, bool) override {
        ++hides;
        if (onAdHidden) onAdHidden();
    }
    void HideAllAds(Callback onAdHidden, bool release) override {
        ++hideAlls;
        released = release;
        if (onAdHidden) onAdHidden();
    }
    bool IsInitialized() override { return Isinitialized; }
    bool IsAdAvailable(AdsTypes type, const game::AdsExtraOptions&) override { return available[type]; }

    void OnUpdate() override {
        auto answers = std::move(pending);
        // The queue is moved out before anything is called, so a callback that makes a new request
        // adds to the fresh queue and does not disturb this loop. The new request is answered in a
        // later update.
        pending.clear();
        for (auto& a : answers) {
            if (a) a();
        }
    }

    int hides = 0;
    int hideAlls = 0;
    bool released = false;

private:
    std::vector<Callback> pending;
};

class AdsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Set after the engine's own set-up. Tests that need to be offline clear it themselves.
        game::LocalDataManager::Instance().IsConnectedToInternet = true;
    }
    engine::SceneObject& AdsObject() {
        if (!adsObject) adsObject = &engine::SceneObject::Create("AdsManager");
        return *adsObject;
    }
    AdsManager& Manager() {
        // The manager is added once, however often a test calls this.
        if (!AdsObject().GetComponent<AdsManager>()) AdsObject().AddComponent<AdsManager>();
        return AdsManager::Instance();
    }
    ScriptedAdsSystem& AddSystem(int priority, const std::string& name = "system") {
        // The component is added before its priority and name are set, so both still have their
        // defaults while it is being attached.
        auto& system = AdsObject().AddComponent<ScriptedAdsSystem>();
        system.Priority = priority;
        system.name = name;
        return system;
    }

    engine::SceneObject* adsObject = nullptr;
};

}  // namespace ads_tests
