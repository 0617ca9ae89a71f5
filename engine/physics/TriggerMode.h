#pragma once
// How a query treats trigger volumes: see them, skip them, or follow the collision world's
// global "queries hit triggers" setting.

#include <cstdint>

namespace engine {

enum class TriggerMode : uint8_t {
    Global,   // as PhysicsWorld::QueriesHitTriggers() says
    Ignore,   // trigger volumes are invisible to the query
    Collide,  // trigger volumes count like any collider
};

}  // namespace engine
