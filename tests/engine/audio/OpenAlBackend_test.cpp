// The OpenAL backend end to end: OpenAL Soft's "wave" output writes what it mixes to a file, so
// a test can hear what the device played without a sound card.

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using namespace engine;

namespace {

class OpenAlTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _output = (DataDir() / "mixed.wav").string();
        const std::string conf = (DataDir() / "alsoft.conf").string();
        std::ofstream(conf) << "drivers = wave\n[wave]\nfile = " << _output << "\n";
        // Read once, when OpenAL starts in this process.
        setenv("ALSOFT_CONF", conf.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ALSOFT_CONF");
        AudioListener::SetVolume(1.0f);
        EngineFixture::TearDown();
    }

    // Plays a tone for a quarter of a second of real time and returns the loudest mixed sample.
    float PlayAndMeasure() {
        {
            AudioDevice device(false);
            if (device.IsSilent()) return -1;
            SynthBuffer tone(0.25f);
            tone.Tone(0, 0.25f, 440, Waveform::Sine, 0.8f);
            AudioSource& source = SceneObject::Create("Tone").AddComponent<AudioSource>(tone.ToClip("Tone"));
            source.Play();
            for (int i = 0; i < 20; ++i) {
                device.OnEndFrame();
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
            }
            Destroy(&source.Owner());
            StepFrames(1);
        }
        const auto mixed = AudioDecoder::LoadFile(_output);
        return mixed ? mixed->Peak() : -1;
    }

    std::string _output;
};

}  // namespace

TEST_F(OpenAlTest, PlaysThroughTheDeviceAndTheListenerVolumeSilencesIt) {
    const float loud = PlayAndMeasure();
    if (loud < 0) GTEST_SKIP() << "OpenAL's wave output is not available";
    EXPECT_GT(loud, 0.2f);
    AudioListener::SetVolume(0.0f);
    EXPECT_LT(PlayAndMeasure(), 0.01f);
}
