#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/game_host.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/asset_folder.h"
#include "platform/services/offline_game_services.h"
#include "platform/storage/storage.h"
#include "racers/autopilot.h"
#include "racers/player.h"
#include "registry/the.h"
#include "registry/track_shape_type.h"
#include "save/game_save_data.h"
#include "startup/zeno_rally_initializer.h"
#include "support/fresh_save_folder.h"
#include "track/race_track.h"
#include "track/track_piece.h"
#include "track/track_piece_skin.h"

namespace zeno {
namespace {

// The shipped configuration with the first tutorial made of `contents` on wide pipes, every other
// one with its roof on, so both roof layouts lie ahead.
nlohmann::json FirstLevelOf(const std::vector<std::string>& contents) {
  const auto text = storage::ReadFile(assets::AssetPath(OfflineGameServices::DEFAULT_CONFIG));
  nlohmann::json config = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
  if (!config.is_object()) return nlohmann::json::object();
  const auto piece = [](TrackShapeType shape, const std::string& content, bool roof) {
    return nlohmann::json{{"shape", static_cast<int>(shape)}, {"enableRoof", roof}, {"contentKey", content}};
  };
  nlohmann::json pieces = nlohmann::json::array();
  pieces.push_back(piece(TrackShapeType::Start, "", false));
  for (size_t i = 0; i < contents.size(); ++i)
    pieces.push_back(piece(TrackShapeType::WidePipe, contents[i], i % 2 == 1));
  pieces.push_back(piece(TrackShapeType::Finish, "Finish_Coins", false));
  config["tutorialList"]["Items"][0] = nlohmann::json{{"trackPieces", pieces}};
  return config;
}

// What the lines are costed against at one place on the track.
struct Seen {
  bool holes = false;
  bool speedLanes = false;
  bool blockers = false;
};

Seen SeenAhead(const Autopilot::Lookahead& ahead) {
  Seen seen;
  for (const Autopilot::Lookahead::Sample& sample : ahead.samples) {
    seen.holes = seen.holes || sample.holeInReach;
    seen.speedLanes = seen.speedLanes || sample.speedLaneInReach;
    seen.blockers = seen.blockers || sample.mayBlock;
  }
  return seen;
}

// The autopilot costs only the samples where something can change a line's cost. Over a track of
// gaps with hanging floors over them, speed lanes, gates and swinging doors, from the centre to up
// the sides and past mid-height, slow and fast, holding no line or any one of them, it chooses
// exactly the line that costing every line at every sample chooses.
TEST(AutopilotChoiceTest, CostingOnlyWhatMattersChoosesAsCostingEverything) {
  ZenoRallyInitializer::ResetStaticData();
  testing_support::FreshSaveFolder folder("zeno-autopilot-choice");
  const std::filesystem::path configFile = folder.path() / "level.json";
  ASSERT_TRUE(storage::WriteFileAtomic(
      configFile, FirstLevelOf({"Coins_Speedway_Long", "Void_Gap_Wide", "Void_Speed_Lanes", "Obstacles_Gates",
                                "Void_Gap_Small", "Obstacles_Swinging", "Void_Water", "Obstacles_Slalom"})
                      .dump()));
  GameHost::Options boot;
  boot.seed = 4;
  boot.servicesStartSeconds = 0;
  boot.configFile = configFile;
  GameHost host(boot);
  ASSERT_TRUE(host.Boot());
  ASSERT_TRUE(host.RunToMainMenu());
  ASSERT_TRUE(host.StartRace());
  for (int i = 0; i < 10; ++i)
    host.engine().RunFrame(20'000);
  Player* player = The::player.get();
  ASSERT_NE(player, nullptr);
  // Without an input to type into it only chooses.
  const Autopilot& pilot = host.engine().CreateObject("Autopilot").AddComponent<Autopilot>();
  const std::vector<TrackPiece*>& pieces = host.engine().context().Get<RaceTrack>().AllTrackPieces();
  ASSERT_FALSE(pieces.empty());
  const float end = pieces.back()->endTrackPosition;

  const std::vector<float>& lines = Autopilot::CandidateLines();
  const float sideways[] = {-44, -33.5f, -25, -16, -7.2f, -2, 0, 1.5f, 6.5f, 11, 19.5f, 28, 36};
  const float speeds[] = {0, 35, 80};
  Autopilot::Lookahead ahead;
  Seen seen;
  std::set<float> chosen;
  int differing = 0;
  int choices = 0;
  std::ostringstream firstDifferences;
  for (float z = 0; z < end; z += 6.3f) {
    for (const float x : sideways) {
      for (const float speed : speeds) {
        player->position = {x, 0, z};
        player->velocity = {0, 0, speed};
        // No line held, the last one chosen (as a race asks), and each of the others in turn.
        std::vector<std::optional<float>> holdings{std::nullopt, pilot.ChooseLineCostingEverySample(*player)};
        holdings.push_back(lines[static_cast<size_t>(choices) % lines.size()]);
        for (const std::optional<float>& holding : holdings) {
          const float full = pilot.ChooseLineCostingEverySample(*player, holding);
          const float fast = pilot.ChooseLine(*player, holding);
          chosen.insert(full);
          ++choices;
          if (fast == full) continue;
          if (++differing <= 5)
            firstDifferences << "at z " << z << " x " << x << " speed " << speed << " holding "
                             << (holding ? std::to_string(*holding) : "none") << ": " << fast
                             << " instead of " << full << "\n";
        }
        // As far ahead as the choices looked.
        const float reach = std::max(player->velocity.z, player->baseMaxSpeed) * Autopilot::LOOK_AHEAD_TIME;
        Autopilot::LookAhead(*player, pieces, std::max(Autopilot::LOOK_AHEAD_MIN, reach), ahead);
        const Seen here = SeenAhead(ahead);
        // Each sample shows the lanes of the first piece that holds it.
        for (const Autopilot::Lookahead::Sample& sample : ahead.samples) {
          const auto holder = std::find_if(pieces.begin(), pieces.end(), [&](const TrackPiece* piece) {
            return piece->startTrackPosition <= sample.z && sample.z <= piece->endTrackPosition;
          });
          ASSERT_NE(holder, pieces.end());
          ASSERT_EQ(sample.skin, (*holder)->trackPieceSkin) << "at " << sample.z;
        }
        seen = {seen.holes || here.holes, seen.speedLanes || here.speedLanes, seen.blockers || here.blockers};
      }
    }
  }
  EXPECT_EQ(differing, 0) << "of " << choices << " choices\n" << firstDifferences.str();
  // The track puts every kind of trouble in the way, and the choices go all over the pipe.
  EXPECT_TRUE(seen.holes);
  EXPECT_TRUE(seen.speedLanes);
  EXPECT_TRUE(seen.blockers);
  EXPECT_GE(chosen.size(), lines.size() - 2);
}

}  // namespace
}  // namespace zeno
