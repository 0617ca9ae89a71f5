#pragma once
// Material property names interned to small integer ids, so that code which sets a property
// every frame (a fade, a blink) does no string work: look the id up once, keep it, use it.
//
//     static const int kAlpha = MaterialProperty::Id("_Alpha");
//     material.SetFloat(kAlpha, a);
//
// The names the built-in shaders read have fixed ids, usable as constants. Any other name gets
// the next free id the first time it is seen; ids are never reused. Main thread only.

#include <string>
#include <string_view>

namespace engine {

class MaterialProperty {
public:
    // Colour: the surface colour (alpha < 1 makes the material transparent).
    static constexpr int kBaseColor = 0;      // "_BaseColor"
    // Texture: the surface image. Colour of the same name: the image's tint, see Material.
    static constexpr int kBaseMap = 1;        // "_BaseMap"
    // Float: extra opacity factor, 1 by default.
    static constexpr int kAlpha = 2;          // "_Alpha"
    // Float: strength of a blinking flash (0 = off).
    static constexpr int kAutoBlink = 3;      // "_AutoBlink"
    // Colour: light the surface gives off itself, added after lighting.
    static constexpr int kEmissionColor = 4;  // "_EmissionColor"
    // Float: 0 matte .. 1 glossy (a specular highlight from the sun).
    static constexpr int kSmoothness = 5;     // "_Smoothness"
    // Float: how many times the base map repeats per unit of texture coordinate (1 by default).
    static constexpr int kTiling = 6;         // "_Tiling"
    // Float: when 1, texture coordinates come from the world position (x/z on top faces, x/y
    // or z/y on walls) times the tiling, so stretched boxes keep square texels.
    static constexpr int kWorldUV = 7;        // "_WorldUV"

    // The id of `name`, interning it if new.
    static int Id(std::string_view name);
    // The name of an id ("" for an id never issued).
    static const std::string& Name(int id);
};

}  // namespace engine
