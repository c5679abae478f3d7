#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

// The one object that brings the game up and outlives every scene load. The first initializer
// created becomes the instance and survives loads; any later one destroys its own object at once.
// Start-up runs its two phases once per process: InitializeGameBeforeLoading while the game scene
// loads in the background, InitializeGameAfterLoading just before it activates.
class GameInitializer : public Component {
 public:
  // Set at the end of InitializeGameAfterLoading; stays set while the process lives.
  static inline bool initialized = false;

  // The live initializer, or null.
  static GameInitializer* Instance() { return instance_.get(); }

  // Called by the world before it generates each level.
  virtual void ApplyData() {}
  virtual void InitializeGameBeforeLoading() {}
  virtual void InitializeGameAfterLoading() {}

 protected:
  void OnCreated() override;
  // Runs only in the initializer that became the instance.
  virtual void OnInstanceCreated() {}

 private:
  static inline Ref<GameInitializer> instance_;
};

}  // namespace zeno
