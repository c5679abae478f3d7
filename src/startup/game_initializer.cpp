#include "startup/game_initializer.h"

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace zeno {

void GameInitializer::OnCreated() {
  if (instance_ && instance_.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance_ = this;
  // Only a root object can survive a load; an initializer placed under another object takes its
  // whole hierarchy along.
  GameObject* root = &gameObject();
  while (root->parent())
    root = root->parent();
  engine().DontDestroyOnLoad(*root);
  OnInstanceCreated();
}

}  // namespace zeno
