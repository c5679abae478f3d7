#pragma once

#include <glm/vec3.hpp>
#include <span>
#include <string_view>

#include "track/prop_graphics.h"

namespace zeno {

class Template;

// Everything the game knows about each prop type, in one place: its name (object names, skin
// template names, content data), the skin slot it takes in a prop graphics set, the size of its
// body as contents place it, and whether its skin breaks into splinters. Adding a type means one
// row here and one drawing in the prop kit.
class PropTypeTable {
 public:
  struct Row {
    Prop::PropType type;
    const char* name;
    // Null for Unique: such props keep their own look.
    const Template* PropGraphics::*skin;
    // Width, height, length in the prop's local space.
    glm::vec3 size;
    bool splinters;
  };

  // Every type, Unique first, then in the order of their values.
  static std::span<const Row> Rows();
  // The row of that type; the Unique row for values that are no type.
  static const Row& Of(Prop::PropType type);
  // The row of that name, or null.
  static const Row* Named(std::string_view name);
};

}  // namespace zeno
