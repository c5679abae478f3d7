/*
 * Tests how the gather functions of ZenoRallyInitializer turn JSON texts from the remote
 * configuration into static game data. The fixture supplies a small registry for resolving content
 * names and a log capture for the error messages. Most tests walk a table: reset the static data,
 * clear the log, gather one text, then compare both the data and the log. The lists differ in how
 * they treat a fault: some keep the elements read before it, others are dropped whole, and the
 * tables pin down which does which.
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/template.h"
#include "registry/level.h"
#include "registry/resource_manager.h"
#include "startup/zeno_rally_initializer.h"

namespace zeno {
namespace {

using Init = ZenoRallyInitializer;

// No error when `error` is "", else an error log containing it.
void ExpectErrors(const log::Capture& log, const std::string& error, const std::string& input) {
  if (error.empty()) {
    EXPECT_EQ(log.Count(log::Level::Error), 0) << input;
  } else {
    EXPECT_TRUE(log.Contains(log::Level::Error, error)) << input;
  }
}

// A registry holding a few contents by name, with one finish-line set.
class GatherTest : public testing::Test {
 protected:
  // Static data outlives a single test, so it is reset before and after each one.
  void SetUp() override {
    Init::ResetStaticData();
    for (const char* name : {"Coins_Line_Center", "Obstacles_Barrels", "Ramps_Center"})
      templates.emplace_back(name, [](GameObject&) {});
    templates.emplace_back("Finish_Coins", [](GameObject&) {});
    // Stops one short of the end: the last template, Finish_Coins, goes into the finish-line set
    // alone. This split lets the tutorial test tell which of the two places a name was looked up
    // in.
    for (std::size_t i = 0; i + 1 < templates.size(); ++i)
      registry.allContent.contents.push_back(&templates[i]);
    registry.finishLineContentSets.emplace_back(0, false, std::vector<const Template*>{&templates.back()});
  }
  void TearDown() override { Init::ResetStaticData(); }

  // Turns the gathered template pointers back into names, so that a failed comparison prints
  // readable text.
  static std::vector<std::vector<std::string>> SetNames() {
    std::vector<std::vector<std::string>> names;
    for (const ContentSet& set : Init::contentSets) {
      names.emplace_back();
      for (const Template* content : set.contents)
        names.back().push_back(content->name());
    }
    return names;
  }

  // A deque, because the registry and the tests keep pointers to its elements; growing a vector
  // would move them and leave those pointers dangling.
  std::deque<Template> templates;
  ResourceManager registry;
  log::Capture log;
};

TEST_F(GatherTest, ContentSetsResolveNamesInOrderAndDropSetsWithoutContents) {
  struct Case {
    std::string text;
    std::vector<std::vector<std::string>> sets;
    std::string error;  // "" when none is expected
  };
  // In the two-set row, "Nope" is dropped without an error and the order of the other names is
  // kept. The second set has just an unknown name and one in the wrong case, so nothing resolves
  // and the whole set disappears.
  const std::vector<Case> cases{
      {"", {}, "CONTENT SET LIST FROM REMOTE IS EMPTY"},
      {"not json", {}, "ERROR PARSING CONTENT SET LIST FROM REMOTE"},
      {"{}", {}, "ERROR PARSING CONTENT SET LIST FROM REMOTE"},
      {"[1]", {}, "ERROR PARSING CONTENT SET LIST FROM REMOTE"},
      {R"({"Items":[{"startLevel":5,"contents":["Ramps_Center","Nope","Coins_Line_Center"]},)"
       R"({"startLevel":7,"contents":["Nope","coins_line_center"]}]})",
       {{"Ramps_Center", "Coins_Line_Center"}},
       ""},
      // A broken element ends the list; what was read before it stays.
      {R"({"Items":[{"contents":["Obstacles_Barrels"]}, 3, {"contents":["Ramps_Center"]}]})",
       {{"Obstacles_Barrels"}},
       "ERROR PARSING CONTENT SET LIST FROM REMOTE"},
  };
  for (const Case& c : cases) {
    // Both the static list and the log carry over between rows, so each row has to start by
    // clearing them.
    Init::ResetStaticData();
    log.Clear();
    Init::GatherAllContentSets(c.text, "", &registry);
    EXPECT_EQ(SetNames(), c.sets) << c.text;
    ExpectErrors(log, c.error, c.text);
  }
}

TEST_F(GatherTest, ContentSetFieldsAndKeyComeFromTheElement) {
  Init::GatherAllContentSets(
      R"({"Items":[{"startLevel":10,"useInRandomizedList":false,"contents":["Ramps_Center"]},)"
      R"({"contents":["Ramps_Center"]}]})",
      "", &registry);
  ASSERT_EQ(Init::contentSets.size(), 2u);
  EXPECT_EQ(Init::contentSets[0].availableFromLevel, 10);
  EXPECT_FALSE(Init::contentSets[0].useInRandomizedList);
  // The key is built from the start level, here 10. The second element gives no start level and no
  // randomizing flag, and the checks below fix their defaults as 0 and true.
  EXPECT_EQ(Init::contentSets[0].key, "ContentSet10");
  EXPECT_EQ(Init::contentSets[1].availableFromLevel, 0);
  EXPECT_TRUE(Init::contentSets[1].useInRandomizedList);
}

TEST_F(GatherTest, WithoutARegistryNoSetSurvivesButCurrencyIsStillRead) {
  // The second text is the random currency list, which needs no registry and so must be read even
  // when no set can be resolved.
  Init::GatherAllContentSets(R"({"Items":[{"contents":["Ramps_Center"]}]})", R"({"currencyAmount":[5]})",
                             nullptr);
  EXPECT_TRUE(Init::contentSets.empty());
  EXPECT_EQ(Init::randomCurrency, std::vector<int>{5});
}

TEST_F(GatherTest, TutorialLevelsResolveContentsAndDropSinglePieceLevels) {
  // Shapes: Start 0, Finish 1, WidePipe 4.
  Init::GatherAllTutorialLevels(
      R"({"Items":[{"trackPieces":[{"shape":0},{"shape":4,"enableRoof":true,"contentKey":"Ramps_Center"},)"
      R"({"shape":4,"contentKey":"Nope"},{"shape":1,"contentKey":"Finish_Coins"}]},)"
      R"({"trackPieces":[{"shape":0}]},)"
      R"({"trackPieces":[{"shape":0},{"shape":1,"contentKey":"Ramps_Center"}]}]})",
      &registry);
  // Three levels go in and two come out: the middle one has a single piece and is dropped.
  ASSERT_EQ(Init::tutorialLevels.size(), 2u);
  const auto& first = Init::tutorialLevels[0]->trackPieces;
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0].shape, TrackShapeType::Start);
  // Templates were added in the order of SetUp, so index 2 is Ramps_Center.
  EXPECT_EQ(first[1].content, &templates[2]);
  EXPECT_TRUE(first[1].enableRoof);
  // An unknown name costs the piece its content, not its place: the level still has four pieces.
  EXPECT_EQ(first[2].content, nullptr);
  EXPECT_EQ(first[3].content, &templates.back());
  // A finish piece looks only in the finish-line sets.
  const auto& second = Init::tutorialLevels[1]->trackPieces;
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[1].content, nullptr);
  EXPECT_EQ(log.Count(log::Level::Error), 0);
}

TEST_F(GatherTest, BrokenTutorialListsAreLoggedAndKeepEarlierLevels) {
  struct Case {
    std::string text;
    std::size_t levels;
    std::string error;
  };
  // A valid level of two pieces, placed before a broken element to show that it survives.
  const std::string good = R"({"trackPieces":[{"shape":0},{"shape":1}]})";
  // Shape 99 is outside the known shapes, so its level is refused although the first piece in it
  // is fine. The good level before it stays, which leaves a count of 1.
  const std::vector<Case> cases{
      {"", 0, "TUTORIAL LEVEL LIST FROM REMOTE IS EMPTY"},
      {"{\"Items\":[", 0, "ERROR PARSING TUTORIAL LEVEL LIST FROM REMOTE"},
      {R"({"Items":{}})", 0, "ERROR PARSING TUTORIAL LEVEL LIST FROM REMOTE"},
      {R"({"Items":[)" + good + R"(, "level"]})", 1, "ERROR PARSING TUTORIAL LEVEL LIST FROM REMOTE"},
      {R"({"Items":[)" + good + R"(, {"trackPieces":[{"shape":0},{"shape":99}]}]})", 1,
       "ERROR PARSING TUTORIAL LEVEL LIST FROM REMOTE"},
  };
  for (const Case& c : cases) {
    Init::ResetStaticData();
    log.Clear();
    Init::GatherAllTutorialLevels(c.text, &registry);
    EXPECT_EQ(Init::tutorialLevels.size(), c.levels) << c.text;
    ExpectErrors(log, c.error, c.text);
  }
}

TEST_F(GatherTest, RandomCurrencyIsReadSafely) {
  struct Case {
    std::string text;
    std::vector<int> amounts;
    bool error;
  };
  // Fractions are cut toward zero, so 2.9 becomes 2 and -3.5 becomes -3. A value such as 1e300
  // does not fit an int and counts as a fault, as a text does; the amounts read before it are
  // kept. An empty text is accepted quietly here, while the other lists log an error for it.
  const std::vector<Case> cases{
      {"", {}, false},
      {R"({"currencyAmount": [20,35,75,80,95,90,95,100]})", {20, 35, 75, 80, 95, 90, 95, 100}, false},
      {R"({"currencyAmount": [2.9, -3.5]})", {2, -3}, false},
      {"{\"currencyAmount\": [20,", {}, true},
      {R"({"amounts": [1]})", {}, true},
      {R"({"currencyAmount": 7})", {}, true},
      {R"({"currencyAmount": [1, "two", 3]})", {1}, true},
      {R"({"currencyAmount": [1, 1e300]})", {1}, true},
  };
  for (const Case& c : cases) {
    Init::ResetStaticData();
    log.Clear();
    Init::GatherRandomCurrency(c.text);
    EXPECT_EQ(Init::randomCurrency, c.amounts) << c.text;
    EXPECT_EQ(log.Contains(log::Level::Error, "ERROR PARSING RANDOM CURRENCY AMOUNT FROM REMOTE"), c.error)
        << c.text;
  }
}

TEST_F(GatherTest, RhythmsSkipEmptyTextsAndKeepWhatCameBeforeAFault) {
  struct Case {
    std::string text;
    std::vector<std::string> rhythms;
    std::string error;
  };
  // An empty rhythm is skipped without an error, while the number 4 is a fault that ends the list,
  // so the "ce" behind it is never reached.
  const std::vector<Case> cases{
      {"", {}, "RHYTHM LIST FROM REMOTE IS EMPTY"},
      {"{\"Items\":[", {}, "ERROR PARSING RHYTHM LIST FROM REMOTE"},
      {R"({"Items":null})", {}, "ERROR PARSING RHYTHM LIST FROM REMOTE"},
      {R"({"Items":["", "ce"]})", {"ce"}, ""},
      {R"({"Items":["COOJVcoore", 4, "ce"]})", {"COOJVcoore"}, "ERROR PARSING RHYTHM LIST FROM REMOTE"},
  };
  // No reset of static data is needed here, because GatherRhythms returns its list and the test
  // reads nothing else.
  for (const Case& c : cases) {
    log.Clear();
    EXPECT_EQ(Init::GatherRhythms(c.text), c.rhythms) << c.text;
    ExpectErrors(log, c.error, c.text);
  }
}

TEST_F(GatherTest, NumberAndWordListsReplaceOnlyOnSuccess) {
  struct Case {
    std::string text;
    // One text is fed to two gather functions, so each row holds an expected result for both.
    std::optional<std::vector<int>> lengths;  // trackLengthRhythm (empty optional: stays empty)
    std::optional<std::vector<int>> difficulty;
    std::string lengthError;
    std::string difficultyError;
  };
  // A whole number written as 6.0 is taken as 6, but 6.5 rejects the entire list, including the 4
  // before it. This is stricter than the random currency list, which would cut the fraction off.
  const std::vector<Case> cases{
      {"", std::nullopt, std::nullopt, "LENGTH RHYTHM LIST FROM REMOTE IS EMPTY",
       "LETTER GAME DIFFICULTY FROM REMOTE IS EMPTY"},
      {"{oops", std::nullopt, std::nullopt, "ERROR PARSING LENGTH RHYTHM LIST FROM REMOTE",
       "ERROR PARSING LETTER GAME DIFFICULTY FROM REMOTE"},
      {R"({"Items":[4, 6.0]})", std::vector<int>{4, 6}, std::vector<int>{4, 6}, "", ""},
      {R"({"Items":[4, 6.5]})", std::nullopt, std::nullopt, "ERROR PARSING LENGTH RHYTHM LIST FROM REMOTE",
       "ERROR PARSING LETTER GAME DIFFICULTY FROM REMOTE"},
      // An empty difficulty list would be indexed by the letter challenge: it counts as absent.
      {R"({"Items":[]})", std::vector<int>{}, std::nullopt, "",
       "LETTER GAME DIFFICULTY FROM REMOTE IS EMPTY"},
  };
  for (const Case& c : cases) {
    Init::ResetStaticData();
    log.Clear();
    Init::GatherTrackLengthRhythm(c.text);
    Init::GatherLetterGameDifficulty(c.text);
    EXPECT_EQ(Init::trackLengthRhythm, c.lengths.value_or(std::vector<int>{})) << c.text;
    EXPECT_EQ(Init::letterGameDifficulty, c.difficulty) << c.text;
    // Both functions write to the same log, so its being free of errors can be checked only when
    // neither is expected to complain. The empty list is such a mixed case: valid for the lengths,
    // an error for the difficulty.
    if (c.lengthError.empty() && c.difficultyError.empty()) ExpectErrors(log, "", c.text);
    if (!c.lengthError.empty()) ExpectErrors(log, c.lengthError, c.text);
    if (!c.difficultyError.empty()) ExpectErrors(log, c.difficultyError, c.text);
  }
}

TEST_F(GatherTest, LetterGameWordsStayAbsentUnlessThereIsAWord) {
  struct Case {
    std::string text;
    std::optional<std::vector<std::string>> words;
    std::string error;
  };
  // A wrong element discards the words before it too, so "KICKFLIP" followed by 3 leaves the list
  // absent. Empty words are skipped, and a list with nothing left after that counts as empty.
  const std::vector<Case> cases{
      {"", std::nullopt, "LETTER GAME WORD LIST IS EMPTY"},
      {"{\"Items\":", std::nullopt, "ERROR PARSING LATTER GAME WORD LIST FROM REMOTE"},
      {R"({"Items":["KICKFLIP", 3]})", std::nullopt, "ERROR PARSING LATTER GAME WORD LIST FROM REMOTE"},
      {R"({"Items":[]})", std::nullopt, "LETTER GAME WORD LIST IS EMPTY"},
      {R"({"Items":[""]})", std::nullopt, "LETTER GAME WORD LIST IS EMPTY"},
      {R"({"Items":["KICKFLIP", "", "HEELFLIP"]})", std::vector<std::string>{"KICKFLIP", "HEELFLIP"}, ""},
  };
  for (const Case& c : cases) {
    Init::ResetStaticData();
    log.Clear();
    Init::GatherLetterGameWords(c.text);
    // Compares optionals, so an absent list and a present but empty one would not be equal.
    EXPECT_EQ(Init::letterGameWords, c.words) << c.text;
    ExpectErrors(log, c.error, c.text);
  }
}

}  // namespace
}  // namespace zeno
