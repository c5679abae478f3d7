#pragma once

#include <cstdint>
#include <string>

#include "platform/storage/json_record.h"

namespace zeno {

class GameServices;

// Every tunable of the game and the level-shaping data lists. The field names are the keys of the
// remote configuration; the initialisers are the values used whenever the service has none.
// Flags are integers: 1 is on, anything else off. Read it at every use through Current(), never
// keep a copy: the service may deliver new values while the game runs.
class OrvoGameConfig {
 public:
  // --- game data lists (JSON texts whose "Items" hold the array)
  std::string contentSetList = "";
  std::string tutorialList = "";
  std::string trackRhythmList = "";
  std::string trackBonusRhythmList = "";
  std::string trackLengthRhythm = "";
  std::string letterGameWords =
      "{\"Items\":[\"KICKFLIP\",\"HEELFLIP\",\"HARDFLIP\",\"DARKSIDE\",\"HANDRAIL\","
      "\"LIPSLIDE\",\"WALLRIDE\",\"HALFPIPE\",\"TAILGRAB\",\"NOSEGRAB\",\"BACKSIDE\","
      "\"FRONTSIDE\",\"OLLIE\",\"NOLLIE\",\"FAKIE\",\"GRIND\",\"MANUAL\",\"SLIDE\","
      "\"CARVE\",\"BOOST\",\"TURBO\",\"DRIFT\",\"RALLY\",\"MAGNET\",\"ROCKET\",\"SPEED\","
      "\"JUMP\",\"FLIP\",\"SPIN\",\"COMBO\",\"LOOP\",\"RAMP\",\"PIPE\",\"CROWN\","
      "\"TROPHY\",\"CHAMPION\",\"RACER\",\"SKATER\",\"SURFER\",\"WHEELIE\",\"SHOVEIT\","
      "\"AIRWALK\",\"BONELESS\",\"TAILSLIDE\",\"NOSESLIDE\",\"BOARDSLIDE\",\"FEEBLE\","
      "\"CRAIL\",\"MELON\",\"INDY\",\"VARIAL\",\"LASERFLIP\",\"FINISH\",\"WINNER\","
      "\"LIGHTNING\",\"SWORDS\",\"STUNT\",\"GNARLY\",\"RADICAL\",\"CHILL\"]}";
  std::string letterGameDifficulty = "{\"Items\":[4, 6]}";
  std::string randomCurrencyAmountJson = "{\"currencyAmount\": [20,35,75,80,95,90,95,100]}";

  // --- track and level structure
  int trackIntroLength = 1;
  int trackOutroLength = 1;
  int trackBonusLength = 20;
  int environmentStageCount = 3;
  int bonusLevelEnabled = 1;
  float tutorialCoins = 150;
  int powerUpSpawnGap = 4;
  int keySpawnLevel = 4;
  int keyCollectCapOnTrack = 1;

  // --- opponents
  int opponentSpawnGap = 2;
  int opponentSpawnMinPadding = 8;
  int opponentSpawnMaxPadding = 9;
  int opponentUsePlayerSpeedOnAwake = 0;
  float opponentAccelerationSpeed = 0.9f;
  float opponentMinDrag = 1.1f;
  float opponentMaxDrag = 1.3f;
  float opponentRespawnTime = 2.5f;
  float minSpeedDistanceModifier = 0.8f;
  int currencyForKillingOpponent = 2;
  int currencyForKillingOpponentLeader = 2;

  // --- bosses
  int bossEnabled = 1;
  int bossLevel = 3;
  float bossMinBandOffset = 0.5f;
  float bossMaxBandOffset = 0.95f;
  int bossOffsetTierGoal = 7;
  int treasureBossStartsAfterLevel = 3;
  int currencyForKillingTreasureBoss = 10;

  // --- pawn movement and player control
  float pawnSpeedBase = 100;
  float pawnSpeedDownhillMax = 30;
  float pawnSpeedTempBoost = 10;
  float downhillMaxSpeedDegradation = 0;
  float playerAccelerationSpeed = 1;
  float playerRespawnTime = 0.5f;
  float playerSpeedUpgradeMax = 20;
  float playerSpeedUpgradeMultiplier = 10;
  float playerSpeedStartBoostMax = 10;
  float playerSpeedStartBoostMultiplier = 7;
  float landingBoost = 3;
  float flipBoostMultiplierIncrease = 0.2f;
  int flippingEnabled = 1;
  int initialFlipCoinReward = 5;
  int maxCombo = 100;
  int autoAccelerate = 0;
  float groundSteerSensitivity = 1.25f;

  // --- power-ups and weapons
  float powerUpMagnetWeight = 0.3f;
  float powerUpSwordWeight = 0.25f;
  float powerUpLightningWeight = 0.1f;
  float powerUpLetterWeight = 0.35f;
  float powerUpLightningAdditionalWeightWithItem = 0.15f;
  float powerUpLightningAdditionalWeightWithTwoItems = 0.3f;
  int powerUpCollectCap = 3;
  float magnetDuration = 8;
  float magnetRange = 15;
  int magnetCollectGems = 1;
  int swordCount = 8;
  float singleSwordDuration = 1;
  float meleeRingDuration = 0;

  // --- race rewards and progress
  int reward1stPlace = 20;
  int reward2ndPlace = 15;
  int reward3rdPlace = 10;
  int rewardGoal = 100;
  int progressDefaultRewardAmount = 5;
  float progressFirstRewardMultiplier = 4;
  float progressSecondRewardMultiplier = 2;
  int progressRewardChestAppearFrequency = 4;
  int progressRewardDoubleEnabled = 1;
  int gemsForAdLevelCompleteCount = 40;
  int bonusBaseAdReward = 1000;
  float noThanksButtonTimeout = 2;

  // --- chest game
  float chestGameGemsChanceFirstTry = 0.15f;
  float chestGameGemsChanceSecondTry = 0.3f;
  int chestGameMinGems = 10;
  int chestGameMaxGems = 50;
  float chestRewardChanceFirstTry = 0;
  float chestRewardChanceSecondTry = 0.33f;
  int bigRewardCurrency = 500;

  // --- letter challenge
  int abcChallengeAfterLevel = 14;
  int nextWordInSeconds = 300;
  int letterGameGemReward = 100;

  // --- main menu, shop and advert offers
  int advancedMainMenuAfterLvl = 2;
  int shopAppearAfterLevel = 4;
  int shopGemOfferValue = 100;
  int shopCoinOfferValue = 100;
  int shopOfferChangeFrequency = 3;
  int gemChestOfferAfterLevel = 6;
  int menuAttentionButtonGemCount = 100;
  float menuAttentionButtonShowChance = 0.5f;
  int menuAttentionStayCount = 3;
  float adUpgradeHaveCoins = 0.25f;
  float adUpgradeNoCoins = 0.6f;
  int adUpgradeStayCount = 3;
  int freeColorSwitchCount = 2;
  int gemsForSocialVisit = 25;

  // --- rate-us and debug
  int rate_us_after_level = 1;
  int rate_us_stars = 0;
  // The game's page in the phone's store, where a pleased player is sent to rate it.
  std::string storePageAddress = "https://play.google.com/store/apps/details?id=com.zenostudio.zenorally";
  // The studio's and the publisher's social pages, each visited once for gems.
  std::string brekkoFacebookAddress = "https://www.facebook.com/brekkostudio";
  std::string brekkoInstagramAddress = "https://www.instagram.com/brekkostudio";
  std::string hollinFacebookAddress = "https://www.facebook.com/hollinpublishing";
  std::string hollinInstagramAddress = "https://www.instagram.com/hollinpublishing";
  int enableDebugMenu = 0;

  template <class V>
  void VisitFields(V&& visit);

  // The record as the current service delivers it. Re-read whenever the service's configuration
  // changes (or a different service is current); otherwise the last reading is returned.
  static const OrvoGameConfig& Current();
  // A record filled from `config`: missing keys keep their defaults, keys of the wrong type are
  // logged and keep their defaults, unknown keys are ignored. A non-object gives the defaults.
  static OrvoGameConfig Read(const nlohmann::json& config);
  static OrvoGameConfig Read(const json::Json& config);
  // The record as a JSON object in declaration order (developer panels, the shipped default).
  json::Json Write() const;
};

template <class V>
void OrvoGameConfig::VisitFields(V&& visit) {
  ZENO_FIELD(contentSetList);
  ZENO_FIELD(tutorialList);
  ZENO_FIELD(trackRhythmList);
  ZENO_FIELD(trackBonusRhythmList);
  ZENO_FIELD(trackLengthRhythm);
  ZENO_FIELD(letterGameWords);
  ZENO_FIELD(letterGameDifficulty);
  ZENO_FIELD(randomCurrencyAmountJson);

  ZENO_FIELD(trackIntroLength);
  ZENO_FIELD(trackOutroLength);
  ZENO_FIELD(trackBonusLength);
  ZENO_FIELD(environmentStageCount);
  ZENO_FIELD(bonusLevelEnabled);
  ZENO_FIELD(tutorialCoins);
  ZENO_FIELD(powerUpSpawnGap);
  ZENO_FIELD(keySpawnLevel);
  ZENO_FIELD(keyCollectCapOnTrack);

  ZENO_FIELD(opponentSpawnGap);
  ZENO_FIELD(opponentSpawnMinPadding);
  ZENO_FIELD(opponentSpawnMaxPadding);
  ZENO_FIELD(opponentUsePlayerSpeedOnAwake);
  ZENO_FIELD(opponentAccelerationSpeed);
  ZENO_FIELD(opponentMinDrag);
  ZENO_FIELD(opponentMaxDrag);
  ZENO_FIELD(opponentRespawnTime);
  ZENO_FIELD(minSpeedDistanceModifier);
  ZENO_FIELD(currencyForKillingOpponent);
  ZENO_FIELD(currencyForKillingOpponentLeader);

  ZENO_FIELD(bossEnabled);
  ZENO_FIELD(bossLevel);
  ZENO_FIELD(bossMinBandOffset);
  ZENO_FIELD(bossMaxBandOffset);
  ZENO_FIELD(bossOffsetTierGoal);
  ZENO_FIELD(treasureBossStartsAfterLevel);
  ZENO_FIELD(currencyForKillingTreasureBoss);

  ZENO_FIELD(pawnSpeedBase);
  ZENO_FIELD(pawnSpeedDownhillMax);
  ZENO_FIELD(pawnSpeedTempBoost);
  ZENO_FIELD(downhillMaxSpeedDegradation);
  ZENO_FIELD(playerAccelerationSpeed);
  ZENO_FIELD(playerRespawnTime);
  ZENO_FIELD(playerSpeedUpgradeMax);
  ZENO_FIELD(playerSpeedUpgradeMultiplier);
  ZENO_FIELD(playerSpeedStartBoostMax);
  ZENO_FIELD(playerSpeedStartBoostMultiplier);
  ZENO_FIELD(landingBoost);
  ZENO_FIELD(flipBoostMultiplierIncrease);
  ZENO_FIELD(flippingEnabled);
  ZENO_FIELD(initialFlipCoinReward);
  ZENO_FIELD(maxCombo);
  ZENO_FIELD(autoAccelerate);
  ZENO_FIELD(groundSteerSensitivity);

  ZENO_FIELD(powerUpMagnetWeight);
  ZENO_FIELD(powerUpSwordWeight);
  ZENO_FIELD(powerUpLightningWeight);
  ZENO_FIELD(powerUpLetterWeight);
  ZENO_FIELD(powerUpLightningAdditionalWeightWithItem);
  ZENO_FIELD(powerUpLightningAdditionalWeightWithTwoItems);
  ZENO_FIELD(powerUpCollectCap);
  ZENO_FIELD(magnetDuration);
  ZENO_FIELD(magnetRange);
  ZENO_FIELD(magnetCollectGems);
  ZENO_FIELD(swordCount);
  ZENO_FIELD(singleSwordDuration);
  ZENO_FIELD(meleeRingDuration);

  ZENO_FIELD(reward1stPlace);
  ZENO_FIELD(reward2ndPlace);
  ZENO_FIELD(reward3rdPlace);
  ZENO_FIELD(rewardGoal);
  ZENO_FIELD(progressDefaultRewardAmount);
  ZENO_FIELD(progressFirstRewardMultiplier);
  ZENO_FIELD(progressSecondRewardMultiplier);
  ZENO_FIELD(progressRewardChestAppearFrequency);
  ZENO_FIELD(progressRewardDoubleEnabled);
  ZENO_FIELD(gemsForAdLevelCompleteCount);
  ZENO_FIELD(bonusBaseAdReward);
  ZENO_FIELD(noThanksButtonTimeout);

  ZENO_FIELD(chestGameGemsChanceFirstTry);
  ZENO_FIELD(chestGameGemsChanceSecondTry);
  ZENO_FIELD(chestGameMinGems);
  ZENO_FIELD(chestGameMaxGems);
  ZENO_FIELD(chestRewardChanceFirstTry);
  ZENO_FIELD(chestRewardChanceSecondTry);
  ZENO_FIELD(bigRewardCurrency);

  ZENO_FIELD(abcChallengeAfterLevel);
  ZENO_FIELD(nextWordInSeconds);
  ZENO_FIELD(letterGameGemReward);

  ZENO_FIELD(advancedMainMenuAfterLvl);
  ZENO_FIELD(shopAppearAfterLevel);
  ZENO_FIELD(shopGemOfferValue);
  ZENO_FIELD(shopCoinOfferValue);
  ZENO_FIELD(shopOfferChangeFrequency);
  ZENO_FIELD(gemChestOfferAfterLevel);
  ZENO_FIELD(menuAttentionButtonGemCount);
  ZENO_FIELD(menuAttentionButtonShowChance);
  ZENO_FIELD(menuAttentionStayCount);
  ZENO_FIELD(adUpgradeHaveCoins);
  ZENO_FIELD(adUpgradeNoCoins);
  ZENO_FIELD(adUpgradeStayCount);
  ZENO_FIELD(freeColorSwitchCount);
  ZENO_FIELD(gemsForSocialVisit);

  ZENO_FIELD(rate_us_after_level);
  ZENO_FIELD(rate_us_stars);
  ZENO_FIELD(storePageAddress);
  ZENO_FIELD(brekkoFacebookAddress);
  ZENO_FIELD(brekkoInstagramAddress);
  ZENO_FIELD(hollinFacebookAddress);
  ZENO_FIELD(hollinInstagramAddress);
  ZENO_FIELD(enableDebugMenu);
}

}  // namespace zeno
