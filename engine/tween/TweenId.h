#pragma once
// The identifier a tween or sequence can carry, so that every tween with it can be killed at once
// (a panel's fade, whoever started it). An id is an integer or a text; texts are kept as a 64-bit
// hash, so an id is a plain value that never allocates, and an integer id never equals a text id.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class TweenId {
public:
    constexpr TweenId() = default;
    constexpr TweenId(int id) : _value(static_cast<uint64_t>(static_cast<int64_t>(id))), _kind(Kind::Int) {}  // NOLINT
    constexpr TweenId(std::string_view text) : _value(Hash(text)), _kind(Kind::Text) {}                       // NOLINT
    constexpr TweenId(const char* text) : TweenId(std::string_view(text)) {}                                  // NOLINT
    TweenId(const std::string& text) : TweenId(std::string_view(text)) {}                                      // NOLINT

    // False for the default id, which no tween is ever killed by.
    constexpr explicit operator bool() const { return _kind != Kind::None; }
    constexpr bool operator==(const TweenId&) const = default;

private:
    enum class Kind : uint8_t { None, Int, Text };

    // FNV-1a: stable across runs, cheap, and collisions among a game's few dozen ids are not a
    // practical concern.
    static constexpr uint64_t Hash(std::string_view text) {
        uint64_t h = 0xcbf29ce484222325ULL;
        for (const char c : text) {
            h ^= static_cast<uint8_t>(c);
            h *= 0x100000001b3ULL;
        }
        return h;
    }

    uint64_t _value = 0;
    Kind _kind = Kind::None;
};

}  // namespace engine
