#pragma once

#include "racers/boss.h"

namespace zeno {

// A bigger boss with fixed looks that drops a trail of coins every few seconds and pays more gems
// when knocked out.
class TreasureBoss : public Boss {
 public:
  static constexpr float trasureDropDelay = 3.0f;
  static constexpr int DROP_COUNT = 10;
  static constexpr float DROP_INTERVAL = 0.1f;
  static constexpr float GRAPHICS_SCALE = 1.8f;

  float treasureDropTimerGoal = 0;
  bool spawningTrasure = false;

  void SetEndOffset() override { endOffset = 0.9f; }
  void StartRacing() override;
  void DeathByPlayer() override;
  void DriverAI(float dt) override;
  void SetSkinGraphics() override;

 protected:
  void OnCreated() override;

 private:
  Task TreasureSpawnSequence();
};

}  // namespace zeno
