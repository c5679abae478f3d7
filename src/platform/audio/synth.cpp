/*
 * Builds sounds from arithmetic: oscillators and noise make samples, filters and envelopes shape
 * them, and the Signal functions mix, fade, loop and add reverb before ToPcm turns the result into
 * 16-bit samples. Signals are floats meant to lie between -1 and 1, but they may go beyond that
 * while being mixed, as only the conversion clamps them. Oscillators, noise, filters and reverb
 * carry state from one call to the next, so each needs one call per sample, in order.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace zeno::synth {

int Frames(float seconds) {
  return std::max(0, static_cast<int>(std::lround(seconds * RATE)));
}

Signal Silence(float seconds) {
  return Signal(static_cast<std::size_t>(Frames(seconds)), 0.0f);
}

float Note(float semitonesFromA4) {
  // Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 and -12 gives 220.
  return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

// Returns the phase before the step, so a fresh wave starts at its current phase. Phase is counted
// in cycles and wrapped by floor, which also copes with negative frequencies: 0.9 plus a step of
// 0.2 becomes 0.1.
float Osc::Advance(float hz) {
  const float p = phase_;
  phase_ += hz / RATE;
  phase_ -= std::floor(phase_);
  return p;
}

float Osc::Sine(float hz) {
  return std::sin(TAU * Advance(hz));
}

float Osc::Triangle(float hz) {
  const float p = Advance(hz);
  // Starts at the top: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
  return 4 * std::abs(p - 0.5f) - 1;
}

namespace {
// Smooths a jump at phase 0 over one sample on each side, to reduce aliasing. `t` is the phase and
// `dt` the step per sample; the correction climbs from 0 to 1 just before the wrap and from -1 to
// 0 just after it.
float PolyBlep(float t, float dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
}  // namespace

float Osc::Saw(float hz) {
  // The cap of 0.5 keeps the two correction zones of PolyBlep from overlapping.
  const float dt = std::min(0.5f, std::abs(hz) / RATE);
  const float p = Advance(hz);
  // On both sides of the wrap the corrected value meets at 0: 1 - 1 before it and -1 + 1 after it.
  return 2 * p - 1 - PolyBlep(p, dt);
}

float Osc::Pulse(float hz, float width) {
  const float dt = std::min(0.5f, std::abs(hz) / RATE);
  const float p = Advance(hz);
  float v = p < width ? 1.0f : -1.0f;
  v += PolyBlep(p, dt);
  // Shifts the phase so that the falling edge at `width` lies at 0, where PolyBlep expects the
  // jump. With width 0.25, phase 0.1 becomes 0.85.
  float q = p - width;
  q -= std::floor(q);
  v -= PolyBlep(q, dt);
  return v;
}

float Noise::White() {
  return stream_.Range(-1.0f, 1.0f);
}

float Noise::Brown() {
  // Adds up small random steps; the factor just below 1 pulls the sum back towards zero, so it
  // cannot wander off.
  brown_ = (brown_ + 0.02f * White()) * 0.998f;
  return std::clamp(brown_ * 3.5f, -1.0f, 1.0f);
}

void Svf::Set(float cutoffHz, float resonance) {
  const float c = std::clamp(cutoffHz, 10.0f, RATE * 0.24f);
  // Divides by twice the rate because Process runs two passes for each sample.
  f_ = 2 * std::sin(PI * c / (2 * RATE));
  // Damping is the inverse of resonance; the floor of 0.5 limits it to 2.
  q_ = 1.0f / std::max(0.5f, resonance);
}

void Svf::Process(float in) {
  for (int pass = 0; pass < 2; ++pass) {
    // The order matters: low uses the previous band, high uses the new low, and band uses the new
    // high. Callers read whichever output they need after the call.
    low += f_ * band;
    high = in - low - q_ * band;
    band += f_ * high;
  }
}

void OnePole::Set(float cutoffHz) {
  a_ = 1 - std::exp(-TAU * std::clamp(cutoffHz, 1.0f, RATE * 0.49f) / RATE);
}

float OnePole::LowPass(float in) {
  z_ += a_ * (in - z_);
  return z_;
}

float Percussive(float t, float attack, float decay) {
  if (t < 0) return 0;
  // An attack of 0 never reaches this division, since `t` is at least 0 here.
  if (t < attack) return t / attack;
  // `decay` is the time to fall to about 0.37 of the peak, not to silence.
  return std::exp(-(t - attack) / std::max(1e-4f, decay));
}

float Adsr(float t, float attack, float decay, float sustain, float release, float length) {
  if (t < 0) return 0;
  float level;
  if (t < attack) {
    level = t / std::max(1e-4f, attack);
  } else if (t < attack + decay) {
    level = 1 - (1 - sustain) * (t - attack) / std::max(1e-4f, decay);
  } else {
    level = sustain;
  }
  // The release ends at `length` instead of starting there: with length 1 and release 0.2 it
  // begins at 0.8, and at 0.9 the level is halved. It scales whatever stage is running, so a short
  // note can fade during its attack.
  const float releaseStart = std::max(0.0f, length - release);
  if (t > releaseStart) level *= std::max(0.0f, 1 - (t - releaseStart) / std::max(1e-4f, release));
  return level;
}

void Mix(Signal& target, const Signal& source, int at, float gain) {
  if (at < 0) at = 0;
  const std::size_t end = static_cast<std::size_t>(at) + source.size();
  // The target grows to hold the whole source, so nothing is cut off.
  if (target.size() < end) target.resize(end, 0.0f);
  for (std::size_t i = 0; i < source.size(); ++i)
    target[static_cast<std::size_t>(at) + i] += source[i] * gain;
}

void MixWrapped(Signal& loop, const Signal& source, int at, float gain) {
  if (loop.empty()) return;
  const std::size_t n = loop.size();
  // The second remainder handles a negative `at`: -1 in a loop of 4 becomes 3. What runs past the
  // end is added at the start, so the loop keeps its length.
  std::size_t index =
      static_cast<std::size_t>(((at % static_cast<int>(n)) + static_cast<int>(n)) % static_cast<int>(n));
  for (float s : source) {
    loop[index] += s * gain;
    if (++index == n) index = 0;
  }
}

void Gain(Signal& signal, float gain) {
  for (float& s : signal)
    s *= gain;
}

float Peak(const Signal& signal) {
  float peak = 0;
  for (float s : signal)
    peak = std::max(peak, std::abs(s));
  return peak;
}

void Normalize(Signal& signal, float peak) {
  const float current = Peak(signal);
  // Leaves a silent signal as it is instead of dividing by zero.
  if (current > 1e-9f) Gain(signal, peak / current);
}

void FadeIn(Signal& signal, float seconds) {
  const std::size_t n = std::min(signal.size(), static_cast<std::size_t>(Frames(seconds)));
  for (std::size_t i = 0; i < n; ++i)
    signal[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeOut(Signal& signal, float seconds) {
  const std::size_t n = std::min(signal.size(), static_cast<std::size_t>(Frames(seconds)));
  for (std::size_t i = 0; i < n; ++i)
    signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void SoftClip(Signal& signal, float drive) {
  // Dividing by this keeps full scale in place: 1 still maps to 1, while at drive 2 a sample of
  // 0.5 rises to about 0.79.
  const float norm = std::tanh(drive);
  for (float& s : signal)
    s = std::tanh(s * drive) / norm;
}

void CrossfadeLoop(Signal& signal, float seconds) {
  // At most half the signal is blended, so head and tail do not overlap.
  const std::size_t n = std::min(signal.size() / 2, static_cast<std::size_t>(Frames(seconds)));
  if (n == 0) return;
  const std::size_t keep = signal.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    // Equal-power blend of the tail into the head.
    const float x = static_cast<float>(i) / static_cast<float>(n);
    // The new first sample is the one that followed the new last sample, so the join is
    // continuous: with 10 samples and n = 2, sample 8 replaces sample 0 and the loop ends on
    // sample 7.
    signal[i] = signal[i] * std::sin(x * PI / 2) + signal[keep + i] * std::cos(x * PI / 2);
  }
  signal.resize(keep);
}

Signal Repitch(const Signal& signal, float ratio) {
  if (signal.empty() || ratio <= 0) return signal;
  // A ratio of 2 halves the length and raises the pitch by an octave.
  const std::size_t n = static_cast<std::size_t>(static_cast<float>(signal.size()) / ratio);
  Signal out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float pos = static_cast<float>(i) * ratio;
    const std::size_t a = static_cast<std::size_t>(pos);
    // The last sample has no successor, so it is blended with itself.
    const std::size_t b = std::min(a + 1, signal.size() - 1);
    const float f = pos - static_cast<float>(a);
    out[i] = signal[a] * (1 - f) + signal[b] * f;
  }
  return out;
}

Reverb::Reverb(float size, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f)), damping_(damping) {
  for (int length : {1557, 1617, 1491, 1422})
    combs_.push_back({std::vector<float>(static_cast<std::size_t>(length)), 0, 0});
  for (int length : {556, 441})
    allPasses_.push_back({std::vector<float>(static_cast<std::size_t>(length)), 0});
}

float Reverb::Process(float in) {
  float out = 0;
  for (Comb& c : combs_) {
    // Reads the oldest sample before overwriting it, so the delay equals the buffer's length. Only
    // the wet sound is returned, and a fresh reverb gives silence until the shortest comb, 1422
    // samples, comes round.
    const float y = c.buffer[c.index];
    c.filter = y * (1 - damping_) + c.filter * damping_;
    c.buffer[c.index] = in + c.filter * feedback_;
    if (++c.index == c.buffer.size()) c.index = 0;
    out += y;
  }
  out *= 0.25f;
  for (AllPass& a : allPasses_) {
    const float b = a.buffer[a.index];
    a.buffer[a.index] = out + b * 0.5f;
    if (++a.index == a.buffer.size()) a.index = 0;
    out = b - out;
  }
  return out;
}

void AddReverb(Signal& signal, float wet, float size, float tailSeconds) {
  const std::size_t dry = signal.size();
  signal.resize(dry + static_cast<std::size_t>(Frames(tailSeconds)), 0.0f);
  Reverb reverb(size);
  for (std::size_t i = 0; i < signal.size(); ++i)
    signal[i] += wet * reverb.Process(i < dry ? signal[i] : 0.0f);
  // Brings the tail to zero, so that cutting it off does not click.
  FadeOut(signal, std::min(tailSeconds, 0.15f));
}

void AddLoopReverb(Signal& loop, float wet, float size) {
  // Run the loop through once to fill the reverb, then again to add the steady-state tail.
  Reverb reverb(size);
  for (float s : loop)
    reverb.Process(s);
  for (float& s : loop)
    s += wet * reverb.Process(s);
}

namespace {
std::int16_t ToSample(float s) {
  // Clamps before scaling, as a louder sample would not fit in 16 bits. Both ends scale alike, so
  // -1 becomes -32767.
  return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}
}  // namespace

std::vector<std::int16_t> ToPcm(const Signal& mono) {
  std::vector<std::int16_t> pcm(mono.size());
  std::transform(mono.begin(), mono.end(), pcm.begin(), ToSample);
  return pcm;
}

std::vector<std::int16_t> ToPcmStereo(const Signal& left, const Signal& right) {
  // The shorter side is filled up with silence.
  const std::size_t n = std::max(left.size(), right.size());
  std::vector<std::int16_t> pcm(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    pcm[2 * i] = ToSample(i < left.size() ? left[i] : 0.0f);
    pcm[2 * i + 1] = ToSample(i < right.size() ? right[i] : 0.0f);
  }
  return pcm;
}

}  // namespace zeno::synth
