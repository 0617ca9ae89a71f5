#pragma once
// The array a configuration text keeps under one field of its top-level object, for the parsers
// of level data, tuning tables and the like: the array, or nothing with the problem said ("not
// valid JSON (...)", "the text is not a JSON object with \"Levels\"", "there is no \"Levels\"
// array of patterns"). Every error the JSON library raises while reading (bad syntax, a number
// beyond double range) is such a problem; nothing is thrown.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace game {

// `what` names the array's entries in the problem ("patterns"); empty leaves them unnamed.
std::optional<nlohmann::json> JsonArrayField(std::string_view text, std::string_view field, std::string_view what,
                                             std::string* problem);

}  // namespace game
