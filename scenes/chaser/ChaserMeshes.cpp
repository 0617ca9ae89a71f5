/*
 * Models the chaser as one mesh per kind of body part, put together from simple coloured solids,
 * and reuses a set registered earlier instead of building it again. In a part's own space y points
 * up and z forward, so the face, the badges and the visor have positive z and the band on the back
 * a negative one. Arm and leg parts hang down from a joint near the origin, and small details are
 * sunk partly into the solid beneath them so that no gap shows.
 */
#include "scenes/chaser/ChaserMeshes.h"

#include "scenes/FigureBuilder.h"

#include <optional>

namespace scenes::chaser {

namespace {

using engine::Color;

// A station guard: a dark navy uniform and peaked cap with gold badges, heavy black boots. Dark
// against the light platform, and nothing like the runner's colours.
namespace Look {
constexpr Color Skin = Color::Hex(0xd8a17b);
constexpr Color SkinShade = Color::Hex(0xbd8262);
constexpr Color Hair = Color::Hex(0x2a1d16);
constexpr Color Eye = Color::Hex(0x1a1616);
constexpr Color Uniform = Color::Hex(0x27345a);
constexpr Color UniformShade = Color::Hex(0x1c2643);
constexpr Color Trousers = Color::Hex(0x1f2434);
constexpr Color Shirt = Color::Hex(0x9cc3ea);
constexpr Color Tie = Color::Hex(0x15192a);
constexpr Color Gold = Color::Hex(0xffc83a);
constexpr Color Belt = Color::Hex(0x121216);
constexpr Color Boot = Color::Hex(0x16161a);
constexpr Color Sole = Color::Hex(0x3a3a40);
constexpr Color Stripe = Color::Hex(0xd8f046);  // the reflective band across the back and cuffs
constexpr Color Visor = Color::Hex(0x0e0e12);
}  // namespace Look

}  // namespace

FigureMeshes ChaserMeshes() {
    using L = FigureMeshBuilder;
    // The name looked up is the prefix of the Register names below, so the two have to change
    // together.
    if (std::optional<FigureMeshes> kept = RegisteredFigureMeshes("Chaser")) return *kept;
    FigureMeshes m;
    // The belt is 0.3 deep, so its front is at z 0.15; the buckle, centred at 0.152 and 0.02
    // thick, stands out by 0.012.
    m.pelvis = L()
                   .Box({0, -0.02f, 0}, {0.42f, 0.22f, 0.29f}, Look::Trousers, 0.08f)
                   .Box({0, 0.07f, 0}, {0.44f, 0.06f, 0.3f}, Look::Belt, 0.02f)
                   .Box({0, 0.07f, 0.152f}, {0.08f, 0.05f, 0.02f}, Look::Gold, 0.008f)
                   .Register("Chaser/Pelvis");
    // The belly reaches z 0.225 (0.08 + 0.145) where the jacket stops at 0.165 (0.01 + 0.31 / 2),
    // so the two lower buttons sit further forward than the top one. The band, centred at -0.151
    // and 0.02 thick, stands 0.011 out of the back at -0.15.
    m.torso = L()
                  // A broad jacket over a round belly, the shirt's collar and tie, a badge and
                  // buttons, epaulettes, a radio, and a reflective band across the back.
                  .Box({0, 0.2f, 0.01f}, {0.48f, 0.42f, 0.31f}, Look::Uniform, 0.1f)
                  .Box({0, 0.34f, 0}, {0.54f, 0.2f, 0.3f}, Look::Uniform, 0.09f)
                  .Sphere({0, 0.14f, 0.08f}, {0.215f, 0.19f, 0.145f}, Look::Uniform)
                  .Box({0, 0.45f, 0.02f}, {0.22f, 0.06f, 0.2f}, Look::Shirt, 0.02f)
                  .Box({0, 0.37f, 0.152f}, {0.05f, 0.13f, 0.02f}, Look::Tie, 0.008f)
                  .Box({-0.14f, 0.34f, 0.152f}, {0.06f, 0.07f, 0.02f}, Look::Gold, 0.01f)
                  .Sphere({0, 0.25f, 0.17f}, {0.018f, 0.018f, 0.012f}, Look::Gold)
                  .Sphere({0, 0.17f, 0.215f}, {0.018f, 0.018f, 0.012f}, Look::Gold)
                  .Sphere({0, 0.09f, 0.22f}, {0.018f, 0.018f, 0.012f}, Look::Gold)
                  .Box({-0.2f, 0.44f, 0}, {0.12f, 0.03f, 0.14f}, Look::UniformShade, 0.01f)
                  .Box({0.2f, 0.44f, 0}, {0.12f, 0.03f, 0.14f}, Look::UniformShade, 0.01f)
                  .Box({0.15f, 0.38f, 0.15f}, {0.06f, 0.09f, 0.04f}, Look::Belt, 0.01f)
                  .Box({0, 0.29f, -0.151f}, {0.46f, 0.05f, 0.02f}, Look::Stripe, 0.0f)
                  .Capsule({0, 0.48f, 0}, 0.078f, 0.16f, Look::Skin)
                  .Register("Chaser/Torso");
    // The hair is a sphere set back by 0.045: its front ends at z 0.115, well inside the face at
    // 0.19, so it shows behind the head and not on the face. The cap's three discs overlap in
    // height (0.23 to 0.29, 0.28 to 0.35, 0.345 to 0.375), which leaves no gaps between them.
    m.head = L()
                 .Sphere({0, 0.17f, 0.01f}, {0.18f, 0.19f, 0.18f}, Look::Skin)
                 .Sphere({0, 0.16f, -0.045f}, {0.176f, 0.16f, 0.16f}, Look::Hair)
                 .Sphere({-0.18f, 0.16f, -0.01f}, {0.032f, 0.05f, 0.04f}, Look::Skin)
                 .Sphere({0.18f, 0.16f, -0.01f}, {0.032f, 0.05f, 0.04f}, Look::Skin)
                 .Sphere({-0.065f, 0.19f, 0.165f}, {0.024f, 0.03f, 0.02f}, Look::Eye)
                 .Sphere({0.065f, 0.19f, 0.165f}, {0.024f, 0.03f, 0.02f}, Look::Eye)
                 .Box({-0.065f, 0.235f, 0.168f}, {0.07f, 0.02f, 0.02f}, Look::Hair, 0.006f, {0, 0, -10})
                 .Box({0.065f, 0.235f, 0.168f}, {0.07f, 0.02f, 0.02f}, Look::Hair, 0.006f, {0, 0, 10})
                 .Sphere({0, 0.14f, 0.195f}, {0.04f, 0.038f, 0.04f}, Look::SkinShade)
                 .Box({0, 0.095f, 0.18f}, {0.14f, 0.035f, 0.03f}, Look::Hair, 0.012f)
                 // The peaked cap: band, crown, flat top, visor and badge.
                 .Cylinder({0, 0.26f, 0}, 0.19f, 0.06f, Look::Belt)
                 .Cylinder({0, 0.315f, 0.005f}, 0.2f, 0.07f, Look::Uniform)
                 .Cylinder({0, 0.36f, 0.012f}, 0.215f, 0.03f, Look::Uniform)
                 .Box({0, 0.24f, 0.2f}, {0.28f, 0.025f, 0.14f}, Look::Visor, 0.01f, {14, 0, 0})
                 .Box({0, 0.31f, 0.2f}, {0.065f, 0.065f, 0.02f}, Look::Gold, 0.01f)
                 .Register("Chaser/Head");
    // The solids of the arm and leg parts are centred on x = 0, so one mesh fits the left and the
    // right side.
    m.upperArm = L()
                     .Sphere({0, -0.01f, 0}, {0.1f, 0.1f, 0.1f}, Look::Uniform)
                     .Capsule({0, -0.115f, 0}, 0.094f, 0.29f, Look::Uniform)
                     .Register("Chaser/UpperArm");
    // The cuff's radius of 0.087 is just above the sleeve's 0.085, enough for the band to show.
    m.lowerArm = L()
                     .Capsule({0, -0.07f, 0}, 0.085f, 0.2f, Look::Uniform)
                     .Cylinder({0, -0.155f, 0}, 0.087f, 0.03f, Look::Stripe)
                     .Sphere({0, -0.23f, 0}, {0.075f, 0.08f, 0.068f}, Look::Skin)
                     .Register("Chaser/LowerArm");
    m.thigh = L().Capsule({0, -0.17f, 0}, 0.116f, 0.44f, Look::Trousers).Register("Chaser/Thigh");
    // The boot is moved 0.04 forward, so the sole runs from z -0.12 at the heel to 0.2 at the toe.
    // Its underside, at y -0.38, is the lowest point of this part.
    m.shin = L()
                 .Capsule({0, -0.12f, 0}, 0.1f, 0.32f, Look::Trousers)
                 .Cylinder({0, -0.23f, 0}, 0.106f, 0.08f, Look::Boot)
                 .Box({0, -0.305f, 0.04f}, {0.18f, 0.13f, 0.31f}, Look::Boot, 0.06f)
                 .Box({0, -0.36f, 0.04f}, {0.19f, 0.04f, 0.32f}, Look::Sole, 0.015f)
                 .Register("Chaser/Shin");
    return m;
}

// Callers share one material, so a change made to it shows on whatever uses it.
const std::shared_ptr<engine::Material>& ChaserBodyMaterial() {
    static const std::shared_ptr<engine::Material> material = FigureBodyMaterial("Chaser Body", 0.2f);
    return material;
}

}  // namespace scenes::chaser
