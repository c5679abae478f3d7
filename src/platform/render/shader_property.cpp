/*
 * Hands out ids in order of first request and keeps both directions, name to id and id to name, in
 * one table for the whole process.
 */
#include "platform/render/shader_property.h"

#include <map>
#include <vector>

namespace zeno {
namespace {

struct Table {
  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

int ShaderProperty::ToId(std::string_view name) {
  Table& t = table();
  auto it = t.ids.find(name);
  if (it != t.ids.end()) return it->second;
  // The next id is the number of names so far: 0, then 1. Both containers must grow together, or
  // Name would answer with the wrong text.
  int id = static_cast<int>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

const std::string& ShaderProperty::Name(int id) {
  static const std::string NONE;
  const Table& t = table();
  if (id < 0 || static_cast<size_t>(id) >= t.names.size()) return NONE;
  return t.names[static_cast<size_t>(id)];
}

}  // namespace zeno
