/*
 * Treats the bindings as a table: the tag picks the row, and the language's position in Languages
 * picks the column.
 */
#include "game/content/LocalizationData.h"

#include <algorithm>

namespace game {

std::optional<size_t> LocalizationData::LanguageIndex(std::string_view language) const {
    const auto it = std::find(Languages.begin(), Languages.end(), language);
    if (it == Languages.end()) return std::nullopt;
    return static_cast<size_t>(it - Languages.begin());
}

std::optional<std::string> LocalizationData::Text(std::string_view tag, std::string_view language) const {
    const auto row = LocalizationTextBindings.find(tag);
    if (row == LocalizationTextBindings.end()) return std::nullopt;
    const std::optional<size_t> column = LanguageIndex(language);
    // With three languages, a row of two texts has nothing at column 2, so the size check must
    // precede the indexing.
    if (!column || *column >= row->second.size()) return std::nullopt;
    return row->second[*column];
}

}  // namespace game
