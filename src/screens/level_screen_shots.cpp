/*
 * Takes a run of level pictures, one per scene load, naming each after its level. The flag and the
 * count are static because a scene reload replaces the component: the series starts in the scene
 * at hand, and each later instance finds the flag set on its first frame and carries on. Every
 * picture passes through the same settling wait, then the shot itself, which either moves to the
 * next level or clears the flag.
 */
#include "screens/level_screen_shots.h"

#include <fmt/format.h>

#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_text.h"
#include "racers/game_camera.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/developer_build.h"
#include "track/level_plan.h"
#include "track/track.h"
#include "track/world.h"

namespace zeno {

// Unsafe characters only set a flag, and the '_' is written when the next safe one arrives. So
// "Level 3: Ice!" becomes "Level_3_Ice", with no '_' at either end.
std::string LevelScreenShots::SafeFileName(std::string_view levelName) {
  std::string name;
  bool gap = false;
  for (const char c : levelName) {
    const bool safe =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!safe) {
      gap = true;
      continue;
    }
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += c;
    if (name.size() >= MAX_NAME_LENGTH) break;
  }
  return name.empty() ? "level" : name;
}

std::filesystem::path LevelScreenShots::PathFor(std::string_view levelName) {
  return storage::DataPath(FOLDER) / (SafeFileName(levelName) + ".png");
}

void LevelScreenShots::StartMakingScreenShots() {
  if (!DEVELOPMENT_BUILD) {
    log::Warning("Level screenshots are a development build's tool");
    return;
  }
  takingScreenShots = true;
  taken = 0;
  StartSequence(TakeAfterSettling());
}

void LevelScreenShots::OnFirstFrame() {
  if (takingScreenShots) StartSequence(TakeAfterSettling());
}

Task LevelScreenShots::TakeAfterSettling() {
  // The scene comes in behind a fade and the menu slides in after it: a picture taken earlier shows
  // them half way.
  co_await Wait::RealSeconds(SETTLE_SECONDS);
  // The series can end during the wait, so the flag is read again.
  if (takingScreenShots) TakeScreenShot();
}

std::string LevelScreenShots::StageName() const {
  if (nameGather) return nameGather();
  const World* world = The::world.get();
  const std::string kind =
      world && world->track ? std::string(LevelPlan::KindName(world->track->kind())) : "level";
  const std::string environment =
      world && world->currentEnvironment ? world->currentEnvironment->name : std::string();
  // One is added to the stored level: overallLevel 4 with no world gives "Level 5 level".
  return fmt::format("Level {} {}{}{}", Var::gameSaveData.levelPack.overallLevel + 1, kind,
                     environment.empty() ? "" : " ", environment);
}

bool LevelScreenShots::TakeScreenShot() {
  // Read once, so the label and the file name agree.
  const std::string stageName = StageName();
  if (GameCamera* camera = The::camera.get()) {
    Transform& view = camera->transform();
    if (screenShotCameraPosition != glm::vec3(0)) view.SetPosition(screenShotCameraPosition);
    if (screenShotCameraRotation != glm::vec3(0)) view.SetRotation(math::Euler(screenShotCameraRotation));
  }
  if (UiText* label = screenShotText.get()) {
    label->SetText(stageName);
    label->gameObject().SetActive(true);
  }
  // The Ref and the name are parameters, not captures: the coroutine keeps its own copies, while
  // captures would die with the temporary lambda at the first wait.
  StartSequence([](Ref<LevelScreenShots> self, std::string name) -> Task {
    // The name is on screen once this frame is drawn.
    co_await Wait::EndOfFrame();
    co_await Wait::NextFrame();
    co_await Wait::EndOfFrame();
    LevelScreenShots* shots = self.get();
    if (!shots) co_return;
    Renderer* renderer = shots->engine().Get<Renderer>();
    const std::filesystem::path file = PathFor(name);
    std::error_code ignored;
    // A folder that can't be made shows up as a failed save just below.
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (!renderer || !renderer->SaveScreenshot(file)) {
      log::Error("Level screenshots stop: the picture of \"{}\" could not be written", SafeFileName(name));
      // Left set, the flag would restart the series in the next scene.
      takingScreenShots = false;
      co_return;
    }
    ++taken;
    // With a count of 3, pictures 1 and 2 lead to another level and the third ends the series.
    if (taken < shots->screenShotCount) {
      if (shots->screenShotTaken)
        shots->screenShotTaken();
      else
        NextLevel();
    } else {
      takingScreenShots = false;
    }
  }(Ref<LevelScreenShots>(this), stageName));
  return true;
}

void LevelScreenShots::NextLevel() {
  // The level moves on before the reload, so the new scene comes up on it.
  Var::AdvanceLevel();
  Engine::Current().scenes().ReloadActiveScene();
}

}  // namespace zeno
