/*
 * Works out the pieces of the next race from the save, the remote lists and the registry.
 * Inputs::Current takes a snapshot, ChooseKind picks the kind from it, and Make either copies an
 * authored level or spells a generated one from a rhythm. Random choices come from a shared
 * generator, so repeating a plan needs the same inputs, the same seed and an unchanged order of
 * draws.
 */
#include "track/level_plan.h"

#include <algorithm>
#include <string_view>

#include "config/config_lists.h"
#include "config/orvo_game_config.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "registry/content_set.h"
#include "registry/level.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "track/track_rhythm.h"

namespace zeno {

namespace {

// Limits only the upper end: 250 is logged and becomes 200, while zero and negative values pass
// through.
int CappedLength(int length, const char* what) {
  if (length <= LevelPlan::MAX_TRACK_LENGTH) return length;
  log::Error("Track {} {} is beyond the maximum of {}; using the maximum", what, length,
             LevelPlan::MAX_TRACK_LENGTH);
  return LevelPlan::MAX_TRACK_LENGTH;
}

// A zero or negative count adds nothing.
void AddEmptyPipes(LevelPlan& plan, int count) {
  for (int i = 0; i < count; ++i)
    plan.pieces.push_back(LevelPlan::Piece{});
}

}  // namespace

LevelPlan::Inputs LevelPlan::Inputs::Current() {
  Inputs inputs;
  const Var::GameSaveData& save = Var::gameSaveData;
  const Var::LevelPack& pack = save.levelPack;
  if (const GameLogic* gameLogic = The::gameLogic.get()) inputs.debugLevel = gameLogic->debugLevel;
  if (ResourceManager* resources = The::resources.get()) {
    inputs.tutorialLevels = resources->GetTutorialLevels();
    // Held as a bare pointer, unlike the copied lists, so the set must outlive the use of these
    // inputs.
    inputs.contentSet = resources->GetCurrentContentSet();
  }
  inputs.allTutorialsFinished = pack.allTutorialsFinished;
  inputs.tutorialLevel = pack.tutorialLevel;
  inputs.bonus = save.transitionLevelActive;
  inputs.overallLevel = pack.overallLevel;
  inputs.basicLevel = pack.basicLevel;
  inputs.trackRhythms = ConfigLists::trackRhythms;
  inputs.bonusTrackRhythms = ConfigLists::bonusTrackRhythms;
  inputs.trackLengthRhythm = ConfigLists::trackLengthRhythm;
  inputs.trackUpgradeValue = Var::GetTrackUpgradeValue();
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  inputs.trackIntroLength = config.trackIntroLength;
  inputs.trackOutroLength = config.trackOutroLength;
  inputs.trackBonusLength = config.trackBonusLength;
  return inputs;
}

// A debug level beats everything and a bonus level beats a tutorial. A tutorial also needs an
// existing entry: with three levels and tutorialLevel 3, the result is Generated even if
// allTutorialsFinished is false.
LevelPlan::Kind LevelPlan::ChooseKind(const Inputs& inputs) {
  if (inputs.debugLevel) return Kind::Debug;
  bool tutorialLeft = inputs.tutorialLevel >= 0 &&
                      inputs.tutorialLevel < static_cast<int>(inputs.tutorialLevels.size()) &&
                      inputs.tutorialLevels[static_cast<size_t>(inputs.tutorialLevel)];
  if (!inputs.allTutorialsFinished && tutorialLeft && !inputs.bonus) return Kind::Tutorial;
  return inputs.bonus ? Kind::Bonus : Kind::Generated;
}

int LevelPlan::RhythmLength(const Inputs& inputs) {
  int length = DEFAULT_TRACK_LENGTH;
  if (inputs.bonus) {
    length = inputs.trackBonusLength;
  } else if (!inputs.trackLengthRhythm.empty()) {
    int count = static_cast<int>(inputs.trackLengthRhythm.size());
    // The second modulo keeps the index valid for a negative level: with three lengths, level 7
    // gives 1 and level -1 gives 2.
    int index = ((inputs.basicLevel % count) + count) % count;
    length = inputs.trackLengthRhythm[static_cast<size_t>(index)] + inputs.trackUpgradeValue;
  }
  // Zero and negative lengths become 1, so a rhythm gives at least one piece.
  if (length < 2) length = 1;
  return CappedLength(length, "length");
}

// The kind must come from ChooseKind on the same inputs: the debug level is dereferenced and the
// tutorial index used without another check.
LevelPlan LevelPlan::Make(const Inputs& inputs, Kind kind) {
  switch (kind) {
    case Kind::Debug:
      return FromLevel(*inputs.debugLevel, kind);
    case Kind::Tutorial: {
      LevelPlan plan = FromLevel(*inputs.tutorialLevels[static_cast<size_t>(inputs.tutorialLevel)], kind);
      plan.firstTutorial = inputs.tutorialLevel == 0;
      return plan;
    }
    case Kind::Generated:
    case Kind::Bonus:
      return Generate(inputs, kind);
  }
  return Generate(inputs, Kind::Generated);
}

LevelPlan LevelPlan::FromLevel(const Level& level, Kind kind) {
  LevelPlan plan;
  plan.kind = kind;
  const auto& entries = level.trackPieces;
  if (entries.empty()) {
    log::Error("Level {} has no track pieces; it gets a start and a finish only", level.name);
    return plan;
  }
  plan.startShape = entries.front().shape;
  // Only entries between the first and the last become pieces: of five entries, those at 1 to 3.
  // One or two entries give none.
  for (size_t i = 1; i + 1 < entries.size(); ++i) {
    Piece piece;
    piece.shape = entries[i].shape;
    piece.content = entries[i].content;
    // Mirroring is drawn here, not read from the level, so it repeats only when the generator is
    // seeded alike.
    piece.mirrored = TrackRhythm::FlipGeometryNeeded(piece.shape, Random::shared());
    plan.pieces.push_back(piece);
  }
  return plan;
}

LevelPlan LevelPlan::Generate(const Inputs& inputs, Kind kind) {
  LevelPlan plan;
  plan.kind = kind;
  bool bonus = kind == Kind::Bonus;
  plan.startShape = bonus ? TrackShapeType::DownhillStart : TrackShapeType::Start;
  plan.finishShape = bonus ? TrackShapeType::DownhillFinish : TrackShapeType::Finish;

  // Intro, rhythm and outro are capped separately. Lengths 1, 20 and 1 give 22 pieces, with start
  // and finish kept outside the list.
  AddEmptyPipes(plan, CappedLength(inputs.trackIntroLength, "intro length"));

  const std::vector<std::string>& rhythms = bonus ? inputs.bonusTrackRhythms : inputs.trackRhythms;
  if (rhythms.empty()) {
    plan.rhythmString = bonus ? Var::DEFAULT_BONUS_TRACK_RYTHM : Var::DEFAULT_TRACK_RYTHM;
  } else {
    plan.rhythmString = rhythms[static_cast<size_t>(Random::Range(0, static_cast<int>(rhythms.size())))];
  }

  // The first rhythm piece follows the last intro pipe or, without an intro, the start shape.
  TrackShapeType previousShape = plan.pieces.empty() ? plan.startShape : plan.pieces.back().shape;
  bool previousMirrored = false;
  const std::string& rhythm = plan.rhythmString;
  // An empty rhythm gets length 0, which keeps the loop from taking a remainder by zero.
  int length = rhythm.empty() ? 0 : RhythmLength(inputs);
  for (int i = 0; i < length; ++i) {
    // The rhythm repeats until the length is reached: "abc" over five pieces reads a, b, c, a, b.
    char character = rhythm[static_cast<size_t>(i) % rhythm.size()];
    TrackRhythm::Piece spelled =
        TrackRhythm::Map(character, previousShape, previousMirrored, Random::shared());
    Piece piece;
    piece.shape = spelled.shape;
    piece.roof = spelled.roof;
    piece.mirrored = spelled.mirrored;
    piece.content = inputs.contentSet ? inputs.contentSet->GetRandomByType(spelled.contentType) : nullptr;
    plan.pieces.push_back(piece);
    // Each piece is mapped in the light of the one before, so both values must be carried over
    // after every step.
    previousShape = spelled.shape;
    previousMirrored = spelled.mirrored;
  }

  AddEmptyPipes(plan, CappedLength(inputs.trackOutroLength, "outro length"));
  return plan;
}

const char* LevelPlan::KindName(Kind kind) {
  switch (kind) {
    case Kind::Debug:
      return "debug";
    case Kind::Tutorial:
      return "tutorial";
    case Kind::Generated:
      return "generated";
    case Kind::Bonus:
      return "bonus";
  }
  return "generated";
}

}  // namespace zeno
