#include "engine/audio/OpenAlBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/util/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <vector>

namespace engine {

struct OpenAlBackend::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<ALuint> sources;
    std::vector<ALuint> buffers;  // by clip id; 0: not uploaded
    std::vector<uint32_t> released;

    ALuint Buffer(const AudioClip& clip) {
        if (buffers.size() <= clip.Id()) buffers.resize(clip.Id() + 1, 0);
        ALuint& b = buffers[clip.Id()];
        if (b) return b;
        alGenBuffers(1, &b);
        const ALenum format = clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(b, format, clip.Samples().data(), static_cast<ALsizei>(clip.Samples().size() * sizeof(int16_t)),
                     clip.SampleRate());
        if (alGetError() == AL_NO_ERROR) clip.Uploaded();
        return b;
    }
};

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The sound library and the ALSA library it opens print their own errors to the console (nine
// lines on a machine without a sound card); the device's absence is reported once, by the
// audio device, in the game's log. A log level set by the user is left alone.
void KeepSoundLibraryErrorsOffTheConsole() {
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;  // no ALSA: nothing of it will print
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&IgnoreAlsaError);
    }
    // Kept open: the handler must stay in place for the library's later errors.
}

}  // namespace

OpenAlBackend::OpenAlBackend(int voices) : _state(std::make_unique<State>()) {
    State& s = *_state;
    KeepSoundLibraryErrorsOffTheConsole();
    s.device = alcOpenDevice(nullptr);
    if (!s.device) return;
    s.context = alcCreateContext(s.device, nullptr);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        if (s.context) alcDestroyContext(s.context);
        s.context = nullptr;
        alcCloseDevice(s.device);
        s.device = nullptr;
        return;
    }
    // As many sources as the device gives, up to the asked number.
    for (int i = 0; i < voices; ++i) {
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
        s.sources.push_back(source);
    }
    ReleasedClips::SetTracking(true);
}

OpenAlBackend::~OpenAlBackend() {
    State& s = *_state;
    ReleasedClips::SetTracking(false);
    if (!s.context) return;
    for (ALuint source : s.sources) alSourceStop(source);
    if (!s.sources.empty()) alDeleteSources(static_cast<ALsizei>(s.sources.size()), s.sources.data());
    for (ALuint b : s.buffers) {
        if (b) alDeleteBuffers(1, &b);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
}

bool OpenAlBackend::IsOpen() const { return _state->context != nullptr && !_state->sources.empty(); }

int OpenAlBackend::VoiceCount() const { return static_cast<int>(_state->sources.size()); }

void OpenAlBackend::Play(int voice, const AudioClip& clip, float gain, float pitch, bool loop, float offset) {
    State& s = *_state;
    const ALuint source = s.sources[static_cast<size_t>(voice)];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(s.Buffer(clip)));
    SetParams(voice, gain, pitch, loop);
    if (offset > 0) alSourcef(source, AL_SEC_OFFSET, offset);
    alSourcePlay(source);
}

void OpenAlBackend::SetParams(int voice, float gain, float pitch, bool loop) {
    const ALuint source = _state->sources[static_cast<size_t>(voice)];
    alSourcef(source, AL_GAIN, std::max(0.0f, gain));
    alSourcef(source, AL_PITCH, std::max(0.01f, pitch));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::Pause(int voice) { alSourcePause(_state->sources[static_cast<size_t>(voice)]); }

void OpenAlBackend::Resume(int voice) { alSourcePlay(_state->sources[static_cast<size_t>(voice)]); }

void OpenAlBackend::Stop(int voice) {
    const ALuint source = _state->sources[static_cast<size_t>(voice)];
    alSourceStop(source);
    // Detach the buffer so a released clip's buffer can be deleted.
    alSourcei(source, AL_BUFFER, 0);
}

void OpenAlBackend::SetListenerGain(float gain) { alListenerf(AL_GAIN, std::max(0.0f, gain)); }

void OpenAlBackend::CollectReleasedClips() {
    State& s = *_state;
    ReleasedClips::Take(s.released);
    for (uint32_t id : s.released) {
        if (id < s.buffers.size() && s.buffers[id]) {
            alDeleteBuffers(1, &s.buffers[id]);
            s.buffers[id] = 0;
        }
    }
}

}  // namespace engine
