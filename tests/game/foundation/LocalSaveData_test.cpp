#include "game/foundation/LocalSaveData.h"

#include <gtest/gtest.h>

namespace {

using game::EAudioLayer;
using game::LocalSaveData;

LocalSaveData Fixed() {
    LocalSaveData d;
    d.InstallDate = "1700000000";
    return d;
}

TEST(LocalSaveData, NewRecordTextHasTheFieldsInOrder) {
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
    d.ConfigVersion = 1.1f;
    d.LocalSessions = 7;
    d.FavoriteItems = game::TaggedItemInfo{{"b", "a"}};
    d.UpdateAdditionalData("PlayerData", R"({"Coins":5})");
    const std::string text = d.ToJson();
    EXPECT_NE(text.find(R"("AudioLayerToggle":{"Music":true,"Sound":false})"), std::string::npos);
    EXPECT_NE(text.find(R"("ConfigVersion":1.1,)"), std::string::npos);
    EXPECT_NE(text.find(R"("FavoriteItems":{"TagItemList":["b","a"]})"), std::string::npos);
    EXPECT_NE(text.find(R"("AdditionalData":{"PlayerData":"{\"Coins\":5}"})"), std::string::npos);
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
    EXPECT_EQ(d->AudioLayerToggle, (std::map<EAudioLayer, bool>{{EAudioLayer::Sound, false}}));
    ASSERT_TRUE(d->AdditionalData.has_value());
    EXPECT_EQ(*d->GetAdditionalData("Odd"), R"({"x":1})");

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
    tags.TagItemList.push_back("a");
    tags.RemoveItem("a");
    EXPECT_EQ(tags.TagItemList, std::vector<std::string>{"b"});
}

TEST(LocalSaveData, DaysSinceInstall) {
    LocalSaveData d;
    d.InstallDate = "1700000000";
    EXPECT_EQ(d.GetDaySinceInstall(1700000000), 0);
    EXPECT_EQ(d.GetDaySinceInstall(1700000000 + 3600), 0);
    EXPECT_EQ(d.GetDaySinceInstall(1700000000 + 10 * 86400 + 7200), 10);
    d.InstallDate = "yesterday";
    EXPECT_EQ(d.GetDaySinceInstall(1700000000), 0);
    EXPECT_EQ(LocalSaveData().GetDaySinceInstall(), 0);
    d.SetPremiumUser(true);
    EXPECT_TRUE(d.GetPremiumStatus());
}

}  // namespace
