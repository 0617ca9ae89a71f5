/*
 * Turns the mission catalogue's JSON into a checked MissionCatalogue, or falls back to a built-in
 * one. Load fetches the resource text and hands it to LoadText, which calls Parse; a missing
 * resource or a refused text ends in an error log line and Defaults(). Parse stops at the first
 * problem and returns nothing partial, so its caller gets either a whole catalogue or a reason in
 * words.
 */
#include "game/progression/MissionCatalogue.h"

#include "engine/platform/Resources.h"
#include "engine/util/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

using nlohmann::json;

constexpr int kMaxActiveMissions = 7;  // one per mission type
// A period longer than a year is an edit gone wrong, not a schedule.
constexpr int64_t kMaxPeriodSeconds = int64_t{366} * 24 * 3600;

// Lets Parse record the reason and leave in one return statement. `problem` may be null when the
// caller does not want the reason.
std::optional<MissionCatalogue> Fail(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return std::nullopt;
}

// A missing field and one of the wrong kind look the same to the caller. 3.0 is refused, since
// JSON numbers with a fraction part are not integers here.
std::optional<int64_t> WholeNumber(const json& j, const char* field) {
    const auto it = j.find(field);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

// Only the non-negative half of the range passes: 0 to 2147483647.
bool InInt32(int64_t v) { return v >= 0 && v <= std::numeric_limits<int32_t>::max(); }

}  // namespace

// These values do not go through Parse, so an edit here has to keep its rules by hand. The 13
// missions cover all seven types, enough for a set of 3.
MissionCatalogue MissionCatalogue::Defaults() {
    using T = EMissionType;
    MissionCatalogue c;
    c.ActiveMissionCount = 3;
    // Four hours: a set can be finished in an evening's play, and a new one waits the next time.
    c.ResetTime = {4, 0, 0};
    // Targets a first-time player reaches in one to three runs, rewards near what a good run
    // collects. Consumables cannot be counted, so that mission is one to skip.
    c.Missions = {
        {T::Distance, 500, 100},       {T::Distance, 1500, 250},     {T::Distance, 3000, 500},
        {T::Jump, 20, 75},             {T::Jump, 50, 150},           {T::Slide, 15, 75},
        {T::Slide, 40, 150},           {T::Stumble, 3, 50},          {T::CollectCoins, 150, 100},
        {T::CollectCoins, 400, 250},   {T::CollectPowerUps, 2, 100}, {T::CollectPowerUps, 5, 200},
        {T::UseConsumables, 1, 150},
    };
    c.MegaRewards = {{EConsumables::ExtraLife, 1}, {EConsumables::HeadStart, 2}, {EConsumables::ScoreDouble, 2}};
    return c;
}

std::optional<MissionCatalogue> MissionCatalogue::Parse(std::string_view text, std::string* problem) {
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return Fail(problem, "not valid JSON");
    if (!j.is_object()) return Fail(problem, "not a JSON object");
    MissionCatalogue c;
    const std::optional<int64_t> count = WholeNumber(j, "ActiveMissionCount");
    // The range is checked on the 64-bit value, before the cast to int could cut it down.
    if (!count || *count < 1 || *count > kMaxActiveMissions) {
        return Fail(problem, fmt::format("\"ActiveMissionCount\" is not a whole number from 1 to {}", kMaxActiveMissions));
    }
    c.ActiveMissionCount = static_cast<int>(*count);

    const auto reset = j.find("ResetTime");
    if (reset == j.end() || !reset->is_object()) return Fail(problem, "no \"ResetTime\" object");
    // The two arrays are paired by index, so their order must stay the same.
    int32_t* parts[] = {&c.ResetTime.Hours, &c.ResetTime.Minutes, &c.ResetTime.Seconds};
    const char* names[] = {"Hours", "Minutes", "Seconds"};
    for (size_t i = 0; i < 3; ++i) {
        const std::optional<int64_t> v = WholeNumber(*reset, names[i]);
        if (!v || *v < 0 || *v > 100000) {
            return Fail(problem, fmt::format("\"ResetTime\".\"{}\" is not a whole number from 0 to 100000", names[i]));
        }
        *parts[i] = static_cast<int32_t>(*v);
    }
    // Parts that pass one by one can still fail together: three zeros give 0, and 100000 hours
    // give 360,000,000 seconds against a limit of 31,622,400. The cap on each part and the 64-bit
    // sum rule out overflow.
    if (c.ResetTime.TotalSeconds() <= 0 || c.ResetTime.TotalSeconds() > kMaxPeriodSeconds) {
        return Fail(problem, "\"ResetTime\" is not a period above 0 and up to a year");
    }

    const auto missions = j.find("Missions");
    if (missions == j.end() || !missions->is_array()) return Fail(problem, "no \"Missions\" array");
    for (size_t i = 0; i < missions->size(); ++i) {
        const json& m = (*missions)[i];
        // An entry that is not an object is turned away with the MissionType message, so the
        // lookups below can count on an object.
        const std::optional<int64_t> type = m.is_object() ? WholeNumber(m, "MissionType") : std::nullopt;
        const std::optional<EMissionType> missionType = type ? MissionTypeFromNumber(*type) : std::nullopt;
        if (!missionType) return Fail(problem, fmt::format("Missions[{}]: \"MissionType\" is not a number from 0 to 6", i));
        const auto target = m.find("Target");
        // 0 stands for a missing or non-numeric target and fails the next test, so one message
        // covers those cases too.
        const double t = target != m.end() && target->is_number() ? target->get<double>() : 0;
        if (!(t > 0 && t <= 1e9)) return Fail(problem, fmt::format("Missions[{}]: \"Target\" is not a number above 0", i));
        const std::optional<int64_t> gold = WholeNumber(m, "RewardGold");
        if (!gold || !InInt32(*gold)) {
            return Fail(problem, fmt::format("Missions[{}]: \"RewardGold\" is not a whole number of 0 or more", i));
        }
        c.Missions.push_back({*missionType, static_cast<float>(t), static_cast<int32_t>(*gold)});
    }
    // Counts types, not missions, because a draw takes at most one mission of each type. Three
    // Distance missions and one Jump count as 2, too few for a set of 3.
    int distinct = 0;
    for (EMissionType type : kAllMissionTypes) {
        distinct += std::ranges::any_of(c.Missions, [type](const MissionDetails& m) { return m.MissionType == type; });
    }
    if (distinct < c.ActiveMissionCount) {
        return Fail(problem, fmt::format("{} distinct mission types cannot fill a set of {}", distinct, c.ActiveMissionCount));
    }

    const auto rewards = j.find("MegaRewards");
    if (rewards == j.end() || !rewards->is_array()) return Fail(problem, "no \"MegaRewards\" array");
    for (size_t i = 0; i < rewards->size(); ++i) {
        const json& r = (*rewards)[i];
        const std::optional<int64_t> type = r.is_object() ? WholeNumber(r, "EConsumableType") : std::nullopt;
        // None is 3, one past the last real consumable, so it serves as the excluded upper bound
        // and cannot be named as a reward itself.
        if (!type || *type < 0 || *type >= static_cast<int64_t>(EConsumables::None)) {
            return Fail(problem, fmt::format("MegaRewards[{}]: \"EConsumableType\" is not a number from 0 to 2", i));
        }
        const auto consumable = static_cast<EConsumables>(*type);
        if (std::ranges::any_of(c.MegaRewards, [&](const MegaRewardDetails& m) { return m.EConsumableType == consumable; })) {
            return Fail(problem, fmt::format("MegaRewards[{}]: a second count for {}", i, ToString(consumable)));
        }
        const std::optional<int64_t> n = WholeNumber(r, "Count");
        if (!n || *n < 1 || *n > 1000) return Fail(problem, fmt::format("MegaRewards[{}]: \"Count\" is not from 1 to 1000", i));
        c.MegaRewards.push_back({consumable, static_cast<int32_t>(*n)});
    }
    // Each entry is a real consumable and repeats were refused above, so a size of 3 proves that
    // every one has its count. An empty array fails here.
    if (c.MegaRewards.size() != kAllConsumables.size()) {
        return Fail(problem, "\"MegaRewards\" needs one count for each of ExtraLife, HeadStart and ScoreDouble");
    }
    return c;
}

MissionCatalogue MissionCatalogue::LoadText(std::string_view text, std::string_view source) {
    std::string problem;
    // `problem` is filled only when Parse returns nothing, which is the only case that reads it
    // below.
    if (auto catalogue = Parse(text, &problem)) return std::move(*catalogue);
    engine::Log::Error("{} rejected ({}): {}; using the built-in missions", kResourceName, source, problem);
    return Defaults();
}

MissionCatalogue MissionCatalogue::Load() {
    const std::string source = fmt::format("resource \"{}\"", kResourceName);
    const std::optional<std::string> text = engine::Resources::LoadText(kResourceName);
    if (!text) {
        engine::Log::Error("{} rejected ({}): the resource is missing; using the built-in missions", kResourceName, source);
        return Defaults();
    }
    return LoadText(*text, source);
}

}  // namespace game
