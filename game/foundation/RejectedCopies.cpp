/*
 * Searches the slots against the preference store and writes only into a free one, so rejecting
 * the same text again leaves the store as it was.
 */
#include "game/foundation/RejectedCopies.h"

#include "engine/platform/Prefs.h"

namespace game {

std::optional<RejectedSlot> KeepRejectedPreference(std::string_view key, const std::string& text) {
    auto slot = FindRejectedSlot(key, text, [](const std::string& name) -> std::optional<std::string> {
        if (!engine::Prefs::HasKey(name)) return std::nullopt;
        return engine::Prefs::GetString(name);
    });
    if (slot && !slot->alreadyKept) engine::Prefs::SetString(slot->name, text);
    return slot;
}

}  // namespace game
