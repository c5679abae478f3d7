#pragma once

#include <string>
#include <vector>

#include "registry/track_piece_content_type.h"

namespace zeno {

class Template;

// A collection of track piece contents that levels draw from once `availableFromLevel` is reached.
// Built in by the content pack or built at start-up from the remote list. A content is a template
// whose name is the content's name and whose record is a TrackPieceContentRecord.
class ContentSet {
 public:
  ContentSet() = default;
  ContentSet(int level, bool randomized, std::vector<const Template*> setContents) {
    Initialize(level, randomized, std::move(setContents));
  }

  // Stores the three values and derives `key` from the level.
  void Initialize(int newAvailableFromLevel, bool newUseInRandomizedList,
                  std::vector<const Template*> newContents);

  // A uniformly drawn content of `contentType`; null for None or when the set holds none of it.
  const Template* GetRandomByType(TrackPieceContentType contentType) const;
  // The first content with this name, or null.
  const Template* FindContent(const std::string& contentName) const;

  // The key a set of this level is known by in the saved queue of randomised sets. Sets that unlock
  // at the same level share it.
  static std::string KeyFor(int level) { return "ContentSet" + std::to_string(level); }

  int availableFromLevel = 0;
  bool useInRandomizedList = true;
  std::vector<const Template*> contents;
  std::string key = KeyFor(0);
};

}  // namespace zeno
