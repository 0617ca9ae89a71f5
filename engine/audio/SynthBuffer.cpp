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
    return static_cast<float>(h >> 8) / 8388608.0f - 1.0f;
}

}  // namespace

float Envelope::At(float t, float duration) const {
    if (t < 0 || t > duration) return 0;
    float level;
    if (t < attack) {
        level = attack > 0 ? t / attack : 1.0f;
    } else if (t < attack + decay) {
        level = 1.0f - (1.0f - sustain) * ((t - attack) / decay);
    } else {
        level = sustain;
    }
    const float untilEnd = duration - t;
    if (release > 0 && untilEnd < release) level *= untilEnd / release;
    return level;
}

namespace {
thread_local int t_silence = 0;
}

SynthBuffer::Silence::Silence() { ++t_silence; }
SynthBuffer::Silence::~Silence() { --t_silence; }

SynthBuffer::SynthBuffer(float seconds, int sampleRate)
    : sampleRate_(std::max(1000, sampleRate)),
      count_(static_cast<int>(std::max(0.0f, seconds) * static_cast<float>(sampleRate_) + 0.5f)),
      silent_(t_silence > 0),
      samples_(silent_ ? 0 : static_cast<size_t>(count_), 0.0f) {}

float SynthBuffer::Note(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

// Clamped to the samples held: nothing at all in a silent buffer.
int SynthBuffer::Index(float seconds) const {
    return std::clamp(static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate_))), 0,
                      static_cast<int>(samples_.size()));
}

template <typename Phase>
SynthBuffer& SynthBuffer::Oscillate(float start, float duration, Waveform wave, float amplitude, const Envelope& env,
                                    Phase phaseStep) {
    const int begin = Index(start);
    const int end = Index(start + duration);
    const float dt = 1.0f / static_cast<float>(sampleRate_);
    float phase = 0;
    for (int i = begin; i < end; ++i) {
        const float t = static_cast<float>(i - begin) * dt;
        samples_[static_cast<size_t>(i)] += Wave(wave, phase) * amplitude * env.At(t, duration);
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
    const float dt = 1.0f / static_cast<float>(sampleRate_);
    const float a = cutoff > 0 ? 1.0f - std::exp(-kTwoPi * cutoff * dt) : 1.0f;
    float filtered = 0;
    for (int i = begin; i < end; ++i) {
        const float t = static_cast<float>(i - begin) * dt;
        filtered += a * (HashNoise(static_cast<uint32_t>(i - begin), seed) - filtered);
        samples_[static_cast<size_t>(i)] += filtered * amplitude * env.At(t, duration);
    }
    return *this;
}

SynthBuffer& SynthBuffer::Mix(const SynthBuffer& other, float start, float gain) {
    const int begin = Index(start);
    const float step = static_cast<float>(other.sampleRate_) / static_cast<float>(sampleRate_);
    const int held = static_cast<int>(samples_.size());
    const int otherHeld = static_cast<int>(other.samples_.size());
    for (int i = begin; i < held; ++i) {
        const float src = static_cast<float>(i - begin) * step;
        const int k = static_cast<int>(src);
        if (k + 1 >= otherHeld) {
            if (k < otherHeld) samples_[static_cast<size_t>(i)] += other.samples_[static_cast<size_t>(k)] * gain;
            break;
        }
        const float f = src - static_cast<float>(k);
        const float v = other.samples_[static_cast<size_t>(k)] * (1 - f) + other.samples_[static_cast<size_t>(k + 1)] * f;
        samples_[static_cast<size_t>(i)] += v * gain;
    }
    return *this;
}

SynthBuffer& SynthBuffer::Echo(float delay, float decay, int repeats) {
    const int offset = std::max(1, Index(delay));
    const std::vector<float> dry = samples_;
    float gain = 1.0f;
    for (int r = 1; r <= repeats; ++r) {
        gain *= decay;
        const size_t shift = static_cast<size_t>(offset) * static_cast<size_t>(r);
        for (size_t i = shift; i < samples_.size(); ++i) samples_[i] += dry[i - shift] * gain;
    }
    return *this;
}

SynthBuffer& SynthBuffer::LowPass(float cutoff) {
    const float a = 1.0f - std::exp(-kTwoPi * std::max(1.0f, cutoff) / static_cast<float>(sampleRate_));
    float y = 0;
    for (float& s : samples_) {
        y += a * (s - y);
        s = y;
    }
    return *this;
}

SynthBuffer& SynthBuffer::HighPass(float cutoff) {
    const float a = 1.0f - std::exp(-kTwoPi * std::max(1.0f, cutoff) / static_cast<float>(sampleRate_));
    float low = 0;
    for (float& s : samples_) {
        low += a * (s - low);
        s -= low;
    }
    return *this;
}

SynthBuffer& SynthBuffer::Gain(float gain) {
    for (float& s : samples_) s *= gain;
    return *this;
}

float SynthBuffer::Peak() const {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

SynthBuffer& SynthBuffer::Normalize(float peak) {
    const float current = Peak();
    if (current > 1e-6f) Gain(peak / current);
    return *this;
}

SynthBuffer& SynthBuffer::FadeIn(float seconds) {
    const int n = Index(seconds);
    for (int i = 0; i < n; ++i) samples_[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(n);
    return *this;
}

SynthBuffer& SynthBuffer::FadeOut(float seconds) {
    const int n = Index(seconds);
    const int count = static_cast<int>(samples_.size());
    for (int i = 0; i < n; ++i) samples_[static_cast<size_t>(count - 1 - i)] *= static_cast<float>(i) / static_cast<float>(n);
    return *this;
}

SynthBuffer& SynthBuffer::SmoothLoopEnds(float seconds) { return FadeIn(seconds).FadeOut(seconds); }

std::shared_ptr<AudioClip> SynthBuffer::ToClip(std::string name) const {
    if (silent_) return AudioClip::Silent(std::move(name), sampleRate_, 1, count_);
    std::vector<int16_t> pcm(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f));
    }
    return AudioClip::Create(std::move(name), sampleRate_, 1, std::move(pcm));
}

}  // namespace engine
