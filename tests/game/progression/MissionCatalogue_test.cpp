// The mission catalogue: the shipped file and the built-in one can fill a set of every type, and
// an edited file that cannot is refused whole, with the built-in catalogue played instead.

#include "game/progression/MissionCatalogue.h"

#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

using game::MissionCatalogue;

// Reads the shipped mission file from the source tree and checks it against the catalogue built
// into the code, so that a change to one without the other fails. Further tests make single edits
// to a small valid text and expect the parser to refuse it with a fitting reason. The last one
// goes through the loading path, which turns such a refusal into a log line and falls back to the
// built-in missions.
std::string ShippedText() {
    std::ifstream in(std::string(ZR_SOURCE_DIR) + "/resources/Missions.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(MissionCatalogue, TheShippedFileIsTheBuiltInCatalogueAndHoldsEveryType) {
    std::string problem;
    // The parse result is tested before it is dereferenced below, and the reason text is printed
    // if the file was refused.
    const auto shipped = MissionCatalogue::Parse(ShippedText(), &problem);
    ASSERT_TRUE(shipped) << problem;
    const MissionCatalogue defaults = MissionCatalogue::Defaults();
    EXPECT_EQ(shipped->Missions, defaults.Missions);
    EXPECT_EQ(shipped->ActiveMissionCount, defaults.ActiveMissionCount);
    EXPECT_EQ(shipped->ResetTime.TotalSeconds(), defaults.ResetTime.TotalSeconds());
    // A set drops repeated types, so its size equals the number of known types just when each type
    // has at least one mission.
    std::set<game::EMissionType> types;
    for (const auto& m : shipped->Missions) types.insert(m.MissionType);
    EXPECT_EQ(types.size(), game::kAllMissionTypes.size());
    EXPECT_EQ(shipped->MegaRewards.size(), 3u);
}

TEST(MissionCatalogue, AnEditThatCannotFillASetIsRefusedWithItsReason) {
    const std::string ok = R"({"ActiveMissionCount": 2, "ResetTime": {"Hours": 0, "Minutes": 1, "Seconds": 0},
        "Missions": [{"MissionType": 0, "Target": 10, "RewardGold": 5}, {"MissionType": 1, "Target": 3, "RewardGold": 5}],
        "MegaRewards": [{"EConsumableType": 0, "Count": 1}, {"EConsumableType": 1, "Count": 1}, {"EConsumableType": 2, "Count": 1}]})";
    // The unedited text has to pass first; otherwise the refusals below could come from the base
    // text and not from the edit.
    ASSERT_TRUE(MissionCatalogue::Parse(ok));
    // Changes the first match alone. The searched text must occur in the base, since a failed find
    // would make replace throw std::out_of_range.
    auto edited = [&](std::string_view from, std::string_view to) {
        std::string s = ok;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string text;
        std::string reason;
    };
    // Reasons are matched as fragments and mission indexes count from 0. The reward edit hits the
    // first match, hence Missions[0], while a target of 3 occurs just in the second mission, hence
    // Missions[1]. Turning type 1 into a second type 0 leaves one distinct type for a set of 2.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {edited(R"("ActiveMissionCount": 2)", R"("ActiveMissionCount": 3)"), "2 distinct mission types cannot fill a set of 3"},
        {edited(R"("MissionType": 1)", R"("MissionType": 0)"), "1 distinct mission types"},
        {edited(R"("Minutes": 1)", R"("Minutes": 0)"), "\"ResetTime\" is not a period above 0"},
        {edited(R"("Target": 3)", R"("Target": 0)"), "Missions[1]: \"Target\""},
        {edited(R"("RewardGold": 5})", R"("RewardGold": -5})"), "Missions[0]: \"RewardGold\""},
        {edited(R"({"EConsumableType": 2, "Count": 1})", R"({"EConsumableType": 1, "Count": 1})"), "a second count for HeadStart"},
        {edited(R"(, {"EConsumableType": 2, "Count": 1})", ""), "one count for each"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(MissionCatalogue::Parse(c.text, &problem)) << c.text;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
}

TEST(MissionCatalogue, ARefusedTextIsLoggedAndTheBuiltInCataloguePlayed) {
    auto sink = std::make_unique<engine::CaptureLogSink>();
    // The reference is taken before the pointer is moved into the log, and it must not be used
    // once the sinks are removed at the end.
    engine::CaptureLogSink& log = *sink;
    engine::Log::AddSink(std::move(sink));
    // An empty array is valid JSON, so this reaches the check for an object rather than the syntax
    // error.
    const MissionCatalogue c = MissionCatalogue::LoadText("[]", "test");
    EXPECT_EQ(c.Missions, MissionCatalogue::Defaults().Missions);
    EXPECT_TRUE(log.Contains("Missions rejected (test): not a JSON object; using the built-in missions"));
    engine::Log::RemoveAllSinks();
}

}  // namespace
