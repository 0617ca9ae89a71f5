// The synthesized sound bank: every name the game plays is there, with a clip that sounds
// (not silent, not clipped, sensible length); looping clips run on into their start without a
// jump; and no name the voice rules search by substring can reach another sound's voices.

#include "game/services/SoundBank.h"
#include "tests/game/services/AudioFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace audio_tests {
namespace {

using game::AudioManager;
using game::SoundBank;

const AudioManager::CustomAudioClip* Find(std::string_view name) {
    for (const auto& e : SoundBank::Entries()) {
        if (e.Name == name) return &e;
    }
    return nullptr;
}

TEST(SoundBank, HoldsEveryNameOfTheGameOnceAndNothingElse) {
    std::set<std::string> names;
    for (const auto& e : SoundBank::Entries()) EXPECT_TRUE(names.insert(e.Name).second) << "twice: " << e.Name;
    for (std::string_view name : kGameSounds) EXPECT_TRUE(names.count(std::string(name))) << "missing: " << name;
    EXPECT_EQ(names.size(), kGameSounds.size());

    // The content catalogue's interface sounds come from the bank too.
    for (std::string_view name : {"OnClick", "OnArrow"}) {
        ASSERT_NE(SoundBank::Clip(name), nullptr) << name;
        EXPECT_EQ(SoundBank::Clip(name)->Name(), name);
    }
    EXPECT_EQ(SoundBank::Clip("Jump"), Find("Jump")->Clip);
    EXPECT_EQ(SoundBank::Clip("NoSuchSound"), nullptr);
}

TEST(SoundBank, EveryClipIsAudibleUnclippedAndOfASensibleLength) {
    for (const auto& e : SoundBank::Entries()) {
        SCOPED_TRACE(e.Name);
        ASSERT_NE(e.Clip, nullptr);
        EXPECT_EQ(e.Clip->Name(), e.Name);
        EXPECT_GT(e.Clip->Peak(), 0.4f);
        EXPECT_LT(e.Clip->Peak(), 0.95f) << "headroom, so nothing clips";
        const float length = e.Clip->Length();
        if (e.IsLoop) {
            EXPECT_GE(length, 1.5f) << "a loop short enough to hear repeat is tiring";
        } else {
            EXPECT_GT(length, 0.05f);
            EXPECT_LT(length, 5.0f);
        }
        EXPECT_GE(e.ClipCount, 1);
        EXPECT_FLOAT_EQ(e.Pitch, 1.0f) << "clips are made at the pitch they play";
        EXPECT_GT(e.Volume, 0.0f);
        EXPECT_LE(e.Volume, 1.0f);
    }
    for (std::string_view name : {"MainMenu", "InGame", "ScooterMusic"}) {
        EXPECT_GE(Find(name)->Clip->Length(), 10.0f) << name << ": a tune, not a jingle";
        EXPECT_TRUE(Find(name)->IsLoop) << name;
    }
}

// A loop's last sample runs on into its first as smoothly as its samples follow one another.
TEST(SoundBank, LoopsHaveNoJumpAtTheirSeam) {
    for (const auto& e : SoundBank::Entries()) {
        if (!e.IsLoop) continue;
        SCOPED_TRACE(e.Name);
        const std::vector<int16_t>& s = e.Clip->Samples();
        ASSERT_GT(s.size(), 2u);
        int largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    }
    for (std::string_view name : {"Jump", "CollectCoin", "Revive", "Train"}) {
        const std::vector<int16_t>& s = Find(name)->Clip->Samples();
        EXPECT_LT(std::abs(s.back()), 64) << name << ": one-shots end in silence, not a tick";
    }
}

// Where nothing is heard the bank's clips hold no samples, and every sound still lasts exactly
// as long as it would be heard: what a seeded run replays does not depend on having sound.
TEST(SoundBank, TheSilentBankMatchesTheSoundingOneInAllButSound) {
    const auto& sounding = SoundBank::Entries();
    const auto& silent = SoundBank::SilentEntries();
    ASSERT_EQ(silent.size(), sounding.size());
    for (size_t i = 0; i < silent.size(); ++i) {
        SCOPED_TRACE(sounding[i].Name);
        EXPECT_EQ(silent[i].Name, sounding[i].Name);
        ASSERT_NE(silent[i].Clip, nullptr);
        EXPECT_TRUE(silent[i].Clip->IsSilent());
        EXPECT_FALSE(sounding[i].Clip->IsSilent());
        EXPECT_EQ(silent[i].Clip->FrameCount(), sounding[i].Clip->FrameCount());
        EXPECT_EQ(silent[i].Clip->SampleRate(), sounding[i].Clip->SampleRate());
        EXPECT_EQ(silent[i].IsLoop, sounding[i].IsLoop);
        EXPECT_EQ(silent[i].ClipCount, sounding[i].ClipCount);
        EXPECT_EQ(silent[i].Volume, sounding[i].Volume);
        EXPECT_EQ(silent[i].Priority, sounding[i].Priority);
    }
}

// Several voices are searched by substring: such a name must not be part of another sound's.
TEST(SoundBank, NoNameWithSeveralVoicesIsPartOfAnother) {
    for (const auto& e : SoundBank::Entries()) {
        if (e.ClipCount < 2) continue;
        for (const auto& other : SoundBank::Entries()) {
            if (&other == &e) continue;
            EXPECT_EQ(other.Name.find(e.Name), std::string::npos) << e.Name << " in " << other.Name;
        }
    }
    EXPECT_GE(Find("CollectCoin")->ClipCount, 3) << "a line of coins overlaps";
}

}  // namespace
}  // namespace audio_tests
