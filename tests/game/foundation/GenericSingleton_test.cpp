/*
 * Checks how managers come into being through Instance, how long they live and what their end
 * resets. SceneManagerStub stands for the kind that goes with its scene, ServiceStub for the kind
 * that is kept across loads and told of each one. ServiceStub reports its hooks to g_counters, and
 * the tests compare these with the static state that Instance, HasInstance and IsInstanceDestroyed
 * give.
 */
#include "game/foundation/GenericManager.h"
#include "game/foundation/GenericSingleton.h"

#include "tests/game/foundation/FoundationFixture.h"

#include <gtest/gtest.h>

namespace singleton_test {

// Kept outside the manager, because refreshed is read after the manager that raised it has been
// destroyed.
struct Counters {
    std::vector<int> levels;
    int refreshed = 0;
};
inline Counters g_counters;

class SceneManagerStub : public game::GenericSingleton<SceneManagerStub> {};

class ServiceStub : public game::GenericManager<ServiceStub> {
public:
    using GenericManager::OnLevelLoaded;
    void OnLevelLoaded(int levelIndex) override { g_counters.levels.push_back(levelIndex); }
    void RefreshStaticOnDestroy() override { ++g_counters.refreshed; }
    int value = 0;
};

}  // namespace singleton_test

namespace {

using singleton_test::g_counters;
using singleton_test::SceneManagerStub;
using singleton_test::ServiceStub;

class GenericSingletonTest : public foundation_test::FoundationFixture {
protected:
    void SetUp() override {
        FoundationFixture::SetUp();
        g_counters = {};
        // The order of registration gives the build index that Load takes and OnLevelLoaded
        // reports: Splash is 0, Game is 1.
        Eng().Scenes().Register("Splash", [] {});
        Eng().Scenes().Register("Game", [] {});
    }
    void Load(int index) {
        Eng().Scenes().LoadScene(index);
        StepFrames(1);
    }
};

TEST_F(GenericSingletonTest, InstanceMakesTheManagerOnFirstUse) {
    EXPECT_TRUE(ServiceStub::IsInstanceDestroyed());
    ServiceStub& s = ServiceStub::Instance();
    EXPECT_TRUE(ServiceStub::HasInstance());
    EXPECT_EQ(&ServiceStub::Instance(), &s);
    EXPECT_EQ(s.Owner().Name(), "ServiceStub");
    EXPECT_EQ(s.Owner().Parent()->Name(), "PersistentSingletons");
    EXPECT_TRUE(ServiceStub::IsSpawnedAlready);
    EXPECT_EQ(ServiceStub::UID, s.InstanceId());

    SceneManagerStub& m = SceneManagerStub::Instance();
    EXPECT_EQ(m.Owner().Parent()->Name(), "NonPersistentSingletons");
}

TEST_F(GenericSingletonTest, InstanceFindsAManagerPlacedInTheScene) {
    auto& placed = engine::SceneObject::Create("Placed").AddComponent<SceneManagerStub>();
    EXPECT_TRUE(SceneManagerStub::IsInstanceDestroyed()) << "recorded only when asked for";
    EXPECT_EQ(&SceneManagerStub::Instance(), &placed);
}

TEST_F(GenericSingletonTest, PersistentManagersOutliveScenesAndPerSceneOnesDoNot) {
    Load(0);
    // The manager is first made here, after scene 0 was loaded, so the first level it hears is 1.
    // The value 7 would be back to 0 if a new manager had taken its place.
    ServiceStub::Instance().value = 7;
    SceneManagerStub::Instance();
    Load(1);
    EXPECT_EQ(ServiceStub::Instance().value, 7);
    EXPECT_TRUE(SceneManagerStub::IsInstanceDestroyed());
    // Looks in the world directly, as Instance would make a new manager and hide the loss.
    EXPECT_EQ(World().FindObjectOfType<SceneManagerStub>(), nullptr);
    EXPECT_EQ(g_counters.levels, std::vector<int>{1}) << "the kept manager hears each load with its build index";
    Load(0);
    EXPECT_EQ(g_counters.levels, (std::vector<int>{1, 0}));
}

TEST_F(GenericSingletonTest, OnlyTheKeptInstanceClearsTheStatics) {
    ServiceStub& kept = ServiceStub::Instance();
    // The copy destroys itself while being added. Had its end run RefreshStaticOnDestroy, the
    // statics of the manager still in use would be cleared.
    auto& copy = engine::SceneObject::Create("Copy").AddComponent<ServiceStub>();
    EXPECT_TRUE(copy.IsDestroyed());
    EXPECT_EQ(g_counters.refreshed, 0);
    EXPECT_TRUE(ServiceStub::IsSpawnedAlready);

    engine::DestroyImmediate(&kept.Owner());
    EXPECT_EQ(g_counters.refreshed, 1);
    EXPECT_FALSE(ServiceStub::IsSpawnedAlready);
    EXPECT_TRUE(ServiceStub::IsInstanceDestroyed());
    EXPECT_NE(&ServiceStub::Instance(), &kept);
}

// The quit hooks run before the components are disabled: those disable hooks still reach the
// managers, which are forgotten only as they are destroyed.
TEST_F(GenericSingletonTest, QuittingKeepsTheInstanceUntilItIsDestroyed) {
    ServiceStub& kept = ServiceStub::Instance();
    Eng().Shutdown();
    EXPECT_TRUE(ServiceStub::HasInstance());
    EXPECT_EQ(&ServiceStub::Instance(), &kept);
    engine::DestroyImmediate(&kept.Owner());
    EXPECT_TRUE(ServiceStub::IsInstanceDestroyed());
}

}  // namespace
