#pragma once

#include <cstdint>
#include <string_view>

#include "platform/audio/synth.h"

namespace zeno {

// What a recipe is asked to make: which variant of its group (variants differ a little so repeats
// do not grate), how long the clip is, a pitch factor near 1 for the variant, and a noise seed.
struct SoundRecipeContext {
  int variant = 0;
  float seconds = 0.5f;
  float detune = 1;
  std::uint32_t seed = 1;
};

// Makes the sound of a recipe ("coin", "whoosh", "engine", ...); false for an unknown recipe.
// Music loops are recipes too ("menuMusic", "raceMusic") and are made in stereo.
bool MakeSound(std::string_view recipe, const SoundRecipeContext& context, synth::Signal& left,
               synth::Signal& right, bool& stereo);
bool IsKnownRecipe(std::string_view recipe);

}  // namespace zeno
