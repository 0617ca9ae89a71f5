#pragma once
// The player profile kept in the local data store under the key "PlayerProfile": the display
// name and per-achievement values. The start-up sign-in writes it; the run manager reads it
// (and makes a "Guest" profile, not stored, when there is none).
//
// JSON: {"PlayerName": text, "AchievementDataList": [{"Name": text, "Value": int}, ...] or null}.
// Reading needs a text name; a missing name reads as the empty name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::GameSaveData {

struct ZarvoAchievementData {
    std::string Name;
    int Value = 0;

    bool operator==(const ZarvoAchievementData&) const = default;
};

class PlayerProfile {
public:
    // The name a profile starts with; the store reads a profile into a nameless one first.
    explicit PlayerProfile(std::string playerName = {}) : _playerName(std::move(playerName)) {}

    const std::string& PlayerName() const { return _playerName; }
    void SetName(std::string name) { _playerName = std::move(name); }

    // Adds `value` to the entry named `name`, or appends {name, value}; the list is created
    // when absent.
    void SetData(std::string_view name, int value);

    std::optional<std::vector<ZarvoAchievementData>> AchievementDataList;

    bool operator==(const PlayerProfile&) const = default;

private:
    std::string _playerName;
};

// The profile's JSON text, and the profile of a text (false when the text is not one; `out` is
// then left as it was). Found by the local data store's SetData and GetData.
std::string ToJsonText(const PlayerProfile& profile);
bool FromJsonText(std::string_view text, PlayerProfile& out);

}  // namespace game::GameSaveData
