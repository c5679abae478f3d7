#include "racers/race_hooks.h"

namespace zeno {

namespace {

RaceHooks::Hud nullHud;
RaceHooks::Effects nullEffects;
RaceHooks::Opponents nullOpponents;
RaceHooks::Pickups nullPickups;
RaceHooks::Track nullTrack;

RaceHooks::Hud* installedHud = nullptr;
RaceHooks::Effects* installedEffects = nullptr;
RaceHooks::Opponents* installedOpponents = nullptr;
RaceHooks::Pickups* installedPickups = nullptr;
RaceHooks::Track* installedTrack = nullptr;

}  // namespace

RaceHooks::Hud& RaceHooks::hud() {
  return installedHud != nullptr ? *installedHud : nullHud;
}

RaceHooks::Effects& RaceHooks::effects() {
  return installedEffects != nullptr ? *installedEffects : nullEffects;
}

RaceHooks::Opponents& RaceHooks::opponents() {
  return installedOpponents != nullptr ? *installedOpponents : nullOpponents;
}

RaceHooks::Pickups& RaceHooks::pickups() {
  return installedPickups != nullptr ? *installedPickups : nullPickups;
}

RaceHooks::Track& RaceHooks::track() {
  return installedTrack != nullptr ? *installedTrack : nullTrack;
}

void RaceHooks::SetHud(Hud* hud) {
  installedHud = hud;
}

void RaceHooks::SetEffects(Effects* effects) {
  installedEffects = effects;
}

void RaceHooks::SetOpponents(Opponents* opponents) {
  installedOpponents = opponents;
}

void RaceHooks::SetPickups(Pickups* pickups) {
  installedPickups = pickups;
}

void RaceHooks::SetTrack(Track* track) {
  installedTrack = track;
}

}  // namespace zeno
