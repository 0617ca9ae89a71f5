#pragma once
// Keeps its object alive across scene loads, once per object name: a later object of the same
// name (and the same component type T) is a duplicate and destroys itself on creation ("Deleting
// duplicate @<name>, IID: <id>"). Names are compared through their file ids.
//
// Per type T, two lists remember the kept objects: their ids and their instance ids. At app quit
// the lists are dropped, and objects created after that are not compared with anything.
// `ResetLists()` gives them back empty: a new run of the app (each test starts one).

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/util/Log.h"
#include "game/foundation/VxUtilities.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace game {

template <typename T>
class GenericDontDestroyOnLoad : public engine::Component {
public:
    void OnCreate() override {
        _uid = VxUtilities::GetUniqueId(Owner().Name());
        if (_originalItemsIDs && Contains(*_originalItemsIDs, _uid)) {
            engine::Log::Info("Deleting duplicate @{}, IID: {}", Owner().Name(), InstanceId());
            engine::DestroyImmediate(&Owner());
            return;
        }
        if (_originalItemsIDs && !Contains(*_originalItemsIDs, _uid)) _originalItemsIDs->push_back(_uid);
        if (_originalItemsInstanceIds && !Contains(*_originalItemsInstanceIds, InstanceId())) {
            _originalItemsInstanceIds->push_back(InstanceId());
        }
        engine::World::Current().MarkKeepAlive(Owner());
        if (_originalItemsIDs) {
            for (const std::string& id : *_originalItemsIDs) engine::Log::Info("Generic Don't Destroy Object: {}", id);
        }
        engine::SceneManager::SceneLoaded().Subscribe(this, &GenericDontDestroyOnLoad::HandleSceneLoaded);
    }

    virtual void OnLevelLoaded(engine::Scene& /*scene*/) {}

    void OnDestroy() override {
        // Unsubscribed whatever the lists say: the channel must never call a destroyed object.
        engine::SceneManager::SceneLoaded().Unsubscribe(this, &GenericDontDestroyOnLoad::HandleSceneLoaded);
        if (!_originalItemsInstanceIds || !Contains(*_originalItemsInstanceIds, InstanceId())) return;
        std::erase(*_originalItemsInstanceIds, InstanceId());
        if (_originalItemsIDs) std::erase(*_originalItemsIDs, _uid);
    }

    void OnAppQuit() override {
        _originalItemsIDs.reset();
        _originalItemsInstanceIds.reset();
    }

    const std::string& Uid() const { return _uid; }

    static void ResetLists() {
        _originalItemsIDs.emplace();
        _originalItemsInstanceIds.emplace();
    }

protected:
    GenericDontDestroyOnLoad() = default;

    std::string _uid;
    static inline std::optional<std::vector<std::string>> _originalItemsIDs{std::in_place};
    static inline std::optional<std::vector<int>> _originalItemsInstanceIds{std::in_place};

private:
    template <typename V, typename X>
    static bool Contains(const std::vector<V>& list, const X& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    }
    void HandleSceneLoaded(engine::Scene& scene, engine::SceneLoadMode) { OnLevelLoaded(scene); }
};

}  // namespace game
