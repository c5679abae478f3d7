/*
 * Keeps animation parameters as one list of ids with a numeric value each. Setters go through
 * Slot, which adds a missing id at zero, while getters use Find, which adds nothing and lets them
 * answer zero or false. Triggers, bools, floats and integers share the entry of an id, so writing
 * one kind overwrites another.
 */
#include "racers/pawn_animator.h"

#include <cstdint>

namespace zeno {

int PawnAnimator::StringToHash(std::string_view name) {
  // FNV-1a: stable across platforms and runs, so hashes may be stored or compared freely.
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

PawnAnimator::Parameter& PawnAnimator::Slot(int id) {
  for (Parameter& p : parameters_)
    if (p.id == id) return p;
  parameters_.push_back({id, 0});
  return parameters_.back();
}

const PawnAnimator::Parameter* PawnAnimator::Find(int id) const {
  for (const Parameter& p : parameters_)
    if (p.id == id) return &p;
  return nullptr;
}

void PawnAnimator::SetTrigger(int id) {
  // Counts up, so two calls before a reset read as 2.
  Slot(id).value += 1;
}
void PawnAnimator::ResetTrigger(int id) {
  Slot(id).value = 0;
}
int PawnAnimator::TriggerCount(int id) const {
  const Parameter* p = Find(id);
  return p ? static_cast<int>(p->value) : 0;
}
void PawnAnimator::SetBool(int id, bool value) {
  Slot(id).value = value ? 1.0f : 0.0f;
}
bool PawnAnimator::GetBool(int id) const {
  const Parameter* p = Find(id);
  return p && p->value != 0;
}
void PawnAnimator::SetFloat(int id, float value) {
  Slot(id).value = value;
}
float PawnAnimator::GetFloat(int id) const {
  const Parameter* p = Find(id);
  return p ? p->value : 0.0f;
}
void PawnAnimator::SetInteger(int id, int value) {
  // Whole numbers above 16777216 may be rounded by the float.
  Slot(id).value = static_cast<float>(value);
}
int PawnAnimator::GetInteger(int id) const {
  const Parameter* p = Find(id);
  return p ? static_cast<int>(p->value) : 0;
}

}  // namespace zeno
