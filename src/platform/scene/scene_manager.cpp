/*
 * Keeps a table of named scene builders and swaps the running scene for another. A plain load only
 * notes a name, and an async load an operation; Advance later turns either into a Build, while the
 * immediate load calls Build at once.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace zeno {

void SceneManager::Register(const std::string& name, Builder builder) {
  builders_[name] = std::move(builder);
}

void SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    log::Error("Scene \"{}\" is not registered", name);
    return;
  }
  pending_ = name;
}

void SceneManager::LoadSceneImmediately(const std::string& name) {
  if (!Has(name)) {
    log::Error("Scene \"{}\" is not registered", name);
    return;
  }
  Build(name);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = name;
  if (!Has(name)) {
    log::Error("Scene \"{}\" is not registered", name);
    op->isDone = true;
    op->progress = 1;
    return op;
  }
  background_ = op;
  backgroundFrames_ = 0;
  return op;
}

void SceneManager::Advance() {
  if (background_) {
    backgroundFrames_ = std::min(backgroundFrames_ + 1, BACKGROUND_LOAD_FRAMES);
    // With three frames this gives 0.3, 0.6 and 0.9; the last tenth comes after Build.
    background_->progress = 0.9f * static_cast<float>(backgroundFrames_) / BACKGROUND_LOAD_FRAMES;
    if (backgroundFrames_ >= BACKGROUND_LOAD_FRAMES && background_->allowSceneActivation) {
      auto op = std::move(background_);
      background_.reset();
      // The scene activated here wins over a plain load still waiting.
      pending_.clear();
      Build(op->sceneName);
      op->progress = 1;
      op->isDone = true;
      return;
    }
  }
  if (!pending_.empty()) {
    // Emptied before Build, so that a LoadScene call made by the builder is kept for the next
    // Advance.
    std::string name = std::move(pending_);
    pending_.clear();
    Build(name);
  }
}

void SceneManager::Build(const std::string& name) {
  engine_.UnloadSceneObjects();
  active_ = name;
  // Creation hooks wait until the builder has made the whole scene.
  engine_.HoldCreation();
  builders_.at(name)(engine_);
  engine_.ReleaseCreation();
}

}  // namespace zeno
