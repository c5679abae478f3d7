/*
 * Plays short vibrations of three strengths on one device, chosen once in the constructor. A
 * haptic device that supports rumble is preferred, and a game controller is opened only if none
 * was found. Pulse then uses whichever is held.
 */
#include "platform/backends/sdl/sdl_haptics.h"

#include <SDL.h>

#include "platform/log/log.h"

namespace zeno {
namespace {
struct PulseShape {
  float strength;
  Uint32 milliseconds;
};
PulseShape ShapeOf(Haptics::Impact impact) {
  switch (impact) {
    case Haptics::Impact::Light:
      return {0.35f, 20};
    case Haptics::Impact::Medium:
      return {0.65f, 35};
    case Haptics::Impact::Heavy:
      return {1.0f, 60};
  }
  // Values outside the enum feel like a light impact.
  return {0.35f, 20};
}
}  // namespace

SdlHaptics::SdlHaptics() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
    log::Info("No haptics: {}", SDL_GetError());
    return;
  }
  initialised_ = true;
  for (int i = 0; i < SDL_NumHaptics() && haptic_ == nullptr; ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    // A device that opens but can't rumble is closed again, and the search goes on.
    if (haptic != nullptr && SDL_HapticRumbleInit(haptic) == 0)
      haptic_ = haptic;
    else if (haptic != nullptr)
      SDL_HapticClose(haptic);
  }
  for (int i = 0; i < SDL_NumJoysticks() && haptic_ == nullptr && controller_ == nullptr; ++i)
    if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
}

SdlHaptics::~SdlHaptics() {
  if (haptic_ != nullptr) SDL_HapticClose(haptic_);
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  // Devices close before their subsystem, which is released only if it was started.
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::Pulse(Impact impact) {
  if (!enabled_) return;
  const PulseShape shape = ShapeOf(impact);
  if (haptic_ != nullptr) {
    SDL_HapticRumblePlay(haptic_, shape.strength, shape.milliseconds);
  } else if (controller_ != nullptr) {
    // Scales 0..1 to SDL's 16-bit range: 0.65 becomes 42597.
    const Uint16 strength = static_cast<Uint16>(shape.strength * 0xFFFF);
    SDL_GameControllerRumble(controller_, strength, strength, shape.milliseconds);
  }
}

}  // namespace zeno
