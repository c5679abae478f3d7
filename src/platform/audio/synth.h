#pragma once

#include <cstdint>
#include <vector>

#include "platform/random/random.h"

// Building blocks for the sounds the game makes itself: oscillators, noise, envelopes, filters, a
// small reverb and the conversion to 16-bit PCM. Everything works on float signals at one rate and
// is deterministic: noise comes from a seeded stream, never from the game's shared generator.
namespace zeno::synth {

inline constexpr int RATE = 44100;
inline constexpr float PI = 3.14159265358979f;
inline constexpr float TAU = 2 * PI;

using Signal = std::vector<float>;

int Frames(float seconds);
Signal Silence(float seconds);
// The frequency of a note: 0 is A4 (440 Hz), one step a semitone.
float Note(float semitonesFromA4);

// A phase accumulator; each call advances one sample at `hz`.
class Osc {
 public:
  explicit Osc(float phase = 0) : phase_(phase) {}
  float Sine(float hz);
  float Triangle(float hz);
  // Band-limited (polyBLEP) saw and pulse, so high notes do not alias into hiss.
  float Saw(float hz);
  float Pulse(float hz, float width = 0.5f);
  float phase() const { return phase_; }

 private:
  float Advance(float hz);
  float phase_;
};

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : stream_(seed) {}
  float White();
  // Brown-ish noise: integrated white, for rumbles.
  float Brown();
  float Range(float a, float b) { return stream_.Range(a, b); }

 private:
  RandomStream stream_;
  float brown_ = 0;
};

// A state-variable filter (Chamberlin, two passes per sample for stability at high cutoffs).
class Svf {
 public:
  void Set(float cutoffHz, float resonance);
  // Feeds one sample; read the outputs after.
  void Process(float in);
  float low = 0, band = 0, high = 0;

 private:
  float f_ = 0.1f, q_ = 1;
};

class OnePole {
 public:
  void Set(float cutoffHz);
  float LowPass(float in);
  float HighPass(float in) { return in - LowPass(in); }

 private:
  float a_ = 0.5f, z_ = 0;
};

// Envelopes over a time t in seconds.
// Attack to 1, then exponential decay with the given time constant.
float Percussive(float t, float attack, float decay);
// Attack, hold at 1, release to 0, over a note of `length`.
float Adsr(float t, float attack, float decay, float sustain, float release, float length);

// Adds `source` x gain into `target` from frame `at`, growing the target when needed.
void Mix(Signal& target, const Signal& source, int at = 0, float gain = 1);
// Adds into a loop of fixed length: what runs past the end wraps to the start.
void MixWrapped(Signal& loop, const Signal& source, int at, float gain = 1);
void Gain(Signal& signal, float gain);
float Peak(const Signal& signal);
// Scales so the peak is `peak` (nothing for silence).
void Normalize(Signal& signal, float peak);
void FadeIn(Signal& signal, float seconds);
void FadeOut(Signal& signal, float seconds);
// Soft saturation that keeps levels below 1.
void SoftClip(Signal& signal, float drive);
// Makes the signal loop without a click: its last `seconds` are blended into its start, then cut.
void CrossfadeLoop(Signal& signal, float seconds);
// Resamples by `ratio` (2: an octave higher, half as long).
Signal Repitch(const Signal& signal, float ratio);

// A small room: four combs and two all-passes. Mono in, mono out, wet only.
class Reverb {
 public:
  explicit Reverb(float size = 0.8f, float damping = 0.3f);
  float Process(float in);

 private:
  struct Comb {
    std::vector<float> buffer;
    std::size_t index = 0;
    float filter = 0;
  };
  struct AllPass {
    std::vector<float> buffer;
    std::size_t index = 0;
  };
  std::vector<Comb> combs_;
  std::vector<AllPass> allPasses_;
  float feedback_;
  float damping_;
};
// Adds a reverb tail to a one-shot (the signal grows by the tail).
void AddReverb(Signal& signal, float wet, float size = 0.7f, float tailSeconds = 0.4f);
// Adds reverb to a loop so that its tail wraps around seamlessly.
void AddLoopReverb(Signal& loop, float wet, float size = 0.8f);

std::vector<std::int16_t> ToPcm(const Signal& mono);
std::vector<std::int16_t> ToPcmStereo(const Signal& left, const Signal& right);

}  // namespace zeno::synth
