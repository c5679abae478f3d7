#pragma once

#include <cstdint>

namespace zeno {

// Data a drawing backend attaches to a mesh or texture (buffers, texture names). The resource owns
// it, so it is released together with the resource; `owner` names the backend instance that made
// it, so another instance never uses (or frees) names that are not its own.
class GpuResource {
 public:
  explicit GpuResource(std::uint64_t creator) : owner(creator) {}
  virtual ~GpuResource() = default;
  GpuResource(const GpuResource&) = delete;
  GpuResource& operator=(const GpuResource&) = delete;

  const std::uint64_t owner;
  unsigned version = 0;  // the resource version uploaded
};

}  // namespace zeno
