/*
 * Writes small content files into a temporary folder, loads them through the content pack and
 * checks the registry that comes out. Kits register templates by category and name, LoadData reads
 * the JSON that refers to those names, and filling a ResourceManager turns the names into template
 * pointers. The failure tests feed in damaged files or entries and expect an error in the log,
 * with defaults kept or the entry dropped. Two further tests cover duplicate template names and
 * the sharing of parsed documents during loading, and the last one loads the game's own asset
 * files.
 */
#include "content/content_pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/content_data_file.h"
#include "content/content_pack_data.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "racers/inventory_item.h"
#include "registry/resource_manager.h"
#include "registry/track_piece_content_record.h"
#include "registry/track_piece_record.h"

namespace zeno {
namespace {

namespace fs = std::filesystem;

// The build function does nothing, because these tests compare template pointers, names and item
// settings and never look at what a template builds.
Template Named(const std::string& name) {
  return Template(name, [](GameObject&) {});
}

// Like Named, but with a content record attached that carries the type.
Template Content(const std::string& name, TrackPieceContentType type) {
  TrackPieceContentRecord record;
  record.type = type;
  return Template(
      name, [](GameObject&) {}, record);
}

// A throwaway assets folder with its own content files.
class ContentPackTest : public testing::Test {
 protected:
  // The test's name is part of the path, so tests running side by side do not share a folder.
  // Clearing it first removes what an interrupted run left behind, and the content subfolder must
  // exist because an ofstream does not create directories.
  void SetUp() override {
    folder =
        fs::temp_directory_path() /
        ("zeno_content_pack_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder / "content");
  }
  void TearDown() override { fs::remove_all(folder); }

  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the next line loads it.
  void Write(const char* relative, const std::string& text) { std::ofstream(folder / relative) << text; }

  fs::path folder;
};

TEST_F(ContentPackTest, GoodDataFillsTheRegistryInTheListedOrder) {
  // "Missing" is never registered. It stands between two known names in the first set and alone in
  // the second, which tests both dropping a name and dropping a whole set.
  Write(ContentPackData::CONTENT_SETS_FILE, R"({
    "trackPieceContentSets": [
      {"availableFromLevel": 0, "useInRandomizedList": false, "contents": ["Coins_A", "Missing", "Ramps_A"]},
      {"availableFromLevel": 5, "contents": ["Missing"]}],
    "finishLineContentSets": [{"availableFromLevel": 0, "contents": ["Finish_A"]}]})");
  Write(ContentPackData::TEXTS_FILE, R"({"userNames": ["Zed", "Ada"], "killTexts": ["boom"]})");
  // "Nobody" matches no template. The reward items deliberately mix an emote, a vehicle and an
  // item, so their lookup has to reach across categories.
  Write(ContentPackData::ITEMS_FILE,
        R"({"allSkins": ["Kart", "Nobody"], "rewardItems": ["Wave", "Kart", "Pouch"],
    "treasureBossVehicleSkin": "Board"})");
  Write(ContentPackData::BUNDLES_FILE, R"({"shopBundles": [
    {"name": "LightningBundle", "vehicleSkin": "Board", "charSkin": "Bolt", "powerUpType": "Lightning",
     "menuPreviewPosition": [1, 2, 3]}]})");
  Write(ItemCatalogue::FILE, R"({"items": [
    {"name": "Spin", "kind": "trick", "unlockCondition": "Ad", "unlockType": "Challenge", "trickId": 4,
     "positionTypes": ["Skating", "Running"]}]})");
  // A vehicle's shop settings sit beside its looks, which are the kit's business.
  Write(ItemCatalogue::VEHICLES_FILE, R"({"vehicles": [
    {"name": "Kart", "unlockCondition": "Currency", "currency": "Gems", "price": 250, "collection": "Wacky",
     "category": "Kart", "parts": [{"draw": "Box"}]}]})");
  // An empty list is well-formed data: the test still expects LoadData to succeed with no error
  // logged.
  Write(ItemCatalogue::RIDERS_FILE, R"({"riders": []})");

  ContentPack pack;
  pack.RegisterTemplate(ContentPack::Category::TrackPieceContent,
                        Content("Coins_A", TrackPieceContentType::Coins));
  pack.RegisterTemplate(ContentPack::Category::TrackPieceContent,
                        Content("Ramps_A", TrackPieceContentType::Ramps));
  pack.RegisterTemplate(ContentPack::Category::TrackPieceContent,
                        Content("Finish_A", TrackPieceContentType::Obstacles));
  const Template* piece = pack.RegisterTemplate(ContentPack::Category::TrackPiece,
                                                Template(
                                                    "Wide", [](GameObject&) {}, TrackPieceRecord{}));
  // Board is registered before Kart on purpose, so that the skin order checked later cannot be
  // plain registration order.
  const Template* board = pack.RegisterTemplate(ContentPack::Category::PawnSkin, Named("Board"));
  const Template* kart = pack.RegisterTemplate(ContentPack::Category::PawnSkin, Named("Kart"));
  const Template* wave = pack.RegisterTemplate(ContentPack::Category::Emote, Named("Wave"));
  const Template* pouch = pack.RegisterTemplate(ContentPack::Category::Item, Named("Pouch"));
  // A filler sets registry fields directly from code, without any entry in the data files. The
  // coinPounch check further down shows that it ran.
  pack.AddFiller([](ResourceManager& resources, const ContentPack& p) {
    resources.templates.coinPounch = p.Find(ContentPack::Category::Item, "Pouch");
  });

  // Capturing starts before the load, so the warning and error counts at the end cover both
  // loading and filling.
  log::Capture capture;
  EXPECT_TRUE(pack.LoadData(folder));
  Engine engine;
  GameObject& object = pack.RegistryTemplate().Instantiate();
  auto* resources = object.GetComponent<ResourceManager>();
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(object.name(), "ResourceManager");

  // No data file names this piece; registering it under TrackPiece is enough to put it in the
  // default list.
  EXPECT_EQ(resources->defaultTrackPieces, (ResourceManager::TemplateList{piece}));
  // The three registered contents, whether or not a set uses them. "Missing" adds nothing.
  EXPECT_EQ(resources->allContent.contents.size(), 3u);
  // The set naming only unknown contents is dropped; the other keeps its known ones in order.
  ASSERT_EQ(resources->trackPieceContentSets.size(), 1u);
  const ContentSet& first = resources->trackPieceContentSets[0];
  EXPECT_FALSE(first.useInRandomizedList);
  ASSERT_EQ(first.contents.size(), 2u);
  EXPECT_EQ(first.contents[0]->name(), "Coins_A");
  EXPECT_EQ(first.contents[1]->name(), "Ramps_A");
  ASSERT_EQ(resources->finishLineContentSets.size(), 1u);
  // The file has no bonus level key, which leaves that list empty and is not an error.
  EXPECT_TRUE(resources->bonusLevelContentSets.empty());

  // Kart comes first because the data lists it. Board still appears, although allSkins does not
  // mention it and it was registered earlier.
  EXPECT_EQ(resources->allSkins, (ResourceManager::TemplateList{kart, board}));
  EXPECT_EQ(resources->rewardItems, (ResourceManager::TemplateList{wave, kart, pouch}));
  EXPECT_EQ(resources->treasureBossVehicleSkin, board);
  EXPECT_EQ(resources->templates.coinPounch, pouch);

  // The catalogue's settings ride on the kits' templates; its tricks are made from the data alone,
  // and an item it does not name is free.
  const InventoryItem* kartItem = InventoryItem::Of(kart);
  // Asserted rather than expected, since the lines below dereference the pointer.
  ASSERT_NE(kartItem, nullptr);
  EXPECT_EQ(kartItem->price, 250);
  EXPECT_EQ(kartItem->currencyType, CurrencyType::Gems);
  EXPECT_EQ(kartItem->collectionType, InventoryItem::CollectionType::Wacky);
  EXPECT_EQ(kartItem->category, PawnSkin::VehicleCategory::Kart);
  ASSERT_EQ(resources->allTricks.size(), 1u);
  const InventoryItem* spin = InventoryItem::Of(resources->allTricks[0]);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->unlockType, InventoryItem::UnlockType::Challenge);
  EXPECT_EQ(spin->trick.trickId, 4);
  EXPECT_TRUE(spin->trick.Suits(PawnSkin::CharacterPositionType::Running));
  ASSERT_NE(InventoryItem::Of(board), nullptr);
  EXPECT_EQ(InventoryItem::Of(board)->unlockCondition, InventoryItem::UnlockConditionType::Free);
  EXPECT_EQ(InventoryItem::Of(board)->kind, InventoryItem::Kind::PawnSkin);

  EXPECT_EQ(resources->userNames, (std::vector<std::string>{"Zed", "Ada"}));
  EXPECT_EQ(resources->killTexts, (std::vector<std::string>{"boom"}));
  // The texts file gives no congratsTexts, so the built-in ones remain. Each list falls back on
  // its own, not the file as a whole.
  EXPECT_FALSE(resources->congratsTexts.empty());

  ASSERT_EQ(resources->shopBundles.size(), 1u);
  const ShopBundle& bundle = resources->shopBundles[0];
  EXPECT_EQ(bundle.name, "LightningBundle");
  EXPECT_EQ(bundle.vehicleSkin, board);
  EXPECT_EQ(bundle.vehicleSkinName, "Board");
  // The rider is not registered yet, but its name is known so the bundle can still be granted.
  EXPECT_EQ(bundle.charSkin, nullptr);
  EXPECT_EQ(bundle.charSkinName, "Bolt");
  EXPECT_EQ(bundle.powerUpType, PowerUpType::Lightning);
  EXPECT_EQ(bundle.menuPreviewPosition, glm::vec3(1, 2, 3));

  // Unknown names are reported once, together.
  EXPECT_EQ(capture.Count(log::Level::Warning), 1);
  EXPECT_TRUE(capture.Contains(log::Level::Warning, "Missing"));
  EXPECT_TRUE(capture.Contains(log::Level::Warning, "Nobody"));
  EXPECT_EQ(capture.Count(log::Level::Error), 0);
  // Filling another registry from the same pack meets the same unknown names again, yet the
  // warning count must stay at one.
  ResourceManager second;
  pack.Fill(second);
  EXPECT_EQ(capture.Count(log::Level::Warning), 1);
}

TEST_F(ContentPackTest, BrokenDataIsLoggedAndKeepsTheDefaults) {
  struct Case {
    const char* what;
    const char* texts;  // null: no file at all
    const char* expectedError;
  };
  // Each row damages the texts file in a different way. An empty list is treated as an error too,
  // so the game is not left without names to pick from.
  const Case cases[] = {
      {"missing file", nullptr, "could not be read"},
      {"truncated", R"({"userNames": ["Zed")", "is not valid JSON"},
      {"garbage", "\x01\x02 not json", "is not valid JSON"},
      {"not an object", "[1, 2]", "expected a JSON object"},
      {"wrong types", R"({"userNames": "Zed", "killTexts": [1, 2]})", "has the wrong type"},
      {"empty lists", R"({"userNames": [], "congratsTexts": []})", "\"userNames\" is empty"},
  };
  // Taken from a default-constructed object, so the test need not repeat the built-in texts and
  // keeps working when they change.
  const ContentPackData::Texts defaults;
  for (const Case& c : cases) {
    // Clears the previous row's file. The row with null then really has no file, and removing one
    // that is not there is harmless.
    fs::remove(folder / ContentPackData::TEXTS_FILE);
    if (c.texts) Write(ContentPackData::TEXTS_FILE, c.texts);
    // A fresh capture for each row keeps an earlier row's message from satisfying this row's
    // check.
    log::Capture capture;
    ContentPackData data;
    data.Load(folder);
    EXPECT_TRUE(capture.Contains(log::Level::Error, c.expectedError)) << c.what;
    EXPECT_EQ(data.texts.userNames, defaults.userNames) << c.what;
    EXPECT_EQ(data.texts.congratsTexts, defaults.congratsTexts) << c.what;
    EXPECT_EQ(data.texts.killTexts, defaults.killTexts) << c.what;
  }
}

TEST_F(ContentPackTest, ABundleWithAnUnknownPowerUpOrNoNameIsHandledSafely) {
  // Three entries, of which one survives: the first has an empty name, the last is a string
  // instead of an object, and "Odd" is usable apart from its power-up.
  Write(ContentPackData::BUNDLES_FILE, R"({"shopBundles": [{"name": "", "vehicleSkin": "A"},
    {"name": "Odd", "powerUpType": "Teleport"}, "not a bundle"]})");
  ContentPack pack;
  log::Capture capture;
  pack.LoadData(folder);
  ResourceManager resources;
  pack.Fill(resources);
  ASSERT_EQ(resources.shopBundles.size(), 1u);
  EXPECT_EQ(resources.shopBundles[0].name, "Odd");
  // The unknown "Teleport" costs the bundle only that setting. It falls back to Lightning and the
  // bundle stays on sale.
  EXPECT_EQ(resources.shopBundles[0].powerUpType, PowerUpType::Lightning);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "without a name"));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Teleport"));
}

TEST_F(ContentPackTest, BadCatalogueEntriesAreLoggedAndLeftOutOrKeepTheirDefaults) {
  // The first three entries cannot become items, through a vehicle without a template, an unknown
  // kind and an empty name. Wave has three bad settings but a good name and kind. Tipped is the
  // correct counterpart to Askew, which has one angle too few.
  Write(ItemCatalogue::FILE, R"({"items": [
    {"name": "Ghost", "kind": "vehicle"},
    {"name": "Odd", "kind": "hat"},
    {"name": "", "kind": "emote"},
    {"name": "Wave", "kind": "emote", "collection": "Hats", "price": -5, "unlockType": "Soon"},
    {"name": "Tipped", "kind": "trick", "shopRotation": [80, 100, 0]},
    {"name": "Askew", "kind": "trick", "shopRotation": [80, 100]}]})");
  ContentPack pack;
  log::Capture capture;
  pack.LoadData(folder);
  // Emotes and tricks can be made from catalogue data alone, but a vehicle entry needs a template
  // that a kit has registered.
  EXPECT_EQ(pack.Find(ContentPack::Category::PawnSkin, "Ghost"), nullptr) << "no kit builds it";
  // Only Wave: the emote without a name was left out.
  ASSERT_EQ(pack.All(ContentPack::Category::Emote).size(), 1u);
  const InventoryItem* wave = InventoryItem::Of(pack.Find(ContentPack::Category::Emote, "Wave"));
  ASSERT_NE(wave, nullptr);
  // Each bad setting falls back separately: "Hats" to Classic, "Soon" to AlwaysUnlocked and -5 to
  // 0.
  EXPECT_EQ(wave->collectionType, InventoryItem::CollectionType::Classic);
  EXPECT_EQ(wave->unlockType, InventoryItem::UnlockType::AlwaysUnlocked);
  EXPECT_EQ(wave->price, 0);
  // A shop cell's turn is three angles; any other count keeps the default pose.
  const InventoryItem* tipped = InventoryItem::Of(pack.Find(ContentPack::Category::Trick, "Tipped"));
  const InventoryItem* askew = InventoryItem::Of(pack.Find(ContentPack::Category::Trick, "Askew"));
  ASSERT_NE(tipped, nullptr);
  ASSERT_NE(askew, nullptr);
  EXPECT_EQ(tipped->shopOrientation.rotation, glm::vec3(80, 100, 0));
  EXPECT_EQ(askew->shopOrientation.rotation, InventoryItem().shopOrientation.rotation);
  // Each message must quote the offending name or value, so whoever edits the data can find the
  // entry.
  for (const char* logged : {"\"Ghost\"", "\"hat\"", "\"Hats\"", "\"Soon\"", "-5", "\"Askew\""})
    EXPECT_TRUE(capture.Contains(log::Level::Error, logged)) << logged;
}

TEST_F(ContentPackTest, ASecondTemplateOfTheSameNameIsIgnored) {
  ContentPack pack;
  // The first registration wins. The second call returns the existing template, so a caller that
  // keeps the result holds the one the pack really uses, and the clash is logged as an error.
  const Template* first = pack.RegisterTemplate(ContentPack::Category::Emote, Named("Wave"));
  log::Capture capture;
  EXPECT_EQ(pack.RegisterTemplate(ContentPack::Category::Emote, Named("Wave")), first);
  EXPECT_EQ(pack.All(ContentPack::Category::Emote).size(), 1u);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "\"Wave\""));
  // Another category may reuse the name.
  EXPECT_NE(pack.RegisterTemplate(ContentPack::Category::Trick, Named("Wave")), first);
}

// Documents are shared only while a ParseOnce object is alive, and even then only as long as the
// file's text is unchanged. The inner block sets the lifetime of that object, so moving lines
// across its closing brace changes what is tested.
TEST_F(ContentPackTest, AFileReadTwiceWhileLoadingIsParsedOnceUnlessItChanged) {
  const fs::path file = folder / "content" / "shared.json";
  Write("content/shared.json", R"({"name": "first"})");
  const auto open = [&] { return ContentDataFile::OpenShared(file, "nothing is built"); };
  {
    const ContentDataFile::ParseOnce once;
    const auto first = open();
    ASSERT_NE(first, nullptr);
    // Compares pointers, not contents: an equal but separately parsed document would fail.
    EXPECT_EQ(open(), first) << "the same text is the same document";
    Write("content/shared.json", R"({"name": "second"})");
    // The file is rewritten within the same scope, so the stale document must not be handed out
    // again.
    const auto changed = open();
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ((*changed)["name"], "second");
    // A broken file gives null and an error, even though good versions of the same path were
    // parsed just before.
    Write("content/shared.json", "{ not json");
    log::Capture capture;
    EXPECT_EQ(open(), nullptr);
    EXPECT_TRUE(capture.Contains(log::Level::Error, "is not valid JSON"));
  }
  Write("content/shared.json", R"({"name": "third"})");
  const auto outside = open();
  ASSERT_NE(outside, nullptr);
  // The first document is still held here, so a different pointer means that the file was parsed a
  // second time.
  EXPECT_NE(open(), outside) << "nothing is kept once loading is over";
  EXPECT_EQ((*outside)["name"], "third");
}

// Reads the real asset folder, so a mistake in the game's data fails here. It only loads the data
// and registers no templates, so the names inside are not matched against anything.
TEST(ShippedContentTest, TheGamesContentFilesLoadWhole) {
  log::Capture capture;
  ContentPackData data;
  EXPECT_TRUE(data.Load(ZENO_SOURCE_ASSETS_DIR));
  EXPECT_EQ(capture.Count(log::Level::Error), 0);
  EXPECT_FALSE(data.contentSets.trackPieceContentSets.empty());
  EXPECT_FALSE(data.contentSets.finishLineContentSets.empty());
  EXPECT_FALSE(data.contentSets.bonusLevelContentSets.empty());
  // Asserted because the next lines index the first bundle.
  ASSERT_FALSE(data.bundles.shopBundles.empty());
  EXPECT_FALSE(data.bundles.shopBundles[0].vehicleSkin.empty());
  EXPECT_FALSE(data.bundles.shopBundles[0].charSkin.empty());
}

}  // namespace
}  // namespace zeno
