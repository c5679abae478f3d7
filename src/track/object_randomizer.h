#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace zeno {

class GameObject;
class RandomStream;

// Picks which of several alternative objects of a content (or of any object) are shown: every entry
// is hidden and `activeObjectCount` of them, drawn with equal chance, are shown again. It runs once
// per object: when created, before its first frame or when asked, as `randomizeOn` says. A track
// piece asks every randomizer of a content it creates, with the level's own generator.
class ObjectRandomizer : public Component {
 public:
  enum class RandomizeOnType { OnCreation = 0, BeforeFirstFrame = 1, Manually = 2 };

  RandomizeOnType randomizeOn = RandomizeOnType::OnCreation;
  std::vector<GameObject*> objects;
  int activeObjectCount = 1;

  // The draws come from `random` when given, else from the engine's generator. Only the first
  // call does anything.
  void Randomize(RandomStream* random = nullptr);
  bool randomized() const { return randomized_; }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  bool randomized_ = false;
};

}  // namespace zeno
