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
        Prefs::Open(_dir / "prefs.json");
        _eng.AddSubsystem<PrefsSaver>();
    }
    void TearDown() override { Prefs::Close(); }
    bool Stored() const { return fs::exists(_dir / "prefs.json"); }

    test::TempFolder _dir;
    Engine _eng;
};

TEST_F(PrefsSaverTest, WritesAtTheEndOfAFrameThatChangedTheStore) {
    _eng.RunFrame();
    EXPECT_FALSE(Stored()) << "nothing changed, nothing written";
    Prefs::SetInt("Volume", 3);
    EXPECT_FALSE(Stored());
    _eng.RunFrame();
    EXPECT_TRUE(Stored());
    EXPECT_FALSE(Prefs::IsDirty());
}

TEST_F(PrefsSaverTest, WritesWhatIsLeftAtShutdown) {
    Prefs::SetString("Name", "Runner");
    _eng.Shutdown();
    EXPECT_TRUE(Stored());
    EXPECT_FALSE(Prefs::IsDirty());
}

}  // namespace
}  // namespace engine
