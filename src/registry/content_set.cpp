/*
 * Fills a content set and searches its templates by type or by name; both searches skip null
 * entries and give null when nothing fits.
 */
#include "registry/content_set.h"

#include "platform/random/random.h"
#include "platform/scene/template.h"
#include "registry/track_piece_content_record.h"

namespace zeno {

void ContentSet::Initialize(int newAvailableFromLevel, bool newUseInRandomizedList,
                            std::vector<const Template*> newContents) {
  availableFromLevel = newAvailableFromLevel;
  useInRandomizedList = newUseInRandomizedList;
  contents = std::move(newContents);
  // Has to follow the level's assignment: level 12 gives the key "ContentSet12".
  key = KeyFor(availableFromLevel);
}

const Template* ContentSet::GetRandomByType(TrackPieceContentType contentType) const {
  if (contentType == TrackPieceContentType::None) return nullptr;
  std::vector<const Template*> matching;
  // A content listed twice goes in twice and is drawn twice as often.
  for (const Template* content : contents) {
    if (!content) continue;
    const auto* record = content->record<TrackPieceContentRecord>();
    if (record && record->type == contentType) matching.push_back(content);
  }
  // Checked before the draw, which has no index to pick from an empty list.
  if (matching.empty()) return nullptr;
  return matching[static_cast<size_t>(Random::Range(0, static_cast<int>(matching.size())))];
}

const Template* ContentSet::FindContent(const std::string& contentName) const {
  for (const Template* content : contents)
    if (content && content->name() == contentName) return content;
  return nullptr;
}

}  // namespace zeno
