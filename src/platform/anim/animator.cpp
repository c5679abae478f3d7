/*
 * Stores animation parameters as one float per hashed name, whatever their kind. Setters go
 * through Slot, which adds a missing entry; getters go through Find, which adds none, so an unset
 * parameter reads as zero or false.
 */
#include "platform/anim/animator.h"

#include <cstdint>

namespace zeno {

int Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across platforms and runs, so hashes may be stored or compared freely.
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    // The cast keeps a negative char from spreading its sign over the upper bits of the hash.
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

// The reference holds only until the next new id, since growing the vector may move the entries.
Animator::Parameter& Animator::Slot(int id) {
  for (Parameter& p : parameters_)
    if (p.id == id) return p;
  parameters_.push_back({id, 0});
  return parameters_.back();
}

const Animator::Parameter* Animator::Find(int id) const {
  for (const Parameter& p : parameters_)
    if (p.id == id) return &p;
  return nullptr;
}

void Animator::SetTrigger(int id) {
  Slot(id).value += 1;
}
void Animator::ResetTrigger(int id) {
  Slot(id).value = 0;
}
int Animator::TriggerCount(int id) const {
  const Parameter* p = Find(id);
  return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetBool(int id, bool value) {
  Slot(id).value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(int id) const {
  const Parameter* p = Find(id);
  return p && p->value != 0;
}
void Animator::SetFloat(int id, float value) {
  Slot(id).value = value;
}
float Animator::GetFloat(int id) const {
  const Parameter* p = Find(id);
  return p ? p->value : 0.0f;
}
void Animator::SetInteger(int id, int value) {
  // Whole numbers are all exact in a float only up to 16777216.
  Slot(id).value = static_cast<float>(value);
}
int Animator::GetInteger(int id) const {
  const Parameter* p = Find(id);
  return p ? static_cast<int>(p->value) : 0;
}

}  // namespace zeno
