#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeno {

class GameHost;

// Presses on the menus between races, as a player's finger would, read from a text file: one
// command a line, blocks of them separated by a line "race" (block 1 runs at the main menu before
// the first race, block 2 before the second, ...). Commands:
//   ShopButton            press the shown widget of that name ("Kart/BuyButton": below "Kart")
//   scroll Kart           scroll the list that holds "Kart" until it is in view
//   wait 60               run 60 frames
// Empty lines and lines starting with '#' are skipped. Every command is followed by a short wait, so
// screens open and items appear as they would for a person.
class MenuScript {
 public:
  static constexpr int FRAMES_AFTER_COMMAND = 45;

  std::vector<std::vector<std::string>> blocks;

  static MenuScript Parse(std::string_view text);
  // Nothing (logged) when the file cannot be read.
  static std::optional<MenuScript> Load(const std::filesystem::path& path);

  // Runs block `index` (nothing when there is none). False when a command failed; the rest of the
  // block still runs.
  bool RunBlock(GameHost& host, size_t index) const;

 private:
  static bool Run(GameHost& host, const std::string& command);
};

}  // namespace zeno
