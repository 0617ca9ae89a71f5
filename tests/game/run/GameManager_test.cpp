// The run manager in the game scene: what a scene load announces and switches, the run's score
// arithmetic, the revive offer, coin spending and the reward count-up, and surviving reloads.

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalGamesService.h"
#include "game/ads/AdsManager.h"
#include "engine/platform/Prefs.h"
#include "game/foundation/LocalDataManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/foundation/ZarvoSettings.h"
#include "game/services/FirebaseSystem.h"
#include "game/services/GPlayLoginHelper.h"
#include "game/services/GPlayManager.h"
#include "game/progression/TutorialManager.h"
#include "game/run/HardwareInputManager.h"
#include "tests/game/run/RunFixture.h"
#include "tests/support/DiskSnapshot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <limits>

namespace run_tests {
namespace {

using game::EConsumables;
using game::GameManager;
using game::LocalDataManager;
using game::PlayerData;
using game::PowerUpManager;

// Each test seeds the store with a record or leaves it empty, loads the game scene, drives the run
// manager through its public calls and compares three views of the result: the events raised on
// static channels, the record the manager holds, and the copy in the store. Seeding must come
// before the load, because the load is when the manager reads its record. A channel log opened
// before the load also catches what the load announces; one opened after it sees just what the
// test does. The manager and the store outlive a scene change, so some tests load the scene
// several times and rely on that.
constexpr int kLoadingSceneIndex = 0;

class GameManagerTest : public RunFixture {
protected:
    // Runs after the base fixture's set-up, which has to bring the engine up before scenes can be
    // registered with it.
    void SetUp() override {
        RunFixture::SetUp();
        // The empty scene goes first so that it answers to index 0, the index the reload tests use
        // to leave the game scene. Swapping the two registrations would break those tests.
        Eng().Scenes().Register("Splash", [] {});
        Eng().Scenes().Register("Game", BuildGameScene);
        StepSeconds(1.0);
    }

    // A game scene as the run needs it: the managers placed in it, the tutorial switch, a floor
    // and the runner with its swipe input.
    static void BuildGameScene() {
        // Every load of the scene runs this again, so a second load creates a second run manager
        // beside the surviving one. The reload test depends on that to see the duplicate removed.
        engine::SceneObject::Create("GameManager").AddComponent<GameManager>();
        engine::SceneObject::Create("HardwareInputManager").AddComponent<game::HardwareInputManager>();
        engine::SceneObject::Create("PowerUpManager").AddComponent<PowerUpManager>();
        engine::SceneObject::Create("TutorialManager").AddComponent<game::TutorialManager>();
        Floor();
        BuildTunedRunner();
    }

    // Puts records into the store as an earlier session would have left them.
    void Store(const PlayerData& record) { LocalDataManager::Instance().SetData("PlayerData", record); }
    // Uses a key of its own, so a test can seed a profile and leave the player record untouched,
    // or the other way round.
    void Store(const game::GameSaveData::PlayerProfile& profile) {
        LocalDataManager::Instance().SetData("PlayerProfile", profile);
    }
    // Falls back to a default record when nothing is stored, so a check for a default value here
    // cannot tell a missing record from one stored with defaults.
    PlayerData Stored() { return LocalDataManager::Instance().GetData<PlayerData>("PlayerData").value_or(PlayerData{}); }

    // Steps one frame after asking for the scene, so the managers are in place and the load's
    // announcements are out when it returns. Can be called more than once in a test to model a
    // reload.
    void LoadGameScene() {
        Eng().Scenes().LoadScene(GameManager::kGameSceneIndex);
        StepFrames(1);
    }
    GameManager& Manager() { return GameManager::Instance(); }
    PowerUpManager& PowerUps() { return PowerUpManager::Instance(); }
    // Used on components that may be switched off, such as the swipe input during a tutorial run.
    // Callers use the result without a null check, so the game scene must be loaded first.
    template <typename T>
    T* Find() const {
        return engine::World::Current().FindObjectOfType<T>(true);
    }
};

// --- Scene load ----------------------------------------------------------------------------

struct LoadCase {
    const char* name;
    // When false nothing is written to the store, and the coins field then serves just as the
    // expected balance, 0 for a first start.
    bool stored;
    bool tutorialDone;
    int64_t coins;
    // The expected outcome: the flag sent with the level data, which also decides whether the
    // tutorial or the swipe input is enabled.
    bool tutorialRun;
};

class SceneLoadTest : public GameManagerTest, public ::testing::WithParamInterface<LoadCase> {};

// Checks that one load announces the record, the balance and the level data once each, and that
// the same decision about the tutorial shows in the level event and in both components.
TEST_P(SceneLoadTest, TheGameSceneLoadReadsTheRecordAndPicksInputOrTutorial) {
    const LoadCase& c = GetParam();
    if (c.stored) {
        PlayerData record;
        record.IsFTUEComplete = c.tutorialDone;
        record.Coins = c.coins;
        Store(record);
    }
    // The logs are opened before the load because the events they count are raised during it.
    ChannelLog<PlayerData&> loaded(GameManager::OnPlayerDataLoaded);
    ChannelLog<int64_t> coins(GameManager::OnUpdatePlayerCoins);
    ChannelLog<bool, const game::LevelData&> levels(GameManager::OnLevelDataLoaded);
    LoadGameScene();

    ASSERT_EQ(loaded.Count(), 1u);
    const PlayerData& record = std::get<0>(loaded.calls[0]);
    EXPECT_EQ(record.Coins, c.coins);
    // The seeded records never touch the consumables, so the counts must come back as a new record
    // has them, whether or not one was stored.
    EXPECT_EQ(record.ConsumablesCount, PlayerData{}.ConsumablesCount);
    ASSERT_EQ(coins.Count(), 1u);
    EXPECT_EQ(std::get<0>(coins.calls[0]), c.coins);
    ASSERT_EQ(levels.Count(), 1u);
    EXPECT_EQ(std::get<0>(levels.calls[0]), c.tutorialRun);
    EXPECT_FALSE(std::get<1>(levels.calls[0]).Levels.empty());

    // The two checks together require that just one of the swipe input and the tutorial is enabled
    // after a load, so they never both steer the runner.
    EXPECT_EQ(Find<game::CharacterInput>()->Enabled(), !c.tutorialRun);
    EXPECT_EQ(Find<game::TutorialManager>()->Enabled(), c.tutorialRun);
    EXPECT_FALSE(Manager().IsGameStarted);
    EXPECT_FALSE(Manager().IsGameOver);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}

// The last two rows differ only in their coins, 300 against 0, with the tutorial marked done in
// both. That isolates the balance as what makes the manager distrust the mark in the last row.
INSTANTIATE_TEST_SUITE_P(Run, SceneLoadTest,
                         ::testing::Values(LoadCase{"FirstStart", false, false, 0, true},
                                           LoadCase{"TutorialNotDone", true, false, 40, true},
                                           LoadCase{"TutorialDone", true, true, 300, false},
                                           // Marked done by the first frame of a first run, when
                                           // there was no guided run: the tutorial runs once.
                                           LoadCase{"DoneBeforeAnyRun", true, true, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AdvertCase {
    const char* name;
    bool online;
    // The whole log text, expected exactly once per load, so a reworded message has to be changed
    // here too.
    const char* log;
};

class RewardedVideoRequestTest : public GameManagerTest, public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(RewardedVideoRequestTest, EachSceneLoadAsksForARewardedVideo) {
    const AdvertCase& c = GetParam();
    // Creates the store and lets it run two frames before the connection flag is set, so that its
    // own start-up comes before the value chosen here and the scene load sees that value.
    LocalDataManager::Instance();
    StepFrames(2);
    LocalDataManager::Instance().IsConnectedToInternet = c.online;
    LoadGameScene();
    EXPECT_EQ(Logs().Count(c.log), 1);
    // No ad system is attached in this scene: the request is over at the end of its frame.
    StepFrames(1);
    EXPECT_FALSE(game::AdsManager::Instance().IsRequestingAds());
}

INSTANTIATE_TEST_SUITE_P(
    Run, RewardedVideoRequestTest,
    ::testing::Values(AdvertCase{"Offline", false, "Request ads ignored, as there is not internet connectivity."},
                      AdvertCase{"Online", true, "Requesting Ad: Type- RewardedVideo Extra options: null"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored record that does not read is played as a new one, and the new one is stored in its
// place; the rejected text stays in the save beside it, so the progress it holds is not lost.
TEST_F(GameManagerTest, AStoredRecordThatDoesNotReadIsKeptAsideAndANewOneIsPlayed) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Three different ways to fail: 9999999999 is valid JSON but larger than an int can hold
    // (2147483647), the second has text where a number belongs, and the third lacks its closing
    // brace and so does not parse at all.
    const Case cases[] = {
        {"a count out of range", R"({"Coins":4200,"ConsumablesCount":{"ExtraLife":9999999999}})"},
        {"a malformed field", R"({"IsFTUEComplete":true,"Coins":"4200"})"},
        {"a cut-off text", R"({"IsFTUEComplete":true,"Coins":42)"},
    };
    LocalDataManager& store = LocalDataManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's record and its rejected copy, so the text found under the
        // rejected key later can only come from this case.
        store.SaveData.AdditionalData.reset();
        store.SetDataText("PlayerData", c.text);
        // Without this the message logged for an earlier case would satisfy the check for the
        // present one.
        Logs().Clear();
        LoadGameScene();
        EXPECT_EQ(Manager().GetPlayerData(), PlayerData{});
        EXPECT_TRUE(Logs().Contains("Data under PlayerData does not read as PlayerData; it is kept under PlayerData.rejected"));

        // Puts the new record into the store, and the save after it writes the store to disk.
        // Loading it back then checks the file and not just what is in memory.
        Manager().SavePlayerData();
        ASSERT_TRUE(store.Save());
        const std::optional<game::LocalSaveData> onDisk = store.Load();
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(*onDisk->GetAdditionalData("PlayerData"), ToJsonText(PlayerData{}));
        const std::string* kept = onDisk->GetAdditionalData("PlayerData.rejected");
        ASSERT_NE(kept, nullptr);
        // The kept text must match character for character, including the cut-off one, so it
        // cannot have been parsed and written out again.
        EXPECT_EQ(*kept, c.text);
    }
}

// Compares whole profiles, so the extra Distance entry has to survive the store as well as the
// name.
TEST_F(GameManagerTest, TheProfileIsTheStoredOneOrANewGuest) {
    game::GameSaveData::PlayerProfile profile("Rin");
    profile.SetData("Distance", 5);
    Store(profile);
    LoadGameScene();
    EXPECT_EQ(Manager().GetPlayerProfile(), profile);
}

TEST_F(GameManagerTest, WithoutAStoredProfileThePlayerIsAGuest) {
    LoadGameScene();
    EXPECT_EQ(Manager().GetPlayerProfile().PlayerName(), "Guest");
    // The guest must not be written to the store by the load. The additional data may be absent
    // altogether, so it is tested before it is searched.
    EXPECT_FALSE(LocalDataManager::Instance().SaveData.AdditionalData &&
                 LocalDataManager::Instance().SaveData.AdditionalData->Contains("PlayerProfile"));
}

// Goes through the empty scene and back, as a restart of the run does, and separates what belongs
// to the run (distance, coins picked up, the started flag) from what outlives it (the manager, its
// record, the reload flag).
TEST_F(GameManagerTest, AReloadKeepsTheManagerAndTheRecordAndResetsTheRun) {
    LoadGameScene();
    const int id = Manager().InstanceId();
    Manager().StartGame();
    Manager().UpdateRunDistance(30);
    // This coin is picked up but never booked, because the run has no game over. The balance after
    // the reload is therefore 70, from the reward alone, and not 71.
    Manager().CoinCollected(1);
    Manager().RewardCoinsEarned(70);
    Manager().IsReloadGame = true;
    Eng().Scenes().LoadScene(kLoadingSceneIndex);
    StepFrames(1);
    LoadGameScene();
    EXPECT_EQ(Manager().InstanceId(), id);
    // The second load creates another manager that must go. The log may report a duplicate, but
    // not with the id of the first manager, which has to be the one that stays.
    EXPECT_EQ(Logs().Count(fmt::format("Deleting duplicate @GameManager, IID: {}", id)), 0);
    EXPECT_TRUE(Logs().Contains("Deleting duplicate @GameManager"));
    EXPECT_TRUE(Manager().IsReloadGame);
    EXPECT_FALSE(Manager().IsGameStarted);
    EXPECT_EQ(Manager().RunDistance(), 0);
    EXPECT_EQ(Manager().CoinsCollected(), 0);
    EXPECT_EQ(Manager().GetPlayerData().Coins, 70);
}

// --- Starting ------------------------------------------------------------------------------

struct StartCase {
    const char* name;
    // The stock given to each consumable type in the record; 0 leaves nothing to offer, so the run
    // starts without asking.
    int eachConsumable;
    bool startsAtOnce;
};

class CheckStartTest : public GameManagerTest, public ::testing::WithParamInterface<StartCase> {};

// The start check has two exits, and the test requires exactly one of them: either the run starts
// and no buttons are offered, or the buttons are offered and the run waits.
TEST_P(CheckStartTest, OwnedConsumablesAreOfferedFirst) {
    const StartCase& c = GetParam();
    PlayerData record;
    // The binding is a reference, so the counts change inside the record itself.
    for (auto& [type, count] : record.ConsumablesCount) count = c.eachConsumable;
    Store(record);
    LoadGameScene();
    ChannelLog<> starts(GameManager::OnGameStart);
    ChannelLog<const std::vector<EConsumables>&> offers(PowerUpManager::OnShowConsumableButtons);
    Manager().CheckStartGame();
    EXPECT_EQ(Manager().IsGameStarted, c.startsAtOnce);
    EXPECT_EQ(starts.Count(), c.startsAtOnce ? 1u : 0u);
    if (c.startsAtOnce) {
        EXPECT_EQ(offers.Count(), 0u);
    } else {
        ASSERT_EQ(offers.Count(), 1u);
        // The order is part of the check: the list is compared as a sequence, so offering the same
        // three in another order fails.
        EXPECT_EQ(std::get<0>(offers.calls[0]), (std::vector<EConsumables>{EConsumables::ScoreDouble, EConsumables::ExtraLife,
                                                                           EConsumables::HeadStart}));
    }
}

INSTANTIATE_TEST_SUITE_P(Run, CheckStartTest,
                         ::testing::Values(StartCase{"OwnsConsumables", 1, false}, StartCase{"OwnsNone", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Choosing the consumable starts the run and takes it from the stock at once, but the effect waits
// for the camera animation. The count falls to 0 because a new record holds one head start.
TEST_F(GameManagerTest, AChosenHeadStartBeginsWhenTheStartAnimationEnds) {
    LoadGameScene();
    ChannelLog<EConsumables> effects(PowerUpManager::OnStartConsumableEffect);
    ChannelLog<> ends(PowerUpManager::OnEndHeadStartEffect);
    ChannelLog<> animationDone(GameManager::OnStartAnimationComplete);
    PowerUps().ActivateConsumable(EConsumables::HeadStart);
    EXPECT_TRUE(Manager().IsGameStarted);
    EXPECT_EQ(Manager().GetPlayerData().ConsumablesCount.Get(EConsumables::HeadStart), 0);
    Manager().CameraStartAnimationComplete();
    EXPECT_EQ(animationDone.Count(), 1u);
    ASSERT_EQ(effects.Count(), 1u);
    EXPECT_EQ(std::get<0>(effects.calls[0]), EConsumables::HeadStart);
    // Brackets the effect's length: still running after 9.9 s and over by 10.1 s, with a little
    // room on each side for frame steps.
    StepSeconds(9.9);
    EXPECT_EQ(ends.Count(), 0u);
    StepSeconds(0.2);
    EXPECT_EQ(ends.Count(), 1u);
    EXPECT_EQ(PowerUps().EActiveConsumable(), EConsumables::None);
}

// --- The end of a run ----------------------------------------------------------------------

struct ScoreCase {
    const char* name;
    EConsumables consumable;
    int distanceMultiplier;
    int reportedDistance;
    int coinMultiplier;  // per pick-up
    int pickUps;
    // Expected distance after the multiplier: the last row reports 600 with a multiplier of 2 and
    // expects 1200.
    int distance;
    // Expected total after the pick-up multiplier: 40 pick-ups at 2 give 80, the same as 80 at 1.
    // It is also the number expected in the last pick-up event.
    int coins;
    // The third value of the game over event, 2 only for the score doubler. Distance and coins are
    // sent undoubled beside it.
    int scoreMultiplier;
};

class ScoreTest : public GameManagerTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreTest, TheEndBooksTheCoinsOnceAndDoublesOnlyTheScore) {
    const ScoreCase& c = GetParam();
    PlayerData record;
    record.Coins = 100;
    Store(record);
    LoadGameScene();
    ChannelLog<int, int, int> overs(GameManager::OnGameOver);
    ChannelLog<int> collected(GameManager::OnCoinCollected);
    if (c.consumable == EConsumables::None) {
        Manager().StartGame();
    } else {
        // Activating a consumable starts the run by itself, so StartGame is not called on this
        // path; the assertion below covers both.
        PowerUps().ActivateConsumable(c.consumable);
    }
    ASSERT_TRUE(Manager().IsGameStarted);
    // Set before the distance is reported, so that the multiplier applies to it.
    Manager().SetDistanceMultiplyer(c.distanceMultiplier);
    Manager().UpdateRunDistance(c.reportedDistance);
    for (int i = 0; i < c.pickUps; ++i) Manager().CoinCollected(c.coinMultiplier);
    // The event carries the running total of the run and not the value of one pick-up. Reading the
    // last call needs at least one pick-up in every row.
    EXPECT_EQ(std::get<0>(collected.calls.back()), c.coins);
    Manager().ShowGameOver();
    // A second request (a decline after the time-out, a no-ads message, a double press) books
    // nothing more.
    Manager().ShowGameOver();

    ASSERT_EQ(overs.Count(), 1u);
    EXPECT_EQ(overs.calls[0], std::make_tuple(c.distance, c.coins, c.scoreMultiplier));
    EXPECT_TRUE(Manager().IsGameOver);
    EXPECT_FALSE(Manager().IsGameStarted);
    // From a balance of 100, 80 coins give 180, in the manager's record and in the store alike.
    // Booking on both game over requests would give 260.
    EXPECT_EQ(Manager().GetPlayerData().Coins, 100 + c.coins);
    EXPECT_EQ(Stored().Coins, 100 + c.coins);
    // The score goes to the games service, which drops it while no player is signed in.
    EXPECT_EQ(Logs().Count("GMS api not available..."), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Run, ScoreTest,
    ::testing::Values(ScoreCase{"Plain", EConsumables::None, 1, 1200, 1, 80, 1200, 80, 1},
                      ScoreCase{"ScoreDouble", EConsumables::ScoreDouble, 1, 1200, 1, 80, 1200, 80, 2},
                      ScoreCase{"HeadStartDoesNotDouble", EConsumables::HeadStart, 1, 1200, 1, 80, 1200, 80, 1},
                      ScoreCase{"DoubleCoins", EConsumables::None, 1, 500, 2, 40, 500, 80, 1},
                      ScoreCase{"DistanceMultiplier", EConsumables::None, 2, 600, 1, 80, 1200, 80, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A finished run reaches the services: its score on the leaderboard, its distance and coins in
// the achievements, its end in the analytics file.
TEST_F(GameManagerTest, ARunPostsItsScoreAdvancesAchievementsAndIsRecorded) {
    engine::LocalAnalyticsOptions analyticsOptions;
    analyticsOptions.folder = DataDir();
    auto& analytics = Eng().AddSubsystem<engine::LocalAnalytics>(analyticsOptions);
    engine::LocalGamesServiceOptions gamesOptions;
    gamesOptions.folder = DataDir() / "GamesService";
    gamesOptions.silent = engine::LocalGamesServiceOptions::Silent::Success;
    auto& games = Eng().AddSubsystem<engine::LocalGamesService>(gamesOptions);
    game::FirebaseSystem::Instance().InitializeFirebase();
    game::GPlayManager& gplay = game::GPlayManager::Instance();
    gplay._leaderboardID = "board";
    gplay._achievementIds = {{"Distance", "a_distance"}, {"CollectCoins", "a_coins"}};
    // Thresholds per achievement. A distance of 1200 passes 1000 but not 5000, so the level is 1;
    // 80 coins stay under 100, so that level remains 0.
    gplay._achievementCompletionDetails = {{"Distance", {1000, 5000}}, {"CollectCoins", {100}}};
    game::GPlayLoginHelper::Instance().SignInRequest({}, false);
    StepSeconds(1);
    gplay.LoadAchievementProgression();

    LoadGameScene();
    PowerUps().ActivateConsumable(EConsumables::ScoreDouble);
    Manager().UpdateRunDistance(1200);
    for (int i = 0; i < 80; ++i) Manager().CoinCollected(1);
    Manager().ShowGameOver();

    // The posted score is distance plus coins, doubled by the consumable: (1200 + 80) x 2 = 2560.
    EXPECT_EQ(games.TopScores("board"), std::vector<int64_t>{2560});
    const auto& progression = *gplay.Progression();
    EXPECT_EQ(progression[1].Name, "Distance");
    EXPECT_EQ(progression[1].Value, 1200);
    EXPECT_EQ(progression[1].IncrementLevel, 1) << "the first threshold is passed";
    EXPECT_EQ(progression[2].Value, 80);
    EXPECT_EQ(progression[2].IncrementLevel, 0);

    // The events must be written out before the file is read back, or the last ones could be
    // missing from it.
    analytics.Flush();
    std::vector<std::string> names;
    nlohmann::json ended;
    for (const auto& line : engine::LocalAnalytics::ReadLines(analytics.FilePath())) {
        nlohmann::json e = nlohmann::json::parse(line);
        names.push_back(e["name"]);
        if (e["name"] == "Run_Ended") ended = e;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Firebase_Started", "Run_Started", "Run_Ended"}));
    // Analytics gets the plain coins and distance; the doubling shows up in the leaderboard score
    // alone.
    EXPECT_EQ(ended["params"]["Coins"], 80);
    EXPECT_EQ(ended["params"]["Distance"], 1200);
    EXPECT_TRUE(ended["params"]["Duration"].is_number_float());
}

struct DeathCase {
    const char* name;
    EConsumables consumable;
    // One expected word per call, in order: "revive" when an extra life is used, "offer" when the
    // tap to continue is shown, "over" when the run ends.
    std::vector<const char*> outcomes;  // of successive CheckGameOver calls
};

class ReviveOfferTest : public GameManagerTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(ReviveOfferTest, AnExtraLifeFirstThenTheOfferOnceThenTheEnd) {
    const DeathCase& c = GetParam();
    LoadGameScene();
    if (c.consumable == EConsumables::None) {
        Manager().StartGame();
    } else {
        PowerUps().ActivateConsumable(c.consumable);
    }
    // Opened after the run has started, so that an effect raised by activating the consumable is
    // not mistaken for a revive.
    ChannelLog<> offers(GameManager::OnShowTapToContinue);
    ChannelLog<EConsumables> effects(PowerUpManager::OnStartConsumableEffect);
    ChannelLog<int, int, int> overs(GameManager::OnGameOver);
    std::vector<std::string> outcomes;
    for (size_t i = 0; i < c.outcomes.size(); ++i) {
        // The counts before the call show which event this call raised. The end is tested first,
        // so a call that both ended the run and raised something else would be reported as the
        // end.
        const size_t offered = offers.Count();
        const size_t used = effects.Count();
        const size_t ended = overs.Count();
        Manager().CheckGameOver();
        if (overs.Count() > ended) {
            outcomes.push_back("over");
        } else if (offers.Count() > offered) {
            outcomes.push_back("offer");
        } else if (effects.Count() > used && std::get<0>(effects.calls.back()) == EConsumables::ExtraLife) {
            outcomes.push_back("revive");
        } else {
            outcomes.push_back("nothing");
        }
    }
    EXPECT_EQ(outcomes, std::vector<std::string>(c.outcomes.begin(), c.outcomes.end()));
}

INSTANTIATE_TEST_SUITE_P(Run, ReviveOfferTest,
                         ::testing::Values(DeathCase{"NoExtraLife", EConsumables::None, {"offer", "over"}},
                                           DeathCase{"ExtraLife", EConsumables::ExtraLife, {"revive", "offer", "over"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The offer is limited to once per run, not once per manager: the manager survives the reload, so
// the load has to clear the mark. The log stays open across both runs, which is why the final
// count is 2.
TEST_F(GameManagerTest, TheReviveOfferIsOfferedAgainInTheNextRun) {
    LoadGameScene();
    ChannelLog<> offers(GameManager::OnShowTapToContinue);
    Manager().StartGame();
    Manager().CheckGameOver();
    Manager().CheckGameOver();
    ASSERT_EQ(offers.Count(), 1u);
    Eng().Scenes().LoadScene(kLoadingSceneIndex);
    StepFrames(1);
    LoadGameScene();
    Manager().StartGame();
    Manager().CheckGameOver();
    EXPECT_EQ(offers.Count(), 2u);
}

// --- Coins ---------------------------------------------------------------------------------

struct SpendCase {
    const char* name;
    int64_t coins;
    int price;
    bool paid;
};

class CoinUsageTest : public GameManagerTest, public ::testing::WithParamInterface<SpendCase> {};

// Covers both sides of the limit: 499 coins do not buy something for 500, and exactly 500 do,
// leaving 0. A refusal changes neither the record nor the store and announces no balance.
TEST_P(CoinUsageTest, CoinsAreTakenOnlyWhenThePlayerHasThem) {
    const SpendCase& c = GetParam();
    PlayerData record;
    record.Coins = c.coins;
    Store(record);
    LoadGameScene();
    // Opened after the load, which announces the balance itself and would add one to the count.
    ChannelLog<int64_t> shown(GameManager::OnUpdatePlayerCoins);
    EXPECT_EQ(Manager().RequestCoinUsage(c.price), c.paid);
    const int64_t left = c.paid ? c.coins - c.price : c.coins;
    EXPECT_EQ(Manager().GetPlayerData().Coins, left);
    EXPECT_EQ(Stored().Coins, left);
    EXPECT_EQ(shown.Count(), c.paid ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Run, CoinUsageTest,
                         ::testing::Values(SpendCase{"OneShort", 499, 500, false}, SpendCase{"Exactly", 500, 500, true},
                                           SpendCase{"More", 900, 500, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reward is in the record and the store immediately; just the announced balance climbs over
// about 3 s. Code that needs the true balance must not take it from this event during the climb.
TEST_F(GameManagerTest, ARewardCountsTheShownBalanceUpAlongASmoothStep) {
    LoadGameScene();
    ChannelLog<int64_t> shown(GameManager::OnUpdatePlayerCoins);
    Manager().RewardCoinsEarned(300);
    EXPECT_EQ(Manager().GetPlayerData().Coins, 300);
    EXPECT_EQ(Stored().Coins, 300);
    StepSeconds(3.2);
    std::vector<int64_t> values;
    for (const auto& [v] : shown.calls) values.push_back(v);
    // One value a frame, t growing by a frame's time / 3 from 0: about 3 s of frames.
    ASSERT_GE(values.size(), 181u);
    ASSERT_LE(values.size(), 183u);
    EXPECT_EQ(values.front(), 0);
    // 0.15625 x 300 is 46.875 and 46 is expected, so the shown value is cut down to a whole coin,
    // not rounded.
    EXPECT_EQ(values[45], 46);    // t = 0.25: 0.25^2 x (3 - 0.5) = 0.15625 of 300
    EXPECT_EQ(values[90], 150);   // t = 0.5: half way
    EXPECT_EQ(values[135], 253);  // t = 0.75: 0.84375 of 300
    EXPECT_EQ(values.back(), 300);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

// A second reward arrives while the first is still being counted. The new count starts from 300,
// the true balance before it, and not from the lower number then on display.
TEST_F(GameManagerTest, ANewRewardRestartsTheCountFromTheRaisedBalance) {
    LoadGameScene();
    ChannelLog<int64_t> shown(GameManager::OnUpdatePlayerCoins);
    Manager().RewardCoinsEarned(300);
    StepSeconds(1.5);
    // Marks where the second count begins in the log. If the first count kept running beside it,
    // values under 300 would turn up after this index and fail the range check.
    const size_t before = shown.Count();
    ASSERT_GT(before, 0u);
    EXPECT_LT(std::get<0>(shown.calls.back()), 300);
    Manager().RewardCoinsEarned(100);
    StepSeconds(3.2);
    ASSERT_GT(shown.Count(), before);
    EXPECT_EQ(std::get<0>(shown.calls[before]), 300);
    for (size_t i = before; i < shown.Count(); ++i) {
        EXPECT_GE(std::get<0>(shown.calls[i]), 300);
        EXPECT_LE(std::get<0>(shown.calls[i]), 400);
    }
    EXPECT_EQ(std::get<0>(shown.calls.back()), 400);
    EXPECT_EQ(Manager().GetPlayerData().Coins, 400);
}

// A new record makes the load choose the tutorial, which the first assertion confirms; otherwise
// the switch to the swipe input would prove nothing. Completion must also reach the store without
// a separate save.
TEST_F(GameManagerTest, CompletingTheTutorialHandsTheRunToTheSwipeInput) {
    LoadGameScene();
    auto* input = Find<game::CharacterInput>();
    auto* tutorial = Find<game::TutorialManager>();
    ASSERT_FALSE(input->Enabled());
    Manager().TutorialCompleted();
    EXPECT_TRUE(input->Enabled());
    EXPECT_TRUE(input->IsInputEnabled());
    EXPECT_FALSE(tutorial->Enabled());
    EXPECT_TRUE(Manager().IsFTUEComplete());
    EXPECT_TRUE(Stored().IsFTUEComplete);
}

// Skipping plays the run with the swipe input on ordinary track and records nothing: without the
// setting the tutorial is back.
TEST_F(GameManagerTest, TheSkipSettingPlaysAFirstRunWithoutTheTutorialAndRecordsNothing) {
    game::ZarvoSettings settings;
    settings.SkipTutorial = true;
    game::ZarvoSettings::SetInstance(settings);
    ChannelLog<bool, const game::LevelData&> levels(GameManager::OnLevelDataLoaded);
    LoadGameScene();
    // Puts the settings back as soon as the load has used them, ahead of the assertion below that
    // would leave the test early on failure.
    game::ZarvoSettings::Reload();
    EXPECT_TRUE(Find<game::CharacterInput>()->Enabled());
    EXPECT_FALSE(Find<game::TutorialManager>()->Enabled());
    ASSERT_EQ(levels.Count(), 1u);
    EXPECT_FALSE(std::get<0>(levels.calls[0]));
    // Saves on purpose, so that a completion mark wrongly set in the manager's record would reach
    // the store and be caught.
    Manager().SavePlayerData();
    EXPECT_FALSE(Stored().IsFTUEComplete);
}

// The record is changed in place through the returned reference, which the store does not notice.
// The check before the focus is lost shows that it is this notification that carries the change
// over.
TEST_F(GameManagerTest, LosingTheFocusPutsTheRecordIntoTheStore) {
    LoadGameScene();
    Manager().GetPlayerData().IsWelcomeScreenShown = true;
    EXPECT_FALSE(Stored().IsWelcomeScreenShown);
    Eng().NotifyFocus(false);
    StepFrames(1);
    EXPECT_TRUE(Stored().IsWelcomeScreenShown);
}

// --- Stored counts and the disk ----------------------------------------------------------

// Counts read from a save can sit near the 64-bit limits; adding to them stops at the limit.
TEST_F(GameManagerTest, SumsOfStoredCoinsSaturate) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        const char* what;
        int64_t stored;
        // Performs the change on the loaded manager. The two spending cases also check whether the
        // payment is accepted, since the balance alone would not show that.
        std::function<void(GameManager&)> act;
        int64_t coins;
    };
    // Plain addition would overflow in the first three cases: kMax - 3 plus 10 coins, kMax - 1
    // plus 50, and kMin + 1 minus 50. Spending from kMin has to be refused before anything is
    // subtracted.
    const Case cases[] = {
        {"a run's coins booked", kMax - 3,
         [](GameManager& m) {
             m.StartGame();
             for (int i = 0; i < 10; ++i) m.CoinCollected(1);
             m.ShowGameOver();
         },
         kMax},
        {"a reward", kMax - 1, [](GameManager& m) { m.RewardCoinsEarned(50); }, kMax},
        {"a negative reward", kMin + 1, [](GameManager& m) { m.RewardCoinsEarned(-50); }, kMin},
        {"spending", kMax, [](GameManager& m) { EXPECT_TRUE(m.RequestCoinUsage(500)); }, kMax - 500},
        {"spending from a negative balance", kMin, [](GameManager& m) { EXPECT_FALSE(m.RequestCoinUsage(1)); }, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData record;
        record.Coins = c.stored;
        record.ConsumablesCount.Set(EConsumables::ExtraLife, 0);
        record.ConsumablesCount.Set(EConsumables::HeadStart, 0);
        record.ConsumablesCount.Set(EConsumables::ScoreDouble, 0);
        record.IsFTUEComplete = true;  // no tutorial run, which would store the record it holds
        // Replaces what the previous case left in the store; the load after it makes the surviving
        // manager take up this record.
        Store(record);
        LoadGameScene();
        c.act(Manager());
        EXPECT_EQ(Manager().GetPlayerData().Coins, c.coins);
    }
}

// The same rule for consumables, which are counted in an int: adding 5 to one below the maximum
// stops at the maximum, and using an extra life at the minimum leaves the count there.
TEST_F(GameManagerTest, StoredConsumableCountsSaturate) {
    PlayerData record;
    record.ConsumablesCount.Set(EConsumables::HeadStart, std::numeric_limits<int>::max() - 1);
    record.ConsumablesCount.Set(EConsumables::ExtraLife, std::numeric_limits<int>::min());
    Store(record);
    LoadGameScene();
    PowerUps().AddConsumable(EConsumables::HeadStart, 5);
    PowerUps().ExtraLifeUsed();
    EXPECT_EQ(Manager().GetPlayerData().ConsumablesCount.Get(EConsumables::HeadStart), std::numeric_limits<int>::max());
    EXPECT_EQ(Manager().GetPlayerData().ConsumablesCount.Get(EConsumables::ExtraLife), std::numeric_limits<int>::min());
}

// A process killed right after a game over, without any quit, still finds that run's coins.
TEST_F(GameManagerTest, TheRunsResultIsOnTheDiskAtItsGameOver) {
    LoadGameScene();
    Manager().StartGame();
    for (int i = 0; i < 7; ++i) Manager().CoinCollected(1);
    Manager().ShowGameOver();
    // The disk as the kill leaves it.
    const auto disk = DataDir().string() + "-killed";
    // The copy has to be taken before the restart, which shuts the engine down as a quit does and
    // could write the coins itself. The test would then pass without the game over having saved
    // anything.
    testing_support::CopyFolderAsOnDisk(DataDir(), disk);

    Restart();
    // Overwrites whatever the orderly shutdown left in the data folder, so the new session starts
    // from the state at the moment of the kill.
    testing_support::CopyFolderAsOnDisk(disk, DataDir());
    std::filesystem::remove_all(disk);
    // Opens the preferences again from the restored file, before the store is read, so that
    // nothing loaded ahead of the copy is used.
    engine::Prefs::Open(DataDir() / "prefs.json");
    EXPECT_EQ(Stored().Coins, 7);
}

// What changes after the last game over (a stock change, a reward) is written at quit: the
// store is still reachable when the run manager is torn down.
TEST_F(GameManagerTest, ChangesAfterTheLastGameOverSurviveAQuit) {
    LoadGameScene();
    Manager().StartGame();
    Manager().ShowGameOver();
    PowerUps().AddConsumable(EConsumables::HeadStart, 4);  // changes the record in place only
    Manager().GetPlayerData().IsWelcomeScreenShown = true;
    Restart();  // shuts the engine down as a quit does
    // One head start from the new record plus the 4 added make 5.
    EXPECT_EQ(Stored().ConsumablesCount.Get(EConsumables::HeadStart), 5);
    EXPECT_TRUE(Stored().IsWelcomeScreenShown);
}

}  // namespace
}  // namespace run_tests
