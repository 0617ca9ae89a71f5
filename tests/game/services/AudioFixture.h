#pragma once
// The audio tests' fixture: the headless engine with a silent sound device (it tracks every
// source's playback exactly as a real one would), the listener's global volume put back to 1
// around each test, and small clips of known lengths to build banks from.
//
// It also holds the game's sound names, as callers use them, for the tests that check the
// shipped bank: the test keeps its own copy so a name dropped from the bank is caught.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SynthBuffer.h"
#include "tests/support/EngineFixture.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace audio_tests {

inline constexpr std::array<std::string_view, 32> kGameSounds{
    "AeyZarvo", "MainMenu", "InGame", "Jump", "Land", "Slide", "Stumble", "SwitchLane", "DeathThump",
    "GlassBreak", "Revive", "CollectCoin",
    "MagnetCollect", "CoinDoubleCollect", "ShieldCollect", "ScooterCollect",
    "MagnetLoop", "CoinDoubleLoop", "ShieldLoop", "ScooterLoop",
    "ScooterStart", "WindLoop", "ScooterMusic", "ScooterEnd", "ScooterFall", "ScooterFallLand",
    "UpgradePowerup", "UpgradeFailed", "Click", "Bus", "Taxi", "Train",
};

// A tone clip of `seconds`.
inline std::shared_ptr<engine::AudioClip> ToneClip(std::string name, float seconds) {
    engine::SynthBuffer b(seconds);
    b.Tone(0, seconds, 440, engine::Waveform::Sine, 0.5f);
    return b.ToClip(std::move(name));
}

class AudioFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AddDevice();
        engine::AudioListener::SetVolume(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::AudioListener::SetVolume(1);
    }
    // A restart of the app: a new engine and its device, the listener as a new process has it.
    void RestartApp() {
        Restart();
        AddDevice();
        engine::AudioListener::SetVolume(1);
    }

private:
    void AddDevice() { Eng().AddSubsystem<engine::AudioDevice>(/*silent=*/true); }
};

}  // namespace audio_tests
