/*
 * Keeps the achievement progression in memory and turns reported progress into requests to the
 * achievement helper; scores and screens are simply passed on. A report finds its entry by name,
 * adds to the value and sends one step for each threshold passed. Between launches the list is
 * JSON text in one preference, read by LoadAchievementProgression and written on pause and quit.
 * Loading has to come first: until then reports and saves return early.
 */
#include "game/services/GPlayManager.h"

#include "engine/platform/Prefs.h"
#include "engine/util/Log.h"
#include "game/foundation/RejectedCopies.h"
#include "game/services/GPlayAchievementHelper.h"
#include "game/services/GPlayLeaderboardHelper.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {

using engine::Log;

void GPlayManager::PostScoreToLeaderboard(int score) {
    GPlayLeaderboardHelper::Instance().SubmitLeaderboardData(_leaderboardID, score);
}

void GPlayManager::ShowLeaderboard() { GPlayLeaderboardHelper::Instance().ShowDefaultLeaderboardUI(); }

void GPlayManager::ShowAchievements() { GPlayAchievementHelper::Instance().ShowDefaultAchievementUI(); }

// The first entry with the name wins. The result is a reference, into the editor list or to a
// static empty string, so a miss needs no copy and leaves nothing dangling.
const std::string& GPlayManager::GetAchievementID(std::string_view name) const {
    static const std::string kNone;
    for (const AchievementIDs& ids : _achievementIds) {
        if (ids.Name == name) return ids.ID;
    }
    return kNone;
}

void GPlayManager::UnlockAchievement(std::string_view achievementName) {
    if (!_achievementProgression) return;
    const auto& list = *_achievementProgression;
    const auto it = std::find_if(list.begin(), list.end(), [&](const AchievementData& d) { return d.Name == achievementName; });
    // A name that is not in the progression is passed over without a log line. The entry is only
    // read: unlocking does not change its value.
    if (it == list.end() || it->Value != 0) return;
    GPlayAchievementHelper::Instance().UnlocksAchievement(GetAchievementID(achievementName));
}

void GPlayManager::CheckAchievementComplete(std::string_view achievementName, int addedValue) {
    if (!_achievementProgression) return;
    const auto details = std::find_if(_achievementCompletionDetails.begin(), _achievementCompletionDetails.end(),
                                      [&](const AchievementCompletionDetails& d) { return d.Name == achievementName; });
    auto& list = *_achievementProgression;
    const auto entry = std::find_if(list.begin(), list.end(), [&](const AchievementData& d) { return d.Name == achievementName; });
    if (details == _achievementCompletionDetails.end() || entry == list.end()) {
        Log::Error("Achievement {} does not exist", achievementName);
        return;
    }
    Log::Info("Checking achievements");
    entry->Value += addedValue;
    const std::vector<int>& thresholds = details->CompletionValues;
    const std::string& id = GetAchievementID(achievementName);
    // With thresholds {10, 50, 100}, level 0 and a value raised from 5 to 55, the loop sends two
    // single steps (for 10 and 50) and stops at level 2, waiting for 100. The range tests end it
    // after the last threshold and keep a stored level outside the list, negative or too high,
    // from indexing it.
    while (entry->IncrementLevel >= 0 && entry->IncrementLevel < static_cast<int>(thresholds.size()) &&
           entry->Value >= thresholds[static_cast<size_t>(entry->IncrementLevel)]) {
        GPlayAchievementHelper::Instance().IncrementAchievement(id, 1);
        ++entry->IncrementLevel;
    }
}

std::vector<AchievementData> GPlayManager::FreshProgression() const {
    std::vector<AchievementData> list;
    // "Welcome" comes from here and not from the completion details. Unless the details also list
    // it, it has no thresholds and is reached by UnlockAchievement alone.
    list.push_back({0, 0, "Welcome"});
    for (const auto& d : _achievementCompletionDetails) list.push_back({0, 0, d.Name});
    return list;
}

void GPlayManager::LoadAchievementProgression() {
    const std::string text = engine::Prefs::GetString(kProgressKey, "");
    // The text "null" counts as nothing stored rather than as damage, so no rejected copy is kept
    // for it.
    if (text.empty() || text == "null") {
        _achievementProgression = FreshProgression();
        return;
    }
    if (auto parsed = ProgressionFromJson(text)) {
        _achievementProgression = std::move(parsed);
        return;
    }
    // Kept aside before the fresh list can be stored over it.
    if (const auto slot = KeepRejectedPreference(kProgressKey, text)) {
        Log::Warning("Stored achievement progress unreadable, kept under {}; starting a fresh list", slot->name);
    } else {
        Log::Warning("Stored achievement progress unreadable, starting a fresh list ({} earlier rejected lists are kept, no more)",
                     kMaxRejectedCopies);
    }
    _achievementProgression = FreshProgression();
}

void GPlayManager::SaveAchievementProgression() {
    // Nothing loaded, nothing to say: the stored list of an earlier launch stays.
    if (!_achievementProgression) return;
    engine::Prefs::SetString(kProgressKey, ProgressionToJson(*_achievementProgression));
}

std::string GPlayManager::ProgressionToJson(const std::vector<AchievementData>& progression) {
    // The ordered variant keeps the keys as inserted, Value, IncrementLevel, Name; plain
    // nlohmann::json would sort them by name.
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const AchievementData& d : progression) {
        j.push_back({{"Value", d.Value}, {"IncrementLevel", d.IncrementLevel}, {"Name", d.Name}});
    }
    return j.dump();
}

std::optional<std::vector<AchievementData>> GPlayManager::ProgressionFromJson(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an array
    // and so fails the next test.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) return std::nullopt;
    std::vector<AchievementData> list;
    for (const auto& e : j) {
        // One bad entry rejects the whole list, so that the loader keeps the full text aside
        // instead of silently losing a single achievement. A number written as 3.0 or "3" is
        // rejected too, as it is not an integer in JSON terms.
        if (!e.is_object()) return std::nullopt;
        const auto value = e.find("Value");
        const auto level = e.find("IncrementLevel");
        const auto name = e.find("Name");
        if (value == e.end() || !value->is_number_integer() || level == e.end() || !level->is_number_integer() ||
            name == e.end() || !name->is_string()) {
            return std::nullopt;
        }
        list.push_back({value->get<int>(), level->get<int>(), name->get<std::string>()});
    }
    return list;
}

void GPlayManager::OnAppPause(bool paused) {
    // Saved on the way into the pause only, since the app may be ended while paused without a
    // quit; resuming writes nothing.
    if (paused) SaveAchievementProgression();
}

void GPlayManager::OnAppQuit() {
    GenericManager::OnAppQuit();
    SaveAchievementProgression();
}

}  // namespace game
