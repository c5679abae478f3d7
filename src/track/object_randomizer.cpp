/*
 * Hides a list of objects and shows a random few again; both lifecycle hooks and direct calls end
 * in the same one-shot routine.
 */
#include "track/object_randomizer.h"

#include "platform/random/random.h"
#include "platform/scene/game_object.h"

namespace zeno {

void ObjectRandomizer::OnCreated() {
  if (randomizeOn == RandomizeOnType::OnCreation) Randomize();
}

void ObjectRandomizer::OnFirstFrame() {
  if (randomizeOn == RandomizeOnType::BeforeFirstFrame) Randomize();
}

void ObjectRandomizer::Randomize(RandomStream* random) {
  if (randomized_) return;
  randomized_ = true;
  for (GameObject* object : objects)
    if (object) object->SetActive(false);
  // The list is consumed as the entries are shown, so none is shown twice.
  for (int shown = 0; shown < activeObjectCount && !objects.empty(); ++shown) {
    const int count = static_cast<int>(objects.size());
    const int index = random ? random->Range(0, count) : Random::Range(0, count);
    GameObject* picked = objects[static_cast<size_t>(index)];
    if (picked) picked->SetActive(true);
    // Each draw covers only the entries left, so the rest keep equal chances. A null entry still
    // uses up one of the activeObjectCount draws.
    objects.erase(objects.begin() + index);
  }
}

}  // namespace zeno
