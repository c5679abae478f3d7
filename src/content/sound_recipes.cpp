/*
 * Turns a recipe name and a small context (length, detune, seed, variant) into samples, using only
 * the synth helpers. MakeSound tries the two songs first, which fill a stereo pair, then looks the
 * name up in a table of functions that each return one mono signal. Those functions are built in
 * layers: instruments such as Bell, Pluck and Whoosh render one tone or noise, while Run, Layer
 * and Delayed place instruments in time and sum them. The loops render extra length and crossfade
 * it away. Randomness comes from noise generators seeded from the context, so the order in which
 * numbers are drawn is part of how a recipe sounds.
 */
#include "content/sound_recipes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>

namespace zeno {
namespace {

using synth::Frames;
using synth::Note;
using synth::PI;
using synth::RATE;
using synth::Signal;

float Seconds(std::size_t frame) {
  return static_cast<float>(frame) / RATE;
}

// --- instruments ------------------------------------------------------------------------------

// A struck metal bar: a few inharmonic partials, the higher ones dying sooner.
Signal Bell(float hz, float seconds, float decay, float brightness = 0.6f) {
  static constexpr float RATIOS[] = {1.0f, 2.0f, 3.01f, 4.23f, 5.43f};
  static constexpr float LEVELS[] = {1.0f, 0.55f, 0.3f, 0.18f, 0.1f};
  Signal out = synth::Silence(seconds);
  for (int p = 0; p < 5; ++p) {
    // The ratios rise, so the first partial above 45 % of the sample rate ends the loop: the later
    // ones would be higher still and would alias.
    const float f = hz * RATIOS[p];
    if (f > RATE * 0.45f) break;
    // Brightness scales the overtones and leaves the fundamental alone. At 0.6 the second partial
    // gets 0.55 * 0.6 * 1.6 = 0.528; at 0.625 the table's levels apply unchanged.
    const float level = p == 0 ? 1.0f : LEVELS[p] * brightness * 1.6f;
    // Each higher partial decays faster: with a decay of 0.18 the fifth one gets 0.18 / 3.8, about
    // 0.047 s.
    const float d = decay / (1 + 0.7f * p);
    synth::Osc osc(0.1f * p);
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] += level * osc.Sine(f) * synth::Percussive(Seconds(i), 0.002f, d);
  }
  return out;
}

// A plucked string-like tone: triangle and pulse through a closing low-pass.
Signal Pluck(float hz, float seconds, float decay = 0.25f, float brightness = 1) {
  Signal out = synth::Silence(seconds);
  synth::Osc a, b(0.3f);
  synth::Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    // The cutoff follows the note's pitch, so high and low notes keep the same character. At
    // brightness 1 it starts at 11.5 times the pitch and settles towards 1.5 times, with a time
    // constant of 80 ms.
    filter.Set(hz * (1.5f + 10 * brightness * std::exp(-t / 0.08f)), 0.9f);
    filter.Process(0.6f * a.Triangle(hz) + 0.4f * b.Pulse(hz * 1.003f, 0.3f));
    out[i] = filter.low * synth::Percussive(t, 0.003f, decay);
  }
  return out;
}

// Two detuned saws through a low-pass that opens with the note: a soft brass.
Signal Brass(float hz, float seconds, float attack = 0.03f, float release = 0.25f) {
  Signal out = synth::Silence(seconds);
  synth::Osc a, b(0.5f), c(0.25f);
  synth::Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float env = synth::Adsr(t, attack, 0.15f, 0.75f, release, seconds);
    // The envelope drives the cutoff as well as the loudness, so a louder moment is also a
    // brighter one: 1.2 times the pitch at envelope 0, 4.95 times at 0.75, 6.2 times at 1.
    filter.Set(hz * (1.2f + 5 * env), 1.1f);
    // The second saw is 0.6 % sharp, which makes the pair beat slowly, and the sine sits an octave
    // below to give weight.
    filter.Process(0.45f * a.Saw(hz) + 0.45f * b.Saw(hz * 1.006f) + 0.3f * c.Sine(hz * 0.5f));
    out[i] = filter.low * env;
  }
  return out;
}

// A plain tone. shape: 0 sine, 1 triangle, 2 square, 3 saw.
Signal Tone(float hz, float seconds, int shape, float attack, float decay, float cutoff = 6000) {
  Signal out = synth::Silence(seconds);
  synth::Osc osc;
  synth::OnePole lp;
  lp.Set(cutoff);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float v = 0;
    switch (shape) {
      case 0:
        v = osc.Sine(hz);
        break;
      case 1:
        v = osc.Triangle(hz);
        break;
      case 2:
        v = osc.Pulse(hz, 0.5f);
        break;
      default:
        v = osc.Saw(hz);
        break;
    }
    // The release is capped at half the tone, so that a short one still has room for it: a tone of
    // 0.06 s gets 0.03 s instead of 0.08 s.
    out[i] = lp.LowPass(v) *
             synth::Adsr(Seconds(i), attack, decay, 0.6f, std::min(0.08f, seconds * 0.5f), seconds);
  }
  return out;
}

// A tone gliding from one pitch to another, with a percussive or swelling envelope.
Signal Glide(float fromHz, float toHz, float seconds, int shape, float curve, float attack, float decay) {
  Signal out = synth::Silence(seconds);
  synth::Osc osc;
  synth::OnePole lp;
  lp.Set(5000);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float x = Seconds(i) / seconds;
    // Interpolates by ratio, so equal steps are equal musical intervals; both pitches must be
    // above zero. A curve below 1 moves early and one above 1 moves late: from 350 to 1100 Hz with
    // curve 0.5, a quarter of the way through is already at the halfway interval, about 620 Hz.
    const float hz = fromHz * std::pow(toHz / fromHz, std::pow(x, curve));
    // Any shape other than 0 or 1 is a saw here, so 2 does not mean the square it means in Tone.
    const float v = shape == 0 ? osc.Sine(hz) : shape == 1 ? osc.Triangle(hz) : osc.Saw(hz);
    out[i] = lp.LowPass(v) * synth::Percussive(Seconds(i), attack, decay);
  }
  return out;
}

// Air moving past: band-passed noise whose centre sweeps from `fromHz` to `toHz`, swelling and
// fading over the sound.
Signal Whoosh(float seconds, float fromHz, float toHz, float resonance, std::uint32_t seed,
              float peakAt = 0.45f) {
  Signal out = synth::Silence(seconds);
  synth::Noise noise(seed);
  synth::Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float x = Seconds(i) / seconds;
    filter.Set(fromHz * std::pow(toHz / fromHz, x), resonance);
    filter.Process(noise.White());
    // A straight climb to 1 at `peakAt` and a straight fall to 0 at the end. With 0.45, x = 0.225
    // gives 0.5, which the power below turns into about 0.33, so the swell starts gently.
    const float rise = x < peakAt ? x / peakAt : 1 - (x - peakAt) / (1 - peakAt);
    // The clamp matters when rounding takes x just past 1: a negative base with a fractional
    // exponent would give NaN.
    out[i] = filter.band * std::pow(std::max(0.0f, rise), 1.6f);
  }
  return out;
}

// A body hitting something: a sine dropping in pitch and a short click of filtered noise.
Signal Thump(float fromHz, float toHz, float seconds, float decay, std::uint32_t seed, float click = 0.5f) {
  Signal out = synth::Silence(seconds);
  synth::Osc osc;
  synth::Noise noise(seed);
  synth::OnePole lp;
  lp.Set(1800);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    // The pitch falls by a time constant of 35 ms whatever the sound's length. From 150 to 45 Hz
    // it is near 84 Hz after 35 ms.
    const float hz = toHz + (fromHz - toHz) * std::exp(-t / 0.035f);
    // The tone follows `decay`, but the click has its own fixed 12 ms, so lengthening a thump does
    // not smear its attack.
    out[i] = osc.Sine(hz) * synth::Percussive(t, 0.001f, decay) +
             click * lp.LowPass(noise.White()) * synth::Percussive(t, 0.0005f, 0.012f);
  }
  return out;
}

// An explosion: brown rumble under a closing low-pass, a falling sub tone and a noisy crack.
Signal Boom(float seconds, std::uint32_t seed, float size = 1) {
  Signal out = synth::Silence(seconds);
  synth::Noise noise(seed);
  synth::Svf filter;
  synth::Osc sub;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    // `size` stretches the time constants of the filter and the envelopes and leaves the
    // frequencies alone, so a bigger blast lasts longer but is not pitched lower.
    filter.Set(90 + 2500 * std::exp(-t / (0.12f * size)), 0.8f);
    filter.Process(0.6f * noise.Brown() + 0.4f * noise.White());
    const float body = filter.low * synth::Percussive(t, 0.004f, 0.35f * size);
    const float low = sub.Sine(38 + 50 * std::exp(-t / 0.15f)) * synth::Percussive(t, 0.006f, 0.3f * size);
    out[i] = 1.2f * body + 0.8f * low;
  }
  // Body and sub tone can add up to more than full level, so the sum is shaped after mixing and
  // not part by part.
  synth::SoftClip(out, 2.2f);
  return out;
}

// Water: a noisy slap and a spray of bubbles, each a short rising sine.
Signal Splash(float seconds, float size, std::uint32_t seed) {
  Signal out = synth::Silence(seconds);
  synth::Noise noise(seed);
  synth::Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    filter.Set(700 + 2200 * std::exp(-t / 0.1f), 0.7f);
    filter.Process(noise.White());
    out[i] = 0.8f * filter.band * synth::Percussive(t, 0.004f, 0.09f * size);
  }
  // The count is truncated: size 1.8 gives 18 bubbles, and size 0.49 gives 4.
  const int bubbles = static_cast<int>(10 * size);
  for (int b = 0; b < bubbles; ++b) {
    // The bubbles draw from the same generator as the slap, after it, so a change to the sound's
    // length also changes every bubble. Starting within the first 70 % leaves them room to finish
    // in all but very short sounds.
    const float start = noise.Range(0.0f, seconds * 0.7f);
    // Larger splashes get deeper bubbles: size 1.8 divides the pitch by about 1.34.
    const float hz = noise.Range(500.0f, 1800.0f) / std::sqrt(size);
    const float length = noise.Range(0.02f, 0.05f);
    Signal bubble = Glide(hz, hz * 1.6f, length, 0, 1, 0.002f, length * 0.4f);
    synth::Mix(out, bubble, Frames(start), noise.Range(0.15f, 0.35f));
  }
  return out;
}

// Metal sliding and ringing: a rising scrape of bright noise, then a long inharmonic ring.
Signal Shing(float hz, float seconds, std::uint32_t seed, float scrape = 0.12f) {
  Signal out = synth::Silence(seconds);
  synth::Noise noise(seed);
  synth::Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    // With the default scrape of 0.12 s the noise has faded to e^-3, about 5 %, by this point, so
    // the rest of the signal is left to the ring.
    if (t > scrape * 1.5f) break;
    filter.Set(2500 + 6000 * std::min(1.0f, t / scrape), 2.0f);
    filter.Process(noise.White());
    out[i] = 0.5f * filter.band * (t < scrape ? t / scrape : std::exp(-(t - scrape) / 0.02f));
  }
  static constexpr float RATIOS[] = {1.0f, 2.41f, 3.87f, 5.12f, 6.93f};
  for (int p = 0; p < 5; ++p) {
    synth::Osc osc(0.2f * p);
    const float f = hz * RATIOS[p];
    const float level = 0.5f / (1 + p * 0.8f);
    for (std::size_t i = 0; i < out.size(); ++i) {
      // The ring enters at 80 % of the scrape, while the noise is still rising, so the two overlap
      // and no gap is heard. For the default scrape that is 0.096 s.
      const float t = Seconds(i) - scrape * 0.8f;
      if (t < 0) continue;
      out[i] += level * osc.Sine(f * (1 + 0.002f * std::sin(30 * t))) *
                synth::Percussive(t, 0.002f, 0.5f / (1 + 0.5f * p));
    }
  }
  return out;
}

// An electric crack: a falling saw roughened by crackle.
Signal Zap(float seconds, std::uint32_t seed, float fromHz = 2200, float toHz = 120) {
  Signal out = synth::Silence(seconds);
  synth::Noise noise(seed);
  synth::Osc osc;
  synth::Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    // The fall scales with the sound's length. With `toHz` above `fromHz` the same formula rises,
    // which LightningCollect uses.
    const float hz = toHz + (fromHz - toHz) * std::exp(-t / (seconds * 0.2f));
    // About 8 % of the samples pass at full strength and the others at 0.15, which gives separate
    // crackles instead of an even hiss.
    const float crackle = noise.White() * (noise.Range(0.0f, 1.0f) > 0.92f ? 1.0f : 0.15f);
    filter.Set(hz * 3, 1.5f);
    filter.Process(osc.Saw(hz) + crackle);
    out[i] = (0.6f * filter.low + 0.4f * filter.band) * synth::Percussive(t, 0.002f, seconds * 0.35f);
  }
  return out;
}

// A quick rising blip, like a bubble or a cork.
Signal Pop(float seconds, float fromHz, float toHz) {
  // The curve of 0.5 puts half of the pitch interval into the first quarter of the sound.
  return Glide(fromHz, toHz, seconds, 0, 0.5f, 0.001f, seconds * 0.35f);
}

// A shaken ring of small bells.
Signal Jingle(float seconds, std::uint32_t seed, int strikes, float lowHz, float highHz) {
  synth::Noise noise(seed);
  Signal out = synth::Silence(seconds);
  for (int s = 0; s < strikes; ++s) {
    // Strikes fall in the first 45 %, and each bell is rendered for just the time left after its
    // start, so the ring stays within `seconds`.
    const float at = noise.Range(0.0f, seconds * 0.45f);
    Signal b = Bell(noise.Range(lowHz, highHz), seconds - at, 0.12f, 0.9f);
    synth::Mix(out, b, Frames(at), noise.Range(0.2f, 0.4f));
  }
  return out;
}

// A run of notes, each made by `make`, `step` seconds apart.
template <class Make>
Signal Run(std::initializer_list<float> semitones, float step, float noteSeconds, float detune, Make make,
           float gainStep = 0) {
  // Starts empty and relies on synth::Mix to lengthen it. The result lasts (notes - 1) * step +
  // noteSeconds, so a run whose notes are c.seconds long is longer than c.seconds; a step of 0
  // makes a chord.
  Signal out;
  int n = 0;
  for (float s : semitones) {
    Signal note = make(Note(s) * detune, noteSeconds);
    // Gain changes in a straight line from note to note: with gainStep -0.08 the fifth note plays
    // at 1 - 4 * 0.08 = 0.68. A long run with a negative step would pass zero and turn its last
    // notes' polarity round.
    synth::Mix(out, note, Frames(step * static_cast<float>(n)), 1 + gainStep * static_cast<float>(n));
    ++n;
  }
  return out;
}

// Run calls `make` with a pitch and a length only, so this fixes Bell's decay and brightness for
// the recipes that share them.
Signal BellNote(float hz, float seconds) {
  return Bell(hz, seconds, 0.18f, 0.6f);
}
Signal PluckNote(float hz, float seconds) {
  return Pluck(hz, seconds, 0.18f, 0.8f);
}

// Sums the parts from time zero, each at its own gain. The sum starts empty and grows through
// synth::Mix, so parts may differ in length; use Delayed for one that should enter later.
Signal Layer(std::initializer_list<std::pair<Signal, float>> parts) {
  Signal out;
  for (const auto& [signal, gain] : parts)
    synth::Mix(out, signal, 0, gain);
  return out;
}

// Mixing into an empty signal at an offset leaves silence in front, so the result is longer than
// the input by `seconds`.
Signal Delayed(Signal s, float seconds) {
  Signal out;
  synth::Mix(out, s, Frames(seconds));
  return out;
}

// --- one-shots -----------------------------------------------------------------------------------

using Recipe = Signal (*)(const SoundRecipeContext&);

// Two bells five semitones apart, the second 55 ms later. Reverb comes last so that both notes
// share one tail.
Signal Coin(const SoundRecipeContext& c) {
  Signal s = Run({14, 19}, 0.055f, c.seconds, c.detune,
                 [](float hz, float len) { return Bell(hz, len, 0.14f, 0.5f); });
  synth::AddReverb(s, 0.12f, 0.4f, 0.1f);
  return s;
}

// Builds on the finished coin, reverb included, and adds the same two notes an octave higher (26 =
// 14 + 12, 31 = 19 + 12) without reverb of their own.
Signal CoinMagnet(const SoundRecipeContext& c) {
  Signal s = Coin(c);
  synth::Mix(s,
             Run({26, 31}, 0.04f, c.seconds * 0.8f, c.detune,
                 [](float hz, float len) { return Bell(hz, len, 0.08f, 0.3f); }),
             Frames(0.02f), 0.35f);
  return s;
}

// Five rising bells, each 8 % of full level quieter than the one before. Other pickups and the
// chest layer this in with their own context, so their length and detune shape it too.
Signal Gem(const SoundRecipeContext& c) {
  Signal s = Run(
      {12, 16, 19, 24, 28}, 0.032f, c.seconds, c.detune,
      [](float hz, float len) { return Bell(hz, len, 0.12f, 0.8f); }, -0.08f);
  synth::AddReverb(s, 0.25f, 0.6f, 0.2f);
  return s;
}

// The variant picks the note, 19, 21 or 23, and then starts over: variant 3 takes the same note as
// variant 0 and differs by detune alone.
Signal CurrencyTick(const SoundRecipeContext& c) {
  return Bell(Note(19 + 2 * (c.variant % 3)) * c.detune, c.seconds, 0.05f, 0.4f);
}

Signal Key(const SoundRecipeContext& c) {
  Signal s = Jingle(c.seconds, c.seed, 6, 2200 * c.detune, 4200 * c.detune);
  synth::Mix(s, Bell(Note(16) * c.detune, c.seconds, 0.2f, 0.5f), 0, 0.6f);
  return s;
}

// Only the bell follows the detune; the two small strikes differ between variants through the
// seed.
Signal KeyCount(const SoundRecipeContext& c) {
  return Layer({{Bell(Note(21) * c.detune, c.seconds, 0.08f, 0.7f), 1},
                {Jingle(c.seconds, c.seed, 2, 3000, 4500), 0.5f}});
}

// Each note is a brass tone of at most 0.35 s under a bell an octave higher that rings for the
// full length, so the run stays crisp while its notes overlap.
Signal CrownGet(const SoundRecipeContext& c) {
  Signal s = Run({3, 7, 10, 15}, 0.07f, c.seconds, c.detune, [](float hz, float len) {
    return Layer(
        {{Brass(hz, std::min(len, 0.35f), 0.01f, 0.2f), 0.6f}, {Bell(hz * 2, len, 0.25f, 0.4f), 0.5f}});
  });
  synth::AddReverb(s, 0.2f, 0.6f, 0.2f);
  return s;
}

// The length is fixed by the notes, not by c.seconds: two steps of 0.11 s and a note of 0.4 s make
// 0.62 s before the reverb.
Signal CrownLose(const SoundRecipeContext& c) {
  Signal s = Run({-2, -5, -9}, 0.11f, 0.4f, c.detune, PluckNote);
  synth::AddReverb(s, 0.2f, 0.5f, 0.2f);
  return s;
}

// Four neighbouring semitones, 15 to 18, chosen by variant.
Signal Bleep(const SoundRecipeContext& c) {
  return Tone(Note(15 + (c.variant % 4)) * c.detune, c.seconds, 1, 0.002f, 0.03f, 5000);
}

Signal PopSound(const SoundRecipeContext& c) {
  return Pop(c.seconds, 350 * c.detune, 1100 * c.detune);
}

// The notes last c.seconds - 0.1, so the record's length must be above 0.1 s or they have no
// length at all.
Signal PopSpecial(const SoundRecipeContext& c) {
  Signal s = Pop(0.08f, 400 * c.detune, 1300 * c.detune);
  synth::Mix(s, Run({19, 24, 28}, 0.04f, c.seconds - 0.1f, c.detune, BellNote), Frames(0.04f), 0.6f);
  synth::AddReverb(s, 0.2f, 0.5f, 0.15f);
  return s;
}

Signal Click(const SoundRecipeContext& c) {
  Signal s = Thump(2400 * c.detune, 1400 * c.detune, c.seconds, 0.008f, c.seed, 0.3f);
  synth::Gain(s, 0.8f);
  return s;
}

// Shortening the notes by one step makes the second one end exactly at c.seconds.
Signal Select(const SoundRecipeContext& c) {
  return Run({7, 12}, 0.045f, c.seconds - 0.045f, c.detune,
             [](float hz, float len) { return Tone(hz, len, 1, 0.003f, 0.04f, 3500); });
}

Signal TabOpen(const SoundRecipeContext& c) {
  return Layer({{Whoosh(c.seconds, 800, 3500, 1.2f, c.seed), 0.5f},
                {Delayed(Pluck(Note(7) * c.detune, 0.2f), 0.05f), 0.6f}});
}

Signal CloseSwish(const SoundRecipeContext& c) {
  return Whoosh(c.seconds, 3000 * c.detune, 600, 1.0f, c.seed, 0.3f);
}

// The coin already carries its own reverb; the second one ties it to the three notes that enter 80
// ms later.
Signal Buy(const SoundRecipeContext& c) {
  Signal s =
      Layer({{Coin(c), 0.7f}, {Delayed(Run({12, 16, 19}, 0.05f, 0.3f, c.detune, PluckNote), 0.08f), 0.6f}});
  synth::AddReverb(s, 0.15f, 0.5f, 0.15f);
  return s;
}

Signal Equip(const SoundRecipeContext& c) {
  return Layer({{Whoosh(0.25f, 600, 2500, 1.0f, c.seed), 0.4f},
                {Delayed(Run({0, 7, 12}, 0.0f, c.seconds - 0.1f, c.detune, PluckNote), 0.1f), 0.5f}});
}

// Runs up a major chord in fixed time, 4 * 0.06 + 0.45 = 0.69 s before the reverb, whatever
// c.seconds says.
Signal Upgrade(const SoundRecipeContext& c) {
  Signal s = Run({0, 4, 7, 12, 16}, 0.06f, 0.45f, c.detune, [](float hz, float len) {
    return Layer({{Pluck(hz, len, 0.2f), 0.6f}, {Bell(hz * 2, len, 0.15f, 0.4f), 0.4f}});
  });
  synth::AddReverb(s, 0.25f, 0.6f, 0.2f);
  return s;
}

// Two low square tones, the second four semitones down, kept dull by the 900 Hz cutoff. They last
// 0.14 + 0.16 = 0.3 s regardless of c.seconds.
Signal Nope(const SoundRecipeContext& c) {
  Signal s = Run({-17, -21}, 0.14f, 0.16f, c.detune,
                 [](float hz, float len) { return Tone(hz, len, 2, 0.004f, 0.1f, 900); });
  return s;
}

Signal SwishFast(const SoundRecipeContext& c) {
  return Whoosh(c.seconds, 500 * c.detune, 4500 * c.detune, 1.4f, c.seed, 0.55f);
}

Signal SwishAway(const SoundRecipeContext& c) {
  return Whoosh(c.seconds, 3500 * c.detune, 450, 1.2f, c.seed, 0.3f);
}

// Timed by constants: the last bell starts at 0.05 + 3 * 0.05 = 0.2 s and lasts 0.5 s, so the dry
// sound takes 0.7 s and c.seconds is not used.
Signal RewardPopup(const SoundRecipeContext& c) {
  Signal s = Layer({{Pop(0.09f, 300, 900), 0.6f},
                    {Delayed(Run({12, 16, 19, 24}, 0.05f, 0.5f, c.detune, BellNote), 0.05f), 0.6f}});
  synth::AddReverb(s, 0.25f, 0.6f, 0.25f);
  return s;
}

// Noise and a two-octave glide swell together: the noise peaks at 80 % of the length and the
// glide's attack takes 70 %, so the weight falls near the end.
Signal RewardZoom(const SoundRecipeContext& c) {
  Signal s = Layer(
      {{Whoosh(c.seconds, 300, 5000, 1.5f, c.seed, 0.8f), 0.5f},
       {Glide(Note(-12) * c.detune, Note(12) * c.detune, c.seconds, 1, 1, c.seconds * 0.7f, 0.2f), 0.25f}});
  return s;
}

// With step 0 the four bells strike as one major chord, played an octave above the written notes
// by `hz * 2`.
Signal RewardClaim(const SoundRecipeContext& c) {
  Signal s = Run({0, 4, 7, 12}, 0.0f, c.seconds, c.detune,
                 [](float hz, float len) { return Bell(hz * 2, len, 0.35f, 0.5f); });
  synth::Mix(s, Jingle(c.seconds, c.seed, 8, 2500, 5000), Frames(0.03f), 0.4f);
  synth::AddReverb(s, 0.25f, 0.7f, 0.3f);
  return s;
}

Signal ChestAttention(const SoundRecipeContext& c) {
  return Layer({{Jingle(c.seconds, c.seed, 10, 1800 * c.detune, 3600 * c.detune), 0.8f},
                {Thump(180, 90, 0.2f, 0.05f, c.seed, 0.2f), 0.4f}});
}

// The noise peaks at 0.7 * 0.5 = 0.35 s, exactly when the brass chord enters, so change the two
// together. The notes last c.seconds - 0.4, which needs a record longer than that.
Signal ChestScreenOpen(const SoundRecipeContext& c) {
  Signal s = Layer({{Whoosh(0.5f, 300, 3000, 1.0f, c.seed, 0.7f), 0.5f},
                    {Delayed(Run({0, 4, 7}, 0.03f, c.seconds - 0.4f, c.detune,
                                 [](float hz, float len) { return Brass(hz, len, 0.05f, 0.3f); }),
                             0.35f),
                     0.35f}});
  synth::AddReverb(s, 0.2f, 0.6f, 0.2f);
  return s;
}

Signal Creak(float seconds, std::uint32_t seed) {
  Signal out = synth::Silence(seconds);
  synth::Osc osc;
  synth::Noise noise(seed);
  synth::Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    // A slow swing of 40 Hz and a random jitter of up to 25 Hz per sample around 90 Hz keep the
    // pitch between 25 and 155 Hz; the uneven pulses excite the narrow fixed filter like dry wood.
    const float hz = 90 + 40 * std::sin(9 * t) + 25 * noise.Range(-1.0f, 1.0f);
    filter.Set(900, 4);
    filter.Process(osc.Saw(hz));
    out[i] = filter.band * synth::Adsr(t, 0.03f, 0.1f, 0.8f, 0.1f, seconds);
  }
  return out;
}

// The gem starts 50 ms before the creak ends. It is rendered for the full c.seconds after that
// delay, so the whole sound is longer than the record's length.
Signal OpenChest(const SoundRecipeContext& c) {
  Signal s = Layer({{Creak(0.35f, c.seed), 0.5f}, {Delayed(Gem(c), 0.3f), 0.7f}});
  return s;
}

// Three short brass notes at 0, 0.12 and 0.24 s lead to the chord at 0.36 s, which is the next
// step of the same rhythm. The bells repeat the chord two octaves up (27 = 3 + 24). They last
// seconds - 0.4, so callers must ask for more than 0.4 s.
Signal Fanfare(float detune, float seconds) {
  Signal s =
      Run({3, 7, 10}, 0.12f, 0.16f, detune, [](float hz, float len) { return Brass(hz, len, 0.01f, 0.06f); });
  Signal chord = Run({3, 7, 10, 15}, 0.0f, seconds - 0.36f, detune,
                     [](float hz, float len) { return Brass(hz, len, 0.02f, 0.5f); });
  synth::Mix(s, chord, Frames(0.36f), 0.7f);
  synth::Mix(s, Run({27, 31, 34, 39}, 0.05f, seconds - 0.4f, detune, BellNote), Frames(0.38f), 0.35f);
  synth::AddReverb(s, 0.25f, 0.75f, 0.5f);
  return s;
}

// Hands the fanfare 0.3 s less than its own length to make up for the delay; with the fanfare's
// own need of 0.4 s, c.seconds has to be above 0.7.
Signal BigChestOpen(const SoundRecipeContext& c) {
  return Layer({{Creak(0.4f, c.seed), 0.5f}, {Delayed(Fanfare(c.detune, c.seconds - 0.3f), 0.3f), 0.8f}});
}

Signal BigReward(const SoundRecipeContext& c) {
  return Fanfare(c.detune, c.seconds);
}

Signal ChestJump(const SoundRecipeContext& c) {
  Signal out = synth::Silence(c.seconds);
  synth::Osc osc;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    // Climbs from 150 to 650 Hz while wobbling by 6 %, 18 times a second, for a springy sound.
    const float hz = (150 + 500 * (t / c.seconds)) * c.detune * (1 + 0.06f * std::sin(2 * PI * 18 * t));
    out[i] = osc.Sine(hz) * synth::Adsr(t, 0.005f, 0.05f, 0.7f, 0.08f, c.seconds);
  }
  return out;
}

Signal ChestLand(const SoundRecipeContext& c) {
  return Thump(140 * c.detune, 55 * c.detune, c.seconds, 0.12f, c.seed, 0.7f);
}

// Two knocks 0.13 s apart, the second a little lower and softer. Its seed differs by one so that
// its click is not a copy of the first; the length is fixed at 0.33 s.
Signal ChestNoKeys(const SoundRecipeContext& c) {
  Signal s = Thump(220 * c.detune, 120, 0.2f, 0.05f, c.seed, 0.5f);
  synth::Mix(s, Thump(200 * c.detune, 110, 0.2f, 0.05f, c.seed + 1, 0.5f), Frames(0.13f), 0.8f);
  return s;
}

// The rush peaks at 0.45 s, just after the chord and bell enter at 0.42 s, so it leads into them.
// The chord is root, fifth and octave without a third. Both last c.seconds - 0.45, so the record
// must be longer than that.
Signal RaceStart(const SoundRecipeContext& c) {
  Signal s = Layer({{Whoosh(0.5f, 400, 4000, 1.2f, c.seed, 0.9f), 0.35f},
                    {Delayed(Run({3, 10, 15}, 0.0f, c.seconds - 0.45f, c.detune,
                                 [](float hz, float len) { return Brass(hz, len, 0.01f, 0.3f); }),
                             0.42f),
                     0.6f},
                    {Delayed(Bell(Note(27) * c.detune, c.seconds - 0.45f, 0.3f, 0.5f), 0.42f), 0.4f}});
  synth::AddReverb(s, 0.2f, 0.6f, 0.3f);
  return s;
}

Signal RaceWon(const SoundRecipeContext& c) {
  return Fanfare(c.detune, c.seconds);
}

// Three falling plucks 0.22 s apart, then a minor chord at 0.66 s, where a fourth pluck would have
// come. The chord lasts c.seconds - 0.7, which sets the shortest usable record.
Signal RaceLost(const SoundRecipeContext& c) {
  Signal s = Run({0, -2, -5}, 0.22f, 0.5f, c.detune,
                 [](float hz, float len) { return Pluck(hz, len, 0.35f, 0.5f); });
  Signal chord = Run({-10, -7, -3}, 0.0f, c.seconds - 0.7f, c.detune,
                     [](float hz, float len) { return Brass(hz, len, 0.15f, 0.6f); });
  synth::Mix(s, chord, Frames(0.66f), 0.45f);
  synth::AddReverb(s, 0.3f, 0.75f, 0.4f);
  return s;
}

// Shape 2 is a saw in Glide. Its attack takes 60 % of the length and the noise peaks at 70 %, so
// both build up instead of striking.
Signal BoostCharge(const SoundRecipeContext& c) {
  return Layer({{Whoosh(c.seconds, 300, 5000, 1.3f, c.seed, 0.7f), 0.6f},
                {Glide(120 * c.detune, 700 * c.detune, c.seconds, 2, 1, c.seconds * 0.6f, 0.15f), 0.2f}});
}

Signal BoostRamp(const SoundRecipeContext& c) {
  return Layer({{BoostCharge(c), 0.8f}, {Thump(120, 50, 0.3f, 0.1f, c.seed, 0.3f), 0.5f}});
}

Signal LandingBoost(const SoundRecipeContext& c) {
  return Layer({{Whoosh(c.seconds, 600, 3500, 1.2f, c.seed, 0.25f), 0.6f},
                {Thump(110 * c.detune, 50, 0.25f, 0.08f, c.seed, 0.3f), 0.5f}});
}

// The curve of 1.5 holds the pitch back: halfway through, the glide from 100 to 900 Hz is near 217
// Hz, where an even glide would be at 300 Hz.
Signal ChargePower(const SoundRecipeContext& c) {
  return Layer({{Glide(100 * c.detune, 900 * c.detune, c.seconds, 2, 1.5f, c.seconds * 0.8f, 0.2f), 0.3f},
                {Whoosh(c.seconds, 200, 4000, 2.0f, c.seed, 0.85f), 0.4f}});
}

Signal RampTakeOff(const SoundRecipeContext& c) {
  return Whoosh(c.seconds, 400 * c.detune, 2500 * c.detune, 1.0f, c.seed, 0.35f);
}

Signal CarFlip(const SoundRecipeContext& c) {
  Signal s = Whoosh(c.seconds, 700, 2000, 1.5f, c.seed, 0.5f);
  // Makes the noise beat 12 times a second, with a gain between 0.2 and 1, like something turning
  // over.
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] *= 0.6f + 0.4f * std::sin(2 * PI * 12 * Seconds(i));
  synth::Mix(s, Bell(Note(19) * c.detune, 0.3f, 0.12f, 0.5f), Frames(c.seconds * 0.6f), 0.5f);
  return s;
}

Signal LandSoft(const SoundRecipeContext& c) {
  return Thump(120 * c.detune, 60 * c.detune, c.seconds, 0.07f, c.seed, 0.4f);
}

// Seven is added to the seed so that the extra grit is not the same noise as the thump's click.
// The filter's setting stays constant, so it is set once before the loop.
Signal LandHard(const SoundRecipeContext& c) {
  Signal s = Thump(150 * c.detune, 48 * c.detune, c.seconds, 0.12f, c.seed, 0.8f);
  synth::Noise noise(c.seed + 7);
  synth::Svf filter;
  filter.Set(2500, 1);
  for (std::size_t i = 0; i < s.size(); ++i) {
    filter.Process(noise.White());
    s[i] += 0.25f * filter.band * synth::Percussive(Seconds(i), 0.002f, 0.06f);
  }
  return s;
}

Signal Collision(const SoundRecipeContext& c) {
  Signal s = Thump(200 * c.detune, 70, c.seconds, 0.08f, c.seed, 0.9f);
  synth::Mix(s, Bell(620 * c.detune, c.seconds, 0.1f, 1.0f), 0, 0.25f);
  return s;
}

// Detune is passed as the size, so variants differ in how long the blast takes to die away and not
// in pitch.
Signal Killed(const SoundRecipeContext& c) {
  return Boom(c.seconds, c.seed, c.detune);
}

Signal CurrencyExplosion(const SoundRecipeContext& c) {
  Signal s = Pop(0.1f, 200, 700);
  synth::Mix(s, Jingle(c.seconds, c.seed, 12, 2000, 4500), Frames(0.03f), 0.7f);
  synth::AddReverb(s, 0.2f, 0.5f, 0.2f);
  return s;
}

Signal SplashSound(const SoundRecipeContext& c) {
  return Splash(c.seconds, 1.0f * c.detune, c.seed);
}

// Here too detune scales the size, which changes the number, pitch and fade of the bubbles. The
// thump beneath is the same in each variant apart from its click.
Signal SplashBig(const SoundRecipeContext& c) {
  return Layer(
      {{Splash(c.seconds, 1.8f * c.detune, c.seed), 1}, {Thump(90, 45, 0.3f, 0.1f, c.seed, 0.2f), 0.5f}});
}

Signal WaterLeave(const SoundRecipeContext& c) {
  return Splash(c.seconds, 0.5f * c.detune, c.seed);
}

Signal SwordsDraw(const SoundRecipeContext& c) {
  return Shing(1300 * c.detune, c.seconds, c.seed, 0.14f);
}

Signal SwordSwing(const SoundRecipeContext& c) {
  return Layer({{Whoosh(c.seconds, 700 * c.detune, 3000 * c.detune, 1.3f, c.seed, 0.4f), 0.7f},
                {Delayed(Shing(1700 * c.detune, c.seconds - 0.08f, c.seed, 0.03f), 0.08f), 0.25f}});
}

Signal SwordsCollect(const SoundRecipeContext& c) {
  return Layer({{Shing(1500 * c.detune, c.seconds, c.seed, 0.08f), 0.8f}, {Delayed(Gem(c), 0.1f), 0.35f}});
}

Signal EngineStart(const SoundRecipeContext& c) {
  Signal out = synth::Silence(c.seconds);
  synth::Osc a, b;
  synth::Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float x = t / c.seconds;
    // Follows a quarter of a sine, fast at first and then levelling off, from 45 to 130 Hz. The
    // clamp holds the top pitch from about 71 % of the length on (1 / 1.4); without it the pitch
    // would sink again.
    const float hz = (45 + 85 * std::sin(PI * std::min(1.0f, x * 1.4f) * 0.5f)) * c.detune;
    // The volume pulses between 0.3 and 1 at a rate tied to the pitch; at the held 130 Hz that is
    // 32.5 beats a second.
    const float chug = 0.65f + 0.35f * std::sin(2 * PI * hz * 0.25f * t);
    filter.Set(300 + 900 * x, 1.2f);
    filter.Process(0.7f * a.Saw(hz) + 0.5f * b.Sine(hz * 0.5f));
    out[i] = filter.low * chug * synth::Adsr(t, 0.05f, 0.2f, 0.8f, 0.25f, c.seconds);
  }
  return out;
}

Signal Throw(const SoundRecipeContext& c) {
  return Whoosh(c.seconds, 400 * c.detune, 2200 * c.detune, 1.1f, c.seed, 0.3f);
}

Signal Grab(const SoundRecipeContext& c) {
  Signal s = Thump(170 * c.detune, 90, c.seconds, 0.06f, c.seed, 1.0f);
  synth::Mix(s, Whoosh(0.15f, 1500, 600, 0.8f, c.seed + 3, 0.2f), 0, 0.4f);
  return s;
}

Signal Fall(const SoundRecipeContext& c) {
  return Glide(1300 * c.detune, 280 * c.detune, c.seconds, 0, 0.8f, 0.05f, c.seconds * 0.8f);
}

// The blast takes the next seed so that its noise is not the same as the crackle's.
Signal LightningHit(const SoundRecipeContext& c) {
  return Layer({{Zap(0.4f, c.seed, 3000 * c.detune, 150), 0.7f}, {Boom(c.seconds, c.seed + 1, 0.9f), 0.6f}});
}

// The low pitch is given first, so this zap sweeps upwards, from 500 to 2500 Hz before detune.
Signal LightningCollect(const SoundRecipeContext& c) {
  return Layer(
      {{Zap(c.seconds, c.seed, 500 * c.detune, 2500 * c.detune), 0.5f}, {Delayed(Gem(c), 0.05f), 0.4f}});
}

Signal MagnetCollect(const SoundRecipeContext& c) {
  Signal out = synth::Silence(c.seconds);
  synth::Osc osc;
  synth::Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float x = t / c.seconds;
    const float hz = (220 + 440 * x) * c.detune * (1 + 0.03f * std::sin(2 * PI * 14 * t));
    // The cutoff stays at four times the moving pitch, so the tone keeps its colour while it
    // climbs from 220 to 660 Hz.
    filter.Set(hz * 4, 3);
    filter.Process(osc.Saw(hz));
    out[i] = 0.5f * filter.low * synth::Adsr(t, 0.02f, 0.1f, 0.8f, 0.15f, c.seconds);
  }
  synth::Mix(out, Bell(Note(19) * c.detune, 0.4f, 0.15f, 0.6f), Frames(c.seconds * 0.6f), 0.5f);
  return out;
}

// A shared body for the two change effects, which differ only in their notes. The bells lose 5 %
// of full level per note, and the noise sweep covers 70 % of c.seconds.
Signal Sparkle(const SoundRecipeContext& c, std::initializer_list<float> notes) {
  Signal s = Run(
      notes, 0.045f, 0.45f, c.detune, [](float hz, float len) { return Bell(hz, len, 0.12f, 0.9f); }, -0.05f);
  synth::Mix(s, Whoosh(c.seconds * 0.7f, 1500, 8000, 1.5f, c.seed, 0.6f), 0, 0.3f);
  synth::AddReverb(s, 0.3f, 0.7f, 0.25f);
  return s;
}

Signal SkinChange(const SoundRecipeContext& c) {
  return Sparkle(c, {7, 12, 16, 19, 24, 28});
}

Signal ColorChange(const SoundRecipeContext& c) {
  return Sparkle(c, {5, 9, 12, 17, 21});
}

Signal SlowMotion(const SoundRecipeContext& c) {
  return Layer({{Whoosh(c.seconds, 3000, 200, 1.0f, c.seed, 0.2f), 0.5f},
                {Glide(400 * c.detune, 90 * c.detune, c.seconds, 1, 0.6f, 0.02f, c.seconds * 0.5f), 0.35f}});
}

// --- loops ---------------------------------------------------------------------------------------
// A loop is made a little longer than its clip and its tail blended into its head, so it repeats
// without a seam; periodic parts fit a whole number of cycles.

constexpr float LOOP_CROSSFADE = 0.25f;

Signal EngineLoop(const SoundRecipeContext& c) {
  // Heard at pitch 1 at full speed; the player lowers the pitch with speed.
  const float seconds = c.seconds + LOOP_CROSSFADE;
  Signal out = synth::Silence(seconds);
  synth::Osc a, b, d, wobble;
  synth::Noise noise(c.seed);
  synth::Svf filter;
  synth::OnePole rumble;
  rumble.Set(180);
  // All tones are multiples of 27.5 Hz: 55, 110 and 220 Hz beside the wobble. A clip of 2 s
  // therefore holds whole cycles of each (55 of the wobble), and the crossfade has only the noise
  // to hide. Keep that relation when changing the pitch or the length.
  const float hz = 110;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float w = wobble.Sine(27.5f);
    filter.Set(700 + 150 * w, 1.3f);
    filter.Process(0.55f * a.Saw(hz) + 0.35f * b.Pulse(hz * 0.5f, 0.35f) + 0.25f * d.Sine(hz * 2));
    out[i] = filter.low * (0.8f + 0.2f * w) + 0.6f * rumble.LowPass(noise.White());
  }
  synth::CrossfadeLoop(out, LOOP_CROSSFADE);
  return out;
}

// Filtered noise with two slow movements: one sweeps the centre between `lowHz` and `highHz`, the
// other, 2.3 times as fast, moves the volume between 0.5 and 1, so they do not peak together.
// `grain` adds a rough flutter.
Signal NoiseLoop(const SoundRecipeContext& c, float lowHz, float highHz, float resonance, float lfoHz,
                 float grain) {
  const float seconds = c.seconds + LOOP_CROSSFADE;
  Signal out = synth::Silence(seconds);
  synth::Noise noise(c.seed);
  synth::Svf filter;
  synth::Osc lfo, lfo2(0.37f);
  float level = 1;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float m = 0.5f + 0.5f * lfo.Sine(lfoHz);
    filter.Set(lowHz + (highHz - lowHz) * m, resonance);
    filter.Process(noise.White());
    // Picks a new level every 441 frames, 10 ms at 44.1 kHz: with a grain of 0.35 it lies between
    // 0.65 and 1. A grain of 0 draws no numbers, so the noise sequence is then left as it is.
    if (grain > 0 && i % 441 == 0) level = 1 - grain * noise.Range(0.0f, 1.0f);
    out[i] = filter.band * (0.75f + 0.25f * lfo2.Sine(lfoHz * 2.3f)) * level;
  }
  synth::CrossfadeLoop(out, LOOP_CROSSFADE);
  return out;
}

Signal SkidLoop(const SoundRecipeContext& c) {
  // Dividing by the clip's length makes the sweep complete three cycles per repeat; wind makes one
  // and water two. It also means c.seconds must not be 0.
  return NoiseLoop(c, 2500, 4200, 2.5f, 1.0f / c.seconds * 3, 0.35f);
}

Signal WindLoop(const SoundRecipeContext& c) {
  return NoiseLoop(c, 350, 1300, 1.2f, 1.0f / c.seconds, 0);
}

Signal WaterLoop(const SoundRecipeContext& c) {
  Signal out = NoiseLoop(c, 500, 1100, 0.8f, 2.0f / c.seconds, 0.2f);
  synth::Gain(out, 0.7f);
  synth::Noise noise(c.seed + 11);
  const int bubbles = static_cast<int>(c.seconds * 14);
  // Bubbles are added after NoiseLoop has closed the seam, and wrapped, so one that starts near
  // the end carries on at the beginning instead of being cut off. There are 14 for each second of
  // clip.
  for (int b = 0; b < bubbles; ++b) {
    const float hz = noise.Range(400.0f, 1200.0f);
    const float length = noise.Range(0.02f, 0.06f);
    synth::MixWrapped(out, Glide(hz, hz * 1.5f, length, 0, 1, 0.002f, length * 0.4f),
                      Frames(noise.Range(0.0f, c.seconds)), noise.Range(0.2f, 0.5f));
  }
  return out;
}

// --- music ---------------------------------------------------------------------------------------

struct Chord {
  float root;  // semitones from A4
  bool minor;
};

// Tempo and chord count together set the length of the clip.
struct Song {
  float bpm;
  std::vector<Chord> chords;  // one per bar
  bool driving;               // the race loop: four on the floor and a running bass
};

Signal Kick(std::uint32_t seed) {
  return Thump(150, 45, 0.35f, 0.14f, seed, 0.3f);
}
// Noise gives the rattle and a shorter 190 Hz sine gives the drum's body.
Signal Snare(std::uint32_t seed) {
  Signal s = synth::Silence(0.22f);
  synth::Noise noise(seed);
  synth::Svf filter;
  filter.Set(3200, 0.8f);
  synth::Osc body;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = Seconds(i);
    filter.Process(noise.White());
    s[i] = 0.7f * filter.band * synth::Percussive(t, 0.001f, 0.06f) +
           0.5f * body.Sine(190) * synth::Percussive(t, 0.001f, 0.04f);
  }
  return s;
}
Signal Hat(std::uint32_t seed, float decay) {
  // The buffer is five decays long, so the hit has faded before it ends: 0.125 s for the race's
  // hat and 0.2 s for the menu's.
  Signal s = synth::Silence(decay * 5);
  synth::Noise noise(seed);
  synth::Svf filter;
  filter.Set(8000, 1.2f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    filter.Process(noise.White());
    s[i] = filter.high * synth::Percussive(Seconds(i), 0.0005f, decay);
  }
  return s;
}

Signal PadNote(float hz, float seconds, float detuneCents) {
  Signal out = synth::Silence(seconds);
  synth::Osc a, b(0.33f);
  synth::OnePole lp;
  lp.Set(hz * 3.5f);
  // 1200 cents make an octave, so 6 cents is a factor of about 1.0035: a slow shimmer, not an
  // audible second note.
  const float d = std::pow(2.0f, detuneCents / 1200.0f);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = lp.LowPass(0.5f * a.Saw(hz) + 0.5f * b.Saw(hz * d)) *
             synth::Adsr(Seconds(i), 0.35f, 0.4f, 0.8f, 0.6f, seconds);
  return out;
}

// Renders the song bar by bar into two channels, then adds reverb and levels the result. Pads,
// bass, arpeggio, drums and bells are each rendered in mono and placed by `both`.
void MakeSong(const Song& song, const SoundRecipeContext& c, Signal& left, Signal& right) {
  const float beat = 60.0f / song.bpm;
  const float bar = 4 * beat;
  const int bars = static_cast<int>(song.chords.size());
  // The length follows from the tempo and the chords, not from c.seconds: 8 bars at 96 bpm are 20
  // s. Both channels are sized before anything is mixed, because wrapped mixing needs the final
  // length to know where the loop turns over.
  const int length = Frames(bar * static_cast<float>(bars));
  left.assign(static_cast<std::size_t>(length), 0.0f);
  right.assign(static_cast<std::size_t>(length), 0.0f);
  synth::Noise noise(c.seed);
  // Takes the start in seconds. In the middle, pan 0, each channel gets 0.707 of the gain. Notes
  // that ring past the last bar wrap to the first, so the song repeats without a gap.
  auto both = [&](const Signal& s, float at, float gain, float pan) {
    // pan: -1 left, +1 right, equal power.
    const float angle = (pan + 1) * PI / 4;
    synth::MixWrapped(left, s, Frames(at), gain * std::cos(angle));
    synth::MixWrapped(right, s, Frames(at), gain * std::sin(angle));
  };
  // Each drum is rendered once and reused for every hit; the seeds differ so that the three do not
  // share their noise.
  const Signal kick = Kick(c.seed + 1);
  const Signal snare = Snare(c.seed + 2);
  const Signal hat = Hat(c.seed + 3, song.driving ? 0.025f : 0.04f);
  for (int b = 0; b < bars; ++b) {
    const Chord& chord = song.chords[static_cast<std::size_t>(b)];
    const float start = bar * static_cast<float>(b);
    const float third = chord.minor ? 3.0f : 4.0f;
    // Root, third and fifth in semitones: A minor, with root 0, gives 0, 3 and 7.
    const float tones[] = {chord.root, chord.root + third, chord.root + 7};
    // Pad: the chord an octave below A4, spread across the field, held for the bar.
    for (int n = 0; n < 3; ++n) {
      // Lasts half a second beyond the bar, so its release overlaps the next chord's attack. The
      // three voices are detuned by 6, 9 and 12 cents to keep them from beating in step.
      Signal pad = PadNote(Note(tones[n] - 12), bar + 0.5f, 6 + 3.0f * n);
      both(pad, start, song.driving ? 0.07f : 0.09f, -0.6f + 0.6f * n);
    }
    // Bass: roots, on the beats (menu) or running eighths (race).
    const int bassNotes = song.driving ? 8 : 4;
    const float step = bar / bassNotes;
    for (int n = 0; n < bassNotes; ++n) {
      // In the race song every second eighth jumps up an octave, which makes the bass bounce.
      const float octave = song.driving && n % 2 == 1 ? 12.0f : 0.0f;
      Signal bass = Pluck(Note(chord.root - 24 + octave), step * 0.95f, song.driving ? 0.12f : 0.3f, 0.35f);
      both(bass, start + step * n, song.driving ? 0.3f : 0.32f, 0);
    }
    // Arpeggio: chord tones up and down in sixteenths (race) or eighths (menu), panned side to side.
    const int arpNotes = song.driving ? 16 : 8;
    const float arpStep = bar / arpNotes;
    static constexpr int PATTERN[] = {0, 1, 2, 3, 2, 1, 0, 2};
    for (int n = 0; n < arpNotes; ++n) {
      // The pattern has eight steps, so the race plays it twice a bar and the menu once. Index 3
      // is not in `tones`; it stands for the root an octave up and is handled on the next line.
      const int k = PATTERN[n % 8];
      const float tone = k == 3 ? tones[0] + 12 : tones[k];
      // The arpeggio is the one part that c.detune reaches; the others keep to the written pitch.
      Signal arp = Pluck(Note(tone) * c.detune, arpStep * 1.6f, song.driving ? 0.08f : 0.16f, 0.7f);
      both(arp, start + arpStep * n, song.driving ? 0.09f : 0.1f, n % 2 == 0 ? -0.5f : 0.5f);
    }
    // Drums.
    for (int n = 0; n < 4; ++n) {
      const float at = start + beat * n;
      // The race has a kick on every beat, the menu on the first and third. The snare takes the
      // second and fourth in both, and hats fall between the beats, with a faint extra one on each
      // beat in the race.
      if (song.driving || n % 2 == 0) both(kick, at, song.driving ? 0.42f : 0.3f, 0);
      if (n % 2 == 1) both(snare, at, song.driving ? 0.22f : 0.12f, 0.1f);
      both(hat, at + beat * 0.5f, song.driving ? 0.1f : 0.07f, 0.35f);
      if (song.driving) both(hat, at, 0.05f, 0.35f);
    }
    // Melody: a bell on the chord's fifth and root every other bar, for the menu a little tune.
    if (!song.driving || b % 2 == 1) {
      // Fifth, third, root and third, an octave up. The race plays just the first two, in every
      // other bar.
      const float mel[] = {tones[2] + 12, tones[1] + 12, tones[0] + 12, tones[1] + 12};
      const int count = song.driving ? 2 : 4;
      for (int n = 0; n < count; ++n) {
        Signal bell = Bell(Note(mel[n]), beat * 1.8f, 0.35f, 0.45f);
        // The factor spreads the notes over the bar: four fall on every beat, two on the first and
        // third.
        both(bell, start + beat * n * (4.0f / count), 0.12f, n % 2 == 0 ? 0.25f : -0.25f);
      }
    }
  }
  // The last value differs a little between the channels, so their tails are not alike and the
  // reverb sounds wide. It has to come before the peak is measured, since it changes the level.
  synth::AddLoopReverb(left, 0.22f, 0.8f);
  synth::AddLoopReverb(right, 0.22f, 0.82f);
  // Same peak for both channels, with headroom for the sounds on top.
  const float peak = std::max(synth::Peak(left), synth::Peak(right));
  // One factor for both channels keeps the panning intact: a peak of 1.25 scales both by 0.4. The
  // test avoids dividing by zero when the song is silent.
  if (peak > 0) {
    synth::Gain(left, 0.5f / peak);
    synth::Gain(right, 0.5f / peak);
  }
}

// Handles the stereo recipes. For any other name it returns false and leaves both channels
// untouched, so the caller can go on to the mono table.
bool Music(std::string_view recipe, const SoundRecipeContext& c, Signal& left, Signal& right) {
  if (recipe == "menuMusic") {
    // C, Am, F, G twice: relaxed.
    const Song song{
        96,
        {{3, false}, {0, true}, {-4, false}, {-2, false}, {3, false}, {0, true}, {-4, false}, {-2, false}},
        false};
    MakeSong(song, c, left, right);
    return true;
  }
  if (recipe == "raceMusic") {
    // Am, F, C, G twice: driving.
    const Song song{
        124,
        {{0, true}, {-4, false}, {3, false}, {-2, false}, {0, true}, {-4, false}, {3, false}, {-2, false}},
        true};
    MakeSong(song, c, left, right);
    return true;
  }
  return false;
}

// Built on the first call and kept; C++ makes that first construction safe across threads. The
// transparent comparison lets a string_view be looked up without making a string. A new mono
// recipe needs a function and an entry here.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
  static const std::map<std::string, Recipe, std::less<>> recipes = {
      {"coin", Coin},
      {"coinMagnet", CoinMagnet},
      {"gem", Gem},
      {"currencyTick", CurrencyTick},
      {"key", Key},
      {"keyCount", KeyCount},
      {"crownGet", CrownGet},
      {"crownLose", CrownLose},
      {"bleep", Bleep},
      {"pop", PopSound},
      {"popSpecial", PopSpecial},
      {"click", Click},
      {"select", Select},
      {"tabOpen", TabOpen},
      {"close", CloseSwish},
      {"buy", Buy},
      {"equip", Equip},
      {"upgrade", Upgrade},
      {"nope", Nope},
      {"swishFast", SwishFast},
      {"swishAway", SwishAway},
      {"rewardPopup", RewardPopup},
      {"rewardZoom", RewardZoom},
      {"rewardClaim", RewardClaim},
      {"chestAttention", ChestAttention},
      {"chestScreenOpen", ChestScreenOpen},
      {"openChest", OpenChest},
      {"bigChestOpen", BigChestOpen},
      {"bigReward", BigReward},
      {"chestJump", ChestJump},
      {"chestLand", ChestLand},
      {"chestNoKeys", ChestNoKeys},
      {"raceStart", RaceStart},
      {"raceWon", RaceWon},
      {"raceLost", RaceLost},
      {"boostCharge", BoostCharge},
      {"boostRamp", BoostRamp},
      {"landingBoost", LandingBoost},
      {"chargePower", ChargePower},
      {"rampTakeOff", RampTakeOff},
      {"carFlip", CarFlip},
      {"landSoft", LandSoft},
      {"landHard", LandHard},
      {"collision", Collision},
      {"killed", Killed},
      {"currencyExplosion", CurrencyExplosion},
      {"splash", SplashSound},
      {"splashBig", SplashBig},
      {"waterLeave", WaterLeave},
      {"swordsDraw", SwordsDraw},
      {"swordSwing", SwordSwing},
      {"swordsCollect", SwordsCollect},
      {"engineStart", EngineStart},
      {"throw", Throw},
      {"grab", Grab},
      {"fall", Fall},
      {"lightningHit", LightningHit},
      {"lightningCollect", LightningCollect},
      {"magnetCollect", MagnetCollect},
      {"skinChange", SkinChange},
      {"colorChange", ColorChange},
      {"slowMotion", SlowMotion},
      {"engine", EngineLoop},
      {"skid", SkidLoop},
      {"wind", WindLoop},
      {"water", WaterLoop},
  };
  return recipes;
}

}  // namespace

// Answers without rendering anything. The song names are written out here as well as in Music, so
// a new song has to be added in both places for this to agree with MakeSound.
bool IsKnownRecipe(std::string_view recipe) {
  return recipe == "menuMusic" || recipe == "raceMusic" || Recipes().count(recipe) > 0;
}

// Renders one sound. Songs fill both channels and set `stereo`; other recipes fill `left` only.
// For an unknown name it returns false with `stereo` false and the channels as the caller passed
// them.
bool MakeSound(std::string_view recipe, const SoundRecipeContext& context, Signal& left, Signal& right,
               bool& stereo) {
  stereo = false;
  if (Music(recipe, context, left, right)) {
    stereo = true;
    return true;
  }
  auto it = Recipes().find(recipe);
  if (it == Recipes().end()) return false;
  left = it->second(context);
  // Empties the second channel so that a buffer reused after a song does not keep its old samples.
  right.clear();
  return true;
}

}  // namespace zeno
