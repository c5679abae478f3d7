#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "registry/track_geometry_skin.h"
#include "track/prop_graphics.h"
#include "track/skybox.h"

namespace zeno {

class Material;
class Template;
class Texture;

// The look of a stretch of levels: one variation per environment stage (sky, palette, track
// materials, roadside and background props) and the prop skins of its contents. A designer asset,
// shared by the registry's lists and never instantiated.
class Environment {
 public:
  using TrackGeometrySkin = zeno::TrackGeometrySkin;
  using PropGraphics = zeno::PropGraphics;

  class EnvironmentVariation {
   public:
    std::string Name;
    // May be null: the sky of the previous level stays.
    std::shared_ptr<const Skybox> skybox;
    // Given to scenery, obstacles, props and the roadside holders; may be null.
    std::shared_ptr<Material> palette;
    std::vector<TrackGeometrySkin> trackGeometrySkin;
    // Roadside prop templates; an entry may be null (a gap in the row).
    std::vector<const Template*> environmentProps;
    int environmentPropsPerSegment = 3;
    glm::vec3 offsetFromStartPoint{10, 0, 0};
    // Background scenery templates; an entry may be null (the spot stays empty).
    std::vector<const Template*> backgroundProps;
    int minBackgroundPropCount = 2;
    int maxBackgroundPropCount = 4;
    Color pawnInfoColor = Color::RED;
    Color vignetteColor = Color::BLACK;
  };

  // Label for logs and the track dump.
  std::string name;
  std::vector<EnvironmentVariation> environmentVariations;
  std::shared_ptr<Texture> finalLevelPreview;
  PropGraphics props;
};

}  // namespace zeno
