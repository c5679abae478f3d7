#pragma once

#include <string>
#include <string_view>

// A small key-value preference store, kept as "Preferences.json" in the data folder and written
// atomically on every change.
namespace zeno {

class Preferences {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Drops the cached copy so the next read reloads the file (after the data folder changes).
  static void Reload();
};

}  // namespace zeno
