/*
 * Checks how a race orders its pawns, what a new place changes and how places are written. The
 * sorting tests enter racers into a RaceLogic, set their progress by hand and make one call that
 * sorts them and hands out places, so no racer has to drive. Only the crown and drag test adds a
 * game state object in the Gameplay state; without one, places are merely stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/orvo_game_config.h"
#include "localization/localization_manager.h"
#include "platform/scene/template.h"
#include "racers/opponent.h"
#include "racers/pawn_race_events.h"
#include "racers/pawn_test_track.h"
#include "racers/race_logic.h"
#include "registry/resource_manager.h"
#include "session/game_logic.h"

namespace zeno {
namespace {

using testing_pawn::PawnTestScene;

// A race on the pawn tests' straight track: a registry with a crown, the race order object and,
// when asked, a game state object in the race state.
class RaceOrderTest : public testing::Test, public PawnTestScene {
 protected:
  void SetUp() override {
    BuildStraight(6, 4, 10);
    resources = &engine.CreateObject("ResourceManager").AddComponent<ResourceManager>();
    // The registry points to the fixture's own template, whose build step adds nothing; the tests
    // look only at whether the reward object is there and active.
    resources->templates.crownPawnReward = &crown;
    race = &engine.CreateObject("RaceLogic").AddComponent<RaceLogic>();
  }

  void EnterRace() {
    logic = &engine.CreateObject("GameLogic").AddComponent<GameLogic>();
    // The frame has zero length, so no race time passes before the state changes.
    engine.RunFrame(0);
    logic->SetCurrentGameState(GameLogic::GameState::Gameplay);
  }
  Opponent& Enter(float z) {
    auto& opponent = Spawn<Opponent>({0, 0, z});
    race->EnterPawn(opponent.gameObject(), {0, 0, z}, false);
    return opponent;
  }
  // Progress as given, then one hand-out of places.
  void Place(const std::vector<Opponent*>& racers, const std::vector<float>& progress) {
    // Progress is matched to the caller's list, not to race->pawns, which a sort may reorder.
    for (size_t i = 0; i < racers.size(); ++i)
      racers[i]->raceProgress = progress[i];
    race->SortAndPlace();
  }
  static bool Crowned(const Pawn& pawn) { return pawn.rewardObject && pawn.rewardObject->activeSelf(); }
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (const Pawn* pawn : race->pawns)
      names.push_back(pawn->pawnName);
    return names;
  }

  Template crown{"crownPawnReward", [](GameObject&) {}};
  ResourceManager* resources = nullptr;
  RaceLogic* race = nullptr;
  GameLogic* logic = nullptr;
};

TEST_F(RaceOrderTest, SortIsStableAndHandsOutEveryPlace) {
  std::vector<Opponent*> racers;
  for (const char* name : {"A", "B", "C", "D"}) {
    racers.push_back(&Enter(10));
    racers.back()->SetPawnName(name);
  }
  // A and C tie at 0.5 and keep their order of entry, behind D and B.
  Place(racers, {0.5f, 0.7f, 0.5f, 0.9f});
  EXPECT_EQ(Order(), (std::vector<std::string>{"D", "B", "A", "C"}));
  // The tie now keeps the last result; going back to the order of entry would give A, B, C, D.
  Place(racers, {0.3f, 0.3f, 0.3f, 0.3f});
  EXPECT_EQ(Order(), (std::vector<std::string>{"D", "B", "A", "C"})) << "equal progress keeps the order";
  for (size_t i = 0; i < race->pawns.size(); ++i)
    EXPECT_EQ(race->pawns[i]->racePosition, static_cast<int>(i) + 1);
}

TEST_F(RaceOrderTest, CrownFollowsTheLeaderAndANewPlaceDrawsANewDrag) {
  EnterRace();
  Opponent& a = Enter(10);
  Opponent& b = Enter(20);
  Place({&a, &b}, {0.2f, 0.1f});
  ASSERT_EQ(a.racePosition, 1);
  EXPECT_TRUE(Crowned(a));
  EXPECT_FALSE(Crowned(b));

  Place({&a, &b}, {0.2f, 0.3f});
  EXPECT_EQ(b.racePosition, 1);
  EXPECT_TRUE(Crowned(b));
  // First place gets the lowest drag exactly, while the drag of second place is drawn, so only its
  // range can be tested.
  EXPECT_FLOAT_EQ(b.zDamping, OrvoGameConfig::Current().opponentMinDrag);
  EXPECT_GE(a.zDamping, OrvoGameConfig::Current().opponentMinDrag);
  EXPECT_LE(a.zDamping, OrvoGameConfig::Current().opponentMaxDrag);
  EXPECT_TRUE(Crowned(a)) << "the crown plays its exit first";
  Steps(15);
  EXPECT_FALSE(Crowned(a));
}

TEST_F(RaceOrderTest, OutsideTheRacePlacesAreOnlyStored) {
  Opponent& a = Enter(10);
  Opponent& b = Enter(20);
  // EnterRace was not called, so leading brings place 1 but no crown.
  Place({&a, &b}, {0.2f, 0.1f});
  EXPECT_EQ(a.racePosition, 1);
  EXPECT_FALSE(Crowned(a));
}

TEST_F(RaceOrderTest, PlacesStayWithinTheField) {
  struct Case {
    int place, count, expected;
  };
  // An empty field sets no upper limit: 2 of 0 stays 2, while 0 of 0 is still raised to 1.
  const Case cases[] = {{0, 5, 1}, {-1, 5, 1}, {6, 5, 5}, {3, 5, 3}, {2, 0, 2}, {0, 0, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(PawnRaceEvents::ClampPlace(c.place, c.count), c.expected) << c.place << " of " << c.count;
  race->Setup();
  EXPECT_EQ(race->PlaceString(0), "");
  EXPECT_EQ(race->PlaceString(1), "") << "no pawns, no places";
}

TEST_F(RaceOrderTest, PlaceTextsCarryTheOrdinalSuffixInHalfSize) {
  // Creation is held so that localization is already off when the component is released; it is
  // turned on afterwards, and the text comes from the JSON loaded below.
  engine.HoldCreation();
  auto& manager = engine.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
  manager.enableLocalization = false;
  engine.ReleaseCreation();
  manager.enableLocalization = true;
  manager.systemLanguage = "English";
  manager.LoadLocalizedText(R"({"localizations": [{"id": "59", "key": "placeNr", "translations": [
      {"language": "english", "value": "{0}[0;11-13=th,*1=st,*2=nd,*3=rd;th]"}]}]})");
  // 11 ends in 1 but falls in the range 11-13 and takes th; 23 ends in 3 and takes rd.
  const std::pair<int, const char*> cases[] = {{1, "1<size=50>st</size>"},
                                               {2, "2<size=50>nd</size>"},
                                               {11, "11<size=50>th</size>"},
                                               {23, "23<size=50>rd</size>"}};
  for (const auto& [place, text] : cases)
    EXPECT_EQ(RaceLogic::MakePlaceString(place), text);
}

TEST_F(RaceOrderTest, RevealedOpponentsCountAsMetAndTakeThePlayersSpeed) {
  Opponent& grid = Enter(20);
  race->SetupStartOpponent(grid.gameObject());
  Opponent& hidden = Enter(45);
  // Hiding an opponent does not count it as met: the 1 comes from the grid opponent, and waking
  // the hidden one makes it 2.
  race->SetupHiddenOpponent(hidden.gameObject(), *pieces[1]);
  EXPECT_EQ(pieces[1]->hiddenOpponent.get(), &hidden);
  EXPECT_EQ(race->summary().opponentsMet, 1);

  Pawn& leader = Spawn<Pawn>({0, 0, 30});
  leader.velocity.z = 42;
  race->WakeHiddenOpponent(hidden.gameObject(), &leader.gameObject());
  EXPECT_TRUE(race->hiddenOpponents.empty());
  EXPECT_FLOAT_EQ(hidden.velocity.z, 42);
  EXPECT_EQ(race->summary().opponentsMet, 2);
}

}  // namespace
}  // namespace zeno
