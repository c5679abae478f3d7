/*
 * Keeps the preferences as one JSON object in memory and writes the whole object back after a
 * change. Reads and changes go through Values(), which loads the file on first use and again when
 * the data folder has moved, so the shared cache matches the current path. Setters and deletions
 * alter the cached object and then call Save(), which relies on Values() having run before it to
 * fill in the path.
 */
#include "platform/storage/preferences.h"

#include <filesystem>
#include <limits>
#include <optional>

#include "platform/log/log.h"
#include "platform/storage/json_record.h"
#include "platform/storage/storage.h"

namespace zeno {
namespace {

constexpr const char* FILE_NAME = "Preferences.json";

struct Cache {
  std::filesystem::path path;  // the file the values came from; empty until loaded
  json::Json values = json::Json::object();
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

json::Json Load(const std::filesystem::path& path) {
  std::optional<std::string> text = storage::ReadFile(path);
  if (!text) return json::Json::object();
  json::Json document = json::Parse(*text, FILE_NAME);
  if (document.is_object()) return document;
  if (!document.is_discarded())
    log::Error("{}: expected a JSON object, found {}", FILE_NAME, document.type_name());
  // Keep the damaged file for a human to look at; the next change writes a fresh one.
  storage::KeepAside(path, "corrupt");
  return json::Json::object();
}

// The values for the current data folder, reloaded when the folder changed since they were read.
json::Json& Values() {
  Cache& cache = TheCache();
  std::filesystem::path path = storage::DataPath(FILE_NAME);
  if (cache.path != path) {
    // The path is recorded only after Load returns, so an exception there leaves the cache marked
    // as not matching and the next call tries again.
    cache.values = Load(path);
    cache.path = path;
  }
  return cache.values;
}

void Save() {
  storage::WriteFileAtomic(TheCache().path, json::Dump(TheCache().values));
}

void Store(std::string_view key, json::Json value) {
  json::Json& values = Values();
  auto it = values.find(key);
  // Equal values skip the disk write. The library compares numbers by value across types, so
  // storing the int 5 over a float 5.0 changes nothing; GetInt still reads 5, since Fits accepts
  // whole floats.
  if (it != values.end() && *it == value) return;
  values[std::string(key)] = std::move(value);
  Save();
}

const json::Json* Find(std::string_view key) {
  const json::Json& values = Values();
  auto it = values.find(key);
  return it == values.end() ? nullptr : &*it;
}

void ReportWrongType(std::string_view key, const json::Json& value, std::string_view wanted) {
  log::Error("{}: \"{}\" holds {} where {} was asked for; using the fallback", FILE_NAME, key,
             value.type_name(), wanted);
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
  const json::Json* value = Find(key);
  if (value == nullptr) return fallback;
  if (!json::Fits<int>(*value)) {
    ReportWrongType(key, *value, "an int");
    return fallback;
  }
  // Fits<int> has limited the value to the range of int, which a double holds exactly, so going
  // through double works for 5 and 5.0 alike.
  return static_cast<int>(value->get<double>());
}

float Preferences::GetFloat(std::string_view key, float fallback) {
  const json::Json* value = Find(key);
  if (value == nullptr) return fallback;
  if (!value->is_number()) {
    ReportWrongType(key, *value, "a number");
    return fallback;
  }
  return value->get<float>();
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  const json::Json* value = Find(key);
  if (value == nullptr) return std::string(fallback);
  if (!value->is_string()) {
    ReportWrongType(key, *value, "a string");
    return std::string(fallback);
  }
  return value->get<std::string>();
}

bool Preferences::HasKey(std::string_view key) {
  return Find(key) != nullptr;
}

void Preferences::SetInt(std::string_view key, int value) {
  Store(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
  Store(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Store(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
  json::Json& values = Values();
  auto it = values.find(key);
  if (it == values.end()) return;
  values.erase(it);
  Save();
}

void Preferences::DeleteAll() {
  json::Json& values = Values();
  values = json::Json::object();
  Save();
}

void Preferences::Reload() {
  // An empty path never equals DataPath(FILE_NAME), so the next Values() call loads the file; the
  // old values stay in memory until then.
  TheCache().path.clear();
}

}  // namespace zeno
