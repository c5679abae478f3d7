#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/gpu_resource.h"

namespace zeno {

// Pixels in memory, rows from the bottom up. Call Apply() after changing pixels so backends upload
// them again. Shared through std::shared_ptr.
class Texture {
 public:
  enum class Format { Rgba8, Alpha8 };
  enum class Filter { Point, Bilinear };
  enum class Wrap { Clamp, Repeat };

  Texture(int width, int height, Format format = Format::Rgba8, std::string name = "Texture");
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A one-pixel texture of one colour.
  static std::shared_ptr<Texture> Solid(const Color& color);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Format format() const { return format_; }
  int bytesPerPixel() const { return format_ == Format::Rgba8 ? 4 : 1; }
  unsigned version() const { return version_; }

  Filter filter() const { return filter_; }
  void SetFilter(Filter filter);
  Wrap wrap() const { return wrap_; }
  void SetWrap(Wrap wrap);
  // An Alpha8 texture whose values are distances to a shape's edge (0.5 on the edge): drawn
  // crisp at any size by thresholding instead of blending the raw value.
  bool distanceField() const { return distanceField_; }
  void SetDistanceField(bool distanceField) { distanceField_ = distanceField; }

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
  // Out-of-range coordinates are ignored on writes and read as clear.
  void SetPixel(int x, int y, const Color& color);
  Color GetPixel(int x, int y) const;
  void Apply() { ++version_; }

  GpuResource* gpu() const { return gpu_.get(); }
  void SetGpu(std::unique_ptr<GpuResource> gpu) const { gpu_ = std::move(gpu); }

 private:
  std::string name_;
  int width_;
  int height_;
  Format format_;
  Filter filter_ = Filter::Bilinear;
  Wrap wrap_ = Wrap::Clamp;
  bool distanceField_ = false;
  unsigned version_ = 1;
  std::vector<std::uint8_t> pixels_;
  mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace zeno
