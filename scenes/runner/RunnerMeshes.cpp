/*
 * Builds the runner's body segments and its scooter from coloured boxes, spheres, capsules and
 * cylinders. A builder gathers the primitives of one mesh in a chain, and the Register call at its
 * end stores the mesh under a name and yields it. The functions look for registered meshes first
 * and build only when there are none, so a repeated call does not build twice. In the coordinates
 * y is up and +z is the front: the eyes and the handlebar lie at positive z, the backpack and the
 * jets at negative z.
 */
#include "scenes/runner/RunnerMeshes.h"

#include "engine/render/MeshLibrary.h"
#include "scenes/FigureBuilder.h"
#include "scenes/runner/RunnerLook.h"

#include <optional>

namespace scenes::runner {

using engine::Color;

FigureMeshes RunnerMeshes() {
    using L = FigureMeshBuilder;
    // The lookup goes by the figure's name, while the parts below register as "Runner/Pelvis",
    // "Runner/Torso" and so on, so the prefix and the part names have to stay in step with it.
    if (std::optional<FigureMeshes> kept = RegisteredFigureMeshes("Runner")) return *kept;
    FigureMeshes m;
    // The belt is 0.01 wider and deeper than the jeans, so it stands 0.005 proud on each side
    // instead of vanishing inside them.
    m.pelvis = L()
                   .Box({0, -0.03f, 0}, {0.38f, 0.2f, 0.25f}, Look::Jeans, 0.07f)
                   .Box({0, 0.06f, 0}, {0.39f, 0.05f, 0.26f}, Look::Belt, 0.02f)
                   .Register("Runner/Pelvis");
    // Details sit slightly proud of the cloth: the hoodie's front is at z = 0.27 / 2 = 0.135, and
    // the pocket reaches 0.128 + 0.015 = 0.143.
    m.torso = L()
                  // The hoodie, wider at the chest, with its front pocket and the hood behind the neck.
                  .Box({0, 0.2f, 0}, {0.44f, 0.42f, 0.27f}, Look::Hoodie, 0.1f)
                  .Box({0, 0.34f, 0}, {0.5f, 0.22f, 0.28f}, Look::Hoodie, 0.1f)
                  .Box({0, 0.07f, 0.128f}, {0.32f, 0.11f, 0.03f}, Look::HoodieShade, 0.015f)
                  .Sphere({0, 0.45f, -0.1f}, {0.17f, 0.08f, 0.11f}, Look::HoodieShade)
                  .Capsule({0, 0.48f, 0}, 0.07f, 0.16f, Look::Skin)
                  // The backpack, its pocket and zip, and the straps over the chest.
                  .Box({0, 0.25f, -0.215f}, {0.38f, 0.4f, 0.18f}, Look::Backpack, 0.07f)
                  .Box({0, 0.14f, -0.31f}, {0.28f, 0.15f, 0.05f}, Look::BackpackShade, 0.02f)
                  .Box({0, 0.33f, -0.308f}, {0.3f, 0.022f, 0.02f}, Look::Zip, 0.0f)
                  .Box({-0.12f, 0.27f, 0.137f}, {0.06f, 0.35f, 0.02f}, Look::Strap, 0.008f)
                  .Box({0.12f, 0.27f, 0.137f}, {0.06f, 0.35f, 0.02f}, Look::Strap, 0.008f)
                  .Register("Runner/Torso");
    // The head is a little large for the body, as suits a cartoon figure read from afar.
    m.head = L()
                 .Sphere({0, 0.19f, 0.01f}, {0.185f, 0.205f, 0.195f}, Look::Skin)
                 .Sphere({0, 0.21f, -0.038f}, {0.19f, 0.195f, 0.184f}, Look::Hair)
                 .Sphere({-0.186f, 0.175f, -0.01f}, {0.032f, 0.054f, 0.043f}, Look::Skin)
                 .Sphere({0.186f, 0.175f, -0.01f}, {0.032f, 0.054f, 0.043f}, Look::Skin)
                 .Sphere({-0.067f, 0.2f, 0.178f}, {0.028f, 0.037f, 0.022f}, Look::Eye)
                 .Sphere({0.067f, 0.2f, 0.178f}, {0.028f, 0.037f, 0.022f}, Look::Eye)
                 .Sphere({0, 0.146f, 0.207f}, {0.032f, 0.032f, 0.032f}, Look::SkinShade)
                 .Box({0, 0.082f, 0.186f}, {0.07f, 0.017f, 0.022f}, Look::SkinShade, 0.0f)
                 // The cap: a dome over the hair, a brim, a button on top and the strap's gap behind.
                 .Sphere({0, 0.275f, -0.005f}, {0.203f, 0.138f, 0.207f}, Look::Cap)
                 .Box({0, 0.238f, 0.215f}, {0.29f, 0.028f, 0.18f}, Look::Cap, 0.013f, {-8, 0, 0})
                 .Sphere({0, 0.41f, 0}, {0.03f, 0.022f, 0.03f}, Look::White)
                 .Box({0, 0.216f, -0.192f}, {0.1f, 0.043f, 0.022f}, Look::White, 0.008f)
                 .Register("Runner/Head");
    // The limb segments hang down from about y = 0, so turning one about its origin swings it from
    // its upper end. Their pieces are centred on x = 0, which leaves no difference between a left
    // and a right limb.
    m.upperArm = L()
                     .Sphere({0, -0.01f, 0}, {0.086f, 0.086f, 0.086f}, Look::Hoodie)
                     .Capsule({0, -0.115f, 0}, 0.084f, 0.29f, Look::Hoodie)
                     .Register("Runner/UpperArm");
    m.lowerArm = L()
                     .Capsule({0, -0.06f, 0}, 0.076f, 0.18f, Look::Hoodie)
                     .Cylinder({0, -0.145f, 0}, 0.072f, 0.04f, Look::HoodieShade)
                     .Capsule({0, -0.17f, 0}, 0.055f, 0.1f, Look::Skin)
                     .Sphere({0, -0.24f, 0.005f}, {0.068f, 0.076f, 0.06f}, Look::Skin)
                     .Register("Runner/LowerArm");
    m.thigh = L().Capsule({0, -0.17f, 0}, 0.108f, 0.44f, Look::Jeans).Register("Runner/Thigh");
    // The shin carries the shoe, so the two move as one piece. The sole is 0.01 wider and longer
    // than the shoe and its underside, at -0.355 - 0.02 = -0.375, is the lowest point of the leg.
    m.shin = L()
                 .Capsule({0, -0.13f, 0}, 0.093f, 0.34f, Look::Jeans)
                 .Cylinder({0, -0.255f, 0}, 0.098f, 0.05f, Look::JeansShade)
                 .Box({0, -0.315f, 0.05f}, {0.16f, 0.12f, 0.31f}, Look::Shoe, 0.05f)
                 .Box({0, -0.33f, 0.18f}, {0.15f, 0.07f, 0.07f}, Look::White, 0.03f)
                 .Box({0, -0.355f, 0.05f}, {0.17f, 0.04f, 0.32f}, Look::Sole, 0.015f)
                 .Register("Runner/Shin");
    return m;
}

engine::Mesh* ScooterMesh() {
    if (engine::MeshLibrary::Contains("Runner/Scooter")) return engine::MeshLibrary::Get("Runner/Scooter");
    // The trim is 0.04 wider than the board and so shows as a rim of 0.02 on either side. The
    // grip's top, at 0.1825, is just above the board's at 0.17. The handlebar is a capsule turned
    // 90 degrees about z to lie across the board, and the jets are cylinders turned about x to
    // point backwards.
    return FigureMeshBuilder()
        .Box({0, 0.12f, 0}, {0.52f, 0.1f, 1.3f}, Look::ScooterBody, 0.05f)
        .Box({0, 0.175f, -0.02f}, {0.36f, 0.015f, 1.05f}, Look::Grip, 0.0f)
        .Box({0, 0.1f, 0}, {0.56f, 0.04f, 1.34f}, Look::ScooterTrim, 0.02f)
        .Cylinder({0, 0.62f, 0.52f}, 0.04f, 1.0f, Look::Steel, {-12, 0, 0})
        .Capsule({0, 1.12f, 0.62f}, 0.035f, 0.62f, Look::Grip, {0, 0, 90})
        .Box({0, 0.25f, 0.6f}, {0.34f, 0.18f, 0.16f}, Look::ScooterBody, 0.05f)
        .Cylinder({-0.16f, 0.12f, -0.68f}, 0.09f, 0.2f, Look::Steel, {90, 0, 0})
        .Cylinder({0.16f, 0.12f, -0.68f}, 0.09f, 0.2f, Look::Steel, {90, 0, 0})
        .Register("Runner/Scooter");
}

engine::Mesh* ScooterGlowMesh() {
    if (engine::MeshLibrary::Contains("Runner/ScooterGlow")) return engine::MeshLibrary::Get("Runner/ScooterGlow");
    // The discs close off the jets: a jet ends at z = -0.68 - 0.1 = -0.78, and a disc 0.02 thick
    // centred on -0.79 begins right there. If a jet moves, its disc has to move with it. The
    // vertices are white so that the colour comes from the material.
    return FigureMeshBuilder()
        .Cylinder({-0.16f, 0.12f, -0.79f}, 0.065f, 0.02f, Color::White(), {90, 0, 0})
        .Cylinder({0.16f, 0.12f, -0.79f}, 0.065f, 0.02f, Color::White(), {90, 0, 0})
        .Box({0, 0.05f, 0}, {0.4f, 0.02f, 1.0f}, Color::White(), 0.0f)
        .Register("Runner/ScooterGlow");
}

}  // namespace scenes::runner
