#pragma once

#include <memory>

#include "registry/track_shape_type.h"

namespace zeno {

class Material;
class Template;

// One geometry skin entry of an environment variation (and of the registry's fallback list): the
// skin template for a piece shape and the material its track geometry takes. Environment exposes it
// as Environment::TrackGeometrySkin.
struct TrackGeometrySkin {
  TrackShapeType shape = TrackShapeType::WidePipe;
  // May be empty: the geometry keeps the skin's own materials.
  std::shared_ptr<Material> trackMaterial;
  // The TrackPieceSkin template; may be null, the default entry's template is used then.
  const Template* trackPieceSkin = nullptr;
};

}  // namespace zeno
