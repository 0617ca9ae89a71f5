/*
 * Builds short mono sounds as float samples and converts them to 16-bit clips. Generators add into
 * the buffer over a range that Index cuts to the samples held, while filters, gain and fades
 * rewrite what is there, so the order of calls decides what each one affects. Tone, Sweep and
 * Chord all end in Oscillate, which shapes a waveform with an Envelope; Noise runs its own loop. A
 * thread-local counter, read once at construction, makes a buffer silent: it holds no samples, so
 * the loops find nothing to do, and ToClip works from the stored length instead.
 */
#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// One cycle of a waveform at phase 0..1.
float Wave(Waveform wave, float phase) {
    switch (wave) {
        case Waveform::Sine: return std::sin(phase * kTwoPi);
        case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
        // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back, so the cycle
        // joins without a jump.
        case Waveform::Triangle: return phase < 0.5f ? phase * 4.0f - 1.0f : 3.0f - phase * 4.0f;
        case Waveform::Saw: return phase * 2.0f - 1.0f;
    }
    return 0;
}

float HashNoise(uint32_t i, uint32_t seed) {
    uint32_t h = i * 0x9e3779b1u ^ seed * 0x85ebca77u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly: 0..16777215 divided by 8388608 gives 0 to just under 2,
    // shifted to -1 up to just under 1.
    return static_cast<float>(h >> 8) / 8388608.0f - 1.0f;
}

}  // namespace

float Envelope::At(float t, float duration) const {
    if (t < 0 || t > duration) return 0;
    float level;
    if (t < attack) {
        level = attack > 0 ? t / attack : 1.0f;
    } else if (t < attack + decay) {
        // A decay of 0 never reaches this division, since t is then already past attack + decay.
        level = 1.0f - (1.0f - sustain) * ((t - attack) / decay);
    } else {
        level = sustain;
    }
    const float untilEnd = duration - t;
    // Release scales whatever level was reached, so a note shorter than its envelope still ends at
    // 0. With duration 0.04 and release 0.05 the factor is already 0.8 at t = 0.
    if (release > 0 && untilEnd < release) level *= untilEnd / release;
    return level;
}

namespace {
// A count rather than a flag, so an inner Silence ending leaves the outer one in force.
thread_local int t_silence = 0;
}

SynthBuffer::Silence::Silence() { ++t_silence; }
SynthBuffer::Silence::~Silence() { --t_silence; }

// Members initialize in declaration order, and each relies on the ones before it. The 0.5 rounds
// to the nearest sample: 0.004 s at 44100 Hz is 176.4, so 176.
SynthBuffer::SynthBuffer(float seconds, int sampleRate)
    : _sampleRate(std::max(1000, sampleRate)),
      _count(static_cast<int>(std::max(0.0f, seconds) * static_cast<float>(_sampleRate) + 0.5f)),
      _silent(t_silence > 0),
      _samples(_silent ? 0 : static_cast<size_t>(_count), 0.0f) {}

float SynthBuffer::Note(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

// Clamped to the samples held: nothing at all in a silent buffer.
int SynthBuffer::Index(float seconds) const {
    // The upper limit is the size itself, not the last index, because callers use the result as an
    // exclusive end or a count.
    return std::clamp(static_cast<int>(std::lround(seconds * static_cast<float>(_sampleRate))), 0,
                      static_cast<int>(_samples.size()));
}

template <typename Phase>
SynthBuffer& SynthBuffer::Oscillate(float start, float duration, Waveform wave, float amplitude, const Envelope& env,
                                    Phase phaseStep) {
    const int begin = Index(start);
    // A duration of zero or less gives end <= begin, so the loop is skipped and t / duration never
    // divides by zero.
    const int end = Index(start + duration);
    const float dt = 1.0f / static_cast<float>(_sampleRate);
    float phase = 0;
    for (int i = begin; i < end; ++i) {
        const float t = static_cast<float>(i - begin) * dt;
        _samples[static_cast<size_t>(i)] += Wave(wave, phase) * amplitude * env.At(t, duration);
        // Phase is accumulated step by step, so a changing frequency bends the wave without jumps.
        // Dropping the whole part keeps it in the 0..1 range Wave expects.
        phase += phaseStep(t / duration) * dt;
        phase -= std::floor(phase);
    }
    return *this;
}

SynthBuffer& SynthBuffer::Tone(float start, float duration, float frequency, Waveform wave, float amplitude, Envelope env) {
    return Oscillate(start, duration, wave, amplitude, env, [frequency](float) { return frequency; });
}

SynthBuffer& SynthBuffer::Sweep(float start, float duration, float from, float to, Waveform wave, float amplitude,
                                Envelope env) {
    // The ratio and its power need positive frequencies. From 200 to 800 Hz the ratio is 4, so
    // halfway the tone is at 200 * 4^0.5 = 400 Hz.
    from = std::max(1.0f, from);
    to = std::max(1.0f, to);
    const float ratio = to / from;
    return Oscillate(start, duration, wave, amplitude, env, [from, ratio](float u) { return from * std::pow(ratio, u); });
}

SynthBuffer& SynthBuffer::Chord(float start, float duration, std::initializer_list<float> frequencies, Waveform wave,
                                float amplitude, Envelope env) {
    // Each voice at an equal share, so a chord is as loud as a single note.
    const float each = frequencies.size() ? amplitude / static_cast<float>(frequencies.size()) : 0;
    for (float f : frequencies) Tone(start, duration, f, wave, each, env);
    return *this;
}

SynthBuffer& SynthBuffer::Noise(float start, float duration, float amplitude, Envelope env, float cutoff, uint32_t seed) {
    const int begin = Index(start);
    const int end = Index(start + duration);
    const float dt = 1.0f / static_cast<float>(_sampleRate);
    // Without a cutoff the factor is 1, and the filter passes each noise value through unchanged.
    const float a = cutoff > 0 ? 1.0f - std::exp(-kTwoPi * cutoff * dt) : 1.0f;
    float filtered = 0;
    for (int i = begin; i < end; ++i) {
        const float t = static_cast<float>(i - begin) * dt;
        // Hashing the offset from begin gives a burst the same noise wherever it starts.
        filtered += a * (HashNoise(static_cast<uint32_t>(i - begin), seed) - filtered);
        _samples[static_cast<size_t>(i)] += filtered * amplitude * env.At(t, duration);
    }
    return *this;
}

SynthBuffer& SynthBuffer::Mix(const SynthBuffer& other, float start, float gain) {
    const int begin = Index(start);
    // Source samples per sample written here. Mixing 22050 Hz into 44100 Hz gives 0.5, so output
    // sample 3 reads position 1.5, the mean of source samples 1 and 2.
    const float step = static_cast<float>(other._sampleRate) / static_cast<float>(_sampleRate);
    const int held = static_cast<int>(_samples.size());
    const int otherHeld = static_cast<int>(other._samples.size());
    for (int i = begin; i < held; ++i) {
        const float src = static_cast<float>(i - begin) * step;
        const int k = static_cast<int>(src);
        // The last source sample has no right neighbour to blend with, so it is added alone and
        // mixing ends. An empty source stops here at once.
        if (k + 1 >= otherHeld) {
            if (k < otherHeld) _samples[static_cast<size_t>(i)] += other._samples[static_cast<size_t>(k)] * gain;
            break;
        }
        const float f = src - static_cast<float>(k);
        const float v = other._samples[static_cast<size_t>(k)] * (1 - f) + other._samples[static_cast<size_t>(k + 1)] * f;
        _samples[static_cast<size_t>(i)] += v * gain;
    }
    return *this;
}

SynthBuffer& SynthBuffer::Echo(float delay, float decay, int repeats) {
    const int offset = std::max(1, Index(delay));
    // Repeats read this copy; reading _samples would echo the echoes already added. With decay 0.5
    // the gains are 0.5, 0.25 and 0.125.
    const std::vector<float> dry = _samples;
    float gain = 1.0f;
    for (int r = 1; r <= repeats; ++r) {
        gain *= decay;
        const size_t shift = static_cast<size_t>(offset) * static_cast<size_t>(r);
        for (size_t i = shift; i < _samples.size(); ++i) _samples[i] += dry[i - shift] * gain;
    }
    return *this;
}

SynthBuffer& SynthBuffer::LowPass(float cutoff) {
    // Cutoffs below 1 Hz count as 1 Hz, so 0 filters heavily here, unlike in Noise.
    const float a = 1.0f - std::exp(-kTwoPi * std::max(1.0f, cutoff) / static_cast<float>(_sampleRate));
    float y = 0;
    for (float& s : _samples) {
        y += a * (s - y);
        s = y;
    }
    return *this;
}

SynthBuffer& SynthBuffer::HighPass(float cutoff) {
    const float a = 1.0f - std::exp(-kTwoPi * std::max(1.0f, cutoff) / static_cast<float>(_sampleRate));
    float low = 0;
    for (float& s : _samples) {
        // Tracks the low-pass of the input; subtracting it leaves the high part. It must be
        // updated before s is overwritten.
        low += a * (s - low);
        s -= low;
    }
    return *this;
}

SynthBuffer& SynthBuffer::Gain(float gain) {
    for (float& s : _samples) s *= gain;
    return *this;
}

float SynthBuffer::Peak() const {
    float peak = 0;
    for (float s : _samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

SynthBuffer& SynthBuffer::Normalize(float peak) {
    const float current = Peak();
    // Near-silent buffers are left alone, which avoids dividing by zero or blowing up rounding
    // residue.
    if (current > 1e-6f) Gain(peak / current);
    return *this;
}

SynthBuffer& SynthBuffer::FadeIn(float seconds) {
    const int n = Index(seconds);
    // The first sample becomes 0 and sample n keeps its full level. When n is 0 the loop, and so
    // the division, never runs.
    for (int i = 0; i < n; ++i) _samples[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(n);
    return *this;
}

SynthBuffer& SynthBuffer::FadeOut(float seconds) {
    const int n = Index(seconds);
    const int count = static_cast<int>(_samples.size());
    // Mirrors FadeIn from the last sample backwards; Index keeps n within count, so the subscript
    // cannot go negative.
    for (int i = 0; i < n; ++i) _samples[static_cast<size_t>(count - 1 - i)] *= static_cast<float>(i) / static_cast<float>(n);
    return *this;
}

SynthBuffer& SynthBuffer::SmoothLoopEnds(float seconds) { return FadeIn(seconds).FadeOut(seconds); }

std::shared_ptr<AudioClip> SynthBuffer::ToClip(std::string name) const {
    if (_silent) return AudioClip::Silent(std::move(name), _sampleRate, 1, _count);
    std::vector<int16_t> pcm(_samples.size());
    for (size_t i = 0; i < _samples.size(); ++i) {
        // Clamping comes before scaling so the result fits 16 bits: full scale maps to 32767 and
        // -32767.
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(_samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    return AudioClip::Create(std::move(name), _sampleRate, 1, std::move(pcm));
}

}  // namespace engine
