/*
 * Parses the text, checks that the root is an object, then hands out the array under the field.
 * The first check that fails ends the call with its own message.
 */
#include "game/foundation/JsonArrayField.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {

std::optional<nlohmann::json> JsonArrayField(std::string_view text, std::string_view field, std::string_view what,
                                             std::string* problem) {
    // Callers may pass a null problem when they only need to know that it failed.
    const auto fail = [problem](std::string why) -> std::optional<nlohmann::json> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number beyond double range ("1e400") is the library's out_of_range.
        return fail(fmt::format("not valid JSON ({})", e.what()));
    }
    if (!root.is_object()) return fail(fmt::format("the text is not a JSON object with \"{}\"", field));
    const auto list = root.find(field);
    if (list == root.end() || !list->is_array()) {
        return fail(what.empty() ? fmt::format("there is no \"{}\" array", field)
                                 : fmt::format("there is no \"{}\" array of {}", field, what));
    }
    // The root is local and about to go, so the array is moved out instead of copied.
    return std::move(*list);
}

}  // namespace game
