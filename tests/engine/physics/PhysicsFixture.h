/*
 * Extends the shared engine fixture with a physics world and gives tests short ways to fill it,
 * advance it and read it back. The collider builders go through MakeObject, which sets layer and
 * pose before the collider component is added. A test then either asks a query and compares the
 * result through Names, or runs StepPhysics and reads the events a ContactLog has gathered.
 */
#pragma once
// A headless engine with a physics world, and builders for the scenes the physics tests need.

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// Records the trigger contacts its object receives, as "enter <other name> <other tag>".
class ContactLog final : public Component {
public:
    void OnTriggerEnter(const TriggerContact& c) override { events.push_back("enter " + Describe(c)); }
    void OnTriggerExit(const TriggerContact& c) override { events.push_back("exit " + Describe(c)); }
    std::vector<std::string> events;

private:
    // Name and tag are copied into the string during the call, so a log can still be read after
    // the other object is destroyed.
    static std::string Describe(const TriggerContact& c) { return c.other->Name() + " " + c.other->Tag(); }
};

class PhysicsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because the world is added to the engine that Eng()
        // returns.
        EngineFixture::SetUp();
        _physics = &Eng().AddSubsystem<PhysicsWorld>();
    }

    PhysicsWorld& Phys() { return *_physics; }

    SceneObject& MakeObject(const std::string& name, Vec3 position, int layer, Quat rotation = Quat::Identity()) {
        SceneObject& o = SceneObject::Create(name);
        o.SetLayer(layer);
        o.Node().SetPosition(position);
        o.Node().SetRotation(rotation);
        return o;
    }
    BoxCollider& MakeBox(const std::string& name, Vec3 position, Vec3 size, int layer = 0,
                         Quat rotation = Quat::Identity()) {
        return MakeObject(name, position, layer, rotation).AddComponent<BoxCollider>(size);
    }
    SphereCollider& MakeSphere(const std::string& name, Vec3 position, float radius, int layer = 0) {
        return MakeObject(name, position, layer).AddComponent<SphereCollider>(radius);
    }
    CharacterCapsule& MakeCapsule(const std::string& name, Vec3 position, int layer = 0) {
        CharacterCapsule& c = MakeObject(name, position, layer).AddComponent<CharacterCapsule>(0.5f, 2.0f);
        c.SetSkinWidth(0.02f);
        return c;
    }

    // Runs frames until `steps` more physics steps have run.
    void StepPhysics(int steps = 1) {
        // Watches the engine's step counter instead of counting frames, so it does not matter how
        // many steps one frame runs; a frame that runs several can overshoot the target.
        const uint64_t target = Eng().PhysicsStepCount() + static_cast<uint64_t>(steps);
        while (Eng().PhysicsStepCount() < target) StepFrames(1);
    }

    // Keeps the order of the input, so comparing with a list of names checks result order too.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* c : colliders) names.push_back(c->Owner().Name());
        return names;
    }

private:
    PhysicsWorld* _physics = nullptr;
};

}  // namespace physics_test
