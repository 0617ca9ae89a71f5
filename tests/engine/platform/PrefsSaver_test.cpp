#include "engine/platform/PrefsSaver.h"

#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The store reaches the disk only through its subsystem: at the end of a frame that changed it,
// and at shutdown; a frame that changes nothing writes nothing.
class PrefsSaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Open(dir_ / "prefs.json");
        eng_.AddSubsystem<PrefsSaver>();
    }
    void TearDown() override { Prefs::Close(); }
    bool Stored() const { return fs::exists(dir_ / "prefs.json"); }

    test::TempFolder dir_;
    Engine eng_;
};

TEST_F(PrefsSaverTest, WritesAtTheEndOfAFrameThatChangedTheStore) {
    eng_.RunFrame();
    EXPECT_FALSE(Stored()) << "nothing changed, nothing written";
    Prefs::SetInt("Volume", 3);
    EXPECT_FALSE(Stored());
    eng_.RunFrame();
    EXPECT_TRUE(Stored());
    EXPECT_FALSE(Prefs::IsDirty());
}

TEST_F(PrefsSaverTest, WritesWhatIsLeftAtShutdown) {
    Prefs::SetString("Name", "Runner");
    eng_.Shutdown();
    EXPECT_TRUE(Stored());
    EXPECT_FALSE(Prefs::IsDirty());
}

}  // namespace
}  // namespace engine
