#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/storage/json_record.h"
#include "registry/resource_manager.h"

namespace zeno {

class ContentPack;

// Every sound group of the game, made by our own synthesis from the table in
// assets/sounds/sound_groups.json: for each group its recipe, how many variants, how long, its
// clip-choice rule, volume and pitch. Clips are made once per process and shared by every scene's
// groups; their samples are made only when a sound device needs them (never in a headless run), and
// a window makes them all on a background thread while the game starts.
class SoundKit {
 public:
  static constexpr const char* GROUPS_FILE = "sounds/sound_groups.json";
  static constexpr int FREQUENCY = 44100;

  class GroupRecord {
   public:
    std::string name;
    std::string recipe;
    int variants = 1;
    float seconds = 0.5f;
    // "One", "Random", "Sequence", "Velocity" or "RandomNotLast".
    std::string type = "One";
    float volume = 1;
    float pitch = 1;
    // How far apart in pitch the variants lie (0.04: within 4 %).
    float spread = 0.04f;
    // Peak level of each clip before the group's volume.
    float peak = 0.5f;
    // Successive plays within a short time rise in pitch by steps of the major scale, up to this many.
    int streakSteps = 0;
    bool loop = false;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(name);
      ZENO_FIELD(recipe);
      ZENO_FIELD(variants);
      ZENO_FIELD(seconds);
      ZENO_FIELD(type);
      ZENO_FIELD(volume);
      ZENO_FIELD(pitch);
      ZENO_FIELD(spread);
      ZENO_FIELD(peak);
      ZENO_FIELD(streakSteps);
      ZENO_FIELD(loop);
    }
  };
  class GroupList {
   public:
    std::vector<GroupRecord> Items;
    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(Items);
    }
  };

  SoundKit() = default;
  ~SoundKit();
  SoundKit(const SoundKit&) = delete;
  SoundKit& operator=(const SoundKit&) = delete;

  // The process's kit, loaded from the assets folder on first use.
  static SoundKit& Shared();

  // Reads the table; bad entries (unknown recipe, no name, a size out of range) are logged and
  // skipped. False when the file is missing or not JSON (the kit is then empty).
  bool Load(const std::filesystem::path& assetsFolder);
  // Puts a group for every known name into the registry's sound slots.
  void Fill(ResourceManager::Sounds& sounds) const;
  const GroupRecord* Record(std::string_view name) const;
  const std::vector<AudioClipRef>* Clips(std::string_view name) const;
  int ClipCount() const;

  // Starts making every clip's samples on a background thread, music first; once per kit.
  void StartBackgroundSynthesis();
  // Waits for the background work (tests, the render script).
  void WaitForSynthesis();
  // Makes every clip's samples now; returns how many clips there are.
  int MakeAllSamples();
  // Makes the samples of clips not made yet, in the background order (music first), for about
  // `seconds` of wall time and at least one clip a call; true once every clip is made. For a game
  // with no thread to spare (the page): a little after every frame, so no sound's first play
  // stalls a frame to make it.
  bool MakeSamplesFor(double seconds);

  // The samples of one variant of a record, as the kit makes them.
  static std::vector<std::int16_t> Synthesize(const GroupRecord& record, int variant);

 private:
  struct Entry {
    GroupRecord record;
    std::vector<AudioClipRef> clips;
  };
  // Every clip, music and other loops first: what is heard first is made first.
  std::vector<AudioClipRef> SynthesisOrder() const;

  std::vector<Entry> entries_;
  std::vector<AudioClipRef> toMake_;
  std::size_t nextToMake_ = 0;
  bool orderTaken_ = false;
  std::once_flag started_;
  // Plain thread and flag: not every standard library the game is built with has std::jthread.
  std::thread worker_;
  std::atomic<bool> stopWorker_{false};
};

void RegisterSoundKit(ContentPack& pack);

}  // namespace zeno
