#pragma once
// The localisation configuration: the language names in column order, and per text tag (and
// per voice-over tag) one text (one ".mp3" URL) per language, in the order of `Languages`.

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LocalizationData {
    std::vector<std::string> Languages;
    std::map<std::string, std::vector<std::string>, std::less<>> LocalizationTextBindings;
    std::map<std::string, std::vector<std::string>, std::less<>> LocalizationAudioBindings;

    // The column of `language` (exact, case-sensitive); nothing when it is not listed.
    std::optional<size_t> LanguageIndex(std::string_view language) const;
    // The tag's text in `language`; nothing when the tag or the language is missing, or the
    // tag's row is shorter than the language's column.
    std::optional<std::string> Text(std::string_view tag, std::string_view language) const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LocalizationData, Languages, LocalizationTextBindings,
                                                LocalizationAudioBindings)

}  // namespace game
