/*
 * Finds or sets the skin template for a prop type through pointers to members held in the type
 * table.
 */
#include "track/prop_graphics.h"

#include "track/prop_type_table.h"

namespace zeno {

const Template* PropGraphics::Field(Prop::PropType type) const {
  const auto skin = PropTypeTable::Of(type).skin;
  // A type with no skin field yields null here, and Set returns false for it.
  return skin ? this->*skin : nullptr;
}

const Template* PropGraphics::GetByType(Prop::PropType type, const PropGraphics* defaults) const {
  if (const Template* own = Field(type)) return own;
  return defaults ? defaults->Field(type) : nullptr;
}

bool PropGraphics::Set(Prop::PropType type, const Template* skin) {
  const auto field = PropTypeTable::Of(type).skin;
  if (!field) return false;
  this->*field = skin;
  return true;
}

}  // namespace zeno
