#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_lists.h"
#include "registry/content_lists.h"
#include "startup/game_initializer.h"

namespace zeno {

class Engine;
class GameServices;
class Level;
class OrvoGameConfig;
class ResourceManager;

// This game's initializer: parses the game data lists carried in the remote configuration into
// process-wide lists before the game scene loads, and loads the progress file before it activates.
// Every list tolerates a missing or broken text: the error is logged and the list stays empty (or
// keeps what was read before the fault). The lists themselves live below start-up (ContentLists,
// ConfigLists) so that the rules reading them never include the initializer; they are named
// through it here, where they are filled.
class ZenoRallyInitializer : public GameInitializer, public ContentLists, public ConfigLists {
 public:
  // A weak device: effects and draw distance are cut.
  static inline bool badDevice = false;
  // Longest word of the letter game the track and the word display take.
  static constexpr std::size_t MAX_LETTER_WORD_LENGTH = 12;

  // Seconds of real time the loading screen waits for the services before going on without them.
  static constexpr double SERVICES_TIMEOUT_SECONDS = 5.0;
  // Android API levels up to this one mark a weak device.
  static constexpr int BAD_DEVICE_MAX_API_LEVEL = 25;

  // The identifier the services know this game by.
  static constexpr std::string_view APPLICATION_KEY = "zenorally";

  // Starts the services as the game's code loads: this game's key, English as the language
  // override, no analytics segment override; then shows the banner.
  static void StartServices(GameServices& services, std::string_view applicationKey = APPLICATION_KEY);
  // Starts the current services unless StartServices already ran in this process.
  static void EnsureServicesStarted();

  void InitializeGameBeforeLoading() override;
  void InitializeGameAfterLoading() override;

  // Runs both start-up phases at once unless start-up already happened: for a game scene started
  // without the loading scene. Creates the initializer object when the scene has none.
  static void EnsureInitialized(Engine& engine);
  // The live instance, creating an object "ZenoRallyInitializer" for it when there is none.
  static GameInitializer& EnsureInstance(Engine& engine);

  // --- the parsing steps, on the live configuration and The::resources
  static void GatherAllContentSets();
  static void GatherAllTutorialLevels();
  static std::vector<std::string> GatherRhythms(std::string_view listJSONString);
  static void GatherTrackLengthRhythm();
  static void GatherLetterGameWords();
  static void GatherLetterGameDifficulty();

  // --- the same on explicit inputs (tests, tools)
  static void GatherAllContentSets(std::string_view contentSetList, std::string_view randomCurrencyAmountJson,
                                   const ResourceManager* resources);
  static void GatherAllTutorialLevels(std::string_view tutorialList, const ResourceManager* resources);
  static void GatherTrackLengthRhythm(std::string_view text);
  static void GatherLetterGameWords(std::string_view text);
  static void GatherLetterGameDifficulty(std::string_view text);
  static void GatherRandomCurrency(std::string_view randomCurrencyAmountJson);

  // Back to the state of a fresh process: every list, the phase marks and `initialized`. For tests.
  static void ResetStaticData();

 private:
  static constexpr std::string_view CURRENCY = "currencyAmount";

  static inline bool servicesStarted_ = false;
  static inline bool beforeLoadingDone_ = false;
  static inline bool afterLoadingDone_ = false;
};

}  // namespace zeno
