#pragma once
// GLSL 3.30 sources of the OpenGL backend's programs:
//
//   lit       instanced meshes: world bend, sun and hemisphere ambient, specular, emission,
//             blink, fog, world-space texture coordinates; also the flattened shadow pass.
//             Built in variants chosen by defines (SHADOW_PASS, LIT, SPECULAR, WORLD_UV) that
//             the backend puts, after the #version line, before these sources
//   sky       a full-screen gradient with a sun glow, drawn at the far plane
//   particle  camera-facing instanced squares, bent and fogged like the scene
//   ui        the 2D batch: pixel positions, texture times vertex colour
//
// The bend in the vertex shaders is the expression of WorldBend::Offset, with
// uBend = (horizontal, -vertical) x WorldBend::kScale.

namespace engine::gl_shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl_shaders
