#pragma once

#include <string>
#include <string_view>

namespace zeno {

// Shader value names turned into small integer ids once, so hot code looks them up by number.
class ShaderProperty {
 public:
  static int ToId(std::string_view name);
  // The name of an id; empty for an unknown id.
  static const std::string& Name(int id);
};

}  // namespace zeno
