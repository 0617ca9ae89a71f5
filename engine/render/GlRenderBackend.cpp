/*
 * Draws a frame with OpenGL: lit and shadow meshes, the sky, particles and 2D batches, plus
 * reading the finished picture back. A frame starts with BeginFrame; each camera then calls
 * BeginPass, which stores copies of the camera and lighting that the later 3D draws read. Instance
 * matrices go up through UploadInstances before the mesh and shadow draws that index into them.
 * Meshes and textures are copied to the GPU when a draw first needs them and again when their
 * version changes, in tables indexed by resource id. Blend, depth-write and cull settings are
 * cached in the shared State, so changes to them have to go through its helpers.
 */
#include "engine/render/GlRenderBackend.h"

#include "engine/render/Batch2D.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MipLevel.h"
#include "engine/render/Mesh.h"
#include "engine/render/ReleasedResources.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/util/Log.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

using namespace gl_shaders;

// `prefix` (a #version line and defines) goes before `source` when given.
GLuint Compile(GLenum type, const char* source, const char* name, const char* prefix = nullptr) {
    // GL joins the two strings into one source text, so a prefix has to end its last line with a
    // newline. The lengths are passed as null, which makes GL read both as zero-terminated. A
    // failed compile logs the driver's message and returns 0, which is no valid shader name.
    const GLuint shader = glCreateShader(type);
    const char* parts[] = {prefix ? prefix : "", source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        Log::Error("Shader {} did not compile: {}", name, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds a program from a vertex and a fragment shader that share the same prefix; returns 0 after
// logging if any step fails. Both stages are compiled before either result is checked, so errors
// in both reach the log in one run.
GLuint Link(const char* vertex, const char* fragment, const char* name, const char* prefix = nullptr) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name, prefix);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name, prefix);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it: GL keeps it until the program that holds it is
    // deleted. From here on the program name is the one thing left to free, on the failure path
    // too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
        Log::Error("Shader {} did not link: {}", name, log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void SetColor3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

// The lit program is built in variants, each holding only the code its draws run: the shadow
// pass, and for the surfaces every combination of the features below a draw asks for. A uniform
// branch, or a multiplication by a white texel or a black light, costs a software rasterizer
// (llvmpipe) about as much as the code it stands for, on every pixel; separate programs cost it
// nothing. A variant is built the first time a draw needs it (most combinations never occur),
// and takes the pass's uniforms when it is first used in a pass.
namespace lit_feature {
// Each feature is one bit, so a set of them added up is directly the index of its program in
// State::lit. A new feature takes the next free bit and doubles kLitVariants.
constexpr int kBaseMap = 1;     // samples the material's texture (without: the colours alone)
constexpr int kWorldUV = 2;     // texture coordinates from the world position (with kBaseMap)
constexpr int kLit = 4;         // sun, ambient and point light (without: the colour as it is)
constexpr int kSpecular = 8;    // a highlight (with kLit)
constexpr int kPointLight = 16; // a point light shines in this pass (with kLit)
constexpr int kBlink = 32;      // the white flash of "_AutoBlink"
}  // namespace lit_feature
// Six feature bits give the indices 0 to 63. The shadow pass takes index 64, just past them, which
// is why the program array has one element more than kLitVariants.
constexpr int kLitVariants = 64;                // surfaces, by their features
constexpr int kShadowVariant = kLitVariants;    // and the shadow pass

// Picks the program for a surface from what its material uses. Dependent bits are set only inside
// the branch of the bit they need, so combinations such as a highlight without lighting do not
// arise. Example: a textured, lit material with smoothness 0.5, no world UV and no blink, under a
// point light, gives 1 + 4 + 8 + 16 = 29.
int LitVariant(const Material& material, bool pointLight) {
    using namespace lit_feature;
    int variant = 0;
    const Texture* map = material.GetTexture(MaterialProperty::kBaseMap);
    // A texture without pixels counts as no texture, the same test by which EnsureTexture falls
    // back to white.
    if (map && map->Width() > 0 && map->Height() > 0) {
        variant |= kBaseMap;
        if (material.GetFloat(MaterialProperty::kWorldUV) > 0.5f) variant |= kWorldUV;
    }
    if (material.IsLit()) {
        variant |= kLit;
        if (material.GetFloat(MaterialProperty::kSmoothness) > 0.0f) variant |= kSpecular;
        if (pointLight) variant |= kPointLight;
    }
    if (material.GetFloat(MaterialProperty::kAutoBlink) != 0.0f) variant |= kBlink;
    return variant;
}

// Turns a variant index back into the preprocessor lines that select its code. GLSL wants #version
// ahead of everything but comments and blanks, so it opens the string, and the result must be
// passed as the prefix of Link.
std::string LitDefines(int variant) {
    using namespace lit_feature;
    std::string defines = "#version 330 core\n";
    // The shadow index is compared as a whole before the bits are tested: 64 shares no bit with
    // the features, so falling through would yield a program with no defines at all.
    if (variant == kShadowVariant) return defines + "#define SHADOW_PASS\n";
    if (variant & kBaseMap) defines += "#define BASE_MAP\n";
    if (variant & kWorldUV) defines += "#define WORLD_UV\n";
    if (variant & kLit) defines += "#define LIT\n";
    if (variant & kSpecular) defines += "#define SPECULAR\n";
    if (variant & kPointLight) defines += "#define POINT_LIGHT\n";
    if (variant & kBlink) defines += "#define BLINK\n";
    return defines;
}

}  // namespace

// Everything the backend owns on the GPU, with the copies of camera and lighting that the current
// pass works from. GL objects are created in Build or on first use and freed in FreeReleased or
// Destroy; both need the window's context to be current.
struct GlRenderBackend::State {
    Window* window = nullptr;
    bool ready = false;

    struct LitProgram {
        GLuint id = 0;
        bool failed = false;      // did not build: its draws are skipped (logged once)
        uint32_t passSerial = 0;  // the pass whose uniforms it holds
        GLint viewProj, cameraPos, bendPivot, bend, tiling, baseMap, color, alpha, autoBlink, emission, smoothness,
            toSun, sunColor, pointPos, pointColor, pointRange, ambientSky, ambientGround, fogColor, fog, time, shadowPlane, shadowColor;
    };
    LitProgram lit[kLitVariants + 1]{};  // by variant (LitVariant, kShadowVariant)
    // Starts at 0, as do the programs' own serials, and BeginPass raises it before the pass draws.
    // A freshly built program therefore differs from the running pass and gets its uniforms on
    // first use.
    uint32_t passSerial = 0;              // counts the passes begun
    struct SkyProgram {
        GLuint id = 0;
        GLint invViewProj, cameraPos, top, horizon, bottom, toSun, sunColor, sunGlow;
    } sky{};
    struct ParticleProgram {
        GLuint id = 0;
        GLint viewProj, camRight, camUp, bendPivot, bend, texture, cameraPos, fogColor, fog, additive;
    } particle{};
    struct UiProgram {
        GLuint id = 0;
        GLint screen, texture;
    } ui{};

    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        uint32_t version = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        uint32_t version = 0;
    };
    // The resource id is the index, so slots are emptied but not erased: removing one would shift
    // the ids behind it. An id that was not uploaded here has an entry of zeros or lies past the
    // end.
    std::vector<GpuMesh> meshes;      // by mesh id
    std::vector<GpuTexture> textures; // by texture id
    std::vector<uint32_t> releasedMeshes;
    std::vector<uint32_t> releasedTextures;
    // The levels below the first of a trilinear texture, two by two (kept: uploads stop allocating).
    std::vector<uint8_t> mipEven, mipOdd;

    // A single white texel, bound wherever a draw has no usable texture, so that sampling it
    // leaves colours unchanged when multiplied.
    GLuint white = 0;
    GLuint instanceVbo = 0;
    // Buffer capacities are in bytes and only grow; they describe the storage that the next upload
    // allocates afresh.
    GLsizeiptr instanceCapacity = 0;
    GLuint emptyVao = 0;
    GLuint particleVao = 0, particleQuad = 0, particleVbo = 0;
    GLsizeiptr particleCapacity = 0;
    GLuint uiVao = 0, uiVbo = 0, uiEbo = 0;
    GLsizeiptr uiVertexCapacity = 0, uiIndexCapacity = 0;

    // Copies taken by BeginPass, so the caller's objects need not outlive that call.
    CameraPass pass{};
    SceneLighting lighting{};
    Vec2 drawable{};

    // Bound state, to skip redundant calls.
    int blendState = -1;  // -1 unknown, 0 off, 1 alpha, 2 additive
    int depthWrite = -1;
    int cullState = -1;

    // Sets blending unless the mode is already in force. In mode 1 destination alpha becomes
    // source + destination * (1 - source): 0.5 drawn over an opaque pixel gives 0.5 + 1 * 0.5 = 1,
    // so an opaque target stays opaque. Mode 2 adds colour scaled by its alpha and leaves
    // destination alpha as it was.
    void Blend(int mode) {
        if (blendState == mode) return;
        blendState = mode;
        if (mode == 0) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        if (mode == 1) {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        }
    }
    void DepthWrite(bool on) {
        // The unknown value -1 equals neither 0 nor 1, so the first call after BeginFrame reaches
        // GL whatever is asked. Calling glDepthMask elsewhere would leave this cache stale and
        // make later calls skip a needed change.
        if (depthWrite == static_cast<int>(on)) return;
        depthWrite = on;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    void Cull(bool on) {
        if (cullState == static_cast<int>(on)) return;
        cullState = on;
        if (on) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }

    // Builds one variant and looks up its uniforms. A uniform that the variant's defines leave out
    // gets location -1, and GL silently ignores writes to -1; that is why the draws can set the
    // same uniforms for every variant without asking what it contains.
    bool BuildLit(int variant) {
        LitProgram& l = lit[variant];
        l.id = Link(kLitVertex, kLitFragment, "lit", LitDefines(variant).c_str());
        if (!l.id) {
            // Remembered so that UseLit does not compile, fail and log again on each draw.
            l.failed = true;
            return false;
        }
        auto u = [&l](const char* name) { return glGetUniformLocation(l.id, name); };
        l.viewProj = u("uViewProj");
        l.cameraPos = u("uCameraPos");
        l.bendPivot = u("uBendPivot");
        l.bend = u("uBend");
        l.tiling = u("uTiling");
        l.baseMap = u("uBaseMap");
        l.color = u("uColor");
        l.alpha = u("uAlpha");
        l.autoBlink = u("uAutoBlink");
        l.emission = u("uEmission");
        l.smoothness = u("uSmoothness");
        l.toSun = u("uToSun");
        l.sunColor = u("uSunColor");
        l.pointPos = u("uPointPos");
        l.pointColor = u("uPointColor");
        l.pointRange = u("uPointRange");
        l.ambientSky = u("uAmbientSky");
        l.ambientGround = u("uAmbientGround");
        l.fogColor = u("uFogColor");
        l.fog = u("uFog");
        l.time = u("uTime");
        l.shadowPlane = u("uShadowPlane");
        l.shadowColor = u("uShadowColor");
        return true;
    }

    // Binds a variant, built on first use, with this pass's uniforms; null when it cannot build.
    const LitProgram* UseLit(int variant) {
        // The returned pointer stays good while State lives, since the programs sit in a fixed
        // array that does not move.
        LitProgram& l = lit[variant];
        if (!l.id && (l.failed || !BuildLit(variant))) return nullptr;
        glUseProgram(l.id);
        // Uniform values belong to the program object and survive switching programs, so once per
        // pass is enough; a variant that is not drawn in a pass costs nothing there.
        if (l.passSerial != passSerial) {
            l.passSerial = passSerial;
            SetPassUniforms(l);
        }
        return &l;
    }

    // Writes the values that stay the same for a whole pass. glUniform calls act on the program in
    // use, so the caller must have bound this one first. Values that differ by material are set in
    // DrawMesh instead.
    void SetPassUniforms(const LitProgram& l) const {
        const RenderSettings& rs = lighting.settings;
        glUniformMatrix4fv(l.viewProj, 1, GL_FALSE, pass.viewProjection.m);
        glUniform3f(l.cameraPos, pass.position.x, pass.position.y, pass.position.z);
        SetBend(l.bendPivot, l.bend);
        glUniform3f(l.toSun, lighting.toSun.x, lighting.toSun.y, lighting.toSun.z);
        SetColor3(l.sunColor, lighting.sunColor);
        glUniform3f(l.pointPos, lighting.pointPosition.x, lighting.pointPosition.y, lighting.pointPosition.z);
        SetColor3(l.pointColor, lighting.pointColor);
        // Keeps the range above zero: a light with range 0 is passed as 0.001.
        glUniform1f(l.pointRange, std::max(lighting.pointRange, 1e-3f));
        SetColor3(l.ambientSky, rs.ambientSky);
        SetColor3(l.ambientGround, rs.ambientGround);
        SetFog(l.fog, l.fogColor);
        glUniform1f(l.time, lighting.time);
        glUniform1i(l.baseMap, 0);
        glUniform1f(l.shadowPlane, rs.shadowPlaneHeight);
        const Color sc = rs.shadowColor;
        glUniform4f(l.shadowColor, sc.r, sc.g, sc.b, sc.a);
    }

    // Creates the programs, fixed buffers and vertex layouts, once, with the context current.
    // Returns false at the first program that fails, possibly leaving some objects made and others
    // still 0; Destroy copes with that.
    bool Build() {
        // The shadow pass and the plain lit surface now: a context that cannot build these
        // cannot draw, and the renderer falls back to drawing nothing.
        if (!BuildLit(kShadowVariant) || !BuildLit(lit_feature::kLit)) return false;
        sky.id = Link(kSkyVertex, kSkyFragment, "sky");
        particle.id = Link(kParticleVertex, kParticleFragment, "particle");
        ui.id = Link(kUiVertex, kUiFragment, "ui");
        if (!sky.id || !particle.id || !ui.id) return false;

        auto u = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
        sky.invViewProj = u(sky.id, "uInvViewProj");
        sky.cameraPos = u(sky.id, "uCameraPos");
        sky.top = u(sky.id, "uTop");
        sky.horizon = u(sky.id, "uHorizon");
        sky.bottom = u(sky.id, "uBottom");
        sky.toSun = u(sky.id, "uToSun");
        sky.sunColor = u(sky.id, "uSunColor");
        sky.sunGlow = u(sky.id, "uSunGlow");
        particle.viewProj = u(particle.id, "uViewProj");
        particle.camRight = u(particle.id, "uCamRight");
        particle.camUp = u(particle.id, "uCamUp");
        particle.bendPivot = u(particle.id, "uBendPivot");
        particle.bend = u(particle.id, "uBend");
        particle.texture = u(particle.id, "uTexture");
        particle.cameraPos = u(particle.id, "uCameraPos");
        particle.fogColor = u(particle.id, "uFogColor");
        particle.fog = u(particle.id, "uFog");
        particle.additive = u(particle.id, "uAdditive");
        ui.screen = u(ui.id, "uScreen");
        ui.texture = u(ui.id, "uTexture");

        const uint8_t whitePixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
        // The default minifying filter uses mipmaps, and a texture with only its first level would
        // be incomplete under it and not sample as white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenBuffers(1, &instanceVbo);
        // The core profile refuses to draw without a vertex array bound, even when a draw reads no
        // attributes, as the sky does.
        glGenVertexArrays(1, &emptyVao);

        // Particles: a unit quad of corners plus a per-instance stream.
        const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
        // A vertex array records, for each attribute, the buffer bound to GL_ARRAY_BUFFER when
        // glVertexAttribPointer is called. So the corner buffer must be bound for attribute 0 and
        // the particle buffer for 1 to 4. Later uploads may replace a buffer's storage without
        // setting the pointers again, because the buffer's name stays the same.
        glGenVertexArrays(1, &particleVao);
        glBindVertexArray(particleVao);
        glGenBuffers(1, &particleQuad);
        glBindBuffer(GL_ARRAY_BUFFER, particleQuad);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glGenBuffers(1, &particleVbo);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        const GLsizei stride = sizeof(ParticleInstance);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, position)));
        // A divisor of 1 steps the attribute once per particle instead of once per corner, so the
        // four corners of a quad share the same position, size, colour and rotation.
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, size)));
        glVertexAttribDivisor(2, 1);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
        glVertexAttribDivisor(3, 1);
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, rotation)));
        glVertexAttribDivisor(4, 1);

        glGenVertexArrays(1, &uiVao);
        glBindVertexArray(uiVao);
        glGenBuffers(1, &uiVbo);
        glGenBuffers(1, &uiEbo);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        // The index buffer binding is part of the vertex array itself, so it has to be made while
        // uiVao is bound. Draw2D relies on it and does not bind uiEbo again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, color)));
        glBindVertexArray(0);

        glFrontFace(GL_CCW);
        glCullFace(GL_BACK);
        // Less-or-equal lets the sky pass at the far plane, where its depth equals the cleared
        // value of 1; a strict less would reject it.
        glDepthFunc(GL_LEQUAL);
        return true;
    }

    // Returns the GPU copy of a mesh, uploading it when it is new or its version has moved on. A
    // changed mesh keeps its GL names and gets new storage. The reference points into a vector
    // that may grow, so it must not be held across a call for another mesh.
    GpuMesh& EnsureMesh(const Mesh& mesh) {
        if (meshes.size() <= mesh.Id()) meshes.resize(mesh.Id() + 1);
        GpuMesh& g = meshes[mesh.Id()];
        if (g.vao && g.version == mesh.Version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
        }
        const MeshData& data = mesh.Data();
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        // Attributes 4 to 7 are the four vec4 parts of the instance matrix, stepped once per
        // instance. Only their divisor is fixed here; BindInstanced sets their pointers, which
        // change with the first instance of each draw.
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(4 + i);
            glVertexAttribDivisor(4 + i, 1);
        }
        // Unbound so that a later index buffer binding cannot land in this mesh's vertex array.
        // Callers that want to draw bind it again.
        glBindVertexArray(0);
        g.version = mesh.Version();
        g.indexCount = static_cast<GLsizei>(data.indices.size());
        mesh.Uploaded();
        return g;
    }

    // Returns the GL name for a texture, uploading it first if it is new or changed; null or empty
    // textures give the white one. An upload binds to the active texture unit but a cached texture
    // is returned unbound, so callers select the unit beforehand and bind the result themselves.
    GLuint EnsureTexture(const Texture* texture) {
        if (!texture || texture->Width() == 0 || texture->Height() == 0) return white;
        if (textures.size() <= texture->Id()) textures.resize(texture->Id() + 1);
        GpuTexture& g = textures[texture->Id()];
        if (g.id && g.version == texture->Version()) return g.id;
        const bool fresh = g.id == 0;
        if (fresh) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const PixelRect dirty = texture->DirtyRect();
        // A version change with an empty dirty rectangle does not say what changed, so everything
        // is sent. A new GL texture has no storage yet, which a partial update would need.
        if (fresh || texture->NeedsFullUpload() || dirty.IsEmpty()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture->Pixels().data());
        } else {
            // The source pointer is the start of the whole image, so GL has to be told how to find
            // the rectangle in it. For an image 256 wide and a rectangle at x 16, y 8, it skips 8
            // * 256 + 16 = 2064 pixels and then moves on 256 pixels per row.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, texture->Width());
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, dirty.x);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, dirty.y);
            glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.x, dirty.y, dirty.width, dirty.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            texture->Pixels().data());
            // Unpack settings are global to the context. Left in place, they would shift the reads
            // of the mip levels below and of later full uploads, which expect tightly packed rows
            // from the start of the data.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        }
        const bool mips = texture->Filter() == TextureFilter::Trilinear;
        const GLint mag = texture->Filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        const GLint min = texture->Filter() == TextureFilter::Point ? GL_NEAREST
                          : mips                                     ? GL_LINEAR_MIPMAP_LINEAR
                                                                     : GL_LINEAR;
        const GLint wrap = texture->Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Has to follow the upload of the first level and the reset of the unpack settings. Even a
        // small dirty rectangle rebuilds the whole chain, since the lower levels are made from the
        // full image.
        if (mips) UploadMipLevels(*texture);
        texture->ClearDirty();
        g.version = texture->Version();
        return g.id;
    }

    // Every level below the first, down to 1 x 1, each made from the one above (MipLevel).
    void UploadMipLevels(const Texture& texture) {
        const uint8_t* above = texture.Pixels().data();
        MipSize size{texture.Width(), texture.Height()};
        for (GLint level = 1; size.width > 1 || size.height > 1; ++level) {
            // Two buffers take turns, so a level is not written over the one it is read from:
            // level 1 goes to mipOdd, level 2 reads that and fills mipEven, and level 3 reads
            // mipEven and reuses mipOdd. A 1 x 1 texture skips the loop, its first level being the
            // full chain.
            std::vector<uint8_t>& out = level % 2 ? mipOdd : mipEven;
            size = MipLevel::Halve(above, size.width, size.height, out);
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
            above = out.data();
        }
    }

    // Deletes the GPU copies of resources released since the last call. An id that was not
    // uploaded here is past the table or has a zero name and is skipped; so is one listed twice,
    // because its slot is reset after the first delete.
    void FreeReleased() {
        ReleasedResources::Take(releasedMeshes, releasedTextures);
        for (uint32_t id : releasedMeshes) {
            if (id >= meshes.size() || !meshes[id].vao) continue;
            glDeleteVertexArrays(1, &meshes[id].vao);
            glDeleteBuffers(1, &meshes[id].vbo);
            glDeleteBuffers(1, &meshes[id].ebo);
            meshes[id] = {};
        }
        for (uint32_t id : releasedTextures) {
            if (id >= textures.size() || !textures[id].id) continue;
            glDeleteTextures(1, &textures[id].id);
            textures[id] = {};
        }
    }

    // Frees all GL objects, with the context current. It also works after a Build that stopped
    // halfway: GL ignores the name 0 when deleting buffers, vertex arrays and textures, and
    // programs are tested first.
    void Destroy() {
        for (GpuMesh& g : meshes) {
            if (!g.vao) continue;
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ebo);
        }
        meshes.clear();
        for (GpuTexture& g : textures) {
            if (g.id) glDeleteTextures(1, &g.id);
        }
        textures.clear();
        const GLuint buffers[] = {instanceVbo, particleQuad, particleVbo, uiVbo, uiEbo};
        glDeleteBuffers(5, buffers);
        const GLuint arrays[] = {emptyVao, particleVao, uiVao};
        glDeleteVertexArrays(3, arrays);
        if (white) glDeleteTextures(1, &white);
        for (const LitProgram& l : lit) {
            if (l.id) glDeleteProgram(l.id);
        }
        for (GLuint p : {sky.id, particle.id, ui.id}) {
            if (p) glDeleteProgram(p);
        }
    }

    // Binds the mesh with its instance stream starting at `firstInstance`.
    const GpuMesh& BindInstanced(const Mesh& mesh, int firstInstance) {
        const GpuMesh& g = EnsureMesh(mesh);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // The matrix pointers are moved because OpenGL 3.3 has no instanced draw that takes a
        // first instance. With a 64-byte Mat4 and first instance 3, base is 192 and the four parts
        // start at bytes 192, 208, 224 and 240. EnsureMesh may have unbound the vertex array, so
        // binding comes after it.
        const size_t base = static_cast<size_t>(firstInstance) * sizeof(Mat4);
        for (GLuint i = 0; i < 4; ++i) {
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4), reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
        }
        return g;
    }

    // Packs fog as start, 1 / range and an on/off flag. Start 20 and end 70 give (20, 0.02, 1). An
    // end at or before the start uses a range of 0.01, which avoids dividing by zero and makes the
    // fog set in almost at once.
    void SetFog(GLint fogLocation, GLint colorLocation) const {
        const RenderSettings& s = lighting.settings;
        const float range = std::max(0.01f, s.fogEnd - s.fogStart);
        glUniform3f(fogLocation, s.fogStart, 1.0f / range, s.fog ? 1.0f : 0.0f);
        SetColor3(colorLocation, s.fogColor);
    }
    void SetBend(GLint pivotLocation, GLint bendLocation) const {
        const WorldBend& b = lighting.bend;
        glUniform3f(pivotLocation, b.pivot.x, b.pivot.y, b.pivot.z);
        glUniform2f(bendLocation, b.horizontalSize * WorldBend::kScale, -b.verticalSize * WorldBend::kScale);
    }
};

// The context must be current before Build makes its first GL call. A failed build does not throw:
// it shows in IsReady, and tracking of released resources stays off.
GlRenderBackend::GlRenderBackend(Window& window) : _state(std::make_unique<State>()) {
    _state->window = &window;
    window.MakeCurrent();
    _state->ready = _state->Build();
    ReleasedResources::SetTracking(_state->ready);
}

GlRenderBackend::~GlRenderBackend() {
    // Turned off before the window is looked at, so it happens even when the window has closed and
    // the GL objects can no longer be deleted through it.
    ReleasedResources::SetTracking(false);
    if (_state->window && _state->window->IsOpen()) {
        _state->window->MakeCurrent();
        _state->Destroy();
    }
}

bool GlRenderBackend::IsReady() const { return _state->ready; }

Vec2 GlRenderBackend::DrawableSize() const { return _state->window->DrawableSize(); }

// Starts a frame: frees what was released, then takes the drawable size once, so that the viewport
// and scissor conversions of the whole frame agree even if the window is resized meanwhile.
void GlRenderBackend::BeginFrame() {
    State& s = *_state;
    s.FreeReleased();
    s.drawable = DrawableSize();
    // Forgets the cached state, so the first request of each kind in the frame is sent to GL.
    s.blendState = s.depthWrite = s.cullState = -1;
    // glClear is limited by the scissor test, so it must be off for the whole window to be
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(s.drawable.x), static_cast<GLsizei>(s.drawable.y));
    // Only colour: every camera pass clears its own depth, and a frame without cameras (a
    // loading screen of canvases) needs a defined background.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderBackend::BeginPass(const CameraPass& pass, const SceneLighting& lighting) {
    State& s = *_state;
    s.pass = pass;
    s.lighting = lighting;
    const Rect& v = pass.viewport;
    // Viewports count y from the top and GL from the bottom. In a drawable 720 high, a view at y 0
    // with height 360, the upper half, starts at GL y 720 - 360 = 360.
    const GLint y = static_cast<GLint>(s.drawable.y - (v.y + v.height));
    glViewport(static_cast<GLint>(v.x), y, static_cast<GLsizei>(v.width), static_cast<GLsizei>(v.height));
    // glClear ignores the viewport, so the scissor confines clearing to this camera's part of the
    // window and leaves other views intact.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(v.x), y, static_cast<GLsizei>(v.width), static_cast<GLsizei>(v.height));
    // The depth mask also governs glClear: if the last draw left depth writes off, as sky, shadows
    // and particles do, the old depth would survive. Clearing the stencil as well lets DrawShadows
    // count from 0 in this pass.
    s.DepthWrite(true);
    // The sky covers every pixel the scene leaves open, so only a solid colour needs clearing.
    if (pass.clearColor && !pass.clearToSky) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    ++s.passSerial;  // the lit variants take this pass's uniforms as they are first used in it
}

// Fills the pixels that still have the cleared depth. Because it does not write depth, transparent
// surfaces and particles drawn later are tested as if the sky were not there.
void GlRenderBackend::DrawSky() {
    State& s = *_state;
    const CameraPass& pass = s.pass;
    const SceneLighting& lighting = s.lighting;
    const RenderSettings& rs = lighting.settings;
    // At the far plane, behind everything drawn: the depth test leaves only the open sky.
    glEnable(GL_DEPTH_TEST);
    s.DepthWrite(false);
    s.Blend(0);
    s.Cull(false);
    glUseProgram(s.sky.id);
    const Mat4 inv = pass.viewProjection.Inverse();
    glUniformMatrix4fv(s.sky.invViewProj, 1, GL_FALSE, inv.m);
    glUniform3f(s.sky.cameraPos, pass.position.x, pass.position.y, pass.position.z);
    SetColor3(s.sky.top, rs.skyTop);
    SetColor3(s.sky.horizon, rs.skyHorizon);
    SetColor3(s.sky.bottom, rs.skyBottom);
    glUniform3f(s.sky.toSun, lighting.toSun.x, lighting.toSun.y, lighting.toSun.z);
    SetColor3(s.sky.sunColor, lighting.sunColor);
    glUniform1f(s.sky.sunGlow, rs.sunGlow);
    glBindVertexArray(s.emptyVao);
    // One triangle whose vertices carry no buffer data: the vertex array bound here has no
    // attributes enabled.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Replaces the whole instance stream. The firstInstance of the following DrawMesh and DrawShadows
// calls counts from the start of this array, so the draws that use it must come before the next
// upload.
void GlRenderBackend::UploadInstances(const Mat4* models, int count) {
    State& s = *_state;
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(count) * static_cast<GLsizeiptr>(sizeof(Mat4));
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
    // At least doubles when it has to grow, so slowly rising counts do not change the size each
    // time. From 640 bytes, a need of 704 gives max(704, 1280) = 1280.
    if (bytes > s.instanceCapacity) s.instanceCapacity = std::max<GLsizeiptr>(bytes, s.instanceCapacity * 2);
    // Orphan the old storage so the driver need not wait for draws still reading it.
    glBufferData(GL_ARRAY_BUFFER, s.instanceCapacity, nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, models);
}

// Draws a run of the uploaded instances with one material. The program is bound first because the
// glUniform calls below act on it; a variant that failed to build drops the draw.
void GlRenderBackend::DrawMesh(const Mesh& mesh, const Material& material, int firstInstance, int instanceCount) {
    State& s = *_state;
    if (instanceCount <= 0 || mesh.TriangleCount() == 0) return;
    const Color& point = s.lighting.pointColor;
    // A black point light adds nothing, so it selects the cheaper variant without one.
    const bool pointLight = point.r != 0.0f || point.g != 0.0f || point.b != 0.0f;
    const int variant = LitVariant(material, pointLight);
    const State::LitProgram* program = s.UseLit(variant);
    if (!program) return;
    const State::LitProgram& l = *program;
    const State::GpuMesh& g = s.BindInstanced(mesh, firstInstance);
    if (variant & lit_feature::kBaseMap) {
        glActiveTexture(GL_TEXTURE0);
        // Safe for the vertex array bound above: EnsureTexture changes texture bindings and unpack
        // settings only, and grows the texture table, not the mesh table that the geometry
        // reference points into.
        glBindTexture(GL_TEXTURE_2D, s.EnsureTexture(material.GetTexture(MaterialProperty::kBaseMap)));
    }

    const Color c = material.SurfaceColor();
    glUniform4f(l.color, c.r, c.g, c.b, c.a);
    glUniform1f(l.alpha, material.GetFloat(MaterialProperty::kAlpha));
    glUniform1f(l.autoBlink, material.GetFloat(MaterialProperty::kAutoBlink));
    const Color e = material.HasColor(MaterialProperty::kEmissionColor) ? material.GetColor(MaterialProperty::kEmissionColor)
                                                                        : Color::Black();
    SetColor3(l.emission, e);
    glUniform1f(l.smoothness, material.GetFloat(MaterialProperty::kSmoothness));
    glUniform1f(l.tiling, material.GetFloat(MaterialProperty::kTiling));

    const bool transparent = material.IsTransparent();
    // Transparent surfaces blend and leave depth alone, so what is drawn later behind them is not
    // cut away; they still test against the opaque depth.
    s.Blend(!transparent ? 0 : (material.Blend() == BlendMode::Additive ? 2 : 1));
    s.DepthWrite(!transparent);
    s.Cull(material.Cull() == CullMode::Back);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, instanceCount);
}

// Draws the same instances through the shadow variant, whose plane height and colour come with the
// pass uniforms that UseLit sets.
void GlRenderBackend::DrawShadows(const Mesh& mesh, int firstInstance, int instanceCount) {
    State& s = *_state;
    if (instanceCount <= 0 || mesh.TriangleCount() == 0) return;
    if (!s.UseLit(kShadowVariant)) return;
    const State::GpuMesh& g = s.BindInstanced(mesh, firstInstance);
    s.Blend(1);
    s.DepthWrite(false);
    s.Cull(false);
    // Each pixel darkens once even where flattened triangles overlap.
    glEnable(GL_STENCIL_TEST);
    // A pixel passes only while its stencil is 0 and is raised when drawn. Where two triangles
    // overlap, the first finds 0 and leaves 1, and the second is rejected. The count lasts until
    // the next BeginPass, so shadows of different meshes do not darken a pixel twice either.
    glStencilFunc(GL_EQUAL, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the flat shadow slightly towards the camera in depth, so it wins against a ground
    // surface lying in the same plane instead of flickering with it.
    glPolygonOffset(-1.0f, -1.0f);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, instanceCount);
    // These two switches are not covered by the state cache, so they are put back here; the other
    // draws assume both are off.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_STENCIL_TEST);
}

// Draws all particles as instanced quads in a single call, with its own stream that is replaced
// each time. Nothing is sorted here: with alpha blending, overlapping particles mix in the order
// of the array.
void GlRenderBackend::DrawParticles(const ParticleInstance* particles, int count, const Texture* texture, BlendMode blend) {
    State& s = *_state;
    if (count <= 0) return;
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(count) * static_cast<GLsizeiptr>(sizeof(ParticleInstance));
    glBindBuffer(GL_ARRAY_BUFFER, s.particleVbo);
    if (bytes > s.particleCapacity) s.particleCapacity = std::max<GLsizeiptr>(bytes, s.particleCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, s.particleCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particles);

    glUseProgram(s.particle.id);
    const Mat4& view = s.pass.view;
    glUniformMatrix4fv(s.particle.viewProj, 1, GL_FALSE, s.pass.viewProjection.m);
    // The rows of a view rotation are the camera's axes in world space; the first two, right and
    // up, span the plane in which the quads face the camera.
    glUniform3f(s.particle.camRight, view.At(0, 0), view.At(0, 1), view.At(0, 2));
    glUniform3f(s.particle.camUp, view.At(1, 0), view.At(1, 1), view.At(1, 2));
    s.SetBend(s.particle.bendPivot, s.particle.bend);
    glUniform3f(s.particle.cameraPos, s.pass.position.x, s.pass.position.y, s.pass.position.z);
    s.SetFog(s.particle.fog, s.particle.fogColor);
    glUniform1i(s.particle.additive, blend == BlendMode::Additive ? 1 : 0);
    glUniform1i(s.particle.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.EnsureTexture(texture));
    s.Blend(blend == BlendMode::Additive ? 2 : 1);
    s.DepthWrite(false);
    s.Cull(false);
    glBindVertexArray(s.particleVao);
    // The fan over the four corners makes the triangles 0-1-2 and 0-2-3, which is the order the
    // corner array is written in.
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, count);
}

// Draws a batch over the whole window in command order, without depth. It sets the full viewport
// itself, since the last camera pass may have left a smaller one.
void GlRenderBackend::Draw2D(const Batch2D& batch) {
    State& s = *_state;
    if (batch.Commands().empty()) return;
    glViewport(0, 0, static_cast<GLsizei>(s.drawable.x), static_cast<GLsizei>(s.drawable.y));
    glDisable(GL_DEPTH_TEST);
    s.Blend(1);
    s.Cull(false);
    glUseProgram(s.ui.id);
    // At least 1 in each direction, so a batch with an empty screen size does not hand the shader
    // a zero to divide by.
    glUniform2f(s.ui.screen, std::max(1.0f, batch.ScreenSize().x), std::max(1.0f, batch.ScreenSize().y));
    glUniform1i(s.ui.texture, 0);
    // Must come before the index uploads below: GL_ELEMENT_ARRAY_BUFFER refers to the buffer
    // recorded in the bound vertex array, and with another one bound the indices would overwrite
    // that one's buffer.
    glBindVertexArray(s.uiVao);

    const GLsizeiptr vbytes = static_cast<GLsizeiptr>(batch.Vertices().size() * sizeof(Vertex2D));
    const GLsizeiptr ibytes = static_cast<GLsizeiptr>(batch.Indices().size() * sizeof(uint32_t));
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    if (vbytes > s.uiVertexCapacity) s.uiVertexCapacity = std::max<GLsizeiptr>(vbytes, s.uiVertexCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, s.uiVertexCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, batch.Vertices().data());
    if (ibytes > s.uiIndexCapacity) s.uiIndexCapacity = std::max<GLsizeiptr>(ibytes, s.uiIndexCapacity * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, s.uiIndexCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, batch.Indices().data());

    glActiveTexture(GL_TEXTURE0);
    for (const DrawCommand2D& cmd : batch.Commands()) {
        if (cmd.scissor) {
            glEnable(GL_SCISSOR_TEST);
            const Rect& r = cmd.scissorRect;
            // The rectangle's lower edge becomes GL's y: with a drawable 720 high and a bottom at
            // 200, the scissor starts at 520.
            glScissor(static_cast<GLint>(r.x), static_cast<GLint>(s.drawable.y - r.Bottom()), static_cast<GLsizei>(r.width),
                      static_cast<GLsizei>(r.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, s.EnsureTexture(cmd.texture));
        // With an index buffer bound, the pointer argument is a byte offset into it: first index 6
        // becomes 24.
        glDrawElements(GL_TRIANGLES, cmd.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
    }
    // Puts back what the 3D draws and clears count on; a scissor left from the last command would
    // clip them.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

// Copies the back buffer into an image, top row first. Call it before Present, because the back
// buffer's contents are undefined after a swap. An empty drawable returns false and leaves the
// image untouched.
bool GlRenderBackend::ReadPixels(Image& out) {
    const Vec2 size = DrawableSize();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Empties GL's record of earlier errors, so the check at the end reports only on this read.
    while (glGetError() != GL_NO_ERROR) {
    }
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL reads bottom row first; images store the top row first. The frame is opaque.
    const size_t stride = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from the outside in. With 5 rows, 0 and 4 change places, then 1 and 3, and the
    // middle row stays where it is.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = &out.rgba[static_cast<size_t>(y) * stride];
        uint8_t* b = &out.rgba[static_cast<size_t>(h - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

void GlRenderBackend::Present() { _state->window->SwapBuffers(); }

}  // namespace engine
