/*
 * Turns voice numbers from the audio system into OpenAL sources and its clips into OpenAL buffers.
 * OpenDefault and OpenLoopback both make a device, then a current context, then an object whose
 * Setup creates the sources; a failure on the way gives null. From there StartVoice attaches a
 * clip's buffer and plays it, UpdateVoice changes the settings of a voice, and StopVoice silences
 * and detaches it. Sources live as long as the object and are reused from sound to sound, so
 * settings are written afresh on each start. On a loopback device time advances only as Render
 * asks for frames.
 */
#include "platform/backends/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
// OpenAL Soft's extensions (loopback rendering, no HRTF); a browser's OpenAL has neither.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define ZENO_OPENAL_SOFT 1
#endif

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace zeno {

// Plain pointers with no destructor: until an OpenAlAudio owns them, each failing path has to
// close the device by hand. Keeping the struct here keeps OpenAL's types out of the header.
struct OpenAlAudio::Handles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // Null on a default device, which is why Render checks `loopback_` before calling it.
  void (*renderSamples)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;
};

namespace {

constexpr float MAX_PITCH = 8.0f;

// Makes the context current as well, since the al* calls in Setup act on the current context. On
// failure no context is left behind, but the device stays open and remains the caller's to close.
ALCcontext* MakeContext(ALCdevice* device, const ALCint* attributes) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr) return nullptr;
  if (alcMakeContextCurrent(context) != ALC_TRUE) {
    alcDestroyContext(context);
    return nullptr;
  }
  return context;
}

}  // namespace

OpenAlAudio::OpenAlAudio(std::unique_ptr<Handles> handles, bool loopback, int frequency)
    : handles_(std::move(handles)), loopback_(loopback), frequency_(frequency) {}

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenDefault() {
  auto handles = std::make_unique<Handles>();
  handles->device = alcOpenDevice(nullptr);
  if (handles->device == nullptr) {
    log::Warning("No sound device could be opened; the game carries on silent");
    return nullptr;
  }
#if ZENO_OPENAL_SOFT
  // HRTF is switched off so the output is a plain stereo mix without headphone filtering. Zero
  // ends the list.
  const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
#else
  const ALCint attributes[] = {0};
#endif
  handles->context = MakeContext(handles->device, attributes);
  if (handles->context == nullptr) {
    log::Warning("The sound device gave no context; the game carries on silent");
    alcCloseDevice(handles->device);
    return nullptr;
  }
  // The value stays at 44100 if the query writes nothing.
  ALCint frequency = 44100;
  alcGetIntegerv(handles->device, ALC_FREQUENCY, 1, &frequency);
  // From here the object owns the device and context, so when Setup fails its destructor releases
  // both. The constructor is private, which rules out std::make_unique.
  std::unique_ptr<OpenAlAudio> audio(new OpenAlAudio(std::move(handles), false, frequency));
  if (!audio->Setup()) return nullptr;
  return audio;
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenLoopback(int frequency) {
#if !ZENO_OPENAL_SOFT
  (void)frequency;
  log::Error("This OpenAL has no loopback device (ALC_SOFT_loopback)");
  return nullptr;
#else
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    log::Error("OpenAL has no loopback device (ALC_SOFT_loopback)");
    return nullptr;
  }
  // Extension functions are looked up at run time, with a null device because none is open yet.
  // Both must be found before a device is opened, so these early returns have nothing to close.
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto handles = std::make_unique<Handles>();
  handles->renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (openLoopback == nullptr || handles->renderSamples == nullptr) {
    log::Error("OpenAL's loopback functions are missing");
    return nullptr;
  }
  handles->device = openLoopback(nullptr);
  if (handles->device == nullptr) {
    log::Error("The OpenAL loopback device could not be opened");
    return nullptr;
  }
  // A loopback device has no hardware format to adopt, so the context must name one. Stereo shorts
  // match the interleaved int16_t memory that Render fills; changing either attribute means
  // changing the buffer sizes in RenderAppend too.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               frequency,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  handles->context = MakeContext(handles->device, attributes);
  if (handles->context == nullptr) {
    log::Error("The OpenAL loopback device refused 16-bit stereo at {} Hz", frequency);
    alcCloseDevice(handles->device);
    return nullptr;
  }
  std::unique_ptr<OpenAlAudio> audio(new OpenAlAudio(std::move(handles), true, frequency));
  if (!audio->Setup()) return nullptr;
  return audio;
#endif
}

// Needs the context to be current already. Returns false when the sources can't all be made.
bool OpenAlAudio::Setup() {
  const ALCchar* name = alcGetString(handles_->device, ALC_DEVICE_SPECIFIER);
  deviceName_ = name ? name : "";
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  sources_.resize(VOICES);
  // Clears any earlier error, so the check below reports on alGenSources alone.
  alGetError();
  alGenSources(VOICES, sources_.data());
  if (alGetError() != AL_NO_ERROR) {
    log::Warning("The sound device has too few voices; the game carries on silent");
    // alGenSources makes all the sources or none, so the ids here are meaningless. Emptying the
    // list keeps the destructor from deleting them and makes VoiceCount 0.
    sources_.clear();
    return false;
  }
  log::Info("Sound: {} at {} Hz, {} voices{}", deviceName_, frequency_, VOICES,
            loopback_ ? " (loopback)" : "");
  return true;
}

// The order matters: OpenAL refuses to delete a buffer that is still attached to a source, so
// sources go first, then buffers, then the context, and the device last.
OpenAlAudio::~OpenAlAudio() {
  if (handles_ == nullptr) return;
  alcMakeContextCurrent(handles_->context);
  if (!sources_.empty()) {
    for (ALuint s : sources_)
      alSourceStop(s);
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  }
  for (auto& [clip, buffer] : buffers_)
    alDeleteBuffers(1, &buffer.id);
  // A context should not be current when it is destroyed.
  alcMakeContextCurrent(nullptr);
  if (handles_->context) alcDestroyContext(handles_->context);
  if (handles_->device) alcCloseDevice(handles_->device);
}

// Uploads a clip on its first use and returns the same id on later ones, so starting a sound again
// costs a map lookup. Entries are keyed by the clip's address and stay until the destructor, so
// memory grows with the number of different clips played.
unsigned OpenAlAudio::BufferOf(const AudioClipRef& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) return it->second.id;
  const std::vector<std::int16_t>& samples = clip->Samples();
  ALuint id = 0;
  alGenBuffers(1, &id);
  const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // The size is in bytes, not samples or frames: 1,000 samples are 2,000 bytes.
  alBufferData(id, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
               clip->frequency());
  buffers_[clip.get()] = Buffer{id, clip};
  return id;
}

// Writes the settings that StartVoice and UpdateVoice share. Both branches set the relative flag,
// position and rolloff, because the source may last have played a sound of the other kind.
void OpenAlAudio::Apply(unsigned source, const AudioVoice& state) {
  alSourcef(source, AL_GAIN, std::clamp(state.gain, 0.0f, 1.0f));
  // OpenAL's pitch must be above zero, hence the small lower bound.
  alSourcef(source, AL_PITCH, std::clamp(state.pitch, 0.01f, MAX_PITCH));
  alSourcei(source, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);
  if (state.positional) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(source, AL_POSITION, state.position.x, state.position.y, state.position.z);
    // Under the clamped inverse model, with minDistance 10 and maxDistance 100, the gain is full
    // up to 10, 10 / 20 = 0.5 at distance 20, and 0.1 from 100 onwards.
    alSourcef(source, AL_REFERENCE_DISTANCE, state.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, state.maxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
  } else {
    // A relative source at the origin sits on the listener, and zero rolloff removes distance from
    // its gain.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  }
}

// A voice out of range or a state without a clip is ignored, and whatever the voice was playing
// goes on.
void OpenAlAudio::StartVoice(int voice, const AudioVoice& state, float offset) {
  if (voice < 0 || voice >= VoiceCount() || !state.clip) return;
  const ALuint source = sources_[static_cast<std::size_t>(voice)];
  // OpenAL rejects a new buffer on a playing source, so the stop comes before the attach.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(state.clip)));
  Apply(source, state);
  // Set before playing, so the sound begins at `offset` seconds instead of jumping there. A
  // stopped source starts from the beginning, so zero needs no call.
  if (offset > 0) alSourcef(source, AL_SEC_OFFSET, offset);
  alSourcePlay(source);
}

// Leaves the clip and the playing position alone; a different clip needs StartVoice.
void OpenAlAudio::UpdateVoice(int voice, const AudioVoice& state) {
  if (voice < 0 || voice >= VoiceCount()) return;
  Apply(sources_[static_cast<std::size_t>(voice)], state);
}

void OpenAlAudio::StopVoice(int voice) {
  if (voice < 0 || voice >= VoiceCount()) return;
  const ALuint source = sources_[static_cast<std::size_t>(voice)];
  alSourceStop(source);
  // Detaching the buffer leaves the source empty until StartVoice gives it another.
  alSourcei(source, AL_BUFFER, 0);
}

void OpenAlAudio::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
  alListener3f(AL_POSITION, position.x, position.y, position.z);
  // The game's forward is +z; OpenAL's "at" vector says the same thing directly.
  const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudio::Render(std::int16_t* stereo, int frames) {
  if (!loopback_ || frames <= 0) return;
  handles_->renderSamples(handles_->device, stereo, frames);
}

// Carries the fraction of a frame over to the next call, so many short calls add up to the right
// length. At 22,050 Hz, 0.01 s is 220.5 frames: the first call mixes 220 and keeps 0.5, the second
// mixes 221.
void OpenAlAudio::RenderAppend(std::vector<std::int16_t>& stereo, double seconds) {
  const double exact = seconds * frequency_ + renderedRemainder_;
  const int frames = static_cast<int>(std::floor(exact));
  renderedRemainder_ = exact - frames;
  if (frames <= 0) return;
  const std::size_t at = stereo.size();
  // Two samples per frame, so 220 frames add 440 entries. The write position is taken as an index
  // before the resize, which may move the memory.
  stereo.resize(at + static_cast<std::size_t>(frames) * 2);
  Render(stereo.data() + at, frames);
}

}  // namespace zeno
