#include "content/sound_kit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zeno {
namespace {

// A kit of three short groups read from a folder of the test's own: two one-shots listed before a
// loop, so the order the clips are made in shows.
class SoundKitTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder / "sounds");
    std::ofstream(folder / SoundKit::GROUPS_FILE) << R"({"Items": [
      {"name": "start", "recipe": "raceStart", "variants": 1, "seconds": 0.2},
      {"name": "charge", "recipe": "boostCharge", "variants": 2, "seconds": 0.1},
      {"name": "music", "recipe": "menuMusic", "variants": 1, "seconds": 0.3, "loop": true}]})";
    ASSERT_TRUE(kit.Load(folder));
    ASSERT_EQ(kit.ClipCount(), 4);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zeno-sound-kit-" + std::to_string(::getpid()));
  SoundKit kit;
};

// A page has no thread to make sounds on: it makes some after every frame, the loops first, at
// least one clip a call however small the time given, until every clip is made.
TEST_F(SoundKitTest, MakesClipsALittleAtATimeLoopsFirst) {
  EXPECT_FALSE(kit.MakeSamplesFor(0));
  EXPECT_TRUE((*kit.Clips("music"))[0]->SamplesReady());
  EXPECT_FALSE((*kit.Clips("start"))[0]->SamplesReady());
  int calls = 1;
  while (!kit.MakeSamplesFor(0) && calls < 10)
    ++calls;
  EXPECT_EQ(calls + 1, kit.ClipCount());
  for (const char* group : {"start", "charge", "music"})
    for (const AudioClipRef& clip : *kit.Clips(group))
      EXPECT_TRUE(clip->SamplesReady()) << clip->name();
  EXPECT_TRUE(kit.MakeSamplesFor(0));
}

}  // namespace
}  // namespace zeno
