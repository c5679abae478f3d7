#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/scene/type_key.h"

namespace zeno {

// What a part of the game finds when nobody offers an interface. By default a static instance of
// the interface itself, whose methods do nothing: a context interface is written with empty
// default bodies so that it is its own null version. An interface whose null version must answer
// differently specialises this template.
template <class I>
struct NullService {
  static I& Get() {
    static I none;
    return none;
  }
};

// How game parts meet. A part that offers something (the HUD, sound, effects, the camera, the race)
// registers itself under an interface; a part that needs it looks it up and gets the interface's
// null version when nobody offers it, so a headless run or a test boots only the parts it needs.
// One instance per interface: a later offer replaces the earlier one. An offer tied to a lifetime
// lapses by itself when its owner is destroyed (a scene's parts go with the scene); an untied offer
// (a backend of the host, a test's recorder) stays until it is withdrawn or the context cleared.
class SceneContext {
 public:
  template <class I>
  void Offer(I& service) {
    Slot& slot = SlotOf<I>();
    slot.service = &service;
    slot.tied = false;
    slot.owner.reset();
  }
  template <class I>
  void Offer(I& service, const Lifetime& owner) {
    Slot& slot = SlotOf<I>();
    slot.service = &service;
    slot.tied = true;
    slot.owner = owner.Watch();
  }
  // Withdraws `service` if it is the one offered; a newer offer by someone else stays.
  template <class I>
  void Withdraw(const I& service) {
    Slot& slot = SlotOf<I>();
    if (slot.service == static_cast<const void*>(&service)) slot = Slot{};
  }
  // The offered service, or nullptr.
  template <class I>
  I* Find() const {
    const std::size_t key = KeyOf<I>();
    if (key >= slots_.size()) return nullptr;
    const Slot& slot = slots_[key];
    if (slot.service == nullptr || (slot.tied && slot.owner.expired())) return nullptr;
    return static_cast<I*>(slot.service);
  }
  // The offered service, or the interface's null version.
  template <class I>
  I& Get() const {
    I* found = Find<I>();
    return found ? *found : NullService<I>::Get();
  }
  void Clear() { slots_.clear(); }

 private:
  struct Slot {
    void* service = nullptr;
    bool tied = false;
    std::weak_ptr<LifeToken> owner;
  };

  template <class I>
  static std::size_t KeyOf() {
    return TypeKey::Of<I>();
  }
  template <class I>
  Slot& SlotOf() {
    const std::size_t key = KeyOf<I>();
    if (key >= slots_.size()) slots_.resize(key + 1);
    return slots_[key];
  }

  std::vector<Slot> slots_;
};

}  // namespace zeno
