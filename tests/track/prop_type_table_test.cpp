#include "track/prop_type_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/scene/template.h"
#include "track/prop_graphics.h"

namespace zeno {
namespace {

using Type = Prop::PropType;

TEST(PropTypeTable, EveryTypeHasOneRowFoundByValueAndName) {
  std::set<std::string> names;
  for (const PropTypeTable::Row& row : PropTypeTable::Rows()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(&PropTypeTable::Of(row.type), &row);
    EXPECT_EQ(PropTypeTable::Named(row.name), &row);
    EXPECT_STREQ(Prop::TypeName(row.type), row.name);
    EXPECT_TRUE(names.insert(row.name).second);
    EXPECT_GT(row.size.x * row.size.y * row.size.z, 0);
  }
  // Values between the types and names of no type fall back or find nothing.
  for (int value : {-1, 6, 20, 99, 104, 999, 1004, 2004})
    EXPECT_EQ(PropTypeTable::Of(static_cast<Type>(value)).type, Type::Unique) << value;
  EXPECT_STREQ(Prop::TypeName(static_cast<Type>(7)), "Unique");
  EXPECT_EQ(PropTypeTable::Named("box"), nullptr);
  EXPECT_EQ(PropTypeTable::Named(""), nullptr);
}

TEST(PropTypeTable, EverySkinnedTypeHasASlotOfItsOwn) {
  // One template per type: a slot shared by two rows would hand one of them the other's look.
  std::vector<Template> skins;
  for (const PropTypeTable::Row& row : PropTypeTable::Rows())
    skins.emplace_back(row.name, [](GameObject&) {});
  PropGraphics graphics;
  const auto rows = PropTypeTable::Rows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(graphics.Set(rows[i].type, &skins[i]), rows[i].skin != nullptr) << rows[i].name;
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(graphics.Field(rows[i].type), rows[i].skin ? &skins[i] : nullptr) << rows[i].name;

  PropGraphics fallback;
  fallback.Set(Type::Cone, &skins[0]);
  PropGraphics own;
  own.Set(Type::Box, &skins[1]);
  EXPECT_EQ(own.GetByType(Type::Box, &fallback), &skins[1]);
  EXPECT_EQ(own.GetByType(Type::Cone, &fallback), &skins[0]);
  EXPECT_EQ(own.GetByType(Type::Cone, nullptr), nullptr);
}

// The breakable kinds splinter; the rest of the kit stays whole.
TEST(PropTypeTable, OnlyTheKnockableTypesSplinter) {
  std::set<Type> splinters;
  for (const PropTypeTable::Row& row : PropTypeTable::Rows())
    if (row.splinters) splinters.insert(row.type);
  EXPECT_EQ(splinters, (std::set<Type>{Type::Box, Type::Barrel, Type::RoadBlocker, Type::Pole, Type::Cone}));
}

}  // namespace
}  // namespace zeno
