/*
 * Picks templates, skins, levels and content sets out of the registry's lists, mostly by taking
 * the first match and giving null when there is none. The involved path is the content set choice:
 * saved progress is packed into a ContentSetProgress, a source list is chosen, and the overall
 * level selects either the newest unlocked set or, far enough past the newest one, the front of a
 * shuffled queue. That queue lives in the save data and is reached by pointer, so asking for a set
 * can change and save it.
 */
#include "registry/resource_manager.h"

#include <algorithm>
#include <utility>

#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "registry/content_lists.h"
#include "registry/content_set_counter.h"
#include "registry/environment_skins.h"
#include "registry/the.h"
#include "registry/track_piece_record.h"
#include "save/game_save_data.h"
#include "save/var.h"

namespace zeno {

namespace {

// Highest availableFromLevel first; sets of equal level keep their list order.
std::vector<const ContentSet*> SortedByLevel(const std::vector<ContentSet>& contentSetList) {
  // Holds pointers into the caller's list, and a chosen set is handed out as one of them, so that
  // list must outlive the result and not be resized meanwhile.
  std::vector<const ContentSet*> sorted;
  sorted.reserve(contentSetList.size());
  for (const ContentSet& set : contentSetList)
    sorted.push_back(&set);
  std::stable_sort(sorted.begin(), sorted.end(), [](const ContentSet* a, const ContentSet* b) {
    return a->availableFromLevel > b->availableFromLevel;
  });
  return sorted;
}

bool AnySetHasKey(const std::vector<const ContentSet*>& list, const std::string& key) {
  return std::any_of(list.begin(), list.end(), [&key](const ContentSet* set) { return set->key == key; });
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

void ResourceManager::OnCreated() {
  The::resources = this;
}

// --- track pieces and skins

const Template* ResourceManager::GetTrackPiece(TrackShapeType shape) const {
  return GetTrackPieceFromPool(defaultTrackPieces, shape);
}

// The first match wins; null entries and templates without a track piece record are passed over. A
// miss is logged as well as returned as null.
const Template* ResourceManager::GetTrackPieceFromPool(const TemplateList& pool, TrackShapeType shape) const {
  for (const Template* piece : pool) {
    if (!piece) continue;
    const auto* record = piece->record<TrackPieceRecord>();
    if (record && record->shape == shape) return piece;
  }
  log::Error("No suitable track piece content was found for {}", gameObject().name());
  return nullptr;
}

const TrackGeometrySkin* ResourceManager::GetTrackGeometrySkin(TrackShapeType shape) const {
  // Without a current variation (no world yet, or an environment without variations) the defaults
  // serve, as they do for a variation that has no entry of this shape.
  if (const std::vector<TrackGeometrySkin>* skins = CurrentVariationSkins())
    if (const TrackGeometrySkin* skin = GetTrackGeometrySkinFromPool(*skins, shape)) return skin;
  return GetDefaultsTrackGeometrySkin(shape);
}

const TrackGeometrySkin* ResourceManager::GetTrackGeometrySkinFromPool(
    const std::vector<TrackGeometrySkin>& pool, TrackShapeType shape) {
  for (const TrackGeometrySkin& skin : pool)
    if (skin.shape == shape) return &skin;
  return nullptr;
}

const TrackGeometrySkin* ResourceManager::GetDefaultsTrackGeometrySkin(TrackShapeType shape) const {
  return GetTrackGeometrySkinFromPool(defaultGeometrySkins, shape);
}

// Unlike GetTrackGeometrySkin this does not fall back to the defaults: no variation, or no entry
// of this shape in it, gives null.
std::shared_ptr<Material> ResourceManager::GetTrackPieceMaterialFromSkinPool(TrackShapeType shape) const {
  const std::vector<TrackGeometrySkin>* skins = CurrentVariationSkins();
  if (!skins) return nullptr;
  const TrackGeometrySkin* skin = GetTrackGeometrySkinFromPool(*skins, shape);
  return skin ? skin->trackMaterial : nullptr;
}

const std::vector<TrackGeometrySkin>* ResourceManager::CurrentVariationSkins() const {
  return Service<EnvironmentSkins>().CurrentVariationSkins();
}

// --- content sets

const ContentSet* ResourceManager::GetCurrentContentSet() {
  ContentSetProgress progress = CurrentProgress();
  return GetCurrentContentSet(RemoteContentSets(), progress);
}

const ContentSet* ResourceManager::GetCurrentFinishLineContentSet() {
  // Passing true keeps the finish line out of the randomised phase, so past the newest level it
  // stays with the newest set and leaves the queue alone.
  return GetContentSet(finishLineContentSets, true);
}

const ContentSet* ResourceManager::GetContentSet(const std::vector<ContentSet>& contentSetList,
                                                 bool finishLine) {
  ContentSetProgress progress = CurrentProgress();
  return GetContentSet(contentSetList, finishLine, progress);
}

const ContentSet* ResourceManager::GetCurrentContentSet(const std::vector<ContentSet>& remoteContentSets,
                                                        ContentSetProgress& progress) const {
  // The sources replace one another and are not merged: a transition level uses the bonus sets
  // even when remote ones exist, and a single remote set hides all the built-in ones. An empty
  // bonus list gives null, not the next source.
  if (progress.transitionLevelActive) return GetContentSet(bonusLevelContentSets, false, progress);
  if (!remoteContentSets.empty()) return GetContentSet(remoteContentSets, false, progress);
  return GetContentSet(trackPieceContentSets, false, progress);
}

const ContentSet* ResourceManager::GetContentSet(const std::vector<ContentSet>& contentSetList,
                                                 bool finishLine, ContentSetProgress& progress) {
  // No sets means no newest level to measure the randomised phase from: nothing is unlocked.
  if (contentSetList.empty()) return nullptr;
  std::vector<const ContentSet*> sorted = SortedByLevel(contentSetList);
  const int newestLevel = sorted.front()->availableFromLevel;
  const int level = progress.overallLevel;
  const int randomizedFrom = newestLevel + RANDOMIZED_CONTENT_SET_CHANGE_PERIOD;
  if (!finishLine && level >= randomizedFrom)
    return GetContentSetFromRandomizedList(sorted, randomizedFrom, progress);
  // Highest level first, so the first set reached is the newest unlocked one: with sets at 1, 5
  // and 10, level 7 skips 10 and takes 5. Level 0 would reach none and give null.
  for (const ContentSet* set : sorted)
    if (set->availableFromLevel <= level) return set;
  return nullptr;
}

// The front of the queue is the current set. It is read here but not taken off, so repeated calls
// keep giving the same set until its key is removed elsewhere or its set leaves the list.
const ContentSet* ResourceManager::GetContentSetFromRandomizedList(const std::vector<const ContentSet*>& list,
                                                                   int lastContentSetLevel,
                                                                   ContentSetProgress& progress) {
  if (list.empty()) return nullptr;
  // Worked out from the level instead of counted up, so asking twice in one level changes nothing:
  // with a phase starting at 30, level 30 gives 1 and level 32 gives 3.
  if (progress.randomizedContentLevel)
    *progress.randomizedContentLevel = progress.overallLevel - lastContentSetLevel + 1;

  std::vector<const ContentSet*> candidates;
  for (const ContentSet* set : list)
    if (set->useInRandomizedList) candidates.push_back(set);
  // With no set open to the draw the newest one serves, and the queue is neither touched nor
  // saved.
  if (candidates.empty()) return list.front();

  std::vector<std::string> scratchQueue;
  // Without a saved queue the draw goes into a local one that is lost on return, so each call
  // shuffles afresh.
  std::vector<std::string>& queue =
      progress.randomizedContentSets ? *progress.randomizedContentSets : scratchQueue;
  // Drops keys that no set in the list has any more; left at the front, such a key would match
  // nothing below and hold the choice on the fallback.
  std::erase_if(queue, [&list](const std::string& key) { return !AnySetHasKey(list, key); });

  if (queue.empty()) {
    // Shuffles by giving each set a random number and sorting by it: A 0.7, B 0.2 and C 0.5 queue
    // up as B, C, A.
    std::vector<std::pair<float, const ContentSet*>> keyed;
    keyed.reserve(candidates.size());
    for (const ContentSet* set : candidates)
      keyed.emplace_back(Random::value(), set);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Rewritten in drawn order so the search below meets the first drawn set first, which matters
    // when two sets share a key.
    candidates.clear();
    for (const auto& [randomKey, set] : keyed) {
      candidates.push_back(set);
      queue.push_back(set->key);
    }
  }
  // Comes after the pruning and the refill so that the stored queue is the one this choice uses;
  // it runs even when neither changed anything.
  if (progress.save) progress.save();

  // The queue cannot be empty here: either keys survived the pruning or it was just refilled from
  // at least one candidate.
  for (const ContentSet* set : candidates)
    if (set->key == queue.front()) return set;
  return list.front();
}

// The queue and the counter are passed as pointers, so writes through this progress reach the live
// save data and counter although the struct itself is a temporary copy. The counter's pointer may
// be null.
ResourceManager::ContentSetProgress ResourceManager::CurrentProgress() const {
  ContentSetProgress progress;
  Var::GameSaveData& save = Var::gameSaveData;
  progress.overallLevel = save.levelPack.overallLevel;
  progress.transitionLevelActive = save.transitionLevelActive;
  progress.randomizedContentSets = &save.randomizedContentSets;
  progress.randomizedContentLevel = RandomizedContentLevelCounter();
  progress.save = [] { Var::gameSaveData.Save(); };
  return progress;
}

const std::vector<ContentSet>& ResourceManager::RemoteContentSets() {
  return ContentLists::contentSets;
}

const ResourceManager::LevelList& ResourceManager::RemoteTutorialLevels() {
  return ContentLists::tutorialLevels;
}

int* ResourceManager::RandomizedContentLevelCounter() const {
  return Service<ContentSetCounter>().RandomizedContentLevel();
}

// --- levels and items

const ResourceManager::LevelList& ResourceManager::GetTutorialLevels() const {
  return GetTutorialLevels(RemoteTutorialLevels());
}

const ResourceManager::LevelList& ResourceManager::GetTutorialLevels(
    const LevelList& remoteTutorialLevels) const {
  // One list or the other as a whole, returned by reference, so the argument must not be a
  // temporary.
  return remoteTutorialLevels.empty() ? levels.tutorialLevels : remoteTutorialLevels;
}

const Template* ResourceManager::GetRewardItem(std::string_view itemName) const {
  return FindByName(rewardItems, itemName);
}

// Goes by list order: the first item whose name is in none of the owned lists. Null lists count as
// owning nothing, and null comes back once every item is owned.
const Template* ResourceManager::GetNextRewardItem(
    const std::vector<const std::vector<std::string>*>& ownedLists) const {
  for (const Template* item : rewardItems) {
    if (!item) continue;
    bool owned = std::any_of(
        ownedLists.begin(), ownedLists.end(),
        [item](const std::vector<std::string>* list) { return list && Contains(*list, item->name()); });
    if (!owned) return item;
  }
  return nullptr;
}

const Template* ResourceManager::FindByName(const TemplateList& list, std::string_view name) {
  for (const Template* entry : list)
    if (entry && entry->name() == name) return entry;
  return nullptr;
}

AudioGroup* ResourceManager::Sounds::Find(std::string_view groupName) {
  AudioGroup* found = nullptr;
  VisitGroups([&](std::string_view name, AudioGroupRef& group) {
    // The callback cannot end the visit, so the null test is what keeps the first match.
    if (found == nullptr && name == groupName) found = group.get();
  });
  return found;
}

}  // namespace zeno

namespace zeno {

const Template* ResourceManager::Effects::Find(std::string_view name) const {
  // One table serves reading and writing, hence the cast; the slot is only read here. An unknown
  // name and an empty slot both come back as null.
  const Template** slot = EffectSlotNamed(const_cast<Effects&>(*this), name);
  return slot ? *slot : nullptr;
}

const Template** ResourceManager::EffectSlotNamed(Effects& e, std::string_view name) {
  // The names the race's effect requests use, beside the slot each one plays.
  const std::pair<std::string_view, const Template**> slots[] = {
      {"coinCollect", &e.coinCollect},
      {"gemCollect", &e.gemCollect},
      {"coinLowGraphicsCollect", &e.coinLowGraphicsCollect},
      {"gemLowGraphicsCollect", &e.gemLowGraphicsCollect},
      {"explosion", &e.explosion},
      {"pawnExplosion", &e.pawnExplosion},
      {"boostEffect", &e.boostEffect},
      {"skinChange", &e.skinChange},
      {"colorChange", &e.colorChange},
      {"confettiLoop", &e.confettiLoop},
      {"lightningStrike", &e.lightningStrike},
      {"worldCurrencyExplosion", &e.worldCurrencyExplosion},
      {"collisionSparks", &e.collisionSparks},
      {"landing", &e.landing},
      {"waterSplash", &e.waterSplash},
      {"skidSmoke", &e.skidSmoke},
      {"speedLines", &e.speedLines},
      {"boosterRing", &e.boosterRing},
      {"itemEquip", &e.itemEquip},
  };
  // Gives the slot's address, not its template, so a caller can fill it too. An effect has to be
  // listed above to be found by name, and the match is case-sensitive.
  for (const auto& [slotName, slot] : slots)
    if (slotName == name) return slot;
  return nullptr;
}

}  // namespace zeno
