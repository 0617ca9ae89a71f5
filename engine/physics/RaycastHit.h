#pragma once
// The closest hit of a ray cast or a sphere cast.

#include "engine/util/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vec3 point;                   // where the cast touched the collider's surface
    Vec3 normal;                  // the surface normal there, pointing back at the cast
    float distance = 0;           // how far along the cast the contact is
    Collider* collider = nullptr; // the collider hit (its Owner() is the scene object)
};

}  // namespace engine
