/*
 * Checks the data that describes how props are drawn, from single measures up to whole skins. A
 * skin is a list of parts for one prop type, and drawing it adds shapes, scaled to the prop's
 * size, to a low-poly mesh. Most tests judge the outcome by the number of vertices, which shows
 * which parts survived, and by the logged error. A bad part or skin is dropped by itself, and the
 * others are still drawn.
 */
#include "content/prop_skin_looks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/track_low_poly.h"
#include "platform/log/log.h"
#include "platform/render/mesh.h"
#include "track/prop_type_table.h"

namespace zeno {
namespace {

constexpr const char* FILE_NAME = "test/prop_skins.json";
// A box drawn: six faces of four corners, shared by the two triangles of each face.
constexpr int BOX_VERTICES = 24;

// Red is the only colour in the palette, so a part naming any other is an unknown-colour case.
PropSkinLooks Parse(const std::string& skins) {
  return PropSkinLooks::FromJson(
      json::Parse(R"({"colors": [{"name": "Red", "rgb": [200, 0, 0]}], "skins": [)" + skins + "]}", "test"),
      FILE_NAME);
}

// Gives 0 both when the type has no skin and when its skin draws nothing. The size is arbitrary,
// as the tests use only the vertex count.
std::size_t VerticesOf(const PropSkinLooks& looks, Prop::PropType type) {
  LowPoly mesh;
  if (!looks.Draw(mesh, type, {2, 4, 6})) return 0;
  return mesh.Finish("Test")->positions().size();
}

TEST(PropSkinLooks, MeasuresAreNumbersOrSharesOfTheBody) {
  const glm::vec3 size(2, 4, 8);
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  // A letter stands for that side of the body, with an optional factor before it and an offset
  // after it. With the size (2, 4, 8), "2z+1" is 2 * 8 + 1 = 17 and "-y-0.5" is -4 - 0.5 = -4.5.
  // Spaces, a dangling sign, a doubled letter and numbers beyond a float's range are refused.
  const Case cases[] = {
      {"0.8", 0.8f},  {"-3", -3.f},      {"x", 2.f},    {"0.5y", 2.f}, {"-z", -8.f},  {"-y-0.5", -4.5f},
      {"2z+1", 17.f}, {"-0.25x", -0.5f}, {"", {}},      {"w", {}},     {"0.5", 0.5f}, {"y0.5", {}},
      {"1.5yy", {}},  {"half", {}},      {"0.5 y", {}}, {"y-", {}},    {"nanx", {}},  {"1e40", {}},
  };
  for (const Case& c : cases) {
    std::optional<LowPolyDrawing::Measure> measure = LowPolyDrawing::Measure::Parse(c.text);
    // Stops on a mismatch, so the expected value is known to be present when it is dereferenced
    // below.
    ASSERT_EQ(measure.has_value(), c.value.has_value()) << c.text;
    if (measure) {
      EXPECT_FLOAT_EQ(measure->Of(size), *c.value) << c.text;
    }
  }
}

TEST(PropSkinLooks, AMalformedSkinIsReportedWithItsEntryAndLeftOut) {
  struct Case {
    const char* skin;
    const char* reported;
  };
  const Case cases[] = {
      {R"({"type": "Piano", "parts": []})", "skins[1] \"Piano\": no prop type of that name"},
      {R"({"type": "Unique", "parts": []})", "skins[1] \"Unique\": no prop type of that name"},
      {R"({"type": "Box", "parts": []})", "skins[1] \"Box\": a second skin"},
      {R"(["Box"])", "skins[1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    log::Capture capture;
    PropSkinLooks looks =
        Parse(std::string(R"({"type": "Box", "parts": [{"draw": "Box", "color": "Red"}]}, )") + c.skin);
    // The duplicate Box skin has no parts, so the full 24 vertices prove that the first skin was
    // kept and not replaced.
    EXPECT_EQ(VerticesOf(looks, Prop::PropType::Box), std::size_t(BOX_VERTICES));
    EXPECT_TRUE(capture.Contains(log::Level::Error, c.reported));
    for (const log::Entry& entry : capture.entries())
      EXPECT_NE(entry.message.find("test"), std::string::npos) << entry.message;
  }
}

TEST(PropSkinLooks, APartThatCannotBeDrawnIsReportedAndTheRestDrawn) {
  struct Case {
    const char* part;
    const char* reported;
  };
  // The loop places each bad part between two good boxes, hence "part 1". The number of sides is
  // limited in both directions: 2 cannot form a solid and 100000 is refused as too many.
  const Case cases[] = {
      {R"({"draw": "Star", "color": "Red"})", "part 1: unknown shape \"Star\""},
      {R"({"draw": "Box", "color": "Mauve"})", "part 1: unknown colour \"Mauve\""},
      {R"({"draw": "Box", "color": "Red", "at": ["0", "0.5w", "0"]})", "part 1: the measure \"0.5w\""},
      {R"({"draw": "Box", "color": "Red", "size": ["x", "y"]})", "part 1: \"at\" and \"size\" take three"},
      {R"({"draw": "Cylinder", "color": "Red", "sides": 2})", "part 1: 2 sides"},
      {R"({"draw": "Cylinder", "color": "Red", "sides": 100000})", "part 1: 100000 sides"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    log::Capture capture;
    // The last box has its own shade because corners with the same place, facing and colour are
    // shared. Two identical boxes would merge into 24 vertices instead of the 48 expected below.
    PropSkinLooks looks =
        Parse(std::string(R"({"type": "Barrel", "parts": [{"draw": "Box", "color": "Red"}, )") + c.part +
              R"(, {"draw": "Box", "color": "Red", "shade": 0.5}]})");
    EXPECT_EQ(VerticesOf(looks, Prop::PropType::Barrel), std::size_t(2 * BOX_VERTICES));
    EXPECT_TRUE(
        capture.Contains(log::Level::Error, std::string(FILE_NAME) + ": skins[0] \"Barrel\" " + c.reported));
  }
  // Bad colours are left out of the palette, so the parts naming them are too.
  log::Capture capture;
  PropSkinLooks looks = PropSkinLooks::FromJson(json::Parse(R"({"colors": [{"name": "Grey", "rgb": [1, 2]}],
                      "skins": [{"type": "Pole", "parts": [{"draw": "Box", "color": "Grey"}]}]})",
                                                            "test"),
                                                FILE_NAME);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "colors[0] \"Grey\" needs a name and three bytes"));
  EXPECT_EQ(VerticesOf(looks, Prop::PropType::Pole), 0u);
  LowPoly none;
  // Draw returns false for a type that the data gives no skin, which lets a caller tell that
  // nothing was drawn.
  EXPECT_FALSE(looks.Draw(none, Prop::PropType::Cone, {1, 1, 1}));
}

TEST(PropSkinLooks, EverySkinnedTypeHasASkinInTheShippedFile) {
  log::Capture capture;
  auto looks = PropSkinLooks::Read(std::string(ZENO_SOURCE_ASSETS_DIR) + "/" + PropSkinLooks::FILE);
  ASSERT_TRUE(looks);
  EXPECT_EQ(capture.Count(log::Level::Error), 0);
  // The prop table drives the loop, so a new row marked as skinned fails here until the shipped
  // file has a skin for it.
  for (const PropTypeTable::Row& row : PropTypeTable::Rows()) {
    if (!row.skin) continue;
    EXPECT_TRUE(looks->Has(row.type)) << row.name;
    LowPoly mesh;
    // Drawn at the row's own size, so the measures are tested with the proportions that the table
    // gives this prop.
    looks->Draw(mesh, row.type, row.size);
    auto drawn = mesh.Finish(row.name);
    EXPECT_FALSE(drawn->positions().empty()) << row.name;
    EXPECT_EQ(drawn->Validate(), "") << row.name;
  }
}

}  // namespace
}  // namespace zeno
