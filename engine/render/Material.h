#pragma once
// How a surface looks: named colour, float and texture properties, plus the render state (blend,
// culling, lit or unlit) the built-in shader uses.
//
// Properties are addressed by interned id (see MaterialProperty); the string overloads intern
// the name each call and are meant for set-up code. Any name may be stored and read back; the
// built-in shader reads these:
//
//   "_BaseColor"  colour   surface colour (white if unset)
//   "_BaseMap"    texture  surface image, multiplied with the colour (none: plain colour)
//   "_BaseMap"    colour   when set, used as the surface colour in place of "_BaseColor": the
//                          fade near the camera writes the base colour there with a new alpha,
//                          so a faded object keeps its look and only its opacity changes
//   "_Alpha"      float    opacity factor (1 if unset)
//   "_AutoBlink"  float    strength of a white flash blinking a few times a second (0: off)
//   "_EmissionColor" colour self-lit colour added on top (black if unset)
//   "_Smoothness" float    0 matte .. 1 glossy
//   "_Tiling"     float    base map repeats (1 if unset)
//   "_WorldUV"    float    1: texture coordinates from the world position
//
// A material whose opacity (surface colour alpha x "_Alpha") is below 1, or whose blend mode is
// not opaque, is drawn in the transparent pass, back to front.
//
// Materials are shared (std::shared_ptr): every renderer holding the same material is drawn in
// one instanced call, and changing it changes them all. To change one object alone, give its
// renderer its own copy (MeshRenderer::GetMaterial makes one on first use).

#include "engine/render/Texture.h"
#include "engine/util/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, None };

class Material {
public:
    explicit Material(std::string name, Color baseColor = Color::White());
    static std::shared_ptr<Material> Create(std::string name, Color baseColor = Color::White());
    // A copy with its own identity (and so its own draw batch), named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return _name; }
    uint32_t Id() const { return _id; }

    void SetColor(int id, Color color);
    // The colour stored under `id`, or white when none is.
    Color GetColor(int id) const;
    bool HasColor(int id) const;
    void SetFloat(int id, float value);
    // The float stored under `id`, or the shader's default (1 for "_Alpha" and "_Tiling", else 0).
    float GetFloat(int id) const;
    bool HasFloat(int id) const;
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    Texture* GetTexture(int id) const;
    const std::shared_ptr<Texture>& GetTextureShared(int id) const;

    void SetColor(std::string_view name, Color color);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    Texture* GetTexture(std::string_view name) const;

    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode mode) { _blend = mode; }
    CullMode Cull() const { return _cull; }
    void SetCull(CullMode mode) { _cull = mode; }
    // Unlit surfaces show their colour as it is (sky props, glows, markers).
    bool IsLit() const { return _lit; }
    void SetLit(bool lit) { _lit = lit; }

    // The colour the shader uses (see the "_BaseMap" colour rule above).
    Color SurfaceColor() const;
    // Surface colour alpha x "_Alpha".
    float Opacity() const;
    bool IsTransparent() const;

private:
    template <typename T>
    using Slots = std::vector<std::pair<int, T>>;

    std::string _name;
    uint32_t _id = 0;
    Slots<Color> _colors;
    Slots<float> _floats;
    Slots<std::shared_ptr<Texture>> _textures;
    BlendMode _blend = BlendMode::Opaque;
    CullMode _cull = CullMode::Back;
    bool _lit = true;
};

}  // namespace engine
