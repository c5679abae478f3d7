/*
 * Checks which content set a level plays. The choice takes the newest set unlocked for the level,
 * but from three levels after the newest set's own level it follows a queue of set keys. The
 * fixture owns that queue, the count of randomised levels and a save counter, so tests can prepare
 * them and see what the choice changed. Further tests cover which list a kind of level uses and
 * how one set draws and finds its content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random/random.h"
#include "platform/scene/template.h"
#include "registry/content_set.h"
#include "registry/resource_manager.h"
#include "registry/track_piece_content_record.h"

namespace zeno {
namespace {

Template Content(const std::string& name, TrackPieceContentType type) {
  TrackPieceContentRecord record;
  record.type = type;
  return Template(
      name, [](GameObject&) {}, record);
}

// The game state the choice reads and writes, with a counter of saves.
class ContentSetChoiceTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed repeats the same shuffle in each run; the tests still compare sorted copies, so
    // they do not depend on its order.
    Random::InitState(7);
    progress.randomizedContentSets = &queue;
    progress.randomizedContentLevel = &randomizedLevel;
    progress.save = [this] { ++saves; };
  }

  // The result points into `sets`, so the caller must keep the list alive while using it.
  const ContentSet* Choose(const std::vector<ContentSet>& sets, int level, bool finishLine = false) {
    progress.overallLevel = level;
    return ResourceManager::GetContentSet(sets, finishLine, progress);
  }

  static std::vector<ContentSet> Sets(std::vector<std::pair<int, bool>> levels) {
    std::vector<ContentSet> sets;
    for (auto [level, randomized] : levels)
      sets.emplace_back(level, randomized, std::vector<const Template*>{});
    return sets;
  }

  std::vector<std::string> queue;
  int randomizedLevel = 0;
  int saves = 0;
  ResourceManager::ContentSetProgress progress;
};

TEST_F(ContentSetChoiceTest, EachLevelUsesTheNewestUnlockedSetUntilTheRandomizedPhase) {
  // Listed out of order: the choice sorts by unlock level, not by list position.
  std::vector<ContentSet> sets = Sets({{5, true}, {0, true}, {10, true}});
  struct Case {
    int level;
    int expectedFrom;
  };
  // The newest set opens at 10, so 12 is the last level before the randomised phase.
  for (Case c : {Case{0, 0}, Case{4, 0}, Case{5, 5}, Case{9, 5}, Case{10, 10}, Case{12, 10}}) {
    const ContentSet* chosen = Choose(sets, c.level);
    ASSERT_NE(chosen, nullptr) << "level " << c.level;
    EXPECT_EQ(chosen->availableFromLevel, c.expectedFrom) << "level " << c.level;
  }
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(saves, 0);
}

TEST_F(ContentSetChoiceTest, FromThreeLevelsAfterTheNewestSetTheSavedQueueDecides) {
  std::vector<ContentSet> sets = Sets({{0, true}, {5, true}, {10, true}});
  // 10 + 3 = 13 is the first randomised level and counts as 1.
  const ContentSet* first = Choose(sets, 13);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(randomizedLevel, 1);
  EXPECT_EQ(saves, 1);
  // The queue holds every candidate once, in a random order, and its front is the set played.
  std::vector<std::string> sortedQueue = queue;
  std::sort(sortedQueue.begin(), sortedQueue.end());
  // Keys sort as text, so ContentSet10 comes before ContentSet5.
  EXPECT_EQ(sortedQueue, (std::vector<std::string>{"ContentSet0", "ContentSet10", "ContentSet5"}));
  EXPECT_EQ(first->key, queue.front());

  // Later levels keep the same set while the queue is unchanged, counting the randomised levels.
  EXPECT_EQ(Choose(sets, 14), first);
  EXPECT_EQ(randomizedLevel, 2);
  EXPECT_EQ(Choose(sets, 15), first);
  EXPECT_EQ(randomizedLevel, 3);

  // Dropping the front key (done when a randomised period is won) moves on to the next set.
  std::string next = queue[1];
  // The next key was copied first, because erasing the front shifts the queue.
  queue.erase(queue.begin());
  EXPECT_EQ(Choose(sets, 16)->key, next);
}

TEST_F(ContentSetChoiceTest, SetsOfEqualLevelKeepTheirListOrder) {
  Template a = Content("A", TrackPieceContentType::Coins);
  Template b = Content("B", TrackPieceContentType::Coins);
  std::vector<ContentSet> sets;
  sets.emplace_back(2, true, std::vector<const Template*>{&a});
  sets.emplace_back(2, true, std::vector<const Template*>{&b});
  sets.emplace_back(0, true, std::vector<const Template*>{});
  // Level 3 lies before 2 + 3 = 5, so the queue plays no part. Both sets have the same level, so
  // the address tells them apart.
  EXPECT_EQ(Choose(sets, 3), &sets[0]);
}

TEST_F(ContentSetChoiceTest, QueueKeysNoSetHasAnyMoreAreRemovedBeforeUse) {
  std::vector<ContentSet> sets = Sets({{0, true}, {5, true}});
  queue = {"ContentSet99", "ContentSet5", "ContentSet42", "ContentSet0"};
  const ContentSet* chosen = Choose(sets, 20);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->availableFromLevel, 5);
  // Two keys are still valid, so the queue is not refilled and keeps their order.
  EXPECT_EQ(queue, (std::vector<std::string>{"ContentSet5", "ContentSet0"}));
  // The phase starts at 5 + 3 = 8, which makes level 20 its 13th level.
  EXPECT_EQ(randomizedLevel, 20 - 8 + 1);
}

TEST_F(ContentSetChoiceTest, WithoutRandomizedCandidatesTheNewestSetServesOn) {
  std::vector<ContentSet> sets = Sets({{0, false}, {5, false}});
  // Level 30 is far past 5 + 3, but neither set is flagged for the randomised phase.
  const ContentSet* chosen = Choose(sets, 30);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->availableFromLevel, 5);
  EXPECT_TRUE(queue.empty());
}

TEST_F(ContentSetChoiceTest, FinishLineSetsNeverEnterTheRandomizedPhase) {
  std::vector<ContentSet> sets = Sets({{0, true}, {5, true}});
  const ContentSet* chosen = Choose(sets, 100, true);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->availableFromLevel, 5);
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(randomizedLevel, 0);
  EXPECT_EQ(saves, 0);
}

TEST_F(ContentSetChoiceTest, NothingIsChosenWhenNoSetIsUnlockedOrTheListIsEmpty) {
  EXPECT_EQ(Choose({}, 0), nullptr);
  EXPECT_EQ(Choose({}, 50), nullptr);
  EXPECT_EQ(Choose({}, 50, true), nullptr);
  // The list is not empty here, but its one set opens a level later.
  EXPECT_EQ(Choose(Sets({{3, true}}), 2), nullptr);
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(saves, 0);
}

TEST_F(ContentSetChoiceTest, ABonusLevelRefillsTheQueueFromTheBonusSets) {
  std::vector<ContentSet> bonus = Sets({{0, true}, {4, true}});
  queue = {"ContentSet5", "ContentSet10"};
  // Randomised levels begin at 4 + 3 = 7 for this list. Neither queued key belongs to it, so both
  // go and the queue is filled again from the bonus keys.
  const ContentSet* chosen = Choose(bonus, 9);
  ASSERT_NE(chosen, nullptr);
  std::vector<std::string> sortedQueue = queue;
  std::sort(sortedQueue.begin(), sortedQueue.end());
  EXPECT_EQ(sortedQueue, (std::vector<std::string>{"ContentSet0", "ContentSet4"}));
  EXPECT_EQ(chosen->key, queue.front());
}

TEST_F(ContentSetChoiceTest, TheLevelKindSelectsTheList) {
  ResourceManager resources;
  resources.trackPieceContentSets = Sets({{0, true}});
  resources.bonusLevelContentSets = Sets({{0, true}});
  std::vector<ContentSet> remote = Sets({{0, true}});
  progress.overallLevel = 1;

  // The lists hold equal sets, so only the address shows which list was used. A remote list with
  // sets replaces the built-in one, yet a transition level takes the bonus list even then.
  EXPECT_EQ(resources.GetCurrentContentSet({}, progress), &resources.trackPieceContentSets[0]);
  EXPECT_EQ(resources.GetCurrentContentSet(remote, progress), &remote[0]);
  progress.transitionLevelActive = true;
  EXPECT_EQ(resources.GetCurrentContentSet(remote, progress), &resources.bonusLevelContentSets[0]);
}

TEST(ContentSetTest, RandomContentOfATypeComesOnlyFromThatType) {
  Template coins = Content("Coins", TrackPieceContentType::Coins);
  Template ramps = Content("Ramps", TrackPieceContentType::Ramps);
  Template bare("NoRecord", [](GameObject&) {});
  // A template without a record and a null entry are in the list on purpose: drawing and finding
  // must pass over both.
  ContentSet set(0, true, {&coins, &bare, &ramps, nullptr});
  EXPECT_EQ(set.key, "ContentSet0");
  // Repeated, since a single random draw could hit the right template by luck.
  for (int draw = 0; draw < 20; ++draw)
    EXPECT_EQ(set.GetRandomByType(TrackPieceContentType::Ramps), &ramps);
  EXPECT_EQ(set.GetRandomByType(TrackPieceContentType::Void), nullptr);
  // The template without a record does not count as type None, so this finds nothing either.
  EXPECT_EQ(set.GetRandomByType(TrackPieceContentType::None), nullptr);
  EXPECT_EQ(set.FindContent("Coins"), &coins);
  EXPECT_EQ(set.FindContent("coins"), nullptr);
}

}  // namespace
}  // namespace zeno
