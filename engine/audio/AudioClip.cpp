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
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)), id_(NextClipId()) {
    // An odd sample count in stereo would leave half a frame.
    if (channels_ == 2 && samples_.size() % 2) samples_.pop_back();
    frames_ = static_cast<int>(samples_.size() / static_cast<size_t>(channels_));
}

AudioClip::~AudioClip() { ReleasedClips::Release(id_); }

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels, std::vector<int16_t> samples) {
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, int sampleRate, int channels, int frames) {
    auto clip = Create(std::move(name), sampleRate, channels, {});
    clip->frames_ = std::max(0, frames);
    return clip;
}

float AudioClip::Peak() const {
    int peak = 0;
    for (int16_t s : samples_) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768.0f;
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
