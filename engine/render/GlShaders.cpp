/*
 * Holds the GLSL text of four vertex and fragment pairs, for lit meshes, sky, particles and the 2D
 * batch. Each vertex stage hands values to its fragment stage through matching out and in names,
 * so a rename has to be made in both. The mesh and particle stages shift world xy by uBend times
 * the squared z distance from uBendPivot before projecting; with uBend.y at -0.001, a point 20
 * units away drops by 0.4. Fog is then measured from the camera to that bent position.
 */
#include "engine/render/GlShaders.h"

namespace engine::gl_shaders {

// The lit program's sources carry no #version line: the backend puts it first, then the
// defines of the variant it builds (SHADOW_PASS; BASE_MAP, WORLD_UV, LIT, SPECULAR, POINT_LIGHT,
// BLINK). A variant without a feature gives the same pixels as the feature at its neutral value
// (a white texel, a black point light, no blink) would.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uBendPivot;
uniform vec2 uBend;
uniform float uTiling;
uniform float uShadowPlane;
uniform vec3 uToSun;
out vec3 vNormal;
#ifdef BASE_MAP
out vec2 vUV;
#endif
out vec4 vColor;
out vec3 vWorld;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse transpose of a rotation x scale: divide by the squared axis scales.
    vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(s2, vec3(1e-8))));
    vNormal = n;
#if defined(BASE_MAP) && defined(WORLD_UV)
    vec3 an = abs(n);
    vec2 uv = an.y >= an.x && an.y >= an.z ? world.xz : (an.x >= an.z ? vec2(world.z, -world.y) : vec2(world.x, -world.y));
    vUV = uv * uTiling;
#elif defined(BASE_MAP)
    vUV = aUV * uTiling;
#endif
    vColor = aColor;
#ifdef SHADOW_PASS
    // Slide each point down along the sun's rays onto the plane.
    float h = max(world.y - uShadowPlane, 0.0);
    world.xz -= uToSun.xz * (h / max(uToSun.y, 0.15));
    world.y = uShadowPlane + 0.02;
#endif
    float dz = world.z - uBendPivot.z;
    world.xy += uBend * (dz * dz);
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
)";

// BASE_MAP has to be defined for both stages or neither, since vUV exists only under it. Fog rises
// linearly with distance: start 20 and factor 1/40 give 0.5 at distance 40. The shadow pass lowers
// alpha by it, so shadows fade out instead of taking the fog colour. Elsewhere the order matters:
// emission is added after lighting and so is not dimmed by it, and fog is mixed last so that it
// also covers emission and blink. A point light at half its range has reach 0.5 and contributes a
// quarter.
const char* const kLitFragment = R"(
in vec3 vNormal;
#ifdef BASE_MAP
in vec2 vUV;
#endif
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uBaseMap;
uniform vec4 uColor;
uniform float uAlpha;
uniform float uAutoBlink;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform vec3 uCameraPos;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uPointPos;
uniform vec3 uPointColor;
uniform float uPointRange;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec3 uFog; // start, 1 / (end - start), on
uniform float uTime;
uniform vec4 uShadowColor;
out vec4 fragColor;
void main() {
    float fog = uFog.z * clamp((length(vWorld - uCameraPos) - uFog.x) * uFog.y, 0.0, 1.0);
#ifdef SHADOW_PASS
    fragColor = vec4(uShadowColor.rgb, uShadowColor.a * (1.0 - fog));
#else
#ifdef BASE_MAP
    vec4 base = texture(uBaseMap, vUV) * uColor * vColor;
#else
    vec4 base = uColor * vColor;
#endif
    vec3 color = base.rgb;
#ifdef LIT
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float ndl = max(dot(n, uToSun), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    color = base.rgb * (ambient + uSunColor * ndl);
#ifdef POINT_LIGHT
    // The point light, falling off to nothing at its range.
    vec3 toPoint = uPointPos - vWorld;
    float reach = clamp(1.0 - length(toPoint) / uPointRange, 0.0, 1.0);
    color += base.rgb * uPointColor * (max(dot(n, normalize(toPoint)), 0.0) * reach * reach);
#endif
#ifdef SPECULAR
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(uToSun + v);
    float specular = pow(max(dot(n, h), 0.0), mix(8.0, 128.0, uSmoothness)) * uSmoothness;
    color += uSunColor * specular * 0.6 * step(0.0, ndl);
#endif
#endif
    color += uEmission;
#ifdef BLINK
    float blink = uAutoBlink * step(0.5, fract(uTime * 4.0));
    color = mix(color, vec3(1.0), clamp(blink, 0.0, 1.0) * 0.65);
#endif
    color = mix(color, uFogColor, fog);
    fragColor = vec4(color, base.a * uAlpha);
#endif
}
)";

// Needs no vertex attributes: ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), one
// triangle that covers the whole screen. With z equal to w the depth is 1.0, so a strict less-than
// test against a buffer cleared to 1 would reject it.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects a far-plane point and subtracts the camera position to get the view ray, so
// uInvViewProj and uCameraPos must belong to the same camera. Exponents below 1 make the gradient
// change fastest near the horizon: y = 0.1 is already about 25% of the way to uTop. Choosing by
// the sign of y keeps the base of pow from going negative, which GLSL leaves undefined. Of the two
// sun terms, power 12 gives a wide halo and power 400 a small bright core.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uSunGlow;
out vec4 fragColor;
void main() {
    vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uCameraPos);
    float y = dir.y;
    vec3 color = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uBottom, pow(-y, 0.5));
    float sun = max(dot(dir, uToSun), 0.0);
    color += uSunColor * uSunGlow * (pow(sun, 12.0) * 0.25 + pow(sun, 400.0) * 0.9);
    fragColor = vec4(color, 1.0);
}
)";

// Only the centre is bent, before the corner offset is added, so the square stays flat and facing
// the camera. Corners are expected in -0.5 to 0.5, which makes aSize the full side length and maps
// the texture coordinates to 0 to 1, with v flipped so the upper edge samples v = 0. The
// coordinates come from the unrotated corner, so the picture turns with the square.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCenter;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aRotation;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uBendPivot;
uniform vec2 uBend;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 c = aCenter;
    float dz = c.z - uBendPivot.z;
    c.xy += uBend * (dz * dz);
    float cs = cos(aRotation), sn = sin(aRotation);
    vec2 k = vec2(aCorner.x * cs - aCorner.y * sn, aCorner.x * sn + aCorner.y * cs) * aSize;
    vec3 world = c + uCamRight * k.x + uCamUp * k.y;
    vUV = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// uAdditive has to agree with the blend state of the draw: an additive particle mixed towards
// uFogColor would add that colour even where its texel is black. Alpha is left unfogged in both
// cases.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUV) * vColor;
    float fog = uFog.z * clamp((length(vWorld - uCameraPos) - uFog.x) * uFog.y, 0.0, 1.0);
    // Additive light fades out in fog; blended particles take the fog colour.
    c.rgb = uAdditive == 1 ? c.rgb * (1.0 - fog) : mix(c.rgb, uFogColor, fog);
    fragColor = c;
}
)";

// Maps pixels with the origin at the top left and y down to clip space: on an 800 x 600 uScreen,
// (400, 150) becomes (0, 0.5).
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// A white texel leaves the vertex colour unchanged, which lets solid rectangles and tinted glyphs
// share this program.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUV) * vColor; }
)";

}  // namespace engine::gl_shaders
