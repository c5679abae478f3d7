/*
 * Turns the texts of the remote configuration into the game's process-wide lists, then brings the
 * saved progress up on top of them. Start-up has two phases, each guarded by a flag so that its
 * work runs once: the first fills the lists, the second loads the save, refills empty shuffle bags
 * from those lists, grants bundles and rewards, and saves. EnsureInitialized runs the services and
 * both phases in one go. The parsing steps take their text as an argument, with thin overloads
 * that feed them the live configuration.
 */
#include "startup/zeno_rally_initializer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "config/orvo_game_config.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/template.h"
#include "platform/services/game_services.h"
#include "platform/storage/json_record.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"

#if defined(__ANDROID__)
#include <android/api-level.h>
#endif

namespace zeno {

namespace {

// One element of the remote content set list.
class ContentSetStruct {
 public:
  int startLevel = 0;
  bool useInRandomizedList = true;
  std::vector<std::string> contents;

  template <class V>
  void VisitFields(V&& visit) {
    ZENO_FIELD(startLevel);
    ZENO_FIELD(useInRandomizedList);
    ZENO_FIELD(contents);
  }
};

// The array under "Items" of a wrapped list, or nothing when the text is not such an object.
std::optional<json::Json> ParseItems(std::string_view text) {
  // Bad syntax comes back as a discarded value, so that is tested before the document is searched.
  json::Json document = json::Parse(text, "Remote data list");
  if (document.is_discarded() || !document.is_object()) return std::nullopt;
  auto items = document.find("Items");
  if (items == document.end() || !items->is_array()) return std::nullopt;
  // The array is moved out of the local document, so the caller owns it and a long list is not
  // copied.
  return std::move(*items);
}

// The content of `resources` named `name` exactly, or null.
const Template* FindContent(const ResourceManager* resources, const std::string& name) {
  // Without a registry every name counts as unknown, which lets callers follow the same path with
  // null resources.
  return resources ? resources->allContent.FindContent(name) : nullptr;
}

// A copy of `list` in random order: each element gets a uniform key in [0, 1], sorted by key.
std::vector<std::string> Shuffled(const std::vector<std::string>& list) {
  std::vector<std::pair<float, std::string>> keyed;
  keyed.reserve(list.size());
  for (const auto& element : list)
    keyed.emplace_back(Random::value(), element);
  // Compares the keys alone, so the text never influences the order and equal keys keep their list
  // order. Keys 0.7, 0.2 and 0.5 for a, b and c give b, c, a.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> shuffled;
  shuffled.reserve(keyed.size());
  for (auto& [key, element] : keyed)
    shuffled.push_back(std::move(element));
  return shuffled;
}

// The integers of `items` in order, or nothing when one is not a whole number that fits an int.
std::optional<std::vector<int>> Integers(const json::Json& items) {
  std::vector<int> numbers;
  numbers.reserve(items.size());
  for (const auto& item : items) {
    // One bad item refuses the whole list, because dropping it would shift every later entry for
    // readers that go by index: [10, "x", 30] gives nothing, not [10, 30].
    if (!json::Fits<int>(item)) return std::nullopt;
    numbers.push_back(json::ToInteger<int>(item));
  }
  return numbers;
}

// Gives -1 off Android, which fails the caller's range test and so leaves badDevice as it was.
int AndroidApiLevel() {
#if defined(__ANDROID__)
  return android_get_device_api_level();
#else
  return -1;
#endif
}

}  // namespace

// ---------------------------------------------------------------- start-up phases

void ZenoRallyInitializer::StartServices(GameServices& services, std::string_view applicationKey) {
  GameServices::Setup setup;
  setup.applicationKey = std::string(applicationKey);
  setup.languageOverride = "English";
  setup.analyticsSegment = -1;
  services.Initialize(setup);
  services.ShowBanner();
  // The mark is set here but not tested: a direct second call initialises the services again, and
  // only EnsureServicesStarted honours it.
  servicesStarted_ = true;
}

void ZenoRallyInitializer::EnsureServicesStarted() {
  if (!servicesStarted_) StartServices(GameServices::Current());
}

void ZenoRallyInitializer::InitializeGameBeforeLoading() {
  if (beforeLoadingDone_) {
    log::Warning("The game data lists were already read; ignoring a second request");
    return;
  }
  // Marked before the work, so a list that fails is not retried. The content set and tutorial
  // steps append to their lists, so a second pass would store their entries twice.
  beforeLoadingDone_ = true;
  // Reading goes on without the registry: no content set is stored and tutorial pieces lose their
  // content, while the text and number lists are unaffected.
  if (!The::resources) log::Error("No resource registry: content names from remote cannot be resolved");
  GatherAllContentSets();
  GatherAllTutorialLevels();
  // The parser returns the rhythms instead of storing them, so one method serves both lists; an
  // unreadable text assigns an empty list.
  trackRhythms = GatherRhythms(OrvoGameConfig::Current().trackRhythmList);
  bonusTrackRhythms = GatherRhythms(OrvoGameConfig::Current().trackBonusRhythmList);
  GatherTrackLengthRhythm();
  GatherLetterGameWords();
  GatherLetterGameDifficulty();
}

void ZenoRallyInitializer::InitializeGameAfterLoading() {
  if (afterLoadingDone_) {
    log::Warning("The game was already initialised; ignoring a second request");
    return;
  }
  // The progress file relies on the parsed lists (shuffle bags), so they come first in any case.
  if (!beforeLoadingDone_) InitializeGameBeforeLoading();
  afterLoadingDone_ = true;

  // Loading comes before the bag tests, so a bag with entries left in the save is kept and only an
  // empty one gets a fresh shuffle. With no rhythms read, an empty bag stays empty.
  Var::gameSaveData.Load();
  if (Var::gameSaveData.trackRhythmShuffleBag.empty())
    Var::gameSaveData.trackRhythmShuffleBag = Shuffled(trackRhythms);
  if (Var::gameSaveData.bonusRhythmShuffleBag.empty())
    Var::gameSaveData.bonusRhythmShuffleBag = Shuffled(bonusTrackRhythms);
  if (The::resources) GameLogic::GrantBundles(The::resources->shopBundles);
  Var::CheckNextDayRewards();
  // Saved after the bags, the grants and the reward check, so that what they changed in the save
  // is written together.
  Var::gameSaveData.Save();

  int apiLevel = AndroidApiLevel();
  // Level 25 marks a weak device, 26 does not. The flag is only raised here, never lowered.
  if (apiLevel >= 0 && apiLevel <= BAD_DEVICE_MAX_API_LEVEL) badDevice = true;
  // Set at the very end, so EnsureInitialized returns early only once both phases have run.
  initialized = true;
}

GameInitializer& ZenoRallyInitializer::EnsureInstance(Engine& engine) {
  if (GameInitializer* instance = Instance()) return *instance;
  GameObject& object = engine.CreateObject("ZenoRallyInitializer");
  return object.AddComponent<ZenoRallyInitializer>();
}

void ZenoRallyInitializer::EnsureInitialized(Engine& engine) {
  if (initialized) return;
  EnsureServicesStarted();
  GameInitializer& instance = EnsureInstance(engine);
  // If the first phase already ran, its guard logs a warning and returns, and the second phase
  // still goes ahead.
  instance.InitializeGameBeforeLoading();
  instance.InitializeGameAfterLoading();
}

// The marks are cleared along with the lists: with the marks still set, the phases would refuse to
// fill the emptied lists again. The services are only forgotten, not shut down.
void ZenoRallyInitializer::ResetStaticData() {
  badDevice = false;
  ContentLists::Clear();
  ConfigLists::Clear();
  servicesStarted_ = false;
  beforeLoadingDone_ = false;
  afterLoadingDone_ = false;
  initialized = false;
}

// ---------------------------------------------------------------- the lists, on the live inputs

void ZenoRallyInitializer::GatherAllContentSets() {
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  GatherAllContentSets(config.contentSetList, config.randomCurrencyAmountJson, The::resources.get());
}

void ZenoRallyInitializer::GatherAllTutorialLevels() {
  GatherAllTutorialLevels(OrvoGameConfig::Current().tutorialList, The::resources.get());
}

void ZenoRallyInitializer::GatherTrackLengthRhythm() {
  GatherTrackLengthRhythm(OrvoGameConfig::Current().trackLengthRhythm);
}

void ZenoRallyInitializer::GatherLetterGameWords() {
  GatherLetterGameWords(OrvoGameConfig::Current().letterGameWords);
}

void ZenoRallyInitializer::GatherLetterGameDifficulty() {
  GatherLetterGameDifficulty(OrvoGameConfig::Current().letterGameDifficulty);
}

// ---------------------------------------------------------------- the lists, on explicit inputs

void ZenoRallyInitializer::GatherAllContentSets(std::string_view contentSetList,
                                                std::string_view randomCurrencyAmountJson,
                                                const ResourceManager* resources) {
  constexpr std::string_view PARSE_ERROR = "ERROR PARSING CONTENT SET LIST FROM REMOTE";
  // An empty text gets its own message, apart from an unreadable one. Either way control still
  // reaches GatherRandomCurrency at the end, which does not depend on the sets.
  auto items = contentSetList.empty() ? std::nullopt : ParseItems(contentSetList);
  if (contentSetList.empty()) {
    log::Error("CONTENT SET LIST FROM REMOTE IS EMPTY");
  } else if (!items) {
    log::Error("{}", PARSE_ERROR);
  } else {
    for (std::size_t index = 0; index < items->size(); ++index) {
      ContentSetStruct element;
      if (!(*items)[index].is_object()) {
        log::Error("{}", PARSE_ERROR);
        // Leaves the loop, not the method: sets stored so far stay and the currency step still
        // runs.
        break;
      }
      json::ReadRecord((*items)[index], element, fmt::format("contentSetList[{}]", index));
      std::vector<const Template*> contents;
      for (const std::string& name : element.contents)
        if (const Template* content = FindContent(resources, name)) contents.push_back(content);
      // Unknown names were dropped one by one above; a set left with no content is skipped whole.
      // Names a, b and c with b unknown still give a set of two.
      if (contents.empty()) continue;
      contentSets.emplace_back(element.startLevel, element.useInRandomizedList, std::move(contents));
    }
  }
  GatherRandomCurrency(randomCurrencyAmountJson);
}

void ZenoRallyInitializer::GatherRandomCurrency(std::string_view randomCurrencyAmountJson) {
  // An absent text is accepted in silence, unlike the other lists, and leaves randomCurrency as it
  // is.
  if (randomCurrencyAmountJson.empty()) return;
  constexpr std::string_view PARSE_ERROR = "ERROR PARSING RANDOM CURRENCY AMOUNT FROM REMOTE";
  json::Json document = json::Parse(randomCurrencyAmountJson, "Random currency amounts");
  auto amounts = document.is_object() ? document.find(CURRENCY) : document.end();
  if (document.is_discarded() || !document.is_object() || amounts == document.end() || !amounts->is_array()) {
    log::Error("{}", PARSE_ERROR);
    return;
  }
  for (const auto& amount : *amounts) {
    // Fractions are cut toward zero; a non-number or one beyond an int ends the list.
    double value = amount.is_number() ? amount.get<double>() : 0;
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined; the negated comparison also refuses NaN. Earlier amounts stay: [5, 7.9, "x", 3]
    // gives 5 and 7.
    if (!amount.is_number() || !(std::abs(value) < 2147483647.0)) {
      log::Error("{}", PARSE_ERROR);
      return;
    }
    randomCurrency.push_back(json::FitsInteger<int>(amount) ? json::ToInteger<int>(amount)
                                                            : static_cast<int>(value));
  }
}

std::vector<std::string> ZenoRallyInitializer::GatherRhythms(std::string_view listJSONString) {
  std::vector<std::string> rhythms;
  constexpr std::string_view PARSE_ERROR = "ERROR PARSING RHYTHM LIST FROM REMOTE";
  if (listJSONString.empty()) {
    log::Error("RHYTHM LIST FROM REMOTE IS EMPTY");
    return rhythms;
  }
  auto items = ParseItems(listJSONString);
  if (!items) {
    log::Error("{}", PARSE_ERROR);
    return rhythms;
  }
  for (const auto& item : *items) {
    if (!item.is_string()) {
      log::Error("{}", PARSE_ERROR);
      // Rhythms read before the fault are kept: ["ab", 3, "cd"] gives just "ab".
      return rhythms;
    }
    // Empty rhythms are left out: LevelPlan::Generate would spell no rhythm pieces from one.
    if (auto rhythm = item.get<std::string>(); !rhythm.empty()) rhythms.push_back(std::move(rhythm));
  }
  return rhythms;
}

void ZenoRallyInitializer::GatherTrackLengthRhythm(std::string_view text) {
  if (text.empty()) {
    log::Error("LENGTH RHYTHM LIST FROM REMOTE IS EMPTY");
    return;
  }
  auto items = ParseItems(text);
  auto lengths = items ? Integers(*items) : std::nullopt;
  if (!lengths) {
    log::Error("ERROR PARSING LENGTH RHYTHM LIST FROM REMOTE");
    return;
  }
  // Stored only once the whole list is accepted, so a fault leaves the previous lengths. An empty
  // array is accepted too, and LevelPlan::RhythmLength then falls back to its default length.
  trackLengthRhythm = std::move(*lengths);
}

void ZenoRallyInitializer::GatherLetterGameWords(std::string_view text) {
  constexpr std::string_view EMPTY = "LETTER GAME WORD LIST IS EMPTY";
  if (text.empty()) {
    log::Error("{}", EMPTY);
    return;
  }
  auto items = ParseItems(text);
  // A single item that is not a string refuses the whole list, whereas a string that is no usable
  // word is only dropped by itself below.
  if (!items || !json::Fits<std::vector<std::string>>(*items)) {
    log::Error("ERROR PARSING LATTER GAME WORD LIST FROM REMOTE");
    return;
  }
  std::vector<std::string> words;
  for (const auto& item : *items) {
    std::string word = item.get<std::string>();
    if (word.empty()) continue;
    // Letters on the track exist for A to Z only: any other character could never be collected.
    const bool letters =
        !word.empty() && word.size() <= MAX_LETTER_WORD_LENGTH &&
        std::all_of(word.begin(), word.end(), [](char c) {
          // The cast is needed because isalpha is undefined for a negative char; the second test
          // keeps out non-ASCII letters that some locales accept.
          return std::isalpha(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128;
        });
    if (!letters) {
      log::Error("letter game word \"{}\" is not 1 to {} letters A to Z; left out", word,
                 MAX_LETTER_WORD_LENGTH);
      continue;
    }
    // Case is evened out after the check, so "Zeno" and "ZENO" both end as ZENO. Duplicates are
    // kept.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    words.push_back(std::move(word));
  }
  // The letter challenge picks words by index: a list without words counts as no list.
  if (words.empty()) {
    log::Error("{}", EMPTY);
    return;
  }
  letterGameWords = std::move(words);
}

void ZenoRallyInitializer::GatherLetterGameDifficulty(std::string_view text) {
  constexpr std::string_view EMPTY = "LETTER GAME DIFFICULTY FROM REMOTE IS EMPTY";
  if (text.empty()) {
    log::Error("{}", EMPTY);
    return;
  }
  auto items = ParseItems(text);
  auto difficulty = items ? Integers(*items) : std::nullopt;
  if (!difficulty) {
    log::Error("ERROR PARSING LETTER GAME DIFFICULTY FROM REMOTE");
    return;
  }
  // The challenge length is drawn by index from this list: an empty one counts as no list.
  if (difficulty->empty()) {
    log::Error("{}", EMPTY);
    return;
  }
  // The only place the list is replaced, so each return above leaves the previous difficulty in
  // force.
  letterGameDifficulty = std::move(*difficulty);
}

}  // namespace zeno
