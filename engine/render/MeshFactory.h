#pragma once
// Generators for the primitive meshes the game is built from. There are no model files: every
// object is made of these, scaled, tinted and merged at start-up.
//
// Conventions: every primitive is centred on the origin and fits a unit box unless its size is
// given (a cylinder is 1 high and 1 across, a capsule 2 high and 1 across); y is up; faces point
// outwards; texture coordinates run 0..1 across each face (or around a round surface). Vertex
// colours are white. Segment counts trade smoothness for triangles; the defaults suit objects a
// few metres across seen on a phone screen.

#include "engine/render/MeshData.h"

namespace engine {

class MeshFactory {
public:
    // A box of the given size, flat-shaded: 24 vertices, 12 triangles.
    static MeshData Box(Vec3 size = {1, 1, 1});
    // A box whose edges and corners are rounded with `radius` (clamped to half the smallest side),
    // each rounding made of `segments` steps. Reads as a solid, manufactured object under light.
    static MeshData BevelBox(Vec3 size = {1, 1, 1}, float radius = 0.1f, int segments = 2);
    // Upright cylinder (axis y) with caps.
    static MeshData Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 18);
    // Upright cone (axis y), apex at the top, with a base cap.
    static MeshData Cone(float radius = 0.5f, float height = 1.0f, int segments = 18);
    // Upright capsule: a cylinder of `height` - 2 `radius` between two half spheres.
    static MeshData Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 5);
    static MeshData Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
    // A 1x1 square in the xy plane facing -z (towards a camera looking along +z).
    static MeshData Quad(Vec2 size = {1, 1});
    // A square in the xz plane facing up, split into `subdivisions` x `subdivisions` cells.
    static MeshData Plane(Vec2 size = {1, 1}, int subdivisions = 1);
    // A ramp: a box whose top rises from the bottom at -z to full height at +z.
    static MeshData Wedge(Vec3 size = {1, 1, 1});
};

}  // namespace engine
