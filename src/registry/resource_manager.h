#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "registry/content_set.h"
#include "registry/letter.h"
#include "registry/shop_bundle.h"
#include "registry/track_geometry_skin.h"
#include "registry/track_shape_type.h"

namespace zeno {

class AudioGroup;
class Environment;
class Level;
class PropGraphics;
class Template;
class Texture;

// The scene's registry of everything designers made: templates of pawns, pickups and effects, the
// environments, track pieces, contents and content sets, items, sounds, sprites and text lists. The
// content pack fills it when it is created; game code only reads it, except for the queue of
// randomised content sets that the content-set choice keeps in the progress file.
//
// Designer-made objects are templates named after the object (inventory items, pieces, contents,
// effects, team skins); assets that are never instantiated (environments, prop graphics, sound
// groups, tutorial levels) are shared records whose types their own subsystems define.
class ResourceManager : public Component {
 public:
  using TemplateList = std::vector<const Template*>;
  using Sprite = std::shared_ptr<Texture>;
  using AudioGroupRef = std::shared_ptr<AudioGroup>;
  using EnvironmentList = std::vector<std::shared_ptr<const Environment>>;
  using LevelList = std::vector<std::shared_ptr<const Level>>;

  class Templates {
   public:
    const Template* KeyUI = nullptr;
    const Template* LetterUI = nullptr;
    const Template* UICoin = nullptr;
    const Template* UIGem = nullptr;
    const Template* player = nullptr;
    const Template* opponent = nullptr;
    const Template* boss = nullptr;
    const Template* treasureBoss = nullptr;
    const Template* crownPawnReward = nullptr;
    const Template* key = nullptr;
    TemplateList currencyItems;
    TemplateList powerUps;
    const Template* coinPounch = nullptr;
    const Template* gemPounch = nullptr;
    const Template* letterPowerUp = nullptr;
  };

  class Effects {
   public:
    const Template* coinCollect = nullptr;
    const Template* gemCollect = nullptr;
    const Template* coinLowGraphicsCollect = nullptr;
    const Template* explosion = nullptr;
    const Template* gemLowGraphicsCollect = nullptr;
    const Template* pawnExplosion = nullptr;
    const Template* boostEffect = nullptr;
    const Template* skinChange = nullptr;
    const Template* colorChange = nullptr;
    const Template* confettiLoop = nullptr;
    const Template* lightningStrike = nullptr;
    const Template* worldCurrencyExplosion = nullptr;
    const Template* collisionSparks = nullptr;
    const Template* landing = nullptr;
    const Template* waterSplash = nullptr;
    const Template* skidSmoke = nullptr;
    const Template* speedLines = nullptr;
    const Template* boosterRing = nullptr;
    const Template* itemEquip = nullptr;

    // The slot an effect request names ("coinCollect", "landing"...); null for an unknown name.
    const Template* Find(std::string_view name) const;
  };

  class Weapons {
   public:
    const Template* meleeRing = nullptr;
  };

  class Sprites {
   public:
    class Shop {
     public:
      Sprite availableNormalBackground;
      Sprite availableSelectedBackground;
      Sprite buyableNormalBackground;
      Sprite buyableSelectedBackground;
      Sprite inUseNormalBackground;
      // By currency type value (Coins = 0, Gems = 1).
      std::map<int, Sprite> currencyTypeIcons;
      Sprite vehicleSkinIcon;
      Sprite charSkinIcon;
      Sprite emoteIcon;
      Sprite tricksIcon;
    };

    Sprite settingsButtonEnabled;
    Sprite settingsButtonDisabled;
    Sprite activeUpgradeButton;
    Sprite inactiveUpgradeButton;
    Sprite adUpgradeButton;
    Sprite coinIcon;
    Sprite inactiveCoinIcon;
    Shop shop;
  };

  class Materials {
   public:
    std::shared_ptr<Material> whiteFlash;
  };

  class Shaders {
   public:
    Material::Shader simple = Material::Shader::Simple;
    Material::Shader simpleTransparent = Material::Shader::SimpleTransparent;
  };

  // One group per game sound; a group may be empty (the sound is then not played).
  class Sounds {
   public:
    AudioGroupRef mainMenuLoop;
    AudioGroupRef bonusTrackLoop;
    AudioGroupRef slowMotion;
    AudioGroupRef chargePower;
    AudioGroupRef raceWon;
    AudioGroupRef raceLost;
    AudioGroupRef raceStart;
    AudioGroupRef speedBoostCharge;
    AudioGroupRef speedBoostRamp;
    AudioGroupRef landingBoost;
    AudioGroupRef rampTakeOff;
    AudioGroupRef vehicleLandSoft;
    AudioGroupRef vehicleLandHard;
    AudioGroupRef vehicleKilled;
    AudioGroupRef vehicleCollsion;
    AudioGroupRef enterWater;
    AudioGroupRef enterWaterHard;
    AudioGroupRef leaveWater;
    AudioGroupRef driveGroundLoop;
    AudioGroupRef skiddingLoop;
    AudioGroupRef driveWaterLoop;
    AudioGroupRef midAirLoop;
    float midAirFadeIn = 0.15f;
    float midAirFadeOut = 0.15f;
    AudioGroupRef drawSwords;
    AudioGroupRef swordSwing;
    AudioGroupRef startCarEngine;
    AudioGroupRef carFlip;
    AudioGroupRef throwObject;
    AudioGroupRef grabObject;
    AudioGroupRef pawnFall;
    AudioGroupRef lightningHit;
    AudioGroupRef skinChange;
    AudioGroupRef colorChange;
    AudioGroupRef currencyExplosion;
    AudioGroupRef collectGem;
    AudioGroupRef currencyCount;
    AudioGroupRef collectCoin;
    AudioGroupRef collectMagnet;
    AudioGroupRef collectCoinWithMagnet;
    AudioGroupRef collectSwords;
    AudioGroupRef collectLightningStrike;
    AudioGroupRef collectChestKey;
    AudioGroupRef countChestKey;
    AudioGroupRef getCrown;
    AudioGroupRef loseCrown;
    AudioGroupRef click;
    AudioGroupRef upgrade;
    AudioGroupRef notEnoughCoins;
    AudioGroupRef progressBarBleep;
    AudioGroupRef fastSwish;
    AudioGroupRef awaySwish;
    AudioGroupRef rewardPopup;
    AudioGroupRef gameCompRewardCountAppear;
    AudioGroupRef rewardProgressAppear;
    AudioGroupRef rewardZoomIn;
    AudioGroupRef rewardClaim;
    float progressbarBleepCooldown = 0.1f;
    float currencyAnimationAudioCooldown = 0.0f;
    AudioGroupRef letterCheckMarkPop;
    AudioGroupRef letterCheckMarkPopSpecial;
    AudioGroupRef letterRewardZoomIn;
    AudioGroupRef letterFillBarBleep;
    float letterFillBleepCooldown = 0.1f;
    AudioGroupRef chestAttention;
    AudioGroupRef chestGameScreenOpen;
    AudioGroupRef chestGameGetBigReward;
    AudioGroupRef openChest;
    AudioGroupRef chestJump;
    AudioGroupRef chestLand;
    AudioGroupRef bigChestOpen;
    AudioGroupRef chestNoKeys;
    AudioGroupRef chestGridAppear;
    AudioGroupRef shopTabOpen;
    AudioGroupRef shopClose;
    AudioGroupRef shopSelect;
    AudioGroupRef shopEquip;
    AudioGroupRef shopBuy;

    // The group of that name, or null (also for an unset group).
    AudioGroup* Find(std::string_view groupName);

    // Calls visit(name, group) for every group in declaration order, so content can fill them by
    // name.
    template <class V>
    void VisitGroups(V&& visit) {
      visit("mainMenuLoop", mainMenuLoop);
      visit("bonusTrackLoop", bonusTrackLoop);
      visit("slowMotion", slowMotion);
      visit("chargePower", chargePower);
      visit("raceWon", raceWon);
      visit("raceLost", raceLost);
      visit("raceStart", raceStart);
      visit("speedBoostCharge", speedBoostCharge);
      visit("speedBoostRamp", speedBoostRamp);
      visit("landingBoost", landingBoost);
      visit("rampTakeOff", rampTakeOff);
      visit("vehicleLandSoft", vehicleLandSoft);
      visit("vehicleLandHard", vehicleLandHard);
      visit("vehicleKilled", vehicleKilled);
      visit("vehicleCollsion", vehicleCollsion);
      visit("enterWater", enterWater);
      visit("enterWaterHard", enterWaterHard);
      visit("leaveWater", leaveWater);
      visit("driveGroundLoop", driveGroundLoop);
      visit("skiddingLoop", skiddingLoop);
      visit("driveWaterLoop", driveWaterLoop);
      visit("midAirLoop", midAirLoop);
      visit("drawSwords", drawSwords);
      visit("swordSwing", swordSwing);
      visit("startCarEngine", startCarEngine);
      visit("carFlip", carFlip);
      visit("throwObject", throwObject);
      visit("grabObject", grabObject);
      visit("pawnFall", pawnFall);
      visit("lightningHit", lightningHit);
      visit("skinChange", skinChange);
      visit("colorChange", colorChange);
      visit("currencyExplosion", currencyExplosion);
      visit("collectGem", collectGem);
      visit("currencyCount", currencyCount);
      visit("collectCoin", collectCoin);
      visit("collectMagnet", collectMagnet);
      visit("collectCoinWithMagnet", collectCoinWithMagnet);
      visit("collectSwords", collectSwords);
      visit("collectLightningStrike", collectLightningStrike);
      visit("collectChestKey", collectChestKey);
      visit("countChestKey", countChestKey);
      visit("getCrown", getCrown);
      visit("loseCrown", loseCrown);
      visit("click", click);
      visit("upgrade", upgrade);
      visit("notEnoughCoins", notEnoughCoins);
      visit("progressBarBleep", progressBarBleep);
      visit("fastSwish", fastSwish);
      visit("awaySwish", awaySwish);
      visit("rewardPopup", rewardPopup);
      visit("gameCompRewardCountAppear", gameCompRewardCountAppear);
      visit("rewardProgressAppear", rewardProgressAppear);
      visit("rewardZoomIn", rewardZoomIn);
      visit("rewardClaim", rewardClaim);
      visit("letterCheckMarkPop", letterCheckMarkPop);
      visit("letterCheckMarkPopSpecial", letterCheckMarkPopSpecial);
      visit("letterRewardZoomIn", letterRewardZoomIn);
      visit("letterFillBarBleep", letterFillBarBleep);
      visit("chestAttention", chestAttention);
      visit("chestGameScreenOpen", chestGameScreenOpen);
      visit("chestGameGetBigReward", chestGameGetBigReward);
      visit("openChest", openChest);
      visit("chestJump", chestJump);
      visit("chestLand", chestLand);
      visit("bigChestOpen", bigChestOpen);
      visit("chestNoKeys", chestNoKeys);
      visit("chestGridAppear", chestGridAppear);
      visit("shopTabOpen", shopTabOpen);
      visit("shopClose", shopClose);
      visit("shopSelect", shopSelect);
      visit("shopEquip", shopEquip);
      visit("shopBuy", shopBuy);
    }
  };

  class Levels {
   public:
    LevelList tutorialLevels;
  };

  // What the content-set choice reads from and writes to the running game: the level about to be
  // played, the saved queue of randomised set keys, the game's randomised level counter and the save.
  class ContentSetProgress {
   public:
    int overallLevel = 0;
    bool transitionLevelActive = false;
    std::vector<std::string>* randomizedContentSets = nullptr;
    int* randomizedContentLevel = nullptr;
    std::function<void()> save;
  };

  // Levels a randomised content set is played before the next one is taken; also the levels after
  // the newest set unlocks before the randomised phase starts.
  static constexpr int RANDOMIZED_CONTENT_SET_CHANGE_PERIOD = 3;

  // The effect slot of a request's name ("coinCollect", "landing"...); null for an unknown name.
  static const Template** EffectSlotNamed(Effects& effects, std::string_view name);

  Templates templates;
  Effects effects;
  Weapons weapons;
  Sprites sprites;
  Materials materials;
  Shaders shaders;
  Sounds sounds;
  EnvironmentList environments;
  EnvironmentList bonusEnvironments;
  TemplateList defaultTrackPieces;
  std::vector<TrackGeometrySkin> defaultGeometrySkins;
  std::shared_ptr<const PropGraphics> defaultPropGraphics;
  ContentSet allContent;
  Levels levels;
  std::vector<ContentSet> bonusLevelContentSets;
  std::vector<ContentSet> trackPieceContentSets;
  std::vector<ContentSet> finishLineContentSets;
  TemplateList allSkins;
  TemplateList allCharSkins;
  TemplateList teamSkins;
  TemplateList allEmotes;
  TemplateList allTricks;
  const Template* treasureBossVehicleSkin = nullptr;
  const Template* treasureBossCharSkin = nullptr;
  std::vector<ShopBundle> shopBundles;
  TemplateList rewardItems;
  TemplateList chestGamePrizes;
  TemplateList letterChallengePrizes;
  std::vector<std::string> userNames;
  std::vector<std::string> congratsTexts;
  std::vector<std::string> killTexts;
  std::vector<Letter> letters;

  // --- track pieces and skins
  const Template* GetTrackPiece(TrackShapeType shape) const;
  // The first template of `pool` of that shape; logged and null when there is none.
  const Template* GetTrackPieceFromPool(const TemplateList& pool, TrackShapeType shape) const;
  // The current variation's entry for the shape, else the default entry, else null.
  const TrackGeometrySkin* GetTrackGeometrySkin(TrackShapeType shape) const;
  static const TrackGeometrySkin* GetTrackGeometrySkinFromPool(const std::vector<TrackGeometrySkin>& pool,
                                                               TrackShapeType shape);
  const TrackGeometrySkin* GetDefaultsTrackGeometrySkin(TrackShapeType shape) const;
  // The material of the current variation's entry for the shape; null without a variation or entry.
  std::shared_ptr<Material> GetTrackPieceMaterialFromSkinPool(TrackShapeType shape) const;

  // --- content sets (null when no set is unlocked yet: the level is then built without contents)
  const ContentSet* GetCurrentContentSet();
  const ContentSet* GetCurrentFinishLineContentSet();
  const ContentSet* GetContentSet(const std::vector<ContentSet>& contentSetList, bool finishLine);
  // The same with the game state given explicitly (used by the forms above and by tests).
  const ContentSet* GetCurrentContentSet(const std::vector<ContentSet>& remoteContentSets,
                                         ContentSetProgress& progress) const;
  static const ContentSet* GetContentSet(const std::vector<ContentSet>& contentSetList, bool finishLine,
                                         ContentSetProgress& progress);
  static const ContentSet* GetContentSetFromRandomizedList(const std::vector<const ContentSet*>& list,
                                                           int lastContentSetLevel,
                                                           ContentSetProgress& progress);

  // --- levels and items
  // The remote tutorial levels when there are any, else the built-in ones.
  const LevelList& GetTutorialLevels() const;
  const LevelList& GetTutorialLevels(const LevelList& remoteTutorialLevels) const;
  // The first reward item with this object name, or null.
  const Template* GetRewardItem(std::string_view itemName) const;
  // The first reward item, in unlock order, whose name is in none of `ownedLists`. Pass every list
  // in which an item can be owned or already offered, so an owned emote or trick is never offered
  // again.
  const Template* GetNextRewardItem(const std::vector<const std::vector<std::string>*>& ownedLists) const;

  // Finds a template by object name in a list; null when absent.
  static const Template* FindByName(const TemplateList& list, std::string_view name);

 protected:
  // Registers the registry as The::resources.
  void OnCreated() override;

 private:
  ContentSetProgress CurrentProgress() const;
  // The start-up lists parsed from the remote configuration, and the game's randomised level counter.
  static const std::vector<ContentSet>& RemoteContentSets();
  static const LevelList& RemoteTutorialLevels();
  int* RandomizedContentLevelCounter() const;
  const std::vector<TrackGeometrySkin>* CurrentVariationSkins() const;
};

}  // namespace zeno
