#pragma once

#include <memory>

// Weak references to scene objects and components. A destroyed object's life token expires, so a
// stale reference reads as null instead of dangling.
namespace zeno {

struct LifeToken {};

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<LifeToken>()) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  std::weak_ptr<LifeToken> Watch() const { return token_; }
  // Called when the object is destroyed: every Ref to it turns null at once.
  void End() { token_.reset(); }
  bool alive() const { return token_ != nullptr; }

 private:
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U>
  Ref(const Ref<U>& other) : target_(other.get()), watch_(other.watch()) {}

  void Reset(T* target = nullptr) {
    target_ = target;
    watch_ = target ? target->lifetime().Watch() : std::weak_ptr<LifeToken>{};
  }
  T* get() const { return watch_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  const std::weak_ptr<LifeToken>& watch() const { return watch_; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<LifeToken> watch_;
};

}  // namespace zeno
