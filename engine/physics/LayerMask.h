#pragma once
// A set of physics layers (0..31), as queries and collision settings take them.
//
// A scene object sits on one layer; a query sees a collider only when the mask holds its
// object's layer. Layers outside 0..31 are in no mask.

#include <cstdint>

namespace engine {

inline constexpr int kLayerCount = 32;

struct LayerMask {
    uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t layerBits) : bits(layerBits) {}

    static constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
    // The mask of the given layers, e.g. LayerMask::Of(11, 12).
    template <typename... More>
    static constexpr LayerMask Of(int layer, More... more) {
        LayerMask mask{IsValidLayer(layer) ? 1u << layer : 0u};
        if constexpr (sizeof...(more) > 0) mask = mask | Of(more...);
        return mask;
    }
    static constexpr LayerMask Everything() { return LayerMask{0xffffffffu}; }
    static constexpr LayerMask Nothing() { return LayerMask{}; }

    constexpr bool Contains(int layer) const { return IsValidLayer(layer) && (bits & (1u << layer)) != 0; }
    constexpr bool IsEmpty() const { return bits == 0; }

    constexpr LayerMask operator|(LayerMask o) const { return LayerMask{bits | o.bits}; }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask{bits & o.bits}; }
    constexpr LayerMask operator~() const { return LayerMask{~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
