/*
 * Checks how environment and scenery descriptions in JSON become the looks used on the track.
 * Parsing drops entries that lack a name or a usable variation, and building then resolves scenery
 * names against templates in a content pack and turns byte lists into colours. Errors must name
 * the file or the entry at fault, while the rest of the data goes on loading. The last test runs
 * the same path over the shipped files.
 */
#include "content/environment_looks.h"

#include <gtest/gtest.h>

#include <string>

#include "content/content_pack.h"
#include "content/environment_kit.h"
#include "content/scenery_looks.h"
#include "content/track_kit.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "track/environment.h"

namespace zeno {
namespace {

// No such file is opened; the name is only passed along so that error messages can be checked for
// it.
constexpr const char* FILE_NAME = "test/environments.json";

// Wraps the given entries in the "regular" list, so a test writes only the environments
// themselves, separated by commas.
EnvironmentLooks Parse(const std::string& regular) {
  return EnvironmentLooks::FromJson(json::Parse(R"({"regular": [)" + regular + "]}", "test"), FILE_NAME);
}

TEST(EnvironmentLooks, AMalformedEnvironmentIsReportedWithItsEntryAndLeftOut) {
  struct Case {
    const char* entry;
    const char* reported;
  };
  // The loop puts a good environment in front, which makes the bad one entry 1 in each message. An
  // environment whose only variation has no name is dropped whole.
  const Case cases[] = {
      {R"({"variations": [{"name": "Dawn"}]})", "regular[1]: no name"},
      {R"({"name": "Bare"})", "regular[1] \"Bare\": no variations"},
      {R"({"name": "Bare", "variations": [{"sky": [1, 2, 3]}]})",
       "regular[1] \"Bare\": a variation without a name"},
      {R"({"name": "Bare", "variations": "Dawn"})", "\"variations\" has the wrong type"},
      {R"(42)", "regular[1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    log::Capture capture;
    EnvironmentLooks looks =
        Parse(std::string(R"({"name": "Good", "variations": [{"name": "Noon"}]}, )") + c.entry);
    // Exactly one must remain: the bad entry is gone and has not taken its good neighbour with it.
    ASSERT_EQ(looks.regular.size(), 1u);
    EXPECT_EQ(looks.regular[0].name, "Good");
    EXPECT_TRUE(capture.Contains(log::Level::Error, c.reported));
    for (const log::Entry& entry : capture.entries())
      EXPECT_NE(entry.message.find(FILE_NAME), std::string::npos) << entry.message;
  }
}

TEST(EnvironmentLooks, ColoursMustBeThreeBytes) {
  struct Case {
    std::vector<int> bytes;
    bool valid;
  };
  // Covers both limits of a byte, with 0 and 255 accepted and -1 and 256 refused, and list lengths
  // on either side of three.
  const Case cases[] = {
      {{0, 128, 255}, true}, {{1, 2}, false},     {{1, 2, 3, 4}, false},
      {{256, 0, 0}, false},  {{0, -1, 0}, false},
  };
  // Differs from each colour in the table, so a result equal to it can only be the fallback.
  const Color fallback = Color::FromBytes(9, 9, 9);
  for (const Case& c : cases) {
    log::Capture capture;
    Color color = EnvironmentLooks::ColorOf(c.bytes, fallback, "here");
    EXPECT_EQ(capture.Count(log::Level::Error), c.valid ? 0 : 1);
    if (c.valid) {
      EXPECT_EQ(color.ToVec4(), Color::FromBytes(c.bytes[0], c.bytes[1], c.bytes[2]).ToVec4());
    } else {
      EXPECT_EQ(color.ToVec4(), fallback.ToVec4());
      EXPECT_TRUE(capture.Contains(log::Level::Error, "here"));
    }
  }
}

TEST(EnvironmentLooks, UnknownSceneryIsLeftOutAndBadColoursKeepTheirDefault) {
  ContentPack pack;
  // Build looks scenery up in the pack, so the kit has to be registered first. The data says
  // "Tree" and the template is called "Scenery_Tree".
  RegisterTrackKit(pack);
  EnvironmentLooks looks = Parse(R"({"name": "Odd", "variations": [{"name": "OddDay",
      "sky": [10, 20], "palette": [1, 2, 3], "roadside": ["Tree", "Palm", "Rock"], "background": ["Volcano"]}]})");
  // Started after parsing, yet it sees the complaint about the two-byte sky: colours are judged
  // when the environment is built, not when it is read.
  log::Capture capture;
  const auto built = EnvironmentKit::Build(looks.regular, pack);
  ASSERT_EQ(built.size(), 1u);
  const Environment::EnvironmentVariation& variation = built[0]->environmentVariations.at(0);
  // Palm is dropped from the middle, and Tree and Rock keep their order.
  ASSERT_EQ(variation.environmentProps.size(), 2u);
  EXPECT_EQ(variation.environmentProps[0]->name(), "Scenery_Tree");
  EXPECT_EQ(variation.environmentProps[1]->name(), "Scenery_Rock");
  EXPECT_TRUE(variation.backgroundProps.empty());
  // The default sky comes from a fresh Variation, so changing that default does not break the
  // test. The valid palette beside it is still applied.
  const auto& sky = EnvironmentLooks::Variation().sky;
  EXPECT_EQ(variation.skybox->topColor.ToVec4(), Color::FromBytes(sky[0], sky[1], sky[2]).ToVec4());
  EXPECT_EQ(variation.palette->color().ToVec4(), Color::FromBytes(1, 2, 3).ToVec4());
  EXPECT_TRUE(capture.Contains(log::Level::Error, "\"OddDay\": unknown scenery \"Palm\""));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "unknown scenery \"Volcano\""));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "\"OddDay\": a colour must be three bytes"));
}

TEST(EnvironmentLooks, SceneryWithoutANameOrNamedTwiceIsReportedAndLeftOut) {
  log::Capture capture;
  SceneryLooks looks =
      SceneryLooks::FromJson(json::Parse(R"({"colors": [{"name": "Green", "rgb": [0, 200, 0]}],
      "scenery": [{"name": "Bush", "parts": [{"draw": "Ball", "radius": "2", "color": "Green"}]},
                  {"parts": [{"draw": "Ball", "radius": "2", "color": "Green"}]},
                  {"name": "Bush", "constantRotation": true},
                  {"name": "Reed", "constantRotation": true, "parts": [{"draw": "Spiral", "color": "Green"}]}]})",
                                         "test"),
                             "test/scenery.json");
  // Of four entries, the nameless one and the second Bush are left out.
  ASSERT_EQ(looks.pieces.size(), 2u);
  ASSERT_NE(looks.Find("Bush"), nullptr);
  // False shows that the first Bush was kept, since the duplicate sets this to true.
  EXPECT_FALSE(looks.Find("Bush")->constantRotation);
  EXPECT_FALSE(looks.Find("Bush")->drawing.empty());
  // A piece whose only part cannot be drawn stays, empty, so environments naming it still load.
  ASSERT_NE(looks.Find("Reed"), nullptr);
  EXPECT_TRUE(looks.Find("Reed")->drawing.empty());
  EXPECT_TRUE(capture.Contains(log::Level::Error, "test/scenery.json: scenery[1] \"\": no name"));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "scenery[2] \"Bush\": a second piece of that name"));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "scenery[3] \"Reed\" part 0: unknown shape \"Spiral\""));
}

TEST(EnvironmentLooks, TheShippedEnvironmentsBuildWithoutAnError) {
  log::Capture capture;
  auto looks = EnvironmentLooks::Read(std::string(ZENO_SOURCE_ASSETS_DIR) + "/" + EnvironmentLooks::FILE);
  ASSERT_TRUE(looks);
  // These counts are tied to the shipped file, so adding or removing an environment there means
  // changing them here and below.
  EXPECT_EQ(looks->regular.size(), 4u);
  EXPECT_EQ(looks->bonus.size(), 2u);
  ContentPack pack;
  RegisterTrackKit(pack);
  // Regular is given only the pack, so the looks read above serve as the written values to compare
  // its result with.
  const auto regular = EnvironmentKit::Regular(pack);
  ASSERT_EQ(regular.size(), 4u);
  EXPECT_EQ(capture.Count(log::Level::Error), 0);
  // The data reaches the variation as written.
  const Environment::EnvironmentVariation& first = regular[0]->environmentVariations[0];
  EXPECT_EQ(first.Name, looks->regular[0].variations[0].name);
  const auto& sky = looks->regular[0].variations[0].sky;
  EXPECT_EQ(first.skybox->topColor.ToVec4(), Color::FromBytes(sky[0], sky[1], sky[2]).ToVec4());
  // Equal sizes mean that no roadside name was dropped as unknown.
  EXPECT_EQ(first.environmentProps.size(), looks->regular[0].variations[0].roadside.size());

  // Every piece of scenery the environments name is drawn.
  auto scenery = SceneryLooks::Read(std::string(ZENO_SOURCE_ASSETS_DIR) + "/" + SceneryLooks::FILE);
  ASSERT_TRUE(scenery);
  EXPECT_EQ(capture.Count(log::Level::Error), 0);
  // Walks both environment lists and both kinds of scenery, so a name used only by a bonus
  // environment is checked too.
  for (const auto* list : {&looks->regular, &looks->bonus})
    for (const EnvironmentLooks::Look& look : *list)
      for (const EnvironmentLooks::Variation& variation : look.variations)
        for (const auto* names : {&variation.roadside, &variation.background})
          for (const std::string& name : *names) {
            const SceneryLooks::Drawn* piece = scenery->Find(name);
            // Stops the test at the first missing piece, because the next line dereferences it.
            ASSERT_NE(piece, nullptr) << variation.name << " " << name;
            EXPECT_FALSE(piece->drawing.empty()) << name;
          }
}

}  // namespace
}  // namespace zeno
