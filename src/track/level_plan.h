#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "registry/track_shape_type.h"

namespace zeno {

class ContentSet;
class Level;
class Template;

// The pieces of the next race, decided before anything is built: which kind of level is played,
// its start and finish shapes, and between them each piece's shape, content, roof and mirroring.
class LevelPlan {
 public:
  enum class Kind { Debug, Tutorial, Generated, Bonus };

  class Piece {
   public:
    TrackShapeType shape = TrackShapeType::WidePipe;
    // A TrackPieceContent template, or null.
    const Template* content = nullptr;
    bool roof = false;
    bool mirrored = false;
  };

  // What the choice reads from the save, the remote data and the registry.
  class Inputs {
   public:
    std::shared_ptr<const Level> debugLevel;
    std::vector<std::shared_ptr<const Level>> tutorialLevels;
    bool allTutorialsFinished = false;
    int tutorialLevel = 0;
    bool bonus = false;
    int overallLevel = 0;
    int basicLevel = 0;
    std::vector<std::string> trackRhythms;
    std::vector<std::string> bonusTrackRhythms;
    std::vector<int> trackLengthRhythm;
    int trackUpgradeValue = 0;
    int trackIntroLength = 1;
    int trackOutroLength = 1;
    int trackBonusLength = 20;
    // The set the level's contents come from; null builds the pieces without contents.
    const ContentSet* contentSet = nullptr;

    // The running game's values.
    static Inputs Current();
  };

  // Remote lengths beyond this are cut to it: a level of this many pieces is already far longer
  // than any race is meant to be.
  static constexpr int MAX_TRACK_LENGTH = 200;
  static constexpr int DEFAULT_TRACK_LENGTH = 20;

  Kind kind = Kind::Generated;
  // The rhythm a generated level was spelled from; empty for authored levels.
  std::string rhythmString;
  TrackShapeType startShape = TrackShapeType::Start;
  std::vector<Piece> pieces;
  TrackShapeType finishShape = TrackShapeType::Finish;
  // The first tutorial level: no opponents race on it.
  bool firstTutorial = false;

  static Kind ChooseKind(const Inputs& inputs);
  // Every level is the same every time its save comes round: a generated level is seeded by its
  // level number, an authored one (tutorial or debug) by its own index, apart from the generated
  // seeds, so its mirroring and finish content do not change from launch to launch either.
  static constexpr std::uint32_t AUTHORED_SEED_BASE = 0x7A000000u;
  static std::uint32_t SeedFor(const Inputs& inputs, Kind kind) {
    switch (kind) {
      case Kind::Debug:
        return AUTHORED_SEED_BASE - 1u;
      case Kind::Tutorial:
        return AUTHORED_SEED_BASE + static_cast<std::uint32_t>(inputs.tutorialLevel);
      case Kind::Generated:
      case Kind::Bonus:
        break;
    }
    return static_cast<std::uint32_t>(inputs.overallLevel);
  }
  // Number of rhythm pieces of a generated level.
  static int RhythmLength(const Inputs& inputs);
  // The plan of the chosen kind. Draws on the shared generator, which the caller seeds for a
  // generated level.
  static LevelPlan Make(const Inputs& inputs, Kind kind);
  static const char* KindName(Kind kind);

 private:
  static LevelPlan FromLevel(const Level& level, Kind kind);
  static LevelPlan Generate(const Inputs& inputs, Kind kind);
};

}  // namespace zeno
