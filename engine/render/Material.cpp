/*
 * Keeps a material's properties in three small lists of id and value, for colours, floats and
 * textures, each searched from the front. Setters replace or append, getters fall back to a
 * default when the id is absent, and the name overloads intern the name and forward to the id
 * ones. Surface colour, opacity and transparency are worked out from the current values at each
 * call, so nothing has to be refreshed after a setter.
 */
#include "engine/render/Material.h"

#include "engine/render/MaterialProperty.h"

namespace engine {

namespace {

// Counts from 1, with no lock, so materials must be created on one thread.
uint32_t NextMaterialId() {
    static uint32_t next = 0;
    return ++next;
}

// The result points into the vector, so a later SetSlot that appends may leave it dangling.
template <typename T>
const T* FindSlot(const std::vector<std::pair<int, T>>& slots, int id) {
    for (const auto& [key, value] : slots) {
        if (key == id) return &value;
    }
    return nullptr;
}

// Overwriting in place keeps one entry per id, which FindSlot relies on as it stops at the first
// match.
template <typename T>
void SetSlot(std::vector<std::pair<int, T>>& slots, int id, T value) {
    for (auto& [key, stored] : slots) {
        if (key == id) {
            stored = std::move(value);
            return;
        }
    }
    slots.emplace_back(id, std::move(value));
}

}  // namespace

Material::Material(std::string name, Color baseColor) : _name(std::move(name)), _id(NextMaterialId()) {
    _colors.emplace_back(MaterialProperty::kBaseColor, baseColor);
}

std::shared_ptr<Material> Material::Create(std::string name, Color baseColor) {
    return std::make_shared<Material>(std::move(name), baseColor);
}

std::shared_ptr<Material> Material::Clone() const {
    // The constructor issues the new id; its white base colour is then replaced with the whole
    // list. Textures stay shared with the source.
    auto copy = std::make_shared<Material>(_name + " (Instance)");
    copy->_colors = _colors;
    copy->_floats = _floats;
    copy->_textures = _textures;
    copy->_blend = _blend;
    copy->_cull = _cull;
    copy->_lit = _lit;
    return copy;
}

void Material::SetColor(int id, Color color) { SetSlot(_colors, id, color); }

Color Material::GetColor(int id) const {
    const Color* c = FindSlot(_colors, id);
    return c ? *c : Color::White();
}

bool Material::HasColor(int id) const { return FindSlot(_colors, id) != nullptr; }

void Material::SetFloat(int id, float value) { SetSlot(_floats, id, value); }

float Material::GetFloat(int id) const {
    if (const float* f = FindSlot(_floats, id)) return *f;
    return (id == MaterialProperty::kAlpha || id == MaterialProperty::kTiling) ? 1.0f : 0.0f;
}

bool Material::HasFloat(int id) const { return FindSlot(_floats, id) != nullptr; }

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) { SetSlot(_textures, id, std::move(texture)); }

Texture* Material::GetTexture(int id) const { return GetTextureShared(id).get(); }

const std::shared_ptr<Texture>& Material::GetTextureShared(int id) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::shared_ptr<Texture> kNone;
    const std::shared_ptr<Texture>* t = FindSlot(_textures, id);
    return t ? *t : kNone;
}

void Material::SetColor(std::string_view name, Color color) { SetColor(MaterialProperty::Id(name), color); }
Color Material::GetColor(std::string_view name) const { return GetColor(MaterialProperty::Id(name)); }
void Material::SetFloat(std::string_view name, float value) { SetFloat(MaterialProperty::Id(name), value); }
float Material::GetFloat(std::string_view name) const { return GetFloat(MaterialProperty::Id(name)); }
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(MaterialProperty::Id(name), std::move(texture));
}
Texture* Material::GetTexture(std::string_view name) const { return GetTexture(MaterialProperty::Id(name)); }

Color Material::SurfaceColor() const {
    // Looks the slot up directly, since GetColor's white fallback would hide that no tint is set.
    if (const Color* tint = FindSlot(_colors, MaterialProperty::kBaseMap)) return *tint;
    return GetColor(MaterialProperty::kBaseColor);
}

float Material::Opacity() const { return SurfaceColor().a * GetFloat(MaterialProperty::kAlpha); }

// The margin absorbs rounding: 0.9995 still counts as opaque, 0.5 x 1 does not.
bool Material::IsTransparent() const { return _blend != BlendMode::Opaque || Opacity() < 0.999f; }

}  // namespace engine
