#include "host/menu_script.h"

#include <charconv>

#include "host/game_host.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_scroll_area.h"

namespace zeno {

namespace {

// Scripts are short lists of presses; anything larger is no script.
constexpr std::uintmax_t MAX_SCRIPT_BYTES = 256 * 1024;
constexpr int MAX_WAIT_FRAMES = 120 * 600;
// Frames a press waits for its widget to be shown.
constexpr int MAX_WAIT_FOR_WIDGET = 120 * 5;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// `frames` more frames (GameHost::Run counts from boot).
void RunFrames(GameHost& host, int frames) {
  for (int i = 0; i < frames; ++i)
    host.Frame();
}

// The canvas that shows `name`; else the game's UI (the one with the screens).
UiCanvas* CanvasOf(GameHost& host, std::string_view name) {
  UiCanvas* fallback = nullptr;
  for (UiCanvas* canvas : host.engine().FindComponents<UiCanvas>()) {
    if (canvas->FindShown(name)) return canvas;
    if (fallback == nullptr && canvas->FindShown("Screens")) fallback = canvas;
  }
  return fallback;
}

// Scrolls the list above `target` so that its top edge lies just inside the window.
bool ScrollTo(UiCanvas& canvas, std::string_view name) {
  GameObject* target = canvas.FindShown(name);
  if (target == nullptr) {
    log::Warning("Menu script: nothing called \"{}\" is shown to scroll to", name);
    return false;
  }
  // The list's own entry that holds the target: a child of the list's content.
  Transform* entry = &target->transform();
  for (Transform* content = entry->parent(); content && content->parent(); content = content->parent()) {
    UiScrollArea* scroll = content->parent()->gameObject().GetComponent<UiScrollArea>();
    const UiRect* entryRect = entry->gameObject().GetComponent<UiRect>();
    if (scroll && entryRect) {
      scroll->SetScrollOffset(-entryRect->anchoredPosition.y - 20);
      return true;
    }
    entry = content;
  }
  log::Warning("Menu script: \"{}\" is in no scrolling list", name);
  return false;
}

}  // namespace

MenuScript MenuScript::Parse(std::string_view text) {
  MenuScript script;
  script.blocks.emplace_back();
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line == "race") {
      script.blocks.emplace_back();
      continue;
    }
    script.blocks.back().emplace_back(line);
  }
  return script;
}

std::optional<MenuScript> MenuScript::Load(const std::filesystem::path& path) {
  std::optional<std::string> text = storage::ReadFile(path, MAX_SCRIPT_BYTES);
  if (!text) {
    log::Error("Menu script {} could not be read", path.string());
    return std::nullopt;
  }
  return Parse(*text);
}

bool MenuScript::RunBlock(GameHost& host, size_t index) const {
  if (index >= blocks.size() || blocks[index].empty()) return true;
  // The autopilot would start the race the moment the menu shows; it waits for the script.
  host.HoldAutopilot(true);
  bool whole = true;
  for (const std::string& command : blocks[index]) {
    whole = Run(host, command) && whole;
    RunFrames(host, FRAMES_AFTER_COMMAND);
  }
  host.HoldAutopilot(false);
  return whole;
}

bool MenuScript::Run(GameHost& host, const std::string& command) {
  std::string_view line = command;
  if (line.rfind("wait ", 0) == 0) {
    const std::string_view count = Trim(line.substr(5));
    int frames = 0;
    const auto parsed = std::from_chars(count.data(), count.data() + count.size(), frames);
    if (parsed.ec != std::errc() || parsed.ptr != count.data() + count.size() || frames < 0 ||
        frames > MAX_WAIT_FRAMES) {
      log::Error("Menu script: \"{}\" is no number of frames from 0 to {}", command, MAX_WAIT_FRAMES);
      return false;
    }
    RunFrames(host, frames);
    return true;
  }
  if (line.rfind("scroll ", 0) == 0) {
    const std::string_view target = Trim(line.substr(7));
    UiCanvas* canvas = CanvasOf(host, target);
    const bool scrolled = canvas && ScrollTo(*canvas, target);
    if (canvas == nullptr) log::Warning("Menu script: nothing called \"{}\" is shown to scroll to", target);
    // The list's cells come into view at the end of the next frame.
    RunFrames(host, 2);
    return scrolled;
  }
  // As a person would, wait for the widget to come on screen (a screen opening, a list appearing).
  UiCanvas* canvas = CanvasOf(host, line);
  for (int frame = 0;
       frame < MAX_WAIT_FOR_WIDGET && (canvas == nullptr || canvas->FindShown(line) == nullptr); ++frame) {
    host.Frame();
    canvas = CanvasOf(host, line);
  }
  const bool pressed = canvas && canvas->Press(line);
  if (!pressed) log::Error("Menu script: \"{}\" could not be pressed", command);
  return pressed;
}

}  // namespace zeno
