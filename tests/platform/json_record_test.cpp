/*
 * Checks that a struct which lists its fields in VisitFields can be written as JSON and read back,
 * and that bad input is logged rather than thrown. Text goes through Parse into a document,
 * ReadRecord fills a record from that document, and WriteRecord goes the other way. A log::Capture
 * opened before the call collects the errors, which the tests then match by count or by text. The
 * limits on depth and size are tested with generated documents.
 */
#include "platform/storage/json_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace zeno::json {
namespace {

enum class Kind { Board = 0, Kart = 1, Sled = 2 };

// Used both as a single field and as a list element. A list entry starts from these defaults, so
// {"name": "a"} reads as {"a", 1}.
struct Item {
  std::string name = "none";
  int count = 1;
  template <class V>
  void VisitFields(V&& visit) {
    ZENO_FIELD(name);
    ZENO_FIELD(count);
  }
  bool operator==(const Item&) const = default;
};

// The defaults all differ from zero or empty, so a field that was wrongly reset shows up as
// different from one that was left alone.
struct Progress {
  int coins = 5;
  float speed = 1.5f;
  bool sound = true;
  Kind kind = Kind::Kart;
  std::uint8_t level = 3;
  std::vector<int> stages{1, 2};
  Item equipped;
  std::vector<Item> items{{"starter", 2}};
  template <class V>
  void VisitFields(V&& visit) {
    // The order of these lines is the order of the keys in the written text.
    ZENO_FIELD(coins);
    ZENO_FIELD(speed);
    ZENO_FIELD(sound);
    ZENO_FIELD(kind);
    ZENO_FIELD(level);
    ZENO_FIELD(stages);
    ZENO_FIELD(equipped);
    ZENO_FIELD(items);
  }
  bool operator==(const Progress&) const = default;
};

TEST(JsonRecordTest, WritesInDeclarationOrderAndReadsBack) {
  Progress saved;
  saved.coins = 42;
  saved.kind = Kind::Sled;
  saved.equipped = {"helmet", 3};
  saved.items = {{"a", 1}, {"b", 7}};
  EXPECT_EQ(
      WriteRecord(saved).dump(),
      R"({"coins":42,"speed":1.5,"sound":true,"kind":2,"level":3,"stages":[1,2],)"
      R"("equipped":{"name":"helmet","count":3},"items":[{"name":"a","count":1},{"name":"b","count":7}]})");

  // Starts from the defaults rather than a copy of saved, so a changed field that was not read
  // back would break the equality.
  Progress loaded;
  log::Capture capture;
  EXPECT_TRUE(ReadRecord(Parse(WriteRecord(saved).dump(), "test"), loaded, "test"));
  EXPECT_EQ(loaded, saved);
  EXPECT_TRUE(capture.entries().empty());
}

TEST(JsonRecordTest, ReadsTolerantly) {
  struct Case {
    const char* text;
    int errors;
    std::function<void(Progress&)> expect;  // turns the defaults into the expected record
  };
  // The out-of-range numbers would look plausible if merely truncated: 4294967296 is 2^32 and
  // would become 0 in a 32-bit int, 300 would become 44 in a byte and -1 would become 255. They
  // are refused with an error, and the default stays.
  const Case cases[] = {
      {R"({})", 0, [](Progress&) {}},
      {R"({"unknown": [1], "coins": 7})", 0, [](Progress& p) { p.coins = 7; }},
      {R"({"coins": "many"})", 1, [](Progress&) {}},
      {R"({"coins": 2.5})", 1, [](Progress&) {}},
      {R"({"coins": 3.0, "speed": 2})", 0,
       [](Progress& p) {
         // A number without a fractional part is accepted for an int even when written as 3.0,
         // while 2.5 is refused. A whole number is accepted for a float.
         p.coins = 3;
         p.speed = 2;
       }},
      {R"({"coins": 1e12})", 1, [](Progress&) {}},
      {R"({"coins": 4294967296})", 1, [](Progress&) {}},
      {R"({"level": 300})", 1, [](Progress&) {}},
      {R"({"level": -1})", 1, [](Progress&) {}},
      {R"({"sound": 1, "kind": "Sled"})", 2, [](Progress&) {}},
      {R"({"stages": [4, "x"]})", 1, [](Progress&) {}},
      {R"({"stages": [4, 5.0]})", 0,
       [](Progress& p) {
         p.stages = {4, 5};
       }},
      {R"({"equipped": {"count": 4, "name": 9}})", 1, [](Progress& p) { p.equipped.count = 4; }},
      {R"({"equipped": 5})", 1, [](Progress&) {}},
      {R"({"items": {"name": "a"}})", 1, [](Progress&) {}},
      {R"({"items": []})", 0, [](Progress& p) { p.items.clear(); }},
      {R"({"items": [{"name": "a"}, 3, {"name": "b", "count": "x"}]})", 2,
       [](Progress& p) {
         // A list of records drops the entry that is no object (the 3) and keeps the others; "b"
         // loses its bad count and falls back to 1. That makes two errors. A list of ints differs:
         // one bad element above leaves the whole default list in place.
         p.items = {{"a", 1}, {"b", 1}};
       }},
  };
  for (const Case& c : cases) {
    Progress expected;
    c.expect(expected);
    Progress loaded;
    log::Capture capture;
    // The result is true even when fields were refused; false is for a document that is not an
    // object.
    EXPECT_TRUE(ReadRecord(Parse(c.text, "case"), loaded, "Progress"));
    EXPECT_EQ(loaded, expected) << c.text;
    EXPECT_EQ(capture.Count(log::Level::Error), c.errors) << c.text;
  }
}

TEST(JsonRecordTest, ErrorsNameTheFieldAndItsPlace) {
  Progress loaded;
  log::Capture capture;
  ReadRecord(Parse(R"({"items": [{}, {"count": true}], "equipped": {"name": 1}})", "case"), loaded,
             "Progress");
  // The place is built from the name passed to ReadRecord, the field and the zero-based index, so
  // the second list entry is items[1].
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Progress.items[1]: \"count\""));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Progress.equipped: \"name\""));
}

TEST(JsonRecordTest, NonObjectsAndBrokenTextAreRefusedWithoutThrowing) {
  const char* texts[] = {"", "{", "[1, 2]", "\"text\"", "{\"coins\": 1,}", "nul"};
  for (const char* text : texts) {
    Progress loaded;
    log::Capture capture;
    EXPECT_FALSE(ReadRecord(Parse(text, "SaveData.json"), loaded, "SaveData.json")) << text;
    // A refused document must leave the record as it was.
    EXPECT_EQ(loaded, Progress()) << text;
    EXPECT_TRUE(capture.Contains(log::Level::Error, "SaveData.json")) << text;
  }
}

// `levels` containers of one kind nested inside each other, optionally under a key of an object.
std::string Nested(int levels, bool objects, bool underKey) {
  std::string open = objects ? "{\"a\":" : "[";
  std::string close = objects ? "}" : "]";
  std::string text;
  // Each level adds the opening text and one closing character; the extra 16 covers the key
  // wrapper and the innermost value.
  text.reserve(static_cast<std::size_t>(levels) * (open.size() + 1) + 16);
  if (underKey) text += "{\"coins\":";
  for (int i = 0; i < levels; ++i)
    text += open;
  // An object needs a value after its last key, while the innermost array can stay empty.
  if (objects) text += "1";
  for (int i = 0; i < levels; ++i)
    text += close;
  if (underKey) text += "}";
  return text;
}

TEST(JsonRecordTest, DocumentsBeyondTheDepthOrSizeLimitAreRefused) {
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
    const char* reason;
  };
  const int under = MAX_DEPTH - 1;  // plus the object that holds the key
  // The key's object counts as a level, hence one container fewer under a key at the limit. The
  // quoted text exceeds the size limit by its two quotation marks. The very deep documents would
  // risk exhausting the stack if handled by unbounded recursion.
  const Case cases[] = {
      {"arrays at the limit", Nested(MAX_DEPTH, false, false), true, ""},
      {"objects at the limit", Nested(MAX_DEPTH, true, false), true, ""},
      {"arrays under a key at the limit", Nested(under, false, true), true, ""},
      {"arrays one past the limit", Nested(MAX_DEPTH + 1, false, false), false, "nested deeper"},
      {"objects under a key one past the limit", Nested(under + 1, true, true), false, "nested deeper"},
      {"arrays 100000 deep", Nested(100000, false, false), false, "nested deeper"},
      {"objects 100000 deep under a key", Nested(100000, true, true), false, "nested deeper"},
      {"unclosed arrays 100000 deep", std::string(100000, '['), false, "not valid JSON"},
      {"longer than the size limit", "\"" + std::string(MAX_DOCUMENT_BYTES, 'x') + "\"", false, "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log::Capture capture;
    Json document = Parse(c.text, "SaveData.json");
    EXPECT_EQ(document.is_discarded(), !c.accepted);
    if (!c.accepted) {
      EXPECT_TRUE(capture.Contains(log::Level::Error, std::string("SaveData.json: ") + c.reason));
    }
    // The unordered document type used by the configuration is held to the same limits.
    EXPECT_EQ(ParseDocument<nlohmann::json>(c.text, "config").is_discarded(), !c.accepted);
  }
}

TEST(JsonRecordTest, BadTextIsSurvived) {
  // Invalid UTF-8 in a string is written with a replacement character instead of throwing.
  Json document = {{"name", std::string("bad \xff byte")}};
  // The three expected bytes are U+FFFD in UTF-8, and they replace the single invalid byte.
  EXPECT_EQ(Dump(document, -1), "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
}

}  // namespace
}  // namespace zeno::json
