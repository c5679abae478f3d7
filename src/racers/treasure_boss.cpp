/*
 * Runs a boss's repeating treasure drop beside the base driving and settles what its knock-out
 * pays. The driving update waits for a clock goal and starts a sequence, which lays the trail,
 * sets the next goal and lowers the flag that kept a second one from starting. StartRacing sets
 * the first goal; without it the goal is 0 and the first trail would not wait.
 */
#include "racers/treasure_boss.h"

#include "config/orvo_game_config.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "racers/pawn_race_events.h"
#include "racers/player.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "session/game_logic.h"
#include "track/track_pickups.h"
#include "track/track_piece.h"

namespace zeno {

void TreasureBoss::OnCreated() {
  displayText = false;
  Boss::OnCreated();
  if (graphicsPivot) graphicsPivot->SetLocalScale(glm::vec3(GRAPHICS_SCALE));
}

void TreasureBoss::StartRacing() {
  Boss::StartRacing();
  treasureDropTimerGoal = Time::time() + trasureDropDelay;
}

void TreasureBoss::DriverAI(float dt) {
  Boss::DriverAI(dt);
  if (spawningTrasure || !PawnRaceEvents::InState(static_cast<int>(GameLogic::GameState::Gameplay))) return;
  if (Time::time() < treasureDropTimerGoal) return;
  // Raised before the start, so a sequence that ends without waiting, as with no treasure
  // template, still leaves it lowered.
  spawningTrasure = true;
  StartSequence(TreasureSpawnSequence());
}

Task TreasureBoss::TreasureSpawnSequence() {
  const ResourceManager* resources = The::resources.get();
  const Template* treasure = resources && !resources->templates.currencyItems.empty()
                                 ? resources->templates.currencyItems.front()
                                 : nullptr;
  for (int i = 0; i < DROP_COUNT && treasure; ++i) {
    // Without a current piece this drop is skipped but its wait is kept.
    if (TrackPiece* piece = currentTrackPiece) {
      const glm::vec3 at = transform().position() + transform().rotation() * glm::vec3(0, 1, 0);
      GameObject& drop = treasure->Instantiate(at, transform().rotation(), &piece->transform());
      // Listed on its piece, so the magnet and the finish rules see it like any coin.
      std::vector<CurrencyItem*> found = Service<TrackPickups>().CurrencyItemsUnder(drop);
      piece->currencyitems.insert(piece->currencyitems.end(), found.begin(), found.end());
    }
    co_await Wait::Seconds(DROP_INTERVAL);
  }
  // Counted from the end of the trail: ten waits of 0.1 s and then 3 s make about 4 s from one
  // trail's start to the next.
  treasureDropTimerGoal = Time::time() + trasureDropDelay;
  spawningTrasure = false;
}

void TreasureBoss::DeathByPlayer() {
  // Pays once: the flag goes up before the player is looked up, so a later call returns here even
  // if nobody was paid.
  if (killedByPlayer) return;
  killedByPlayer = true;
  Player* player = The::player.get();
  if (!player) return;
  const float reward = static_cast<float>(OrvoGameConfig::Current().currencyForKillingTreasureBoss);
  if (deathType == DeathType::BruhGrab)
    player->AddCurrencyAfterTime(CurrencyType::Gems, reward, BRUH_GRAB_REWARD_DELAY);
  else
    player->AddCurrency(CurrencyType::Gems, reward);
}

void TreasureBoss::SetSkinGraphics() {
  ResourceManager* resources = The::resources.get();
  if (!resources) return;
  if (!resources->teamSkins.empty()) SetTeamSkin(resources->teamSkins.front());
  if (resources->treasureBossVehicleSkin) SetSkin(resources->treasureBossVehicleSkin);
  if (resources->treasureBossCharSkin) SetCharSkin(resources->treasureBossCharSkin);
}

}  // namespace zeno
