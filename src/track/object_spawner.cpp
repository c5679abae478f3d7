/*
 * Turns marker points in a track's content into pickups by choosing a template and instantiating
 * it at the marker's position. Each kind of spawner first checks whether its pickup is due, using
 * the save data, the configuration and the loaded templates, and returns null when it is not. Keys
 * and power-ups are then reported to the current track's pickup list, while currency is only
 * created. Random power-ups go through weights, a draw and a template lookup, and the weights also
 * decide whether a fixed kind may appear.
 */
#include "track/object_spawner.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include "config/orvo_game_config.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"
#include "registry/pickup_record.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "track/track.h"
#include "track/track_pickups.h"
#include "track/track_piece_content.h"
#include "track/world.h"

namespace zeno {
namespace {

// Null while there is no resource manager, so callers test the result before reading a list.
const ResourceManager::Templates* PickupTemplates() {
  const ResourceManager* resources = The::resources.get();
  return resources ? &resources->templates : nullptr;
}

// The first template of the list whose record matches.
template <class Match>
const Template* FirstWith(const ResourceManager::TemplateList& list, Match match) {
  // List order decides between several matches. Empty entries and templates without a pickup
  // record are passed over.
  for (const Template* candidate : list) {
    if (!candidate) continue;
    const PickupRecord* record = candidate->record<PickupRecord>();
    if (record && match(*record)) return candidate;
  }
  return nullptr;
}

const Template* PowerUpTemplate(PowerUpType type) {
  const ResourceManager::Templates* templates = PickupTemplates();
  if (!templates) return nullptr;
  // Letters have a field of their own and are not looked up in the powerUps list.
  if (type == PowerUpType::Letter) return templates->letterPowerUp;
  return FirstWith(templates->powerUps, [type](const PickupRecord& r) { return r.powerUp == type; });
}

bool Unlocked(PowerUpType type) {
  const std::vector<std::string>& unlocked = Var::gameSaveData.unlockedPowerUps;
  // The save keeps unlocked kinds by name, so the comparison depends on PowerUpTypeName giving the
  // same spelling as the stored text.
  return std::find(unlocked.begin(), unlocked.end(), PowerUpTypeName(type)) != unlocked.end();
}

// A content pack without some kind of pickup leaves those spawners empty; said once per kind, not
// once per spawner.
void WarnMissingOnce(std::string_view kind) {
  static std::set<std::string, std::less<>> reported;
  // The set lives as long as the program, so a second level with the same gap logs nothing; insert
  // reports false for a kind already present.
  if (!reported.insert(std::string(kind)).second) return;
  log::Warning("No pickup template for \"{}\": its spawners stay empty", kind);
}

Track* CurrentTrack() {
  World* world = The::world.get();
  return world ? world->track : nullptr;
}

void ListOnTrack(const Component& spawner, GameObject& pickup) {
  Track* track = CurrentTrack();
  // Without a world or a track the pickup still exists in the scene but is not listed.
  if (!track) return;
  // InstantiateObject has already switched the spawner off by now, so the search passes true to
  // take in inactive objects.
  TrackPieceContent* content = spawner.gameObject().GetComponentInParent<TrackPieceContent>(true);
  spawner.Service<TrackPickups>().Spawned(pickup, *track, content);
}

}  // namespace

GameObject& ObjectSpawner::InstantiateObject(const Template& objectTemplate, const glm::vec3& position,
                                             const glm::quat& rotation, Transform* parent) {
  // With this fallback the copy becomes a sibling of the spawner, so switching the spawner off
  // below does not hide the pickup with it.
  if (!parent) parent = transform().parent();
  gameObject().SetActive(false);
  return objectTemplate.Instantiate(position, rotation, parent);
}

// ---------------------------------------------------------------- coins and gems

GameObject* CurrencyObjectSpawner::Spawn(Transform* parent, bool /*flip*/) {
  const ResourceManager::Templates* templates = PickupTemplates();
  if (!templates || templates->currencyItems.empty()) return nullptr;
  const Template* chosen = nullptr;
  switch (currencyType) {
    case SpawnCurrencyType::Random:
      // The draw is over templates, not kinds: with three coin templates and one gem, a coin comes
      // up three times in four. The empty-list check above keeps the index valid.
      chosen = templates->currencyItems[static_cast<size_t>(
          Random::Range(0, static_cast<int>(templates->currencyItems.size())))];
      break;
    case SpawnCurrencyType::Coin:
    case SpawnCurrencyType::Gem: {
      const CurrencyType wanted =
          currencyType == SpawnCurrencyType::Coin ? CurrencyType::Coins : CurrencyType::Gems;
      // The kind is tested along with the currency, so a record of another kind cannot match
      // through its currency field alone.
      chosen = FirstWith(templates->currencyItems, [wanted](const PickupRecord& r) {
        return r.kind == PickupRecord::Kind::Currency && r.currency == wanted;
      });
      break;
    }
  }
  if (!chosen) {
    WarnMissingOnce(currencyType == SpawnCurrencyType::Gem ? "Gem" : "Coin");
    return nullptr;
  }
  return &InstantiateObject(*chosen, transform().position(), glm::quat(1, 0, 0, 0), parent);
}

// ---------------------------------------------------------------- keys

GameObject* KeyObjectSpawner::Spawn(Transform* parent, bool /*flip*/) {
  // The level and key count are checked before the templates, so a missing key template is
  // reported only when a key was actually due.
  if (Var::gameSaveData.levelPack.overallLevel < OrvoGameConfig::Current().keySpawnLevel) return nullptr;
  if (Var::gameSaveData.keyCount >= MAX_HELD_KEYS) return nullptr;
  const ResourceManager::Templates* templates = PickupTemplates();
  if (!templates || !templates->key) {
    WarnMissingOnce("Key");
    return nullptr;
  }
  // The spawner stays: the finish piece finds its keys under the key spawners.
  GameObject& key = templates->key->Instantiate(transform().position(), glm::quat(1, 0, 0, 0), parent);
  // The key is listed with no content, unlike power-ups, which pass the content found above their
  // spawner.
  if (Track* track = CurrentTrack()) Service<TrackPickups>().Spawned(key, *track, nullptr);
  return &key;
}

// ---------------------------------------------------------------- power-ups and letters

float PowerUpObjectSpawner::GetPowerUpWeight(PowerUpType type) {
  // A locked kind weighs 0, which both keeps it out of the random draw and makes a fixed spawner
  // of that kind stay empty.
  if (!Unlocked(type)) return 0;
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  switch (type) {
    case PowerUpType::Weapon:
      return config.powerUpSwordWeight;
    case PowerUpType::Magnet:
      return config.powerUpMagnetWeight;
    case PowerUpType::Letter:
      return config.powerUpLetterWeight;
    case PowerUpType::Lightning:
      return GetLightningStrikeWeight();
    case PowerUpType::Generic:
      return 0;
  }
  return 0;
}

float PowerUpObjectSpawner::GetLightningStrikeWeight() {
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const float weight = config.powerUpLightningWeight;
  const ResourceManager* resources = The::resources.get();
  // The bundle bonus applies only when a lightning template is loaded; otherwise the plain
  // configured weight is returned.
  if (!resources || !PowerUpTemplate(PowerUpType::Lightning)) return weight;
  const auto bundle =
      std::find_if(resources->shopBundles.begin(), resources->shopBundles.end(),
                   [](const ShopBundle& b) { return b.powerUpType == PowerUpType::Lightning; });
  if (bundle == resources->shopBundles.end()) return weight;
  const bool rider = Var::gameSaveData.currentCharSkinName == bundle->charSkinName;
  const bool vehicle = Var::gameSaveData.currentSkinName == bundle->vehicleSkinName;
  // The two bonuses do not add up. With a weight of 10, a one-item bonus of 5 and a two-item bonus
  // of 12, one match gives 15 and both give 22, not 27.
  if (rider && vehicle) return weight + config.powerUpLightningAdditionalWeightWithTwoItems;
  if (rider || vehicle) return weight + config.powerUpLightningAdditionalWeightWithItem;
  return weight;
}

bool PowerUpObjectSpawner::LetterChallengeDisabled() {
  if (!Var::gameSaveData.IsLetterChallengeAvailable()) return true;
  const GameLogic* logic = The::gameLogic.get();
  // An underscore is the answer that means no further letter is wanted. Letters collected in the
  // running game count too, or 0 when there is no game logic.
  return Var::gameSaveData.NextLetterChar(logic ? logic->collectedLetterCount : 0) == '_';
}

PowerUpType PowerUpObjectSpawner::DrawnType(const Probs& weights, bool letterDisabled, float r) {
  const float letter = letterDisabled ? 0 : weights.letter;
  const float total = weights.magnet + weights.weapon + weights.lightning + letter;
  // The comparisons are negated so that a NaN weight or draw also ends as Generic.
  if (!(total > 0) || !(r < total)) return PowerUpType::Generic;
  // The weights lie end to end as magnet, weapon, lightning, letter. With 3, 2, 1 and 4, a draw of
  // 2.5 gives Magnet, 4 gives Weapon, 5.5 gives Lightning and 7 gives Letter. With letters
  // disabled the total is 6, so 7 gives Generic.
  if (r < weights.magnet) return PowerUpType::Magnet;
  if (r < weights.magnet + weights.weapon) return PowerUpType::Weapon;
  if (r < weights.magnet + weights.weapon + weights.lightning) return PowerUpType::Lightning;
  return letter > 0 ? PowerUpType::Letter : PowerUpType::Generic;
}

GameObject* PowerUpObjectSpawner::Spawn(Transform* parent, bool flip) {
  // Weights are read again on every spawn because unlocks and chosen skins can change them. The
  // values fill Probs by position, so their order must follow its fields.
  spawnerProbs = {GetPowerUpWeight(PowerUpType::Magnet), GetPowerUpWeight(PowerUpType::Weapon),
                  GetPowerUpWeight(PowerUpType::Lightning), GetPowerUpWeight(PowerUpType::Letter)};
  const bool letterDisabled = LetterChallengeDisabled();
  // The cast relies on both enums giving the same number to the same kind. For Random the value is
  // replaced by the draw below.
  PowerUpType type = static_cast<PowerUpType>(powerup);
  if (powerup == SpawnPowerupType::Random) {
    // This total must leave out the letter weight under the same condition as DrawnType, or draws
    // would land beyond its last range and spawn nothing.
    const float total = spawnerProbs.magnet + spawnerProbs.weapon + spawnerProbs.lightning +
                        (letterDisabled ? 0 : spawnerProbs.letter);
    if (!(total > 0)) return nullptr;
    // The draw stays below the total, so it never falls through to a kind that weighs nothing.
    const float r = std::min(Random::Range(0.0f, total), std::nextafter(total, 0.0f));
    type = DrawnType(spawnerProbs, letterDisabled, r);
  } else if (GetPowerUpWeight(type) <= 0 || (type == PowerUpType::Letter && letterDisabled)) {
    return nullptr;
  }
  if (type == PowerUpType::Generic) return nullptr;
  const Template* chosen = PowerUpTemplate(type);
  if (!chosen) {
    WarnMissingOnce(PowerUpTypeName(type));
    return nullptr;
  }
  return Create(*chosen, parent, flip);
}

GameObject* PowerUpObjectSpawner::SpawnLetter(Transform* parent, bool flip) {
  // Only random spawners can take a letter offer. The letter's weight and unlock state are not
  // consulted, so one can appear here even when the normal draw would never give it.
  if (powerup != SpawnPowerupType::Random || LetterChallengeDisabled()) return nullptr;
  const ResourceManager::Templates* templates = PickupTemplates();
  if (!templates || !templates->letterPowerUp) return nullptr;
  return Create(*templates->letterPowerUp, parent, flip);
}

GameObject* PowerUpObjectSpawner::Create(const Template& pickupTemplate, Transform* parent, bool flip) {
  // Spawn and SpawnLetter both finish here. The item gets its final scale before it is listed on
  // the track.
  GameObject& item = InstantiateObject(pickupTemplate, transform().position(), glm::quat(1, 0, 0, 0), parent);
  const PickupRecord* record = pickupTemplate.record<PickupRecord>();
  if (flip && record && record->powerUp == PowerUpType::Letter) {
    // A mirrored content mirrors its letters back, so they still read the right way round.
    glm::vec3 scale = item.transform().localScale();
    item.transform().SetLocalScale(glm::vec3(-scale.x, scale.y, scale.z));
  }
  ListOnTrack(*this, item);
  return &item;
}

}  // namespace zeno
