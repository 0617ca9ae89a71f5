/*
 * Checks the life of scene objects and their components: when hooks run, how activation spreads
 * down the hierarchy, and when destroyed objects disappear. A recording component writes its hooks
 * to a global list, which the tests compare with the exact expected order. Create and enable run
 * at once when an object is active, while start and update wait for a frame, so tests call
 * StepFrames to reach them. Templates, lookup and positions in the hierarchy are covered at the
 * end.
 */
#include "engine/core/Templates.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Global because components in different objects write to it. The fixture empties it before each
// test.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    // The id is the prefix that tells objects apart, as in "leaf.create".
    explicit Recorder(std::string id) : _id(std::move(id)) {}
    void OnCreate() override { g_calls.push_back(_id + ".create"); }
    void OnEnable() override { g_calls.push_back(_id + ".enable"); }
    void OnStart() override { g_calls.push_back(_id + ".start"); }
    void OnUpdate() override { g_calls.push_back(_id + ".update"); }
    void OnDisable() override { g_calls.push_back(_id + ".disable"); }
    void OnDestroy() override { g_calls.push_back(_id + ".destroy"); }

private:
    std::string _id;
};

class Idle : public Component {};

static_assert(detail::HookMaskOf<Idle>() == 0, "a component without per-frame hooks costs nothing per frame");
// Recorder overrides six hooks, but the mask holds just start and update. Create, enable, disable
// and destroy do not count towards it.
static_assert(detail::HookMaskOf<Recorder>() == (kHookStart | kHookUpdate));

class LifecycleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, CreationAndEnableRunWhenAddedToAnActiveObject) {
    auto& o = SceneObject::Create("a");
    o.AddComponent<Recorder>("a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable"}));
}

TEST_F(LifecycleTest, ActivationCascadesThroughInactiveParents) {
    auto& root = SceneObject::Create("root");
    root.SetActive(false);
    auto& mid = SceneObject::Create("mid", &root);
    auto& leaf = SceneObject::Create("leaf", &mid);
    leaf.AddComponent<Recorder>("leaf");
    // Adding a component under an inactive root runs not even its create hook; that is put off
    // until the whole chain is active. The leaf's own flag stays true meanwhile.
    EXPECT_TRUE(g_calls.empty()) << "nothing under an inactive root comes to life";
    EXPECT_TRUE(leaf.ActiveSelf());
    EXPECT_FALSE(leaf.ActiveInHierarchy());

    // Switched off before the root comes on, so that one inactive ancestor is exchanged for
    // another.
    mid.SetActive(false);
    root.SetActive(true);
    EXPECT_TRUE(g_calls.empty()) << "an inactive parent in between still holds the leaf back";

    mid.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"leaf.create", "leaf.enable"}));

    g_calls.clear();
    // Switching off the root reaches the leaf two levels down, although the leaf's own flag does
    // not change.
    root.SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"leaf.disable"}));
    root.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"leaf.disable", "leaf.enable"})) << "created only once";
}

TEST_F(LifecycleTest, FirstFrameHookRunsBeforeTheFirstPerFrameHook) {
    auto& o = SceneObject::Create("a");
    o.AddComponent<Recorder>("a");
    g_calls.clear();
    StepFrames(2);
    // Two frames give two updates but a single start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "a.update", "a.update"}));
}

TEST_F(LifecycleTest, DisabledComponentsGetNoHooksAndStartWhenEnabled) {
    auto& o = SceneObject::Create("a");
    auto& r = o.AddComponent<Recorder>("a");
    r.SetEnabled(false);
    // Drops the create, enable and disable entries made so far, so the list shows what the frames
    // add.
    g_calls.clear();
    StepFrames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{})) << "no start while disabled";
    r.SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.enable", "a.start", "a.update"}));
}

class Spawner : public Component {
public:
    void OnUpdate() override {
        // Spawns one child in total; without the flag each later frame would add another and upset
        // the expected list.
        if (!spawned) {
            spawned = true;
            SceneObject::Create("child").AddComponent<Recorder>("child");
        }
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, ComponentEnabledDuringUpdateStartsNextFrame) {
    SceneObject::Create("s").AddComponent<Spawner>();
    StepFrames(1);
    // Create and enable run inside the spawner's update, but start and update wait for the next
    // frame, even though the current one is still handing out updates.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.create", "child.enable"}));
    StepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.create", "child.enable", "child.start", "child.update"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderWhateverTheEnableOrder) {
    auto& a = SceneObject::Create("a");
    auto& ra = a.AddComponent<Recorder>("a");
    SceneObject::Create("b").AddComponent<Recorder>("b");
    StepFrames(1);
    ra.SetEnabled(false);
    ra.SetEnabled(true);  // re-joins the list after b, but keeps its place
    g_calls.clear();
    StepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.update", "b.update"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndImmediateDoesNot) {
    auto& a = SceneObject::Create("a");
    a.AddComponent<Recorder>("a");
    // A Ref turns false once its object is destroyed. The plain reference a gives no such sign and
    // must not be used after the frame.
    Ref<SceneObject> ref(&a);
    Destroy(&a);
    EXPECT_TRUE(ref);
    StepFrames(1);
    EXPECT_FALSE(ref);
    // The object still gets its start and update in the frame in which Destroy was called, and
    // disable comes before destroy.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update", "a.disable", "a.destroy"}));

    g_calls.clear();
    auto& b = SceneObject::Create("b");
    auto& child = SceneObject::Create("bc", &b);
    child.AddComponent<Recorder>("bc");
    Ref<SceneObject> childRef(&child);
    // No frame passes between creation and destruction, so start and update are missing from the
    // list below.
    DestroyImmediate(&b);
    EXPECT_FALSE(childRef) << "the subtree goes with its root";
    EXPECT_EQ(g_calls, (std::vector<std::string>{"bc.create", "bc.enable", "bc.disable", "bc.destroy"}));
    EXPECT_EQ(World().Find("bc"), nullptr);
    // A further frame must run without touching the objects just destroyed.
    StepFrames(1);
}

TEST_F(LifecycleTest, DestroyingAnInactiveObjectSkipsHooksItNeverRan) {
    auto& a = SceneObject::Create("a");
    // Switched off before the component is added, so create never runs; disable and destroy are
    // then left out too.
    a.SetActive(false);
    a.AddComponent<Recorder>("a");
    DestroyImmediate(&a);
    EXPECT_TRUE(g_calls.empty());
}

class MovesItselfOnCreate : public Component {
public:
    void OnCreate() override {
        g_calls.push_back("create:begin");
        // The new parent is active, so the move could enable the component while its create hook
        // is still running. The test requires a single enable, after "create:end".
        Owner().SetParent(&SceneObject::Create("container"));  // as managers do with their containers
        g_calls.push_back("create:end");
    }
    void OnEnable() override { g_calls.push_back("enable"); }
};

TEST_F(LifecycleTest, ReparentingItselfInsideOnCreateEnablesOnceAfterwards) {
    SceneObject::Create("manager").AddComponent<MovesItselfOnCreate>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"create:begin", "create:end", "enable"}));
}

class SeesSibling : public Component {
public:
    // True if the Idle component and the one child are both there when create runs. The template
    // below adds them after this component, so create has to wait until the builder has returned.
    void OnCreate() override { sawSibling = Owner().GetComponent<Idle>() != nullptr && Node().ChildCount() == 1; }
    bool sawSibling = false;
};

TEST_F(LifecycleTest, TemplatesComeToLifeWhole) {
    Templates::Register("thing", [](SceneObject* parent) -> SceneObject& {
        auto& o = SceneObject::Create("thing", parent);
        // Added first on purpose: with an immediate create hook it would find neither the sibling
        // nor the child.
        o.AddComponent<SeesSibling>();
        o.AddComponent<Idle>();
        SceneObject::Create("part", &o);
        return o;
    });
    SceneObject* made = Templates::Instantiate("thing");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetComponent<SeesSibling>()->sawSibling);
    // An unknown name gives null and a log entry.
    EXPECT_EQ(Templates::Instantiate("missing"), nullptr);
    EXPECT_TRUE(Logs().Contains("No template named 'missing'"));
}

TEST_F(LifecycleTest, LookupByTypeAndNameSeesOnlyLiveActiveObjects) {
    auto& a = SceneObject::Create("alpha");
    a.AddComponent<Idle>();
    auto& b = SceneObject::Create("beta");
    auto& idleB = b.AddComponent<Idle>();
    EXPECT_EQ(World().Find("beta"), &b);
    // Both objects have an Idle; the one created first is returned.
    EXPECT_EQ(World().FindObjectOfType<Idle>(), a.GetComponent<Idle>());
    a.SetActive(false);
    EXPECT_EQ(World().FindObjectOfType<Idle>(), &idleB);
    EXPECT_EQ(World().Find("alpha"), nullptr);
    // Passing true includes inactive objects, so alpha's component is found ahead of beta's again.
    EXPECT_NE(World().FindObjectOfType<Idle>(true), &idleB) << "inactive objects when asked";
    std::vector<Idle*> all;
    World().FindObjectsOfType<Idle>(all, true);
    EXPECT_EQ(all.size(), 2u);
    // Instance ids grow in order of creation.
    EXPECT_LT(a.InstanceId(), b.InstanceId());
}

TEST_F(LifecycleTest, PositionNodesComposeAndKeepWorldOnReparent) {
    auto& parent = SceneObject::Create("p");
    parent.Node().SetPosition({10, 0, 0});
    parent.Node().SetRotation(Quat::Euler(0, 90, 0));
    auto& child = SceneObject::Create("c", &parent);
    // The parent's turn of 90 degrees about y carries the child's local (0, 0, 1) to (1, 0, 0).
    // Adding the parent's (10, 0, 0) gives (11, 0, 0) in the world.
    child.Node().SetLocalPosition({0, 0, 1});
    const Vec3 world = child.Node().Position();
    EXPECT_NEAR(world.x, 11, 1e-5);
    EXPECT_NEAR(world.z, 0, 1e-5);
    // Read before the parent moves, so that the change can be seen from the child without touching
    // the child itself.
    const uint32_t before = child.Node().Version();
    parent.Node().Translate({0, 5, 0});
    EXPECT_NE(child.Node().Version(), before) << "a child's version moves with its parent";
    EXPECT_NEAR(child.Node().Position().y, 5, 1e-5);
    // Detaching keeps the world position (11, 5, 0), which now becomes the local position as well:
    // local y goes from 0 to 5.
    child.SetParent(nullptr);
    EXPECT_NEAR(child.Node().Position().x, 11, 1e-5);
    EXPECT_NEAR(child.Node().LocalPosition().y, 5, 1e-5);
    EXPECT_EQ(parent.Node().FindChild("c"), nullptr);
}

}  // namespace
