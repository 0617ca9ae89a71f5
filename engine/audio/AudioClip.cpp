#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace engine {

namespace {

// Clips may be made on several threads at once (the sound bank builds its clips in parallel).
uint32_t NextClipId() {
    static std::atomic<uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

struct ReleaseQueue {
    bool tracking = false;
    std::vector<uint32_t> ids;
};
// Never destroyed: clips held in other statics release themselves during exit, after this
// file's statics could already be gone.
ReleaseQueue& Queue() {
    static ReleaseQueue* queue = new ReleaseQueue;
    return *queue;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : _name(std::move(name)), _sampleRate(std::max(1, sampleRate)), _channels(channels == 2 ? 2 : 1),
      _samples(std::move(samples)), _id(NextClipId()) {
    // An odd sample count in stereo would leave half a frame.
    if (_channels == 2 && _samples.size() % 2) _samples.pop_back();
    _frames = static_cast<int>(_samples.size() / static_cast<size_t>(_channels));
}

AudioClip::~AudioClip() { ReleasedClips::Release(_id); }

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels, std::vector<int16_t> samples) {
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, int sampleRate, int channels, int frames) {
    auto clip = Create(std::move(name), sampleRate, channels, {});
    clip->_frames = std::max(0, frames);
    return clip;
}

float AudioClip::Peak() const {
    int peak = 0;
    for (int16_t s : _samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768.0f;
}

void AudioClip::Uploaded() const {
    if (_samples.empty()) return;
    _uploaded = true;
    std::vector<int16_t>().swap(_samples);
}

void ReleasedClips::SetTracking(bool on) {
    Queue().tracking = on;
    if (!on) Queue().ids.clear();
}

void ReleasedClips::Release(uint32_t id) {
    if (Queue().tracking) Queue().ids.push_back(id);
}

void ReleasedClips::Take(std::vector<uint32_t>& out) {
    out.clear();
    out.swap(Queue().ids);
}

}  // namespace engine
