// The stored mission record: its text keeps the fields in order with numbers for enumerations,
// reads back to the same record, and a text that is not a record is refused whole.

#include "game/progression/MissionProgressionData.h"

#include <gtest/gtest.h>

namespace {

using game::MissionProgressionData;

// Builds one small valid record that the tests turn into text, read back and damage. Writing is
// checked against an exact string, so field order and number format are part of what is kept. Each
// damaged text must be refused without touching the record passed in. Reset times, which the
// record holds as text, are checked separately for strict whole-number parsing.
MissionProgressionData TwoMissions() {
    MissionProgressionData r;
    r.NextResetTime = game::ResetTimeText(1'800'000'000);
    r.FinalRewardType = game::EConsumables::HeadStart;
    r.FinalRewardCount = 2;
    r.CurrentActiveMissionList = {{game::EMissionType::Jump, 20, 50}, {game::EMissionType::Distance, 2.5f, 75}};
    r.MissionCompletionCheckList = {true, false};
    r.RewardClaimedCheckList = {false, false};
    return r;
}

TEST(MissionProgressionData, WritesTheFieldsInOrderAndReadsBack) {
    const std::string text = ToJsonText(TwoMissions());
    // Enumerations are written as numbers, so renumbering them would change the meaning of stored
    // records. A whole target keeps its decimal point, and 2.5 has an exact binary form, so no
    // rounding shows in the text.
    EXPECT_EQ(text,
              R"({"NextResetTime":"1800000000","FinalRewardType":1,"FinalRewardCount":2,"CurrentActiveMissionList":)"
              R"([{"MissionType":1,"Target":20.0,"RewardGold":50},{"MissionType":0,"Target":2.5,"RewardGold":75}],)"
              R"("MissionCompletionCheckList":[true,false],"RewardClaimedCheckList":[false,false],"IsFinalRewardClaimed":false})");
    MissionProgressionData back;
    ASSERT_TRUE(FromJsonText(text, back));
    EXPECT_EQ(back, TwoMissions());
}

TEST(MissionProgressionData, RefusesTextsThatAreNotARecord) {
    const std::string good = ToJsonText(TwoMissions());
    // Replaces the first match, so the type edit hits the first mission. The searched text has to
    // be present, or replace throws.
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Apart from the first two, each text is the valid record with one fault: lists of unequal
    // length, a type out of range, or a value of the wrong kind. Flags written as 1 and 0 are not
    // taken for booleans.
    const std::string cases[] = {
        "",
        "[]",
        replaced(R"("RewardClaimedCheckList":[false,false])", R"("RewardClaimedCheckList":[false])"),
        replaced(R"("MissionType":1)", R"("MissionType":9)"),
        replaced(R"("FinalRewardType":1)", R"("FinalRewardType":"HeadStart")"),
        replaced(R"("Target":20.0)", R"("Target":"20")"),
        replaced(R"([true,false])", R"([1,0])"),
        replaced(R"("NextResetTime":"1800000000")", R"("NextResetTime":1800000000)"),
    };
    for (const std::string& text : cases) {
        MissionProgressionData out = TwoMissions();
        // The damaged texts carry a count of 2, so 99 would be overwritten if fields were stored
        // before the whole text had been checked.
        out.FinalRewardCount = 99;
        EXPECT_FALSE(FromJsonText(text, out)) << text;
        EXPECT_EQ(out.FinalRewardCount, 99) << "left as it was: " << text;
    }
}

TEST(MissionProgressionData, ResetTimesAreWholeSecondsInAnyCulture) {
    // Negative seconds are legal and survive the round trip.
    EXPECT_EQ(game::ParseResetTime(game::ResetTimeText(-5)), -5);
    EXPECT_EQ(game::ParseResetTime("1800000000"), 1'800'000'000);
    // The refusals include a number in exponent form, a trailing space and a 20-digit value beyond
    // the signed 64-bit range, so a parser that stops at the first odd character or wraps around
    // would fail here.
    for (const char* bad : {"", "12/25/2026 10:00:00", "25.12.2026 10:00:00", "18e8", "1800000000 ", "99999999999999999999"}) {
        EXPECT_FALSE(game::ParseResetTime(bad)) << bad;
    }
}

}  // namespace
