/*
 * Keeps a timeline of input events and hands them out as polls reach their frame or game time.
 * Events come from code or from JSON entries, which pass through ParseEvent and join the same two
 * lists. A cursor in each list marks how far Poll has delivered, so entries before it are spent
 * but stay stored until Clear. New timed events go in at or after the cursor, which lets a script
 * grow while it plays.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/log/log.h"
#include "platform/storage/json_record.h"

namespace zeno {
namespace {

struct KeyName {
  const char* name;
  KeyCode key;
};

constexpr KeyName KEY_NAMES[] = {
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"A", KeyCode::A},
    {"D", KeyCode::D},
    {"W", KeyCode::W},
    {"S", KeyCode::S},
    {"Space", KeyCode::Space},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Back", KeyCode::Back},
    {"F1", KeyCode::F1},
    {"F2", KeyCode::F2},
    {"F12", KeyCode::F12},
    {"Backspace", KeyCode::Backspace},
};

std::optional<KeyCode> ParseKey(const std::string& name) {
  for (const KeyName& k : KEY_NAMES)
    if (name == k.name) return k.key;
  return std::nullopt;
}

// Missing fields fall back to defaults, so a bare down lands on finger 0 at (0, 0). A field of the
// wrong JSON type throws instead, and LoadJson catches that.
std::optional<InputEvent> ParseEvent(const nlohmann::json& entry, std::string& why) {
  std::string type = entry.value("type", "");
  int finger = entry.value("finger", 0);
  glm::vec2 at(entry.value("x", 0.0f), entry.value("y", 0.0f));
  if (type == "down") return InputEvent::FingerDown(finger, at);
  if (type == "move") return InputEvent::FingerMove(finger, at);
  if (type == "up") return InputEvent::FingerUp(finger, at);
  if (type == "quit") return InputEvent::Quit();
  if (type == "text") return InputEvent::Text(entry.value("text", ""));
  if (type == "key_down" || type == "key_up") {
    std::optional<KeyCode> key = ParseKey(entry.value("key", ""));
    if (!key) {
      why = "unknown key \"" + entry.value("key", "") + "\"";
      return std::nullopt;
    }
    return type == "key_down" ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key);
  }
  why = "unknown type \"" + type + "\"";
  return std::nullopt;
}

}  // namespace

void ScriptedInput::AtFrame(std::int64_t frame, const InputEvent& event) {
  // Keep the list sorted and stable; an event already due goes out with the next poll.
  auto first = byFrame_.begin() + static_cast<std::ptrdiff_t>(frameCursor_);
  // The search starts at the cursor because an insert before it would push a delivered event back
  // under the cursor and send it twice. With 5, 5, 9 pending, another 5 lands just before the 9.
  auto at = std::upper_bound(first, byFrame_.end(), frame,
                             [](std::int64_t f, const ByFrame& e) { return f < e.frame; });
  byFrame_.insert(at, ByFrame{frame, event});
}

void ScriptedInput::AtTime(double gameSeconds, const InputEvent& event) {
  auto first = byTime_.begin() + static_cast<std::ptrdiff_t>(timeCursor_);
  auto at = std::upper_bound(first, byTime_.end(), gameSeconds,
                             [](double t, const ByTime& e) { return t < e.time; });
  byTime_.insert(at, ByTime{gameSeconds, event});
}

void ScriptedInput::TapAtFrame(std::int64_t frame, glm::vec2 position, int holdFrames, int finger) {
  AtFrame(frame, InputEvent::FingerDown(finger, position));
  // A hold of 0 or less puts both events on one frame, where the down still goes first because it
  // was added first.
  AtFrame(frame + std::max(0, holdFrames), InputEvent::FingerUp(finger, position));
}

// With frame 10, 4 frames and x from 0 to 100, the down is at 10, moves at 11 to 14 reach 25, 50,
// 75 and 100, and the up follows at 15.
void ScriptedInput::DragAtFrames(std::int64_t frame, glm::vec2 from, glm::vec2 to, int frames, int finger) {
  frames = std::max(1, frames);
  AtFrame(frame, InputEvent::FingerDown(finger, from));
  for (int i = 1; i <= frames; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(frames);
    AtFrame(frame + i, InputEvent::FingerMove(finger, from + (to - from) * t));
  }
  AtFrame(frame + frames + 1, InputEvent::FingerUp(finger, to));
}

int ScriptedInput::LoadJson(std::string_view text) {
  nlohmann::json doc = json::ParseDocument<nlohmann::json>(text, "Input script");
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
    log::Error("Input script is not a JSON object with an \"events\" array; no scripted input");
    return 0;
  }
  int added = 0;
  int index = 0;
  for (const nlohmann::json& entry : doc["events"]) {
    std::string why;
    std::optional<InputEvent> event;
    try {
      if (!entry.is_object())
        why = "not an object";
      else
        event = ParseEvent(entry, why);
      // An entry with both keys goes by its frame. The number is read before the insert, so a
      // wrong type throws and leaves the lists untouched.
      if (event && entry.contains("frame"))
        AtFrame(entry.at("frame").get<std::int64_t>(), *event);
      else if (event && entry.contains("time"))
        AtTime(entry.at("time").get<double>(), *event);
      else if (event)
        why = "neither \"frame\" nor \"time\"";
    } catch (const nlohmann::json::exception& e) {
      why = e.what();
      event.reset();
    }
    if (why.empty() && event) {
      ++added;
    } else {
      log::Error("Input script entry {} skipped: {}", index, why);
    }
    ++index;
  }
  return added;
}

void ScriptedInput::Poll(std::int64_t frame, double gameSeconds, std::vector<InputEvent>& out) {
  // Skipped frames lose nothing: if polls come at 8 and 12, an event for frame 10 goes out at 12.
  // Within one poll, frame events precede timed ones and pushed ones come last.
  while (frameCursor_ < byFrame_.size() && byFrame_[frameCursor_].frame <= frame)
    out.push_back(byFrame_[frameCursor_++].event);
  while (timeCursor_ < byTime_.size() && byTime_[timeCursor_].time <= gameSeconds)
    out.push_back(byTime_[timeCursor_++].event);
  out.insert(out.end(), pushed_.begin(), pushed_.end());
  pushed_.clear();
}

bool ScriptedInput::finished() const {
  return frameCursor_ >= byFrame_.size() && timeCursor_ >= byTime_.size() && pushed_.empty();
}

void ScriptedInput::Clear() {
  byFrame_.clear();
  byTime_.clear();
  // The cursors must return to 0 with the lists, since AtFrame and AtTime use them as offsets from
  // begin().
  frameCursor_ = timeCursor_ = 0;
  pushed_.clear();
}

}  // namespace zeno
