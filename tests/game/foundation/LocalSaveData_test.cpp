/*
 * Checks how a save record turns into JSON text and back, and how its helper methods behave. The
 * round-trip tests write a record with ToJson, read it with FromJson and compare the result, while
 * literal strings pin the field names, their order and the number format. A change to the stored
 * format therefore shows up here even when writer and reader still agree with each other. Other
 * tests cover lenient reading, refused input, edits of tags and additional data, and day counts up
 * to the integer limits.
 */
#include "game/foundation/LocalSaveData.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using game::EAudioLayer;
using game::LocalSaveData;

// InstallDate is pinned so that the written text can be compared with a literal.
LocalSaveData Fixed() {
    LocalSaveData d;
    d.InstallDate = "1700000000";
    return d;
}

TEST(LocalSaveData, NewRecordTextHasTheFieldsInOrder) {
    // Unset optional fields are written as null instead of being left out, and a zero version
    // keeps its decimal point as 0.0.
    EXPECT_EQ(Fixed().ToJson(),
              R"({"AudioLayerToggle":{"Music":true,"Sound":true},"VibrationSetting":true,"AllowContentDownload":true,)"
              R"("CurrentLanguage":"English","NotificationToggle":true,"MainConfigData":{},"ConfigVersion":0.0,)"
              R"("InstallDate":"1700000000","LocalSessions":0,"FavoriteItems":null,"IsConsentGivenForAds":false,)"
              R"("IsPremiumUser":false,"AdditionalData":null})");
}

TEST(LocalSaveData, FilledRecordRoundTrips) {
    LocalSaveData d = Fixed();
    d.AudioLayerToggle[EAudioLayer::Sound] = false;
    d.CurrentLanguage = "Español";
    d.MainConfigData.Set("MissionData", "file:///content/missions.json");
    d.MainConfigData.Set("LocalizationData", "https://cdn.example/l10n.json");
    // Widened to double, 1.1f prints as 1.100000023841858, so the writer must pick the shortest
    // text that still names the same float.
    d.ConfigVersion = 1.1f;
    d.LocalSessions = 7;
    // The tags are out of alphabetical order, so sorting them on the way out or in would break the
    // comparison.
    d.FavoriteItems = game::TaggedItemInfo{{"b", "a"}};
    // The value is stored as text, not as a nested object, which is why its quotes appear escaped
    // in the output.
    d.UpdateAdditionalData("PlayerData", R"({"Coins":5})");
    const std::string text = d.ToJson();
    EXPECT_NE(text.find(R"("AudioLayerToggle":{"Music":true,"Sound":false})"), std::string::npos);
    EXPECT_NE(text.find(R"("ConfigVersion":1.1,)"), std::string::npos);
    EXPECT_NE(text.find(R"("FavoriteItems":{"TagItemList":["b","a"]})"), std::string::npos);
    EXPECT_NE(text.find(R"("AdditionalData":{"PlayerData":"{\"Coins\":5}"})"), std::string::npos);
    // Entries keep the order in which they were set; a sorted map would put LocalizationData
    // first.
    EXPECT_NE(text.find(R"("MainConfigData":{"MissionData":"file:///content/missions.json","LocalizationData")"),
              std::string::npos);

    const auto back = LocalSaveData::FromJson(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, d);
    EXPECT_EQ(back->ToJson(), text);
}

TEST(LocalSaveData, ReadingIsByFieldName) {
    // Another order, extra whitespace, an unknown field and missing fields, as a hand-written or
    // older file may have them.
    const auto d = LocalSaveData::FromJson(R"({ "LocalSessions": 3, "Unknown": [1],
        "AudioLayerToggle": {"Sound": false, "Voice": true}, "InstallDate": "42",
        "AdditionalData": {"PlayerData": "{}", "Odd": {"x": 1}} })");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->LocalSessions, 3);
    EXPECT_EQ(d->InstallDate, "42");
    EXPECT_EQ(d->CurrentLanguage, "English");
    // The unknown layer Voice is dropped, and Music is not filled in: a map that is present
    // replaces the default one entirely.
    EXPECT_EQ(d->AudioLayerToggle, (std::map<EAudioLayer, bool>{{EAudioLayer::Sound, false}}));
    ASSERT_TRUE(d->AdditionalData.has_value());
    // A value that is not a string is kept as its compact JSON text, so the space in the source is
    // gone.
    EXPECT_EQ(*d->GetAdditionalData("Odd"), R"({"x":1})");

    // A missing field is tolerated, but a present one of the wrong type refuses the whole record:
    // no conversion from "3" to 3, from 1 to true or from 3.5 to an integer.
    const char* unreadable[] = {"", "[]", "{\"LocalSessions\": \"3\"}", "{\"VibrationSetting\": 1}",
                                "{\"AdditionalData\": [\"a\"]}", "{\"FavoriteItems\": {\"TagItemList\": [1]}}",
                                "{\"LocalSessions\": 3.5}"};
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(LocalSaveData::FromJson(text, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(LocalSaveData, AdditionalDataAndTags) {
    LocalSaveData d;
    // Before the first update there is no AdditionalData at all, and the lookup answers null; the
    // update then creates it.
    EXPECT_EQ(d.GetAdditionalData("PlayerData"), nullptr);
    d.UpdateAdditionalData("PlayerData", "1");
    d.UpdateAdditionalData("PlayerProfile", "2");
    d.UpdateAdditionalData("PlayerData", "3");
    ASSERT_EQ(d.AdditionalData->Size(), 2u);
    EXPECT_EQ(*d.GetAdditionalData("PlayerData"), "3");
    EXPECT_EQ(d.AdditionalData->begin()->first, "PlayerData");  // a replaced entry keeps its place

    game::TaggedItemInfo tags;
    tags.AddItem("a");
    tags.AddItem("b");
    tags.AddItem("a");
    EXPECT_EQ(tags.TagItemList, (std::vector<std::string>{"a", "b"}));
    // Pushing directly bypasses the duplicate check in AddItem. The list is now a, b, a, and
    // RemoveItem must take out both copies.
    tags.TagItemList.push_back("a");
    tags.RemoveItem("a");
    EXPECT_EQ(tags.TagItemList, std::vector<std::string>{"b"});
}

TEST(LocalSaveData, DaysSinceInstall) {
    LocalSaveData d;
    d.InstallDate = "1700000000";
    EXPECT_EQ(d.GetDaySinceInstall(1700000000), 0);
    EXPECT_EQ(d.GetDaySinceInstall(1700000000 + 3600), 0);
    // Partial days are cut off: 871200 seconds divided by 86400 is 10.08, which counts as 10.
    EXPECT_EQ(d.GetDaySinceInstall(1700000000 + 10 * 86400 + 7200), 10);
    d.InstallDate = "yesterday";
    EXPECT_EQ(d.GetDaySinceInstall(1700000000), 0);
    EXPECT_EQ(LocalSaveData().GetDaySinceInstall(), 0);
    d.SetPremiumUser(true);
    EXPECT_TRUE(d.GetPremiumStatus());
}

// Install dates at the ends of the 64-bit range give the nearest day count the result can hold.
TEST(LocalSaveData, DaysSinceAnExtremeInstallDateStayInRange) {
    struct Case {
        const char* installDate;
        int64_t now;
        int days;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // In the first and third rows now minus the install date does not fit in 64 signed bits, so a
    // plain subtraction would overflow. The second difference fits, but its quotient of about
    // -1.07e14 days is far below the smallest int.
    const Case cases[] = {
        {"-9223372036854775808", 1700000000, kMax},
        {"9223372036854775807", 1700000000, kMin},
        {"-9223372036854775808", std::numeric_limits<int64_t>::max(), kMax},
        {"0", 86400 * 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installDate);
        LocalSaveData d;
        d.InstallDate = c.installDate;
        EXPECT_EQ(d.GetDaySinceInstall(c.now), c.days);
    }
}

// What the record writes, it reads back: a version beyond float range (which JSON cannot hold
// as an infinity) is written and read as 0, a configuration never fetched.
TEST(LocalSaveData, TheConfigVersionReadsBackAsWritten) {
    constexpr float kMax = std::numeric_limits<float>::max();
    struct Case {
        const char* text;  // the ConfigVersion's JSON text
        float read;
    };
    // 3.4028235e+38 lies slightly above the largest float yet rounds to it, so it is kept. The
    // long integer is exactly halfway between that float and 2 to the power 128; the tie rounds to
    // infinity, hence 0.
    const Case cases[] = {
        {"2.5", 2.5f},          {"1e39", 0},          {"-1e39", 0},
        {"null", 0},            {"3.4028235e+38", kMax}, {"-3.4028235e+38", -kMax}, {"340282356779733661637539395458142568448", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = LocalSaveData::FromJson(std::string(R"({"ConfigVersion":)") + c.text + "}");
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->ConfigVersion, c.read);
        const auto again = LocalSaveData::FromJson(read->ToJson());
        ASSERT_TRUE(again.has_value()) << read->ToJson();
        EXPECT_EQ(*again, *read);
    }
    LocalSaveData infinite = Fixed();
    // Here the infinity is set in memory, so the writer has to replace it, not the reader.
    infinite.ConfigVersion = std::numeric_limits<float>::infinity();
    const auto read = LocalSaveData::FromJson(infinite.ToJson());
    ASSERT_TRUE(read.has_value()) << infinite.ToJson();
    EXPECT_EQ(read->ConfigVersion, 0);
}

}  // namespace
