#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace zeno {

class Engine;

// A background scene load. Progress climbs to 0.9 over a few frames and holds there until
// allowSceneActivation is set; the scene is then built at the end of that frame.
struct SceneLoadOperation {
  std::string sceneName;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;
  static constexpr int BACKGROUND_LOAD_FRAMES = 3;

  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void Register(const std::string& name, Builder builder);
  bool Has(const std::string& name) const { return builders_.count(name) != 0; }
  const std::string& activeSceneName() const { return active_; }

  // Replaces the scene at the end of the current frame; all objects not marked to survive go.
  // An unknown name is logged and ignored.
  void LoadScene(const std::string& name);
  // Loads now (for start-up and tests; never from a hook).
  void LoadSceneImmediately(const std::string& name);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  void ReloadActiveScene() { LoadScene(active_); }

  // Called by the engine at the end of each frame.
  void Advance();

 private:
  void Build(const std::string& name);

  Engine& engine_;
  std::map<std::string, Builder> builders_;
  std::string active_;
  std::string pending_;
  std::shared_ptr<SceneLoadOperation> background_;
  int backgroundFrames_ = 0;
};

}  // namespace zeno
