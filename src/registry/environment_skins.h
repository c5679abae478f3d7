#pragma once

#include <vector>

#include "registry/track_geometry_skin.h"

namespace zeno {

// The geometry skins of the environment variation being raced, as the registry's skin lookups reach
// them. Offered by the world; without one the lookups take the registry's defaults.
class EnvironmentSkins {
 public:
  virtual ~EnvironmentSkins() = default;
  // Null when there is no current variation.
  virtual const std::vector<TrackGeometrySkin>* CurrentVariationSkins() const { return nullptr; }
};

}  // namespace zeno
