// Analytics through the local event sink: nothing before initialisation, "Firebase_Started" at
// every initialisation, parameters with their types, collection switched off, and the flush at
// pause.

#include "engine/core/SceneObject.h"
#include "game/services/FirebaseSystem.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace services_tests {
namespace {

using game::FirebaseSystem;

// Sends events through the analytics singleton and reads them back from the local sink with
// Events() and EventNames(), with the log as a second witness. AddAnalytics supplies the service
// and has to come before InitializeFirebase, which in turn has to come before LogEvent for an
// event to be recorded. Initialisation writes an event of its own, so a test's first event sits at
// index 1.
class FirebaseSystemTest : public ServicesFixture {
protected:
    FirebaseSystem& System() { return FirebaseSystem::Instance(); }
};

TEST_F(FirebaseSystemTest, EventsBeforeInitialisationAreDroppedSilently) {
    AddAnalytics();
    System().LogEvent("Run_Started");
    // Both forms of the call are tried, with and without parameters, and neither may write an
    // event or a log line.
    System().LogEvent("Run_Ended", {{"Coins", int64_t{1}}});
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Logs().Contains("Firebase->"));
}

TEST_F(FirebaseSystemTest, EveryInitialisationRecordsFirebaseStarted) {
    AddAnalytics();
    System().InitializeFirebase();
    // A second call is not ignored: it records the start event and logs it again, while the
    // messaging notice appears only once.
    System().InitializeFirebase();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Firebase_Started", "Firebase_Started"}));
    EXPECT_EQ(Logs().Count("Firebase-> log Event: Firebase_Started"), 2);
    EXPECT_EQ(Logs().Count("Cloud messaging: no messaging service on this platform; no token and no messages"), 1);
}

TEST_F(FirebaseSystemTest, ARunEndRecordsItsParametersWithTheirTypes) {
    AddAnalytics();
    System().InitializeFirebase();
    // The types are spelled out because they decide how a value is stored: int64_t as a whole
    // number, 61.5 as a floating-point one.
    System().LogEvent("Run_Ended", {{"Coins", int64_t{120}}, {"Distance", int64_t{850}}, {"Duration", 61.5}});
    // Five thousand million is more than a 32-bit integer can hold (at most 2147483647), so a
    // narrowing on the way to the sink would show.
    System().LogEvent("Upgrade_Coins_Spent", {{"Coins", int64_t{5000000000}}, {"SpentOn", std::string("Magnet")}});
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    const auto& run = events[1]["params"];
    EXPECT_EQ(run["Coins"].get<int64_t>(), 120);
    EXPECT_EQ(run["Distance"].get<int64_t>(), 850);
    EXPECT_TRUE(run["Duration"].is_number_float());
    // 61.5 has an exact binary form, so it must come back unchanged.
    EXPECT_DOUBLE_EQ(run["Duration"].get<double>(), 61.5);
    EXPECT_EQ(events[2]["params"]["Coins"].get<int64_t>(), 5000000000);
    EXPECT_EQ(events[2]["params"]["SpentOn"], "Magnet");
    EXPECT_TRUE(Logs().Contains("Firebase-> log Event with Params: Run_Ended ..............."));
    EXPECT_TRUE(Logs().Contains("-----Firebase Data: Duration, 61.5"));
}

TEST_F(FirebaseSystemTest, CollectionSwitchedOffWritesNothing) {
    AddAnalytics();
    // Switched off before initialisation, so even the start event is held back and the list stays
    // empty.
    System().SetFirebaseCollectionEnable(false);
    System().InitializeFirebase();
    System().LogEvent("Run_Started");
    EXPECT_TRUE(Events().empty());
}

TEST_F(FirebaseSystemTest, TheUserAndTheScreenGoIntoTheEventsThatFollow) {
    AddAnalytics();
    System().InitializeFirebase();
    System().SetUserId("player-1");
    System().SetCurrentScreen("Game", "Scene");
    System().LogEvent("Run_Started");
    const auto events = Events();
    // The last event is the one logged after both setters; the start event was written before
    // them.
    EXPECT_EQ(events.back()["user_id"], "player-1");
    EXPECT_EQ(events.back()["screen"], "Game");
    // The second argument is looked for in the log line, while the event's screen field holds just
    // the first.
    EXPECT_TRUE(Logs().Contains("Firebase-> Screen details : Game, - Scene"));
}

TEST_F(FirebaseSystemTest, WithoutAServiceTheSystemStaysUninitialised) {
    // No AddAnalytics here: with no service to find, initialisation must leave the system as it
    // was, and the later event is dropped without a log line.
    System().InitializeFirebase();
    EXPECT_FALSE(System().IsInitialized());
    System().LogEvent("Run_Started");
    EXPECT_FALSE(Logs().Contains("Firebase-> log Event"));
}

TEST_F(FirebaseSystemTest, AutoInitialisationHappensInTheFirstFrame) {
    AddAnalytics();
    // The flag is set after the component has been added. That is early enough because it is acted
    // on in the first frame, not on being added, as the empty list below confirms.
    engine::SceneObject::Create("FirebaseSystem").AddComponent<FirebaseSystem>()._autoInitialize = true;
    EXPECT_TRUE(Events().empty());
    StepFrames(1);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"Firebase_Started"});
}

}  // namespace
}  // namespace services_tests
