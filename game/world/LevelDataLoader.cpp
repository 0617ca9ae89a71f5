/*
 * Turns the level data JSON into LevelData records, checking each pattern cell by cell. Load reads
 * the resource file, reuses the kept records when the text is unchanged, and otherwise calls
 * Parse, which accepts the whole file or nothing. Whenever the resource is missing, unreadable or
 * rejected, the shipped copy is played instead. LoadText does the same for text already in memory.
 * Load returns a reference to records held for the life of the process, and a later Load may
 * replace their content.
 */
#include "game/world/LevelDataLoader.h"

#include "engine/platform/Files.h"
#include "engine/platform/Resources.h"
#include "engine/util/Log.h"
#include "game/foundation/JsonArrayField.h"
#include "game/world/EObstacleTypes.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using nlohmann::json;

// Members the game does not read are taken when they have the expected type and otherwise left
// at their defaults.
std::string OptionalText(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int OptionalInt(const json& object, const char* key, int fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// Returns false so that a check can store its message and leave in one statement; a null problem
// drops the message.
bool Fail(std::string* problem, std::string text) {
    if (problem) *problem = std::move(text);
    return false;
}

// Fills one pattern and stops at the first fault, which leaves out half filled; Parse then
// discards everything. The label places messages for people: index 2 with the name "Intro" gives
// Levels[2] "Intro", and an unnamed pattern gives Levels[2].
bool ReadPattern(size_t index, const json& pattern, ObstacleData& out, std::string* problem,
                 std::vector<std::string>* warnings) {
    if (!pattern.is_object()) return Fail(problem, fmt::format("Levels[{}]: the pattern is not an object", index));
    const std::string name = OptionalText(pattern, "Name");
    const std::string label = name.empty() ? fmt::format("Levels[{}]", index) : fmt::format("Levels[{}] \"{}\"", index, name);
    const auto data = pattern.find("Data");
    if (data == pattern.end() || !data->is_array()) {
        return Fail(problem, fmt::format("{}: the pattern has no \"Data\" array of rows", label));
    }
    const int rows = static_cast<int>(data->size());
    // An empty Data array is accepted and gives a grid of 0 by 0.
    out.Data = CellGrid(rows, rows > 0 ? kPatternColumns : 0);
    for (int r = 0; r < rows; ++r) {
        const json& row = (*data)[static_cast<size_t>(r)];
        if (!row.is_array()) return Fail(problem, fmt::format("{} Data[{}]: the row is not an array of cells", label, r));
        if (row.size() != static_cast<size_t>(kPatternColumns)) {
            // Points the message at the first cell that is missing or surplus: a row of 2 cells
            // reports column 2, a row of 5 reports column 3.
            const int bad = std::min(static_cast<int>(row.size()), kPatternColumns);
            return Fail(problem, fmt::format("{} Data[{}][{}]: the row has {} cells, every row has {} (one per lane)", label,
                                             r, bad, row.size(), kPatternColumns));
        }
        for (int c = 0; c < kPatternColumns; ++c) {
            const json& cell = row[static_cast<size_t>(c)];
            const auto id = cell.is_object() ? cell.find("PatternID") : cell.end();
            // The order of the tests matters: id is read only once the cell is known to be an
            // object that has the member.
            if (!cell.is_object() || id == cell.end() || !id->is_string()) {
                return Fail(problem, fmt::format("{} Data[{}][{}]: the cell has no PatternID text", label, r, c));
            }
            const std::string text = id->get<std::string>();
            const std::optional<EObstacleTypes> type = ParseObstacleType(text);
            // ParseObstacleType returns nothing both for the empty cell and for unknown text, so
            // the text itself tells them apart.
            if (!type && text != kEmptyPatternId) {
                return Fail(problem, fmt::format("{} Data[{}][{}]: unknown PatternID \"{}\" (\"00\" or an obstacle type's "
                                                 "name or number 0 to {})",
                                                 label, r, c, text, kObstacleTypeCount - 1));
            }
            // A number outside the list, such as "42", is kept with a warning, whereas an unknown
            // word rejects the file.
            if (type && !IsKnownObstacleType(*type) && warnings) {
                warnings->push_back(fmt::format("{} Data[{}][{}]: PatternID \"{}\" is no obstacle type (0 to {}); the "
                                                "default type is laid there",
                                                label, r, c, text, kObstacleTypeCount - 1));
            }
            CellData& target = out.Data.At(r, c);
            target.PatternID = text;
            const auto pos = cell.find("CellPos");
            const bool hasPos = pos != cell.end() && pos->is_object();
            // Without a usable position in the file, the cell gets its own place in the grid.
            target.CellPos.Row = hasPos ? OptionalInt(*pos, "Row", r) : r;
            target.CellPos.Coulmn = hasPos ? OptionalInt(*pos, "Coulmn", c) : c;
        }
    }
    out.Name = OptionalText(pattern, "Name");
    out.UID = OptionalText(pattern, "UID");
    return true;
}

// The records of the text last taken from the level file, kept with that text.
struct KeptLevelData {
    std::string text;
    LevelData data;
    // Until a first file has been kept, text is empty, and without this flag an empty file would
    // match it and skip the parse.
    bool valid = false;
};

KeptLevelData& KeptResource() {
    static KeptLevelData kept;
    return kept;
}

// The shipped copy never changes while the process runs: it is parsed (and, when broken, logged)
// once.
const LevelData& ShippedLevelData() {
    // LoadText falls back to the shipped text, not to this function, so the static is never
    // entered again while it is being initialized.
    static const LevelData shipped = LevelDataLoader::LoadText(ShippedLevelDataText(), "shipped");
    return shipped;
}

}  // namespace

std::optional<LevelData> LevelDataLoader::Parse(std::string_view text, std::string* problem,
                                                std::vector<std::string>* warnings) {
    const std::optional<json> levels = JsonArrayField(text, "Levels", "patterns", problem);
    if (!levels) return std::nullopt;
    if (levels->empty()) {
        Fail(problem, "\"Levels\" holds no pattern");
        return std::nullopt;
    }
    LevelData data;
    data.Levels.resize(levels->size());
    for (size_t i = 0; i < levels->size(); ++i) {
        // Warnings gathered before a fault stay in the list; the callers here log them only when
        // the parse succeeds.
        if (!ReadPattern(i, (*levels)[i], data.Levels[i], problem, warnings)) return std::nullopt;
    }
    return data;
}

std::optional<std::string> LevelDataLoader::ReadFile(const std::filesystem::path& path, std::string* problem) {
    engine::FileResult<std::string> read = engine::Files::ReadRegularText(path, kMaxFileBytes);
    if (!read) {
        if (problem) *problem = std::move(read.error);
        return std::nullopt;
    }
    return std::move(read.value);
}

LevelData LevelDataLoader::LoadText(std::string_view text, std::string_view source) {
    std::string problem;
    std::vector<std::string> warnings;
    if (std::optional<LevelData> data = Parse(text, &problem, &warnings)) {
        for (const std::string& warning : warnings) engine::Log::Warning("LevelData ({}): {}", source, warning);
        return std::move(*data);
    }
    // Compares addresses, not contents, to see whether the rejected text is the shipped one. This
    // ends the recursion: other text falls back to the shipped text once, and if that is rejected
    // too, the result holds no patterns.
    if (text.data() == ShippedLevelDataText().data()) {
        engine::Log::Error("LevelData rejected ({}): {}; the shipped level data is broken, no patterns are laid", source,
                           problem);
        return {};
    }
    engine::Log::Error("LevelData rejected ({}): {}; playing the shipped level data instead", source, problem);
    return LoadText(ShippedLevelDataText(), "shipped");
}

const LevelData& LevelDataLoader::Load() {
    const std::filesystem::path path = engine::Resources::PathOf("LevelData");
    if (path.empty()) {
        engine::Log::Error("LevelData rejected (resource \"LevelData\"): the resource is missing; playing the shipped "
                           "level data instead");
        return ShippedLevelData();
    }
    std::string problem;
    std::optional<std::string> text = ReadFile(path, &problem);
    if (!text) {
        engine::Log::Error("LevelData rejected (resource \"LevelData\"): {}; playing the shipped level data instead",
                           problem);
        return ShippedLevelData();
    }
    KeptLevelData& kept = KeptResource();
    // The file is read on each call, but equal text skips the parse and does not log its warnings
    // again.
    if (kept.valid && kept.text == *text) return kept.data;
    std::vector<std::string> warnings;
    std::optional<LevelData> data = Parse(*text, &problem, &warnings);
    if (!data) {
        engine::Log::Error("LevelData rejected (resource \"LevelData\"): {}; playing the shipped level data instead",
                           problem);
        return ShippedLevelData();
    }
    for (const std::string& warning : warnings) engine::Log::Warning("LevelData (resource \"LevelData\"): {}", warning);
    // Replaced only after a successful parse. A rejected file leaves the earlier records in place,
    // and they serve again if the file returns to that text.
    kept.text = std::move(*text);
    kept.data = std::move(*data);
    kept.valid = true;
    return kept.data;
}

}  // namespace game
