/*
 * Makes the game's sounds from a table of recipes instead of recorded files. Load checks the table
 * and creates clips that hold a function for their samples, so loading itself synthesizes nothing.
 * Fill then puts the clips into the audio groups whose names match. The samples can be made ahead
 * of play in three ways: all at once, in time slices on the caller's thread, or on a background
 * thread; the last two share SynthesisOrder.
 */
#include "content/sound_kit.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "audio/audio_group.h"
#include "content/content_pack.h"
#include "content/sound_recipes.h"
#include "platform/log/log.h"
#include "platform/services/asset_folder.h"
#include "platform/storage/json_record.h"
#include "platform/storage/storage.h"

namespace zeno {
namespace {

// The messages in Valid spell out this limit and the next one, so change them together.
constexpr int MAX_VARIANTS = 12;
constexpr float MAX_SECONDS = 60;
// Every clip ends with a short fade, so a cut tail never clicks.
constexpr float END_FADE = 0.01f;

// Matches the exact spelling, case included, and leaves type untouched when nothing matches.
bool ParseType(std::string_view text, AudioGroup::Type& type) {
  static constexpr std::pair<std::string_view, AudioGroup::Type> TYPES[] = {
      {"One", AudioGroup::Type::One},
      {"Random", AudioGroup::Type::Random},
      {"Sequence", AudioGroup::Type::Sequence},
      {"Velocity", AudioGroup::Type::Velocity},
      {"RandomNotLast", AudioGroup::Type::RandomNotLast}};
  for (const auto& [name, value] : TYPES)
    if (name == text) {
      type = value;
      return true;
    }
  return false;
}

// Reports the first problem found. The ranges are written as negated conditions so that a NaN,
// which fails any comparison, is rejected too. The spread limit keeps the lowest detune factor
// above 0.5.
bool Valid(const SoundKit::GroupRecord& r, const std::string& where) {
  AudioGroup::Type type;
  const char* problem = nullptr;
  if (r.name.empty())
    problem = "has no name";
  else if (!IsKnownRecipe(r.recipe))
    problem = "has an unknown recipe";
  else if (r.variants < 1 || r.variants > MAX_VARIANTS)
    problem = "has a variant count outside 1..12";
  else if (!(r.seconds > 0.005f && r.seconds <= MAX_SECONDS))
    problem = "has a length outside 0.005..60 s";
  else if (!ParseType(r.type, type))
    problem = "has an unknown type";
  else if (!(r.volume >= 0 && r.volume <= 4) || !(r.pitch > 0 && r.pitch <= 4))
    problem = "has a volume or pitch out of range";
  else if (!(r.peak > 0 && r.peak <= 1) || !(r.spread >= 0 && r.spread < 0.5f))
    problem = "has a peak or spread out of range";
  if (problem == nullptr) return true;
  log::Error("Sound group \"{}\" in {} {}; skipped", r.name, where, problem);
  return false;
}

// Variants spread symmetrically around the group's pitch: 0, +s, -s, +2s, ... scaled to `spread`.
float Detune(int variant, int variants, float spread) {
  // With five variants and a spread of 0.1, half is 2 and the factors are 1, 1.05, 0.95, 1.1 and
  // 0.9. An even count lacks the last lower step: four variants end at 1.1.
  if (variants <= 1) return 1;
  const int step = (variant + 1) / 2;
  const float sign = variant % 2 == 1 ? 1.0f : -1.0f;
  const float half = std::max(1.0f, static_cast<float>(variants / 2));
  return 1 + sign * spread * static_cast<float>(step) / half;
}

// Takes out any constant offset (pulses and envelopes leave some), which would waste headroom and
// click when a sound starts or stops. A loop loses its exact mean, so its seam stays seamless; a
// one-shot goes through a gentle high-pass that starts from rest.
void RemoveOffset(synth::Signal& signal, bool loop) {
  if (signal.empty()) return;
  if (loop) {
    double sum = 0;
    for (float s : signal)
      sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(signal.size()));
    for (float& s : signal)
      s -= mean;
    return;
  }
  // The filter carries its state from sample to sample, so a single one runs through the whole
  // signal in order.
  synth::OnePole lowPass;
  lowPass.Set(15);
  for (float& s : signal)
    s = lowPass.HighPass(s);
}

// The seed depends on nothing but name and variant, so a sound comes out with the same seed on
// each run, while renaming a group changes it. The cast to an unsigned byte gives the same result
// whether char is signed or not, and the unsigned arithmetic wraps by definition.
std::uint32_t SeedOf(const std::string& name, int variant) {
  std::uint32_t h = 2166136261u;
  for (char ch : name)
    h = (h ^ static_cast<std::uint8_t>(ch)) * 16777619u;
  return h + static_cast<std::uint32_t>(variant) * 7919u;
}

}  // namespace

// The worker looks at the flag between clips, so this waits for the clip in progress at most.
// Destroying a thread that is still joinable would end the program.
SoundKit::~SoundKit() {
  if (worker_.joinable()) {
    stopWorker_ = true;
    worker_.join();
  }
}

// The table is loaded on the first call, whichever thread makes it. If that fails, the kit stays
// empty and Fill leaves the sound slots as they are.
SoundKit& SoundKit::Shared() {
  static SoundKit kit;
  static std::once_flag loaded;
  std::call_once(loaded, [] { kit.Load(assets::AssetsFolder()); });
  return kit;
}

std::vector<std::int16_t> SoundKit::Synthesize(const GroupRecord& record, int variant) {
  SoundRecipeContext context;
  context.variant = variant;
  context.seconds = record.seconds;
  context.detune = Detune(variant, record.variants, record.spread);
  context.seed = SeedOf(record.name, variant);
  synth::Signal left, right;
  bool stereo = false;
  MakeSound(record.recipe, context, left, right, stereo);
  // The recipe may return more or fewer samples than asked for; cutting or padding with silence
  // gives the length that Load announced to the clip.
  const std::size_t frames = static_cast<std::size_t>(synth::Frames(record.seconds));
  left.resize(frames, 0.0f);
  if (stereo) right.resize(frames, 0.0f);
  RemoveOffset(left, record.loop);
  if (stereo) RemoveOffset(right, record.loop);
  // The fade follows the offset removal, so that the end really reaches silence. A loop gets none,
  // as it would be heard as a dip at the seam.
  if (!record.loop) {
    synth::FadeOut(left, END_FADE);
    if (stereo) synth::FadeOut(right, END_FADE);
  }
  // Both channels get the same gain, taken from the louder one, which keeps their balance. A
  // nearly silent sound is left alone, since dividing by its peak would blow up.
  const float peak = std::max(synth::Peak(left), stereo ? synth::Peak(right) : 0.0f);
  if (peak > 1e-6f) {
    synth::Gain(left, record.peak / peak);
    if (stereo) synth::Gain(right, record.peak / peak);
  }
  return stereo ? synth::ToPcmStereo(left, right) : synth::ToPcm(left);
}

bool SoundKit::Load(const std::filesystem::path& assetsFolder) {
  entries_.clear();
  const std::filesystem::path path = assetsFolder / GROUPS_FILE;
  std::optional<std::string> text = storage::ReadFile(path);
  if (!text) {
    log::Error("Sound table {} could not be read; the game plays no sounds", path.string());
    return false;
  }
  json::Json document = json::Parse(*text, path.string());
  GroupList list;
  if (document.is_discarded() || !json::ReadRecord(document, list, path.string())) {
    log::Error("Sound table {} is not valid; the game plays no sounds", path.string());
    return false;
  }
  for (GroupRecord& record : list.Items) {
    if (!Valid(record, path.string())) continue;
    // Skipped records are not in entries_, so a faulty group does not block a later valid one of
    // the same name.
    if (Record(record.name) != nullptr) {
      log::Error("Sound group \"{}\" appears twice in {}; the first is kept", record.name, path.string());
      continue;
    }
    Entry entry{record, {}};
    const std::int64_t frames = synth::Frames(record.seconds);
    // The clip needs its channel count before anything is synthesized, so it is derived from the
    // recipe's name. It has to agree with the stereo flag MakeSound sets; a new stereo recipe must
    // be added here as well.
    const bool stereo = record.recipe == "menuMusic" || record.recipe == "raceMusic";
    for (int v = 0; v < record.variants; ++v) {
      // The function holds its own copy of the record, so it does not depend on the list, which
      // ends with this call.
      entry.clips.push_back(std::make_shared<AudioClip>(record.name + "_" + std::to_string(v), FREQUENCY,
                                                        stereo ? 2 : 1, frames,
                                                        [record, v] { return Synthesize(record, v); }));
    }
    entries_.push_back(std::move(entry));
  }
  return true;
}

const SoundKit::GroupRecord* SoundKit::Record(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.record.name == name) return &e.record;
  return nullptr;
}

const std::vector<AudioClipRef>* SoundKit::Clips(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.record.name == name) return &e.clips;
  return nullptr;
}

int SoundKit::ClipCount() const {
  int count = 0;
  for (const Entry& e : entries_)
    count += static_cast<int>(e.clips.size());
  return count;
}

void SoundKit::Fill(ResourceManager::Sounds& sounds) const {
  sounds.VisitGroups([this](std::string_view name, ResourceManager::AudioGroupRef& slot) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.record.name == name; });
    // A slot without a matching group keeps what it had.
    if (it == entries_.end()) return;
    auto group = std::make_shared<AudioGroup>();
    group->name = it->record.name;
    // The result can be ignored, because Valid has already refused unknown types.
    ParseType(it->record.type, group->type);
    group->volume = it->record.volume;
    group->pitch = it->record.pitch;
    group->streakSteps = it->record.streakSteps;
    group->clipList = it->clips;
    slot = std::move(group);
  });
}

int SoundKit::MakeAllSamples() {
  for (const Entry& e : entries_)
    for (const AudioClipRef& clip : e.clips)
      clip->Samples();
  return ClipCount();
}

// Within the loops and within the one-shots, the order of the table is kept.
std::vector<AudioClipRef> SoundKit::SynthesisOrder() const {
  std::vector<AudioClipRef> order;
  // What is heard first comes first: the music at the main menu, then the vehicle's loops.
  for (const Entry& e : entries_)
    if (e.record.loop) order.insert(order.end(), e.clips.begin(), e.clips.end());
  for (const Entry& e : entries_)
    if (!e.record.loop) order.insert(order.end(), e.clips.begin(), e.clips.end());
  return order;
}

// Continues where the last call stopped and returns true once all clips have samples. The budget
// is tested just before a further clip, after at least one was made, so each call makes progress
// even with a budget of zero but may overrun by the length of one synthesis.
bool SoundKit::MakeSamplesFor(double seconds) {
  if (!orderTaken_) {
    toMake_ = SynthesisOrder();
    orderTaken_ = true;
  }
  const auto start = std::chrono::steady_clock::now();
  const auto budget = std::chrono::duration<double>(seconds);
  bool madeOne = false;
  while (nextToMake_ < toMake_.size()) {
    const AudioClipRef& clip = toMake_[nextToMake_];
    if (!clip->SamplesReady()) {
      if (madeOne && std::chrono::steady_clock::now() - start >= budget) return false;
      clip->Samples();
      madeOne = true;
    }
    ++nextToMake_;
  }
  return true;
}

void SoundKit::StartBackgroundSynthesis() {
  // Further calls do nothing. The worker owns its list of clips.
  std::call_once(started_, [this] {
    std::vector<AudioClipRef> order = SynthesisOrder();
    worker_ = std::thread([this, order = std::move(order)] {
      for (const AudioClipRef& clip : order) {
        if (stopWorker_) return;
        clip->Samples();
      }
    });
  });
}

// Returns at once if no worker was started or it has been joined already.
void SoundKit::WaitForSynthesis() {
  if (worker_.joinable()) worker_.join();
}

void RegisterSoundKit(ContentPack& pack) {
  pack.AddFiller(
      [](ResourceManager& resources, const ContentPack&) { SoundKit::Shared().Fill(resources.sounds); });
}

}  // namespace zeno
