/*
 * Synthesizes the game's music and effects in code. Each clip function fills SynthBuffers with
 * tones, sweeps and noise and ends in Finish for a one-shot or LoopClip for a loop; songs get
 * there through RenderSong. The table kRecipes pairs the functions with their playback settings,
 * and Build turns it into a Bank. One shared future, guarded by a mutex, holds that bank, so a
 * build started in the background and callers who need it now meet in the same work. A second,
 * silent bank is built separately and only measures the clips.
 */
#include "game/services/SoundBank.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace game {

namespace {

using engine::AudioClip;
using engine::Envelope;
using engine::SynthBuffer;
using engine::Waveform;
using Clip = std::shared_ptr<AudioClip>;

// Samples per second. LoopClip converts seconds to sample indices with it, so it has to agree with
// the rate the SynthBuffers render at; otherwise the loops would be cut at the wrong length.
constexpr int kRate = 44100;

// Turns a MIDI note number into the pitch that Tone and Chord take; 12 more is an octave higher.
// Sounds below that pass plain numbers instead give Hz.
float N(int midi) { return SynthBuffer::Note(midi); }

// Envelopes used throughout: attack, decay, sustain level, release.
constexpr Envelope kFlat{0, 0, 1, 0};  // a drone that must not dip at a loop seam
// With a sustain level of 0 the sound has died away after `decay` seconds, however long the tone
// itself is.
constexpr Envelope Pluck(float decay, float release = 0.03f) { return {0.002f, decay, 0.0f, release}; }
// Unlike Pluck it settles at `sustain` and holds that until the release, and its 1 ms attack makes
// for a hard start.
constexpr Envelope Strike(float decay, float sustain, float release) { return {0.001f, decay, sustain, release}; }

// The buffer as a clip: from `skip` seconds on, `loop` seconds long, with whatever rings on past
// the end (echo tails, last notes) added back onto the start, as it would sound when the clip
// repeats. Rendering a periodic sound twice and skipping the first period drops the filters'
// start-up, so the seam is exactly continuous. Normalized to `peak` after the fold.
Clip LoopClip(const SynthBuffer& buffer, float skip, float loop, float peak, std::string name) {
    const std::vector<float>& in = buffer.Samples();
    // Capped at the buffer's end, so a skip beyond it leaves nothing to fold and not an index out
    // of range. A skip of 2 s is 88200 samples.
    const size_t from = std::min(in.size(), static_cast<size_t>(std::lround(skip * static_cast<float>(kRate))));
    // At least one sample, because the fold below takes a remainder by this length.
    const size_t length = std::max<size_t>(1, static_cast<size_t>(std::lround(loop * static_cast<float>(kRate))));
    // A silent buffer needs no folding: only the name and the length matter, and both are the same
    // as for the audible clip.
    if (buffer.IsSilent()) return AudioClip::Silent(std::move(name), kRate, 1, static_cast<int>(length));
    std::vector<float> folded(length, 0.0f);
    // For a 2 s loop of 88200 samples, the sample 90000 past `from` is added onto position 1800.
    // Adding, not overwriting, is what lets a tail ring over the start of the loop.
    for (size_t i = from; i < in.size(); ++i) folded[(i - from) % length] += in[i];
    float current = 0;
    for (float s : folded) current = std::max(current, std::fabs(s));
    // A practically silent sum stays at zero; dividing by its peak would give an enormous or
    // infinite gain.
    const float gain = current > 1e-6f ? peak / current : 0.0f;
    std::vector<int16_t> pcm(length);
    for (size_t i = 0; i < length; ++i) {
        // The clamp catches rounding beyond full scale before the narrowing cast. A peak of 0.8
        // comes out as 26214.
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(folded[i] * gain, -1.0f, 1.0f) * 32767.0f));
    }
    return AudioClip::Create(std::move(name), kRate, 1, std::move(pcm));
}

// A one-shot clip: echo tails cut by the buffer's end fade out instead of ending in a tick.
Clip Finish(SynthBuffer& buffer, float peak, std::string name) {
    // The fade runs first, so the peak is measured on what is really left of the sound. The
    // caller's buffer is changed in the process.
    return buffer.FadeOut(0.02f).Normalize(peak).ToClip(std::move(name));
}

// ---- Drums -------------------------------------------------------------------------------

void Kick(SynthBuffer& b, float t, float gain) {
    // The body is a sine falling from 150 to 45 Hz; the 12 ms of noise on the next line adds the
    // click of the beater.
    b.Sweep(t, 0.24f, 150.0f, 45.0f, Waveform::Sine, gain, Strike(0.06f, 0.5f, 0.12f));
    b.Noise(t, 0.012f, 0.25f * gain, Strike(0.004f, 0.0f, 0.004f), 3500.0f, 101);
}

// Kept apart from SnareNoise because the noise's track is high-passed at 1200 Hz, which would take
// this 185 Hz tone away. RenderSong puts the body on the kick's track instead.
void SnareBody(SynthBuffer& b, float t, float gain) {
    b.Tone(t, 0.09f, 185.0f, Waveform::Triangle, gain, Strike(0.03f, 0.2f, 0.05f));
}

void SnareNoise(SynthBuffer& b, float t, float gain) {
    b.Noise(t, 0.2f, gain, Strike(0.04f, 0.25f, 0.12f), 7000.0f, 103);
}

// Open and closed differ in length and decay only, 0.22 s against 0.05 s. The thin metallic colour
// comes from the high-pass that RenderSong applies to the whole hat track.
void Hat(SynthBuffer& b, float t, float gain, bool open) {
    b.Noise(t, open ? 0.22f : 0.05f, gain, open ? Strike(0.05f, 0.3f, 0.14f) : Strike(0.015f, 0.1f, 0.03f), 0.0f, 107);
}

// ---- Songs -------------------------------------------------------------------------------

struct NoteEvent {
    float beat;    // from the start of the song
    float length;  // beats
    // An absolute MIDI note in a melody, but in a style's bass the semitones above the bar's root;
    // there `beat` counts from the start of the bar as well.
    int midi;
};

// How one bar is played, repeated over every bar of a song.
struct SongStyle {
    float bpm = 120;
    // Beats of the bar (0..3.5) that the kick, the snare and the hats play on.
    std::vector<float> kicks{}, snares{}, hats{}, openHats{};
    // The snare's noise plays at the full snareGain and its body at half of it.
    float kickGain = 0, snareGain = 0, hatGain = 0;
    // The bass: (beat, length in beats, semitones above the bar's root).
    std::vector<NoteEvent> bass{};
    Waveform bassWave = Waveform::Triangle;
    float bassGain = 0, bassCutoff = 800;
    // A gain of 0 leaves the pad out.
    float padGain = 0, padCutoff = 1500;
    // Arpeggio over the chord an octave up: notes per beat (0: none), length in beats.
    int arpPerBeat = 0;
    float arpLength = 0, arpGain = 0;
    Waveform leadWave = Waveform::Triangle;
    float leadGain = 0, leadCutoff = 4000;
    // Shared by the arpeggio and the lead. Given in beats so that the echo stays in time with the
    // tempo: 0.75 beats are 0.375 s at 120 beats per minute.
    float echoBeats = 0.75f, echoDecay = 0.3f;
};

struct SongSpec {
    // Chords and roots are indexed by bar without a check, so both need at least this many
    // entries.
    int bars;
    std::vector<std::array<int, 3>> chords;  // per bar, MIDI notes of a mid voicing
    std::vector<int> roots;                  // per bar, MIDI bass root
    std::vector<NoteEvent> melody;
};

// Renders the song with one extra bar of tail and folds that onto the start: the loop is seamless
// and its first bar already carries the echo and release of the last. Each instrument is rendered,
// filtered and mixed in before the next one starts, so only two song-long buffers are ever held.
Clip RenderSong(const SongSpec& song, const SongStyle& style, float peak, std::string name) {
    // At 100 beats per minute a beat is 0.6 s and a bar of four beats 2.4 s, so eight bars loop
    // after 19.2 s and 21.6 s are rendered.
    const float beat = 60.0f / style.bpm;
    const float bar = 4.0f * beat;
    const float loop = bar * static_cast<float>(song.bars);
    const float total = loop + bar;
    auto barStart = [bar](int b) { return bar * static_cast<float>(b); };

    SynthBuffer mix(total);
    // Each track spans the full length and is mixed in at 0, which keeps all the instruments on
    // one time line.
    auto track = [&mix, total](auto&& render) {
        SynthBuffer t(total);
        render(t);
        mix.Mix(t, 0);
    };
    track([&](SynthBuffer& drums) {
        for (int b = 0; b < song.bars; ++b) {
            for (float k : style.kicks) Kick(drums, barStart(b) + k * beat, style.kickGain);
            for (float s : style.snares) SnareBody(drums, barStart(b) + s * beat, 0.5f * style.snareGain);
        }
    });
    track([&](SynthBuffer& hats) {
        for (int b = 0; b < song.bars; ++b) {
            for (float h : style.hats) Hat(hats, barStart(b) + h * beat, style.hatGain, false);
            for (float h : style.openHats) Hat(hats, barStart(b) + h * beat, style.hatGain, true);
        }
        // Filtered once for the whole track, not per hit; this is why the hats cannot share a
        // buffer with the kick.
        hats.HighPass(7000.0f);
    });
    track([&](SynthBuffer& snare) {
        for (int b = 0; b < song.bars; ++b) {
            for (float s : style.snares) SnareNoise(snare, barStart(b) + s * beat, style.snareGain);
        }
        snare.HighPass(1200.0f);
    });
    track([&](SynthBuffer& bass) {
        for (int b = 0; b < song.bars; ++b) {
            const int root = song.roots[static_cast<size_t>(b)];
            for (const NoteEvent& n : style.bass) {
                // The pattern is transposed by the bar's root: offset 7 over root 36 plays note
                // 43, a fifth above it.
                bass.Tone(barStart(b) + n.beat * beat, n.length * beat, N(root + n.midi), style.bassWave,
                          style.bassGain, {0.004f, 0.08f, 0.7f, 0.04f});
            }
        }
        bass.LowPass(style.bassCutoff);
    });
    track([&](SynthBuffer& pad) {
        if (style.padGain > 0) {
            for (int b = 0; b < song.bars; ++b) {
                const std::array<int, 3>& chord = song.chords[static_cast<size_t>(b)];
                // Each chord is held a quarter of a beat into the next bar, so that its end
                // overlaps the next chord's 0.12 s attack and no gap is heard at the bar line.
                pad.Chord(barStart(b), bar + 0.25f * beat, {N(chord[0]), N(chord[1]), N(chord[2])}, Waveform::Saw,
                          style.padGain, {0.12f, 0.3f, 0.75f, 0.3f});
            }
        }
        // Two passes of the same filter cut more steeply than one, which takes the buzz out of the
        // saw wave.
        pad.LowPass(style.padCutoff).LowPass(style.padCutoff);
    });
    track([&](SynthBuffer& arp) {
        if (style.arpPerBeat > 0) {
            // Indices into the three chord notes, read in a cycle of eight: two notes per beat
            // play it once a bar, four per beat twice.
            static constexpr std::array<int, 8> kOrder{0, 1, 2, 1, 0, 2, 1, 2};
            const int steps = 4 * style.arpPerBeat;
            const float step = beat / static_cast<float>(style.arpPerBeat);
            for (int b = 0; b < song.bars; ++b) {
                const std::array<int, 3>& chord = song.chords[static_cast<size_t>(b)];
                for (int i = 0; i < steps; ++i) {
                    // The chord {60, 64, 67} is played as 72, 76, 79, 76, 72, 79, 76, 79.
                    const int note = chord[static_cast<size_t>(kOrder[static_cast<size_t>(i) % kOrder.size()])] + 12;
                    arp.Tone(barStart(b) + step * static_cast<float>(i), style.arpLength * beat, N(note),
                             Waveform::Triangle, style.arpGain, Pluck(0.6f * style.arpLength * beat));
                }
            }
        }
        // The filter comes before the echo, so the repeats are as soft as the notes themselves.
        // The echo's delay is turned from beats into seconds here.
        arp.LowPass(5000.0f).Echo(style.echoBeats * beat, style.echoDecay, 2);
    });
    track([&](SynthBuffer& lead) {
        for (const NoteEvent& n : song.melody) {
            // Melody beats count from the start of the song, so no bar offset is added.
            const float start = n.beat * beat;
            const float length = n.length * beat;
            lead.Tone(start, length, N(n.midi), style.leadWave, style.leadGain, {0.01f, 0.12f, 0.65f, 0.08f});
            // A quiet octave above makes the lead shine without making it louder.
            lead.Tone(start, length, N(n.midi + 12), Waveform::Sine, 0.2f * style.leadGain, {0.01f, 0.1f, 0.4f, 0.08f});
        }
        lead.LowPass(style.leadCutoff).Echo(style.echoBeats * beat, style.echoDecay, 3);
    });
    // Takes out rumble too low to hear, which would otherwise raise the measured peak and make the
    // normalized song quieter.
    mix.HighPass(30.0f);
    // Nothing is skipped: the extra bar at the end holds only tails, and the fold lays them over
    // the first bar.
    return LoopClip(mix, 0, loop, peak, std::move(name));
}

// The menu: an easy-going C major tune at 100 beats per minute.
Clip MainMenuMusic() {
    // Each row of the melody is one bar of four beats, 32 beats in all, the last note ending at
    // 31.5. A change to the number of bars has to be made in the chords, the roots and the melody
    // together.
    const SongSpec song{
        .bars = 8,
        .chords = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65},
                   {60, 64, 67}, {59, 62, 67}, {57, 60, 65}, {59, 62, 67}},
        .roots = {36, 43, 45, 41, 36, 43, 41, 43},
        .melody = {
            {0, 1, 76}, {1, 1, 79}, {2, 0.5f, 81}, {2.5f, 1.5f, 79},
            {4, 1, 74}, {5, 1, 79}, {6, 1, 71}, {7, 1, 74},
            {8, 1, 72}, {9, 1, 76}, {10, 1.5f, 81}, {11.5f, 0.5f, 79},
            {12, 1.5f, 77}, {13.5f, 0.5f, 76}, {14, 2, 72},
            {16, 1, 76}, {17, 1, 79}, {18, 1, 84}, {19, 0.5f, 83}, {19.5f, 0.5f, 81},
            {20, 2, 79}, {22, 1, 74}, {23, 1, 79},
            {24, 1, 81}, {25, 0.5f, 79}, {25.5f, 0.5f, 77}, {26, 1, 76}, {27, 1, 72},
            {28, 2, 74}, {30, 1.5f, 67},
        }};
    // The last bass note of a bar, 7 semitones up, leads onward: over the first root, 36, it is
    // 43, which is the second bar's root.
    const SongStyle style{
        .bpm = 100,
        .kicks = {0, 2.5f},
        .snares = {1, 3},
        .hats = {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f},
        .kickGain = 0.55f,
        .snareGain = 0.16f,
        .hatGain = 0.05f,
        .bass = {{0, 0.9f, 0}, {1.5f, 0.45f, 0}, {2, 0.9f, 0}, {3.5f, 0.45f, 7}},
        .bassWave = Waveform::Triangle,
        .bassGain = 0.42f,
        .bassCutoff = 900,
        .padGain = 0.3f,
        .padCutoff = 1400,
        .arpPerBeat = 2,
        .arpLength = 0.4f,
        .arpGain = 0.09f,
        .leadWave = Waveform::Triangle,
        .leadGain = 0.3f,
        .leadCutoff = 4500,
        .echoBeats = 0.75f,
        .echoDecay = 0.3f};
    return RenderSong(song, style, 0.8f, "MainMenu");
}

// The run: a driving A minor groove at 124 beats per minute.
Clip InGameMusic() {
    // The loop lasts about 15.5 s. Its last bar is an E major chord, whose G sharp pulls back to
    // the A minor the loop starts with.
    const SongSpec song{
        .bars = 8,
        .chords = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62},
                   {57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {56, 59, 64}},
        .roots = {45, 41, 36, 43, 45, 41, 36, 40},
        .melody = {
            {0, 0.5f, 69}, {0.5f, 0.5f, 72}, {1, 0.5f, 76}, {1.5f, 1, 81}, {2.5f, 0.5f, 79}, {3, 1, 76},
            {4, 0.5f, 77}, {4.5f, 0.5f, 76}, {5, 1, 72}, {6, 0.5f, 69}, {6.5f, 0.5f, 72}, {7, 1, 77},
            {8, 0.5f, 79}, {8.5f, 0.5f, 76}, {9, 0.5f, 72}, {9.5f, 0.5f, 76}, {10, 1, 79}, {11, 1, 84},
            {12, 1, 83}, {13, 0.5f, 81}, {13.5f, 0.5f, 79}, {14, 2, 74},
            {16, 0.5f, 69}, {16.5f, 0.5f, 72}, {17, 0.5f, 76}, {17.5f, 1, 81}, {18.5f, 0.5f, 79}, {19, 1, 76},
            {20, 0.5f, 77}, {20.5f, 0.5f, 76}, {21, 1, 72}, {22, 0.5f, 69}, {22.5f, 0.5f, 72}, {23, 1, 77},
            {24, 0.5f, 76}, {24.5f, 0.5f, 79}, {25, 1, 84}, {26, 0.5f, 83}, {26.5f, 0.5f, 79}, {27, 1, 76},
            {28, 1, 80}, {29, 1, 83}, {30, 0.5f, 88}, {30.5f, 0.5f, 86}, {31, 1, 83},
        }};
    // No arpeggio is set, so arpPerBeat stays 0 and that track is silent. The four kicks, one on
    // each beat, and the octave jumps in the bass carry the drive instead.
    const SongStyle style{
        .bpm = 124,
        .kicks = {0, 1, 2, 3},
        .snares = {1, 3},
        .hats = {0.5f, 1.5f, 2.5f, 3.25f},
        .openHats = {3.5f},
        .kickGain = 0.6f,
        .snareGain = 0.22f,
        .hatGain = 0.07f,
        .bass = {{0, 0.45f, 0}, {0.5f, 0.45f, 0}, {1, 0.45f, 12}, {1.5f, 0.45f, 0},
                 {2, 0.45f, 0}, {2.5f, 0.45f, 12}, {3, 0.45f, 7}, {3.5f, 0.45f, 0}},
        .bassWave = Waveform::Saw,
        .bassGain = 0.3f,
        .bassCutoff = 700,
        .padGain = 0.18f,
        .padCutoff = 1800,
        .leadWave = Waveform::Square,
        .leadGain = 0.16f,
        .leadCutoff = 3200,
        .echoBeats = 0.75f,
        .echoDecay = 0.28f};
    return RenderSong(song, style, 0.8f, "InGame");
}

// The scooter flight: a soaring D major theme at 136 beats per minute.
Clip ScooterMusic() {
    // The loop lasts about 14.1 s. It ends on an A major chord, which leads back to D, and the
    // melody leaves the last beat free before it starts again.
    const SongSpec song{
        .bars = 8,
        .chords = {{62, 66, 69}, {61, 64, 69}, {59, 62, 66}, {59, 62, 67},
                   {62, 66, 69}, {61, 64, 69}, {59, 62, 67}, {61, 64, 69}},
        .roots = {38, 45, 47, 43, 38, 45, 43, 45},
        .melody = {
            {0, 2, 78}, {2, 2, 81},
            {4, 2, 76}, {6, 2, 85},
            {8, 1.5f, 86}, {9.5f, 0.5f, 83}, {10, 2, 78},
            {12, 2, 79}, {14, 1, 83}, {15, 1, 86},
            {16, 2, 81}, {18, 2, 78},
            {20, 1, 76}, {21, 1, 81}, {22, 2, 85},
            {24, 1, 83}, {25, 1, 81}, {26, 1, 79}, {27, 1, 83},
            {28, 3, 81},
        }};
    // Four arpeggio notes per beat start about 0.11 s apart and last 0.22 beats, about 0.10 s, so
    // each is over before the next begins.
    const SongStyle style{
        .bpm = 136,
        .kicks = {0, 1, 2, 3},
        .snares = {1, 3},
        .hats = {0.5f, 1.5f, 2.5f},
        .openHats = {3.5f},
        .kickGain = 0.55f,
        .snareGain = 0.2f,
        .hatGain = 0.06f,
        .bass = {{0, 0.45f, 0}, {0.5f, 0.45f, 12}, {1, 0.45f, 0}, {1.5f, 0.45f, 12},
                 {2, 0.45f, 0}, {2.5f, 0.45f, 12}, {3, 0.45f, 0}, {3.5f, 0.45f, 12}},
        .bassWave = Waveform::Triangle,
        .bassGain = 0.4f,
        .bassCutoff = 1000,
        .padGain = 0.22f,
        .padCutoff = 2200,
        .arpPerBeat = 4,
        .arpLength = 0.22f,
        .arpGain = 0.08f,
        .leadWave = Waveform::Triangle,
        .leadGain = 0.3f,
        .leadCutoff = 5000,
        .echoBeats = 0.75f,
        .echoDecay = 0.35f};
    return RenderSong(song, style, 0.8f, "ScooterMusic");
}

// ---- Runner --------------------------------------------------------------------------------

Clip Jump() {
    // The buffer's length in seconds becomes the clip's length, as in the other one-shots. A sound
    // made longer needs a longer buffer, or its end is cut.
    SynthBuffer b(0.34f);
    b.Sweep(0, 0.22f, 260, 720, Waveform::Triangle, 0.45f, {0.005f, 0.08f, 0.6f, 0.1f});
    // The rush of air over the rising tone. The last argument seeds the noise, so the clip comes
    // out the same on each build.
    b.Noise(0, 0.3f, 0.55f, {0.06f, 0.1f, 0.4f, 0.14f}, 2600, 3);
    b.HighPass(150);
    return Finish(b, 0.75f, "Jump");
}

Clip Land() {
    SynthBuffer b(0.26f);
    // The falling tone carries the weight; the noise below is kept under 700 Hz so that the
    // landing sounds dull and not like a splash.
    b.Sweep(0, 0.2f, 130, 48, Waveform::Sine, 0.9f, Strike(0.06f, 0.4f, 0.1f));
    b.Noise(0, 0.09f, 0.5f, Strike(0.03f, 0.2f, 0.05f), 700, 5);
    return Finish(b, 0.8f, "Land");
}

Clip Slide() {
    SynthBuffer b(0.62f);
    b.Noise(0, 0.62f, 0.8f, {0.04f, 0.15f, 0.6f, 0.3f}, 3000, 7);
    b.Sweep(0, 0.5f, 500, 180, Waveform::Sine, 0.15f, {0.02f, 0.1f, 0.5f, 0.3f});
    // Thins the tail of the sweep too, which ends at 180 Hz, so the slide stays a hiss without a
    // low hum.
    b.HighPass(250);
    return Finish(b, 0.7f, "Slide");
}

Clip Stumble() {
    SynthBuffer b(0.45f);
    b.Noise(0, 0.12f, 0.7f, Strike(0.04f, 0.3f, 0.06f), 1800, 9);
    b.Sweep(0, 0.26f, 220, 70, Waveform::Sine, 0.8f, Strike(0.08f, 0.3f, 0.12f));
    // Starts 30 ms after the knock, so that the impact is heard first and the wobble follows it.
    b.Sweep(0.03f, 0.32f, 440, 300, Waveform::Triangle, 0.25f, Strike(0.1f, 0.3f, 0.15f));
    b.LowPass(4000);
    return Finish(b, 0.85f, "Stumble");
}

Clip SwitchLane() {
    SynthBuffer b(0.2f);
    b.Noise(0, 0.2f, 0.6f, {0.05f, 0.05f, 0.5f, 0.12f}, 4500, 11);
    b.Sweep(0, 0.15f, 500, 850, Waveform::Sine, 0.12f, {0.01f, 0.05f, 0.5f, 0.08f});
    // Takes the weight out of the swish; up to three of these can sound at once, and low parts
    // would pile up.
    b.HighPass(600);
    return Finish(b, 0.6f, "SwitchLane");
}

Clip DeathThump() {
    SynthBuffer b(0.95f);
    b.Sweep(0, 0.6f, 110, 32, Waveform::Sine, 1.0f, Strike(0.15f, 0.5f, 0.35f));
    b.Noise(0, 0.35f, 0.7f, Strike(0.08f, 0.3f, 0.2f), 1200, 13);
    b.Noise(0, 0.04f, 0.5f, Strike(0.01f, 0.3f, 0.02f), 0, 14);
    // The sweep ends at 0.6 s of 0.95 s, which leaves the echo room to die down before Finish
    // fades the end.
    b.Echo(0.11f, 0.25f, 2).LowPass(6000);
    return Finish(b, 0.9f, "DeathThump");
}

Clip GlassBreak() {
    SynthBuffer b(0.85f);
    b.Noise(0, 0.05f, 0.8f, Strike(0.02f, 0.3f, 0.03f), 0, 17);
    b.Noise(0.02f, 0.45f, 0.3f, Strike(0.1f, 0.2f, 0.25f), 0, 19);
    // Shards: short pings scattered over half a second, each its own pitch.
    static constexpr std::array<std::pair<float, float>, 14> kShards{{
        {0.00f, 4200}, {0.02f, 6100}, {0.035f, 3300}, {0.05f, 5200}, {0.07f, 7000}, {0.09f, 3900}, {0.12f, 5800},
        {0.15f, 4600}, {0.19f, 6600}, {0.23f, 3600}, {0.28f, 5400}, {0.34f, 4300}, {0.41f, 6300}, {0.5f, 5000},
    }};
    float gain = 0.3f;
    // Each shard is 7 percent quieter than the one before, from 0.3 for the first to about 0.12
    // for the fourteenth, so the sound thins out as the pieces settle.
    for (const auto& [t, f] : kShards) {
        b.Tone(t, 0.12f, f, Waveform::Sine, gain, Strike(0.02f, 0.3f, 0.08f));
        gain *= 0.93f;
    }
    // The lowest shard is at 3300 Hz, so this cut removes only the low part of the noise.
    b.HighPass(1800).Echo(0.05f, 0.2f, 2);
    return Finish(b, 0.8f, "GlassBreak");
}

Clip Revive() {
    SynthBuffer b(1.4f);
    const std::array<int, 6> arpeggio{72, 76, 79, 84, 88, 91};
    // Notes start 70 ms apart and last 0.6 s, so they pile up into a chord. The last one starts at
    // 0.35 s, just after the sustained chord below has begun to swell in.
    for (size_t i = 0; i < arpeggio.size(); ++i) {
        const float t = 0.07f * static_cast<float>(i);
        b.Tone(t, 0.6f, N(arpeggio[i]), Waveform::Triangle, 0.35f, {0.003f, 0.1f, 0.4f, 0.3f});
    }
    b.Chord(0.3f, 1.05f, {N(72), N(76), N(79), N(84)}, Waveform::Sine, 0.6f, {0.1f, 0.2f, 0.6f, 0.5f});
    b.Echo(0.16f, 0.35f, 3).HighPass(200);
    return Finish(b, 0.8f, "Revive");
}

// ---- Pickups -------------------------------------------------------------------------------

// High and short, so a line of coins turns into a glittering run rather than a drone.
Clip CollectCoin() {
    SynthBuffer b(0.34f);
    b.Tone(0, 0.08f, N(95), Waveform::Triangle, 0.45f, {0.001f, 0.03f, 0.5f, 0.03f});
    // Enters 20 ms before the first note ends, so the two blend into one rising chirp. The quiet
    // sine on the next line doubles it an octave higher.
    b.Tone(0.06f, 0.26f, N(100), Waveform::Triangle, 0.5f, {0.001f, 0.06f, 0.35f, 0.18f});
    b.Tone(0.06f, 0.22f, N(112), Waveform::Sine, 0.1f, {0.001f, 0.03f, 0.2f, 0.15f});
    b.Echo(0.07f, 0.25f, 2).HighPass(300).LowPass(9000);
    return Finish(b, 0.8f, "CollectCoin");
}

Clip MagnetCollect() {
    SynthBuffer b(0.95f), zap(0.95f);
    // Rendered in a buffer of its own so that the low-pass tames the harsh square wave only; the
    // bell notes added to `b` afterwards keep their full brightness.
    zap.Sweep(0, 0.3f, 220, 880, Waveform::Square, 0.25f, {0.005f, 0.1f, 0.6f, 0.1f}).LowPass(2500);
    b.Mix(zap, 0);
    b.Tone(0.25f, 0.15f, N(79), Waveform::Triangle, 0.4f, {0.002f, 0.05f, 0.6f, 0.05f});
    b.Tone(0.38f, 0.45f, N(86), Waveform::Triangle, 0.45f, {0.002f, 0.08f, 0.5f, 0.3f});
    b.Tone(0.38f, 0.45f, N(98), Waveform::Sine, 0.1f, {0.002f, 0.08f, 0.4f, 0.3f});
    b.Echo(0.12f, 0.3f, 2);
    return Finish(b, 0.8f, "MagnetCollect");
}

Clip CoinDoubleCollect() {
    SynthBuffer b(0.95f);
    const std::array<int, 3> run{91, 95, 98};
    for (size_t i = 0; i < run.size(); ++i) {
        b.Tone(0.08f * static_cast<float>(i), 0.1f, N(run[i]), Waveform::Triangle, 0.4f, {0.001f, 0.04f, 0.5f, 0.04f});
    }
    // The three notes of the run start at 0, 0.08 and 0.16 s, so this one at 0.24 s falls on the
    // next step and is held as the goal of the run.
    b.Tone(0.24f, 0.5f, N(103), Waveform::Triangle, 0.45f, {0.001f, 0.08f, 0.4f, 0.3f});
    b.Tone(0.24f, 0.45f, N(110), Waveform::Sine, 0.08f, {0.001f, 0.05f, 0.3f, 0.3f});
    b.Echo(0.09f, 0.3f, 3).HighPass(300).LowPass(9000);
    return Finish(b, 0.8f, "CoinDoubleCollect");
}

Clip ShieldCollect() {
    SynthBuffer b(1.05f), swell(1.05f);
    // Filtered in its own buffer, as a saw chord this wide would be shrill, while the sweep and
    // the high tone below stay unfiltered.
    swell.Chord(0, 0.9f, {N(67), N(71), N(74), N(79)}, Waveform::Saw, 0.5f, {0.05f, 0.2f, 0.6f, 0.4f}).LowPass(2200);
    b.Mix(swell, 0);
    b.Sweep(0, 0.5f, 400, 1600, Waveform::Sine, 0.15f, {0.05f, 0.1f, 0.6f, 0.2f});
    b.Tone(0.3f, 0.5f, N(91), Waveform::Sine, 0.12f, {0.002f, 0.1f, 0.4f, 0.3f});
    b.Echo(0.14f, 0.3f, 2);
    return Finish(b, 0.8f, "ShieldCollect");
}

Clip ScooterCollect() {
    SynthBuffer b(1.0f), rev(1.0f), brass(1.0f);
    // Engine and brass need different cut-offs, 1200 and 3000 Hz, so each has its own buffer. The
    // echo is applied after both are mixed, which places them in the same space.
    rev.Sweep(0, 0.45f, 70, 220, Waveform::Saw, 0.5f, {0.01f, 0.1f, 0.7f, 0.1f}).LowPass(1200);
    brass.Tone(0.3f, 0.15f, N(74), Waveform::Square, 0.2f, {0.005f, 0.05f, 0.7f, 0.04f});
    brass.Tone(0.45f, 0.5f, N(81), Waveform::Square, 0.22f, {0.005f, 0.1f, 0.6f, 0.3f});
    brass.LowPass(3000);
    b.Mix(rev, 0).Mix(brass, 0).Echo(0.12f, 0.25f, 2);
    return Finish(b, 0.8f, "ScooterCollect");
}

// ---- Power-up loops ------------------------------------------------------------------------
// Two-second loops under the music. Drones use frequencies with a whole number of cycles per
// loop and are rendered over two loops of which the second is kept.

constexpr float kPowerUpLoop = 2.0f;

Clip MagnetLoop() {
    SynthBuffer b(2 * kPowerUpLoop);
    // 110 Hz makes 220 whole cycles in the 2 s loop and the 220 Hz tone 440, so both waves meet
    // themselves at the seam. A frequency such as 110.3 would click there.
    b.Tone(0, 2 * kPowerUpLoop, 110, Waveform::Sine, 0.4f, kFlat);
    b.Tone(0, 2 * kPowerUpLoop, 220, Waveform::Triangle, 0.1f, kFlat);
    // Sixteen pulses 0.25 s apart fill both rendered loops, so the half that is kept has eight of
    // them, evenly spaced across the seam.
    for (int i = 0; i < 16; ++i) {
        b.Tone(0.25f * static_cast<float>(i), 0.2f, 330, Waveform::Sine, 0.15f, {0.05f, 0.05f, 0.5f, 0.1f});
    }
    b.LowPass(2000);
    return LoopClip(b, kPowerUpLoop, kPowerUpLoop, 0.6f, "MagnetLoop");
}

Clip CoinDoubleLoop() {
    // Rendered once and not twice: separate notes need no running start. The extra 0.6 s catches
    // the echo of the last ones, which LoopClip adds onto the beginning.
    SynthBuffer b(kPowerUpLoop + 0.6f);
    const std::array<int, 8> twinkle{96, 100, 103, 100, 98, 103, 105, 100};
    for (size_t i = 0; i < twinkle.size(); ++i) {
        b.Tone(0.25f * static_cast<float>(i), 0.2f, N(twinkle[i]), Waveform::Sine, 0.3f, Pluck(0.15f, 0.04f));
    }
    b.Echo(0.125f, 0.3f, 3);
    return LoopClip(b, 0, kPowerUpLoop, 0.5f, "CoinDoubleLoop");
}

Clip ShieldLoop() {
    SynthBuffer b(2 * kPowerUpLoop);
    // 262 and 263 Hz beat once a second: a slow shimmer.
    for (float f : {262.0f, 263.0f, 330.0f, 392.0f}) b.Tone(0, 2 * kPowerUpLoop, f, Waveform::Sine, 0.2f, kFlat);
    // An octave above 262 Hz, and again a whole number of cycles: 1048 in two seconds.
    b.Tone(0, 2 * kPowerUpLoop, 524, Waveform::Triangle, 0.05f, kFlat);
    return LoopClip(b, kPowerUpLoop, kPowerUpLoop, 0.5f, "ShieldLoop");
}

Clip ScooterLoop() {
    SynthBuffer b(2 * kPowerUpLoop);
    // The three tones are 41 Hz and its double and triple, so they fuse into one engine note; each
    // makes a whole number of cycles per loop.
    b.Tone(0, 2 * kPowerUpLoop, 82, Waveform::Saw, 0.4f, kFlat);
    b.Tone(0, 2 * kPowerUpLoop, 41, Waveform::Square, 0.2f, kFlat);
    b.Tone(0, 2 * kPowerUpLoop, 123, Waveform::Saw, 0.1f, kFlat);
    b.LowPass(600).LowPass(900);
    return LoopClip(b, kPowerUpLoop, kPowerUpLoop, 0.6f, "ScooterLoop");
}

// ---- Scooter -------------------------------------------------------------------------------

Clip ScooterStart() {
    SynthBuffer b(1.0f), motor(1.0f);
    motor.Sweep(0, 0.8f, 60, 200, Waveform::Saw, 0.6f, {0.02f, 0.2f, 0.8f, 0.2f});
    // Runs at twice the first sweep's frequency from start to end, so the two rise together as one
    // motor.
    motor.Sweep(0, 0.8f, 120, 400, Waveform::Square, 0.15f, {0.02f, 0.2f, 0.8f, 0.2f});
    motor.LowPass(1500);
    b.Mix(motor, 0);
    b.Noise(0.3f, 0.7f, 0.4f, {0.2f, 0.1f, 0.6f, 0.3f}, 3000, 23);
    return Finish(b, 0.8f, "ScooterStart");
}

// Wind over three seconds; its noise fades out past the loop's end while the start fades in, so
// the fold crossfades the seam.
Clip WindLoop() {
    constexpr float kLoop = 3.0f;
    constexpr float kCross = 0.5f;
    SynthBuffer b(kLoop + kCross);
    // Fades in over the first 0.5 s and out over the last 0.5 s. The sample at 3.25 s is folded
    // onto 0.25 s, where the falling end and the rising start add up, so the wind does not dip at
    // the seam.
    b.Noise(0, kLoop + kCross, 0.6f, {kCross, 0, 1, kCross}, 900, 31);
    b.Noise(0.8f, 1.6f, 0.4f, {0.6f, 0.2f, 0.8f, 0.6f}, 2200, 32);
    // This gust runs until 3.5 s, so its last half second is heard at the start of the next round.
    // The gust above ends at 2.4 s, inside the loop.
    b.Noise(2.2f, 1.3f, 0.35f, {0.5f, 0.2f, 0.8f, 0.5f}, 1600, 33);
    b.HighPass(150);
    return LoopClip(b, 0, kLoop, 0.6f, "WindLoop");
}

Clip ScooterEnd() {
    SynthBuffer b(1.0f), motor(1.0f);
    // The motor runs down from 200 to 45 Hz and is filtered alone, which leaves the noise that
    // follows its own cut-off.
    motor.Sweep(0, 0.9f, 200, 45, Waveform::Saw, 0.6f, {0.005f, 0.2f, 0.6f, 0.4f}).LowPass(1200);
    b.Mix(motor, 0);
    b.Noise(0, 0.4f, 0.5f, Strike(0.1f, 0.3f, 0.25f), 1500, 35);
    return Finish(b, 0.8f, "ScooterEnd");
}

Clip ScooterFall() {
    SynthBuffer b(1.2f);
    // The long falling whistle gives the sense of height; the noise beneath swells more slowly and
    // lasts until the end of the clip.
    b.Sweep(0, 1.1f, 1500, 250, Waveform::Sine, 0.35f, {0.05f, 0.2f, 0.8f, 0.3f});
    b.Noise(0, 1.2f, 0.4f, {0.2f, 0.2f, 0.7f, 0.4f}, 1500, 37);
    return Finish(b, 0.75f, "ScooterFall");
}

Clip ScooterFallLand() {
    SynthBuffer b(0.75f);
    b.Sweep(0, 0.4f, 120, 38, Waveform::Sine, 1.0f, Strike(0.1f, 0.4f, 0.25f));
    b.Noise(0, 0.25f, 0.6f, Strike(0.05f, 0.3f, 0.15f), 900, 39);
    // Three short ticks after the thud, like pieces coming to rest; the uneven spacing keeps them
    // from sounding like a rhythm.
    for (float t : {0.06f, 0.11f, 0.19f}) b.Noise(t, 0.03f, 0.25f, Strike(0.01f, 0.2f, 0.015f), 2500, 40);
    b.Echo(0.09f, 0.2f, 2);
    return Finish(b, 0.9f, "ScooterFallLand");
}

// ---- Menus ---------------------------------------------------------------------------------

Clip AeyZarvo() {
    SynthBuffer b(1.5f), brass(1.5f);
    brass.Tone(0.0f, 0.14f, N(79), Waveform::Saw, 0.35f, {0.01f, 0.05f, 0.7f, 0.04f});
    brass.Tone(0.16f, 0.14f, N(84), Waveform::Saw, 0.35f, {0.01f, 0.05f, 0.7f, 0.04f});
    brass.Tone(0.32f, 0.8f, N(88), Waveform::Saw, 0.38f, {0.01f, 0.1f, 0.6f, 0.4f});
    // The chord enters together with the third and longest note, so the two short notes before it
    // work as a pick-up. The brass is filtered apart from the high sine, which stays clear.
    brass.Chord(0.32f, 0.9f, {N(72), N(76), N(79), N(84)}, Waveform::Saw, 0.5f, {0.02f, 0.15f, 0.5f, 0.5f});
    brass.LowPass(2600).LowPass(4000);
    b.Mix(brass, 0);
    b.Tone(0.32f, 0.7f, N(100), Waveform::Sine, 0.08f, {0.002f, 0.1f, 0.3f, 0.4f});
    b.Echo(0.15f, 0.3f, 3);
    return Finish(b, 0.85f, "AeyZarvo");
}

Clip UpgradePowerup() {
    SynthBuffer b(1.15f), blips(1.15f);
    // The same triad as the chord below, an octave lower. The steps are 0.09 s apart, so the chord
    // at 0.27 s arrives exactly where a fourth note would.
    const std::array<int, 3> run{72, 76, 79};
    for (size_t i = 0; i < run.size(); ++i) {
        const float t = 0.09f * static_cast<float>(i);
        blips.Tone(t, 0.12f, N(run[i]), Waveform::Square, 0.25f, {0.003f, 0.04f, 0.6f, 0.04f});
    }
    blips.LowPass(3500);
    b.Mix(blips, 0);
    b.Chord(0.27f, 0.6f, {N(84), N(88), N(91)}, Waveform::Triangle, 0.55f, {0.003f, 0.1f, 0.5f, 0.35f});
    b.Tone(0.27f, 0.5f, N(96), Waveform::Sine, 0.1f, {0.002f, 0.08f, 0.3f, 0.3f});
    b.Echo(0.13f, 0.3f, 2);
    return Finish(b, 0.8f, "UpgradePowerup");
}

Clip UpgradeFailed() {
    SynthBuffer b(0.5f);
    // Two notes falling from 64 to 60 with 20 ms of silence between them, so that they are heard
    // as two separate buzzes.
    b.Tone(0, 0.16f, N(64), Waveform::Square, 0.4f, {0.002f, 0.05f, 0.7f, 0.04f});
    b.Tone(0.18f, 0.28f, N(60), Waveform::Square, 0.4f, {0.002f, 0.05f, 0.7f, 0.12f});
    b.LowPass(1500);
    return Finish(b, 0.6f, "UpgradeFailed");
}

// Shared by the clips "Click" and "OnClick", which differ in pitch. `pitch` is in Hz, not a MIDI
// note.
Clip Click(float pitch, std::string name) {
    SynthBuffer b(0.08f);
    b.Tone(0, 0.045f, pitch, Waveform::Sine, 0.6f, Strike(0.01f, 0.2f, 0.025f));
    b.Noise(0, 0.012f, 0.4f, Strike(0.004f, 0.2f, 0.006f), 6000, 43);
    b.HighPass(200);
    return Finish(b, 0.7f, std::move(name));
}

Clip Arrow() {
    SynthBuffer b(0.1f);
    b.Sweep(0, 0.08f, 900, 1400, Waveform::Triangle, 0.4f, Strike(0.02f, 0.3f, 0.04f));
    b.Noise(0, 0.06f, 0.2f, {0.01f, 0.02f, 0.3f, 0.03f}, 5000, 45);
    b.HighPass(300);
    // The clip's name differs from the function's; looking it up takes "OnArrow".
    return Finish(b, 0.6f, "OnArrow");
}

// ---- Vehicles ------------------------------------------------------------------------------

// Engines: a drone with a whole number of cycles per loop, and the cylinders' chugs, rendered
// over two loops of which the second is kept.
Clip Engine(float frequency, int chugsPerLoop, float chugCutoff, float cutoff, std::string name) {
    // The loop is 2 s, so the half-frequency wave makes `frequency` cycles in it and the full one
    // twice as many. With a whole number of Hz both close at the seam: for 50 Hz that is 50 and
    // 100 cycles.
    constexpr float kLoop = 2.0f;
    SynthBuffer b(2 * kLoop);
    b.Tone(0, 2 * kLoop, frequency, Waveform::Saw, 0.35f, kFlat);
    b.Tone(0, 2 * kLoop, frequency / 2, Waveform::Square, 0.15f, kFlat);
    // Sixteen chugs give a step of 0.125 s and noise bursts of 0.1 s. The envelope scales with the
    // step, so a faster engine keeps the same shape of chug.
    const float step = kLoop / static_cast<float>(chugsPerLoop);
    for (int i = 0; i < 2 * chugsPerLoop; ++i) {
        const Envelope chug{0.005f, 0.4f * step, 0.3f, 0.3f * step};
        b.Noise(step * static_cast<float>(i), 0.8f * step, 0.3f, chug, chugCutoff, 47);
    }
    b.LowPass(cutoff);
    return LoopClip(b, kLoop, kLoop, 0.6f, std::move(name));
}

Clip Train() {
    SynthBuffer b(4.5f), horn(4.5f);
    // Two horn blasts on the same chord, from 0 to 1.6 s and from 1.9 to 2.9 s, in a buffer of
    // their own so that the low-passes leave the clacks bright.
    horn.Chord(0.0f, 1.6f, {311, 370, 466}, Waveform::Saw, 0.6f, {0.08f, 0.2f, 0.8f, 0.3f});
    horn.Chord(1.9f, 1.0f, {311, 370, 466}, Waveform::Saw, 0.6f, {0.08f, 0.2f, 0.8f, 0.3f});
    horn.LowPass(1400).LowPass(2000);
    b.Mix(horn, 0);
    b.Noise(0, 4.5f, 0.5f, {0.8f, 0.5f, 0.8f, 1.5f}, 250, 41);
    // Wheels over rail joints: clack-clack every 0.6 s, fading with the rumble.
    for (int i = 0; i < 7; ++i) {
        const float t = 0.3f + 0.6f * static_cast<float>(i);
        // Falls in equal steps from 0.35 for the first pair of clacks to 0.0875 for the seventh,
        // at 3.9 s.
        const float gain = 0.35f * (1.0f - static_cast<float>(i) / 8.0f);
        for (float d : {0.0f, 0.12f}) {
            b.Noise(t + d, 0.05f, gain, Strike(0.02f, 0.3f, 0.02f), 1500, 42);
            b.Tone(t + d, 0.06f, 80, Waveform::Sine, gain, Strike(0.02f, 0.3f, 0.03f));
        }
    }
    // A half-second fade lets the train pass away; the 20 ms fade in Finish then only trims what
    // is nearly silent.
    b.FadeOut(0.5f);
    return Finish(b, 0.85f, "Train");
}

// ---- The bank ------------------------------------------------------------------------------

struct Bank {
    // In the order of kRecipes with the extras left out.
    std::vector<AudioManager::CustomAudioClip> entries;
    std::vector<Clip> extras;  // clips of other players than the manager
};

// Music is never dropped for lack of voices; long sounds (power-up loops, wind, vehicles)
// rarely; coins first.
constexpr int kMusicPriority = 0;
constexpr int kLongPriority = 64;
constexpr int kEffectPriority = 128;
// A higher number gives way sooner, so in a long run of coins the coin voices are dropped before a
// jump or a crash.
constexpr int kCoinPriority = 160;

// How a clip of the bank is made and played. An extra is not the audio manager's (its voice
// settings are unused).
struct Recipe {
    // A plain function pointer, so a recipe can carry no state. Clips whose function takes
    // arguments are wrapped in a lambda without captures, which converts to one.
    Clip (*make)();
    float volume;
    int priority;
    bool loop = false;
    int voices = 1;
    bool extra = false;
};

// In the audio manager's registration order.
const Recipe kRecipes[] = {
    {AeyZarvo, 0.9f, kEffectPriority},
    {MainMenuMusic, 0.6f, kMusicPriority, true},
    {InGameMusic, 0.55f, kMusicPriority, true},
    {Jump, 0.8f, kEffectPriority, false, 2},
    // One voice: "Land" is part of "ScooterFallLand", and several voices would reach its voices.
    {Land, 0.8f, kEffectPriority},
    {Slide, 0.8f, kEffectPriority},
    {Stumble, 0.9f, kEffectPriority},
    {SwitchLane, 0.6f, kEffectPriority, false, 3},
    {DeathThump, 1.0f, kEffectPriority},
    {GlassBreak, 0.9f, kEffectPriority},
    {Revive, 0.9f, kEffectPriority},
    {CollectCoin, 0.6f, kCoinPriority, false, 4},
    {MagnetCollect, 0.9f, kEffectPriority},
    {CoinDoubleCollect, 0.9f, kEffectPriority},
    {ShieldCollect, 0.9f, kEffectPriority},
    {ScooterCollect, 0.9f, kEffectPriority},
    {MagnetLoop, 0.35f, kLongPriority, true},
    {CoinDoubleLoop, 0.3f, kLongPriority, true},
    {ShieldLoop, 0.35f, kLongPriority, true},
    {ScooterLoop, 0.4f, kLongPriority, true},
    {ScooterStart, 0.9f, kEffectPriority},
    {WindLoop, 0.45f, kLongPriority, true},
    {ScooterMusic, 0.55f, kMusicPriority, true},
    {ScooterEnd, 0.9f, kEffectPriority},
    {ScooterFall, 0.9f, kEffectPriority},
    {ScooterFallLand, 1.0f, kEffectPriority},
    {UpgradePowerup, 0.9f, kEffectPriority},
    {UpgradeFailed, 0.7f, kEffectPriority},
    {[] { return Click(1400, "Click"); }, 0.8f, kEffectPriority, false, 2},
    {[] { return Engine(50, 16, 300, 500, "Bus"); }, 0.5f, kLongPriority, true},
    {[] { return Engine(90, 24, 800, 900, "Taxi"); }, 0.45f, kLongPriority, true},
    {Train, 0.9f, kLongPriority},
    {[] { return Click(1800, "OnClick"); }, 0, 0, false, 1, true},
    {Arrow, 0, 0, false, 1, true},
};

AudioManager::CustomAudioClip Entry(Clip clip, const Recipe& recipe) {
    AudioManager::CustomAudioClip e;
    // Read before the next line moves the pointer out and leaves `clip` null.
    e.Name = clip->Name();
    e.Clip = std::move(clip);
    e.IsLoop = recipe.loop;
    e.ClipCount = recipe.voices;
    e.Volume = recipe.volume;
    e.Pitch = 1.0f;
    e.Priority = recipe.priority;
    return e;
}

// Every clip is made from its recipe alone (the noise of each is seeded by the clip), so they
// are made on several threads, the music first in line: the three songs set how long the bank
// takes, and each thread holds a song's buffers while it works, so more than four threads add
// memory and no speed. Where no thread can be started the rest are made here.
constexpr size_t kMaxThreads = 4;

// Clips made so far by the build under way, for its progress.
std::atomic<size_t> g_clipsMade{0};

// Threads take the next index in `order` until none is left and store each clip at its table
// position, so the result matches kRecipes whichever thread made it. Each slot is written by one
// thread only, so the vector needs no lock.
std::vector<Clip> MakeClips() {
    constexpr size_t count = std::size(kRecipes);
    std::array<size_t, count> order{};
    for (size_t i = 0; i < count; ++i) order[i] = i;
    // The order begins 1, 2, 22, the songs, then 32 and 33, since the two extras have an unused
    // priority of 0 as well, then the rest as in the table. The stable form keeps the songs ahead
    // of those extras.
    std::stable_partition(order.begin(), order.end(), [](size_t i) { return kRecipes[i].priority == kMusicPriority; });
    std::vector<Clip> clips(count);
    std::atomic<size_t> next{0};
    auto work = [&clips, &next, &order] {
        // fetch_add gives out each index once. Relaxed order is enough, because the finished clips
        // are read only after the threads have been joined.
        for (size_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
            clips[order[k]] = kRecipes[order[k]].make();
            g_clipsMade.fetch_add(1, std::memory_order_relaxed);
        }
    };
    // Eight cores give three helpers beside the calling thread. hardware_concurrency may return 0
    // when the number is unknown; that counts as 1, and all the work is done here.
    const size_t helpers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), kMaxThreads) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    try {
        for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    } catch (const std::system_error& e) {
        engine::Log::Warning("Sound bank: {} threads started of {} ({})", threads.size(), helpers, e.what());
    }
    // The calling thread takes clips too, which is also what finishes the work when no helper
    // could be started.
    work();
    // The helpers use this function's locals by reference, so they have to be finished before it
    // returns.
    for (std::thread& t : threads) t.join();
    return clips;
}

// Silent, the recipes run on this thread alone: they only measure.
std::vector<Clip> MakeSilentClips() {
    // Must live through the loop: while it exists, the buffers the recipes create are silent. The
    // progress counter is not touched here, so it counts only clips of the audible build.
    const SynthBuffer::Silence silence;
    std::vector<Clip> clips;
    clips.reserve(std::size(kRecipes));
    for (const Recipe& recipe : kRecipes) clips.push_back(recipe.make());
    return clips;
}

Bank Build(bool silent) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<Clip> clips = silent ? MakeSilentClips() : MakeClips();
    Bank bank;
    // Both ways of making the clips return them in table order, which is what lets clip i be
    // paired with recipe i.
    for (size_t i = 0; i < clips.size(); ++i) {
        if (kRecipes[i].extra) {
            bank.extras.push_back(std::move(clips[i]));
        } else {
            bank.entries.push_back(Entry(std::move(clips[i]), kRecipes[i]));
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (silent) {
        engine::Log::Info("Sound bank: {} silent clips measured in {:.1f} ms", bank.entries.size() + bank.extras.size(), ms);
    } else {
        engine::Log::Info("Sound bank: {} clips synthesized in {:.0f} ms", bank.entries.size() + bank.extras.size(), ms);
    }
    return bank;
}

// The bank, built once: on a thread of its own after StartBuilding, else by the first caller.
// Every caller waits for the same build.
std::shared_future<Bank>& Future() {
    // Empty, and so not valid, until Started fills it. Being static it keeps the bank until the
    // program ends, so references into the bank stay good; a build still running on its own thread
    // at exit is waited for.
    static std::shared_future<Bank> future;
    return future;
}
std::mutex g_futureMutex;

// `how` matters only to the call that creates the future; later calls get the existing one. It is
// assigned before the lock is first released and not again, so callers can use the returned
// reference without the lock.
const std::shared_future<Bank>& Started(std::launch how) {
    const std::lock_guard lock(g_futureMutex);
    std::shared_future<Bank>& future = Future();
    if (!future.valid()) {
        try {
            future = std::async(how, [] { return Build(false); }).share();
        } catch (const std::system_error& e) {
            engine::Log::Warning("Sound bank: no thread to build it on ({}); it is built when first needed", e.what());
            // A deferred build needs no thread: it runs inside the first get().
            future = std::async(std::launch::deferred, [] { return Build(false); }).share();
        }
    }
    return future;
}

// Made at once on first use: silent clips cost nothing to make.
const Bank& TheSilentBank() {
    static const Bank bank = Build(true);
    return bank;
}

// Waits for a build already started. If none was, the deferred one runs on the calling thread, and
// outside the lock, so the progress queries are not held up meanwhile.
const Bank& TheBank() { return Started(std::launch::deferred).get(); }

}  // namespace

// Returns without waiting for the clips. A call after the build has been started or set up changes
// nothing.
void SoundBank::StartBuilding() { Started(std::launch::async); }

bool SoundBank::IsBuilding() {
    const std::lock_guard lock(g_futureMutex);
    const std::shared_future<Bank>& future = Future();
    // A zero wait only asks for the state: timeout while the build runs, ready once it is done,
    // deferred while it is set up but not begun. The last does not count as building.
    return future.valid() && future.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

float SoundBank::BuildProgress() {
    {
        const std::lock_guard lock(g_futureMutex);
        const std::shared_future<Bank>& future = Future();
        // The bank is finished only when the future is ready; the counter alone reaches its full
        // value a little earlier.
        if (future.valid() && future.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return 1.0f;
    }
    // With 34 recipes, 17 finished clips give 0.5, and all 34 give 0.99 until the future is ready.
    // Before a build it is 0.
    const float made = static_cast<float>(g_clipsMade.load(std::memory_order_relaxed));
    // The last step, sorting the clips into the bank, counts as the last bit of the work.
    return std::min(0.99f, made / static_cast<float>(std::size(kRecipes)));
}

void SoundBank::WaitUntilBuilt() { TheBank(); }

const std::vector<AudioManager::CustomAudioClip>& SoundBank::Entries() { return TheBank().entries; }

// Independent of the audible build: it neither waits for it nor starts it.
const std::vector<AudioManager::CustomAudioClip>& SoundBank::SilentEntries() { return TheSilentBank().entries; }

// Waits for the bank, building it if need be, then searches the manager's entries before the
// extras. An unknown name gives null; otherwise the caller shares ownership of the bank's own
// clip.
std::shared_ptr<engine::AudioClip> SoundBank::Clip(std::string_view name) {
    const Bank& bank = TheBank();
    for (const auto& e : bank.entries) {
        if (e.Name == name) return e.Clip;
    }
    for (const auto& clip : bank.extras) {
        if (clip->Name() == name) return clip;
    }
    return nullptr;
}

}  // namespace game
