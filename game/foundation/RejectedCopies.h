#pragma once
// Where a stored text that does not read is kept aside, so that the default that replaces it
// loses nothing: under the name + ".rejected", and when that is taken by an earlier rejection,
// ".rejected.2", ".rejected.3" and so on. An earlier copy is never written over: each one may be
// the only record of progress made before a loss (the second holds what was played on the fresh
// record that replaced the first). A text already kept is not kept twice, and past
// kMaxRejectedCopies nothing more is kept (a store that rejects everything must not grow without
// end); the caller logs either way.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

inline constexpr int kMaxRejectedCopies = 5;

struct RejectedSlot {
    std::string name;     // where the text goes, or where it already is
    bool alreadyKept = false;
};

// `stored(name)` answers what is stored under `name`, if anything. Nothing when every slot is
// taken by other texts.
inline std::optional<RejectedSlot> FindRejectedSlot(
    std::string_view base, std::string_view text,
    const std::function<std::optional<std::string>(const std::string&)>& stored) {
    for (int i = 1; i <= kMaxRejectedCopies; ++i) {
        std::string name = std::string(base) + ".rejected";
        if (i > 1) name += "." + std::to_string(i);
        const std::optional<std::string> there = stored(name);
        if (!there) return RejectedSlot{std::move(name), false};
        if (*there == text) return RejectedSlot{std::move(name), true};
    }
    return std::nullopt;
}

// Keeps `text`, stored under the preference `key` and found unreadable, beside it in the
// preference store; the slot it went to, or nothing when every slot is taken.
std::optional<RejectedSlot> KeepRejectedPreference(std::string_view key, const std::string& text);

}  // namespace game
