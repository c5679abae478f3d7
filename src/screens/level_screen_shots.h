#pragma once

#include <filesystem>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class UiText;

// A developer's series of pictures of levels, for the store page or a review: each new scene waits a
// frame, names itself on screen, writes the frame through the renderer's screenshot and goes on to
// the next level, until enough are taken. Development builds only.
class LevelScreenShots : public Component {
 public:
  static constexpr std::string_view FOLDER = "screenshots";
  static constexpr std::size_t MAX_NAME_LENGTH = 80;
  // How long a new scene plays before its picture is taken: its fade and the menu's entrance.
  static constexpr double SETTLE_SECONDS = 1.2;

  // How many to take in all; each new scene's instance starts from this.
  static inline int requestedCount = 1;
  int screenShotCount = requestedCount;
  // Where the main camera goes for the picture; a zero vector leaves it where it is.
  glm::vec3 screenShotCameraPosition{0};
  glm::vec3 screenShotCameraRotation{0};
  // The level's name on the picture.
  Ref<UiText> screenShotText;
  // The level's name; the level number and its kind unless a designer gives another.
  std::function<std::string()> nameGather;
  // After each picture but the last: on to the next level (by default the level is skipped).
  std::function<void()> screenShotTaken;
  bool screenShot = false;

  static inline bool takingScreenShots = false;
  static inline int taken = 0;

  void StartMakingScreenShots();
  // Writes this scene's picture; false (logged) when it cannot, which ends the series.
  bool TakeScreenShot();

  // A level name as a file name: letters, digits, '-' and '_' only (runs of anything else become
  // one '_'), never empty, at most MAX_NAME_LENGTH long, so the file stays in its folder.
  static std::string SafeFileName(std::string_view levelName);
  // The picture of `levelName` in the data folder's screenshot folder.
  static std::filesystem::path PathFor(std::string_view levelName);

 protected:
  void OnFirstFrame() override;

 private:
  std::string StageName() const;
  static void NextLevel();
  Task TakeAfterSettling();
};

}  // namespace zeno
