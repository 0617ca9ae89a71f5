#pragma once
// A small sound synthesizer for making the game's clips in code at start-up: tones, sweeps,
// chords and noise bursts with envelopes, mixed into a mono buffer, filtered, and turned into a
// clip. Coin chimes, whooshes, thuds, engine hums and a music loop are all built from these.
//
//     SynthBuffer chime(0.35f);
//     chime.Tone(0.0f, 0.12f, SynthBuffer::Note(88), Waveform::Triangle, 0.5f, {0.002f, 0.05f, 0.4f, 0.06f})
//          .Tone(0.07f, 0.25f, SynthBuffer::Note(93), Waveform::Triangle, 0.5f)
//          .Normalize(0.8f);
//     auto clip = chime.ToClip("CollectCoin");
//
// Generators add into the buffer (they never replace), so layers mix by calling several. Times
// are seconds from the start; anything past the end is cut. Noise comes from a hash of the
// sample index and a seed, not from the game's random generator, so building sounds never
// changes the sequence a seeded run replays.
//
// While a Silence lives on a thread, the buffers made on that thread are silent: they have
// their length and no samples, every generator and filter leaves them as they are, and ToClip
// makes a silent clip of the same length (AudioClip::Silent). Code that makes clips learns their
// lengths that way at no cost, for a process that plays no sound.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

// Attack, decay and release in seconds; sustain as a level 0..1. A note of duration d rises over
// `attack`, falls to `sustain` over `decay`, holds, and fades out over the last `release`
// seconds of d.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.8f;
    float release = 0.05f;

    // The level at `t` seconds into a note of `duration`.
    float At(float t, float duration) const;
};

class SynthBuffer {
public:
    // Buffers made on this thread while it lives are silent. Scopes nest.
    class Silence {
    public:
        Silence();
        ~Silence();
        Silence(const Silence&) = delete;
        Silence& operator=(const Silence&) = delete;
    };

    explicit SynthBuffer(float seconds, int sampleRate = 44100);

    int SampleRate() const { return _sampleRate; }
    int SampleCount() const { return _count; }
    float Seconds() const { return static_cast<float>(_count) / static_cast<float>(_sampleRate); }
    // Empty for a silent buffer.
    const std::vector<float>& Samples() const { return _samples; }
    bool IsSilent() const { return _silent; }

    // Frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float Note(int midiNote);

    SynthBuffer& Tone(float start, float duration, float frequency, Waveform wave, float amplitude, Envelope env = {});
    // A tone whose frequency glides exponentially from `from` to `to` over the note.
    SynthBuffer& Sweep(float start, float duration, float from, float to, Waveform wave, float amplitude, Envelope env = {});
    SynthBuffer& Chord(float start, float duration, std::initializer_list<float> frequencies, Waveform wave, float amplitude,
                       Envelope env = {});
    // White noise through a one-pole low-pass at `cutoff` Hz (0: unfiltered).
    SynthBuffer& Noise(float start, float duration, float amplitude, Envelope env = {}, float cutoff = 0, uint32_t seed = 1);
    // Adds `other` (resampled if its rate differs) at `start`, scaled by `gain`.
    SynthBuffer& Mix(const SynthBuffer& other, float start, float gain = 1.0f);
    // Repeats of the sound `delay` seconds apart, each `decay` times the last.
    SynthBuffer& Echo(float delay, float decay, int repeats = 3);

    SynthBuffer& LowPass(float cutoff);
    SynthBuffer& HighPass(float cutoff);
    SynthBuffer& Gain(float gain);
    // Scales so the loudest sample reaches `peak` (a silent buffer stays silent).
    SynthBuffer& Normalize(float peak = 0.9f);
    SynthBuffer& FadeIn(float seconds);
    SynthBuffer& FadeOut(float seconds);
    // Short fades at both ends so a looping clip does not click at its seam.
    SynthBuffer& SmoothLoopEnds(float seconds = 0.004f);

    float Peak() const;

    // A mono 16-bit clip; samples beyond -1..1 are clipped. A silent buffer gives a silent clip.
    std::shared_ptr<AudioClip> ToClip(std::string name) const;

private:
    int Index(float seconds) const;
    template <typename Phase>
    SynthBuffer& Oscillate(float start, float duration, Waveform wave, float amplitude, const Envelope& env, Phase phaseStep);

    int _sampleRate;
    int _count;
    bool _silent;
    std::vector<float> _samples;
};

}  // namespace engine
