/*
 * Checks how queued input events turn into the state a game reads once per frame. Events come from
 * a ScriptedInput, by frame number, by game time, by push or from JSON, and reach Input either
 * through a running engine with a headless backend or by direct calls to Apply. Each engine frame
 * or Apply call is one step, so presses, releases and touch phases are checked step by step. The
 * remaining tests cover a device merged with a script, and how the JSON reader handles bad
 * entries.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/headless/headless_backend.h"
#include "platform/input/merged_input.h"
#include "platform/input/scripted_input.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {

using Phase = Touch::Phase;

// What a frame's input looked like, in a form that compares in one line.
struct Seen {
  int touches;
  Phase firstPhase;
  bool down;
  bool held;
  bool up;
  float x;
};

Seen Observe(const Input& input) {
  // With no touch there is no index 0 to read, so Ended stands in as a placeholder; it does not
  // mean a finger was lifted.
  Phase phase = input.touchCount() > 0 ? input.GetTouch(0).phase : Phase::Ended;
  return {input.touchCount(),       phase, input.pointerDown(), input.pointerHeld(), input.pointerUp(),
          input.pointerPosition().x};
}

class ScriptedInputTest : public testing::Test {
 protected:
  void SetUp() override { backend.Install(engine); }
  void TearDown() override { backend.Uninstall(); }
  // Runs one frame and then reads the backend's input, so the result describes the frame just run.
  // The first call after SetUp is frame 1.
  Seen Frame() {
    engine.RunFrame(10'000);  // 100 frames a second, so frame n starts at n/100 s of game time
    return Observe(backend.input());
  }

  Engine engine;
  // Declared after the engine, so it is destroyed before the engine it was installed on.
  HeadlessBackend backend;
};

TEST_F(ScriptedInputTest, ReplaysATouchFrameByFrame) {
  ScriptedInput& s = backend.script();
  s.AtFrame(2, InputEvent::FingerDown(0, {100, 500}));
  s.AtFrame(3, InputEvent::FingerMove(0, {140, 500}));
  s.AtFrame(6, InputEvent::FingerUp(0, {150, 500}));

  struct Expected {
    int touches;
    Phase phase;
    bool down, held, up;
    float x;
  };
  const std::vector<Expected> frames = {
      {0, Phase::Ended, false, false, false, 0},        // 1: nothing yet
      {1, Phase::Began, true, true, false, 100},        // 2: down
      {1, Phase::Moved, false, true, false, 140},       // 3: moved
      {1, Phase::Stationary, false, true, false, 140},  // 4: held still
      {1, Phase::Stationary, false, true, false, 140},  // 5
      {1, Phase::Ended, false, false, true, 150},       // 6: lifted where it ended
      {0, Phase::Ended, false, false, false, 150},      // 7: gone, pointer stays put
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    Seen seen = Frame();
    const Expected& e = frames[i];
    EXPECT_EQ(seen.touches, e.touches);
    // In a frame without touches the phase is only Observe's placeholder, so it is not compared.
    if (e.touches > 0) {
      EXPECT_EQ(seen.firstPhase, e.phase);
    }
    EXPECT_EQ(seen.down, e.down);
    EXPECT_EQ(seen.held, e.held);
    EXPECT_EQ(seen.up, e.up);
    EXPECT_FLOAT_EQ(seen.x, e.x);
  }
  // The last event was due in frame 6, so after seven frames nothing is left to replay.
  EXPECT_TRUE(s.finished());
}

TEST_F(ScriptedInputTest, ATapWithinOneFrameIsNotLost) {
  backend.script().AtFrame(1, InputEvent::FingerDown(0, {10, 10}));
  // Both events are due in frame 1, but the release is expected one frame later: Began in frame 1,
  // Ended in frame 2, no touch in frame 3.
  backend.script().AtFrame(1, InputEvent::FingerUp(0, {10, 10}));
  Seen first = Frame();
  EXPECT_EQ(first.firstPhase, Phase::Began);
  EXPECT_TRUE(first.down);
  Seen second = Frame();
  EXPECT_EQ(second.firstPhase, Phase::Ended);
  EXPECT_TRUE(second.up);
  EXPECT_EQ(Frame().touches, 0);
}

TEST_F(ScriptedInputTest, EventsByGameTimeArriveOnTheFirstFrameAtOrAfterIt) {
  // Frame 4 starts at 0.04 s, before the event, and frame 5 at 0.05 s, so the key must arrive in
  // frame 5.
  backend.script().AtTime(0.045, InputEvent::KeyDown(KeyCode::Escape));
  int pressedAt = 0;
  // Zero means not pressed yet; the limit of ten frames ends the loop if the key never arrives.
  for (int frame = 1; frame <= 10 && !pressedAt; ++frame) {
    Frame();
    if (backend.input().backPressed()) pressedAt = frame;
  }
  EXPECT_EQ(pressedAt, 5);
}

TEST_F(ScriptedInputTest, PushedEventsGoToTheNextFrame) {
  Frame();
  backend.script().Push(InputEvent::FingerDown(3, {1, 2}));
  Seen seen = Frame();
  EXPECT_TRUE(seen.down);
  // GetTouch takes a position in the touch list, not a finger id: finger 3 is the only touch, so
  // it sits at index 0.
  EXPECT_EQ(backend.input().GetTouch(0).fingerId, 3);
}

TEST_F(ScriptedInputTest, PointerFollowsTheEarliestFingerStillDown) {
  ScriptedInput& s = backend.script();
  s.AtFrame(1, InputEvent::FingerDown(0, {10, 0}));
  s.AtFrame(2, InputEvent::FingerDown(1, {90, 0}));
  s.AtFrame(3, InputEvent::FingerUp(0, {10, 0}));
  s.AtFrame(5, InputEvent::FingerUp(1, {90, 0}));
  EXPECT_FLOAT_EQ(Frame().x, 10);
  Seen two = Frame();
  EXPECT_FLOAT_EQ(two.x, 10);
  EXPECT_FALSE(two.down);  // a second finger is not a new press
  // Frame 3 lifts finger 0 while finger 1 is still down. The pointer jumps from 10 to 90 and stays
  // held, with no release reported.
  Seen handedOver = Frame();
  EXPECT_FLOAT_EQ(handedOver.x, 90);
  EXPECT_TRUE(handedOver.held);
  EXPECT_FALSE(handedOver.up);
  // Frame 4 has no event; the next call runs frame 5, where the last finger lifts and the pointer
  // is finally released.
  Frame();
  EXPECT_TRUE(Frame().up);
}

TEST(InputKeys, AxesFromArrowsAndLetters) {
  struct Case {
    std::vector<KeyCode> held;
    float horizontal;
    float vertical;
  };
  // Opposite keys cancel to 0, and two keys for the same direction still give 1, not 2.
  const std::vector<Case> cases = {
      {{}, 0, 0},
      {{KeyCode::RightArrow}, 1, 0},
      {{KeyCode::A}, -1, 0},
      {{KeyCode::LeftArrow, KeyCode::D}, 0, 0},
      {{KeyCode::UpArrow}, 0, 1},
      {{KeyCode::S, KeyCode::LeftArrow}, -1, -1},
      {{KeyCode::D, KeyCode::RightArrow}, 1, 0},
  };
  for (const Case& c : cases) {
    // A new Input for each case, so keys held in one case do not carry over into the next.
    Input input;
    std::vector<InputEvent> events;
    for (KeyCode k : c.held)
      events.push_back(InputEvent::KeyDown(k));
    input.Apply(events);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), c.vertical);
    EXPECT_FLOAT_EQ(input.GetAxis("NoSuchAxis"), 0);
  }
}

TEST(InputKeys, APressAndReleaseWithinOneFrameIsSeenForOneFrame) {
  Input input;
  input.Apply({InputEvent::KeyDown(KeyCode::Back), InputEvent::KeyUp(KeyCode::Back)});
  EXPECT_TRUE(input.backPressed());
  EXPECT_TRUE(input.GetKey(KeyCode::Back));
  // An empty Apply still moves on one frame, which is when the release held back from the first
  // call shows.
  input.Apply({});
  EXPECT_FALSE(input.backPressed());
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Back));
  EXPECT_FALSE(input.GetKey(KeyCode::Back));
}

TEST(InputKeys, QuitAndResizeReachTheInput) {
  Input input;
  input.Apply({InputEvent::Resize(720, 1280), InputEvent::Quit()});
  EXPECT_EQ(input.screenWidth(), 720);
  EXPECT_EQ(input.screenHeight(), 1280);
  EXPECT_TRUE(input.quitRequested());
}

// A device that remembers whether a text field asked it for typed text.
class TextDevice : public InputSource {
 public:
  bool textInput = false;
  // Appends one Back press on each call, whatever the frame or time, so the device's event is easy
  // to tell from the script's Resize.
  void Poll(std::int64_t /*frame*/, double /*gameSeconds*/, std::vector<InputEvent>& out) override {
    out.push_back(InputEvent::KeyDown(KeyCode::Back));
  }
  void SetTextInput(bool active) override { textInput = active; }
};

// The window's and the page's input is the device merged with a script: a name field being edited
// must still open the device's text input, and both sources' events arrive, the device's first.
TEST(MergedInput, ATextFieldReachesTheDeviceBehindTheScript) {
  TextDevice device;
  ScriptedInput script;
  MergedInput merged(device, script);
  Input input(&merged);
  input.SetTextInputActive(true);
  EXPECT_TRUE(device.textInput);
  input.SetTextInputActive(false);
  EXPECT_FALSE(device.textInput);
  script.Push(InputEvent::Resize(720, 1280));
  std::vector<InputEvent> events;
  // A pushed event waits for no set frame or time, so a poll at frame 0 and time 0 already
  // delivers it.
  merged.Poll(0, 0, events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::KeyDown);
  EXPECT_EQ(events[1].kind, InputEvent::Kind::Resize);
}

TEST(ScriptedInputJson, ReadsGoodEntriesAndLogsBadOnes) {
  ScriptedInput script;
  log::Capture capture;
  // Seven entries: the first two are good. The other five each log one error: an unknown type, an
  // unknown key, no frame or time, a frame that is text, and a bare number.
  int added = script.LoadJson(R"({"events": [
      {"frame": 1, "type": "down", "finger": 2, "x": 5, "y": 6},
      {"time": 0.5, "type": "key_down", "key": "LeftArrow"},
      {"frame": 2, "type": "wiggle"},
      {"frame": 3, "type": "key_up", "key": "NoSuchKey"},
      {"type": "up"},
      {"frame": "soon", "type": "up"},
      7]})");
  EXPECT_EQ(added, 2);
  EXPECT_EQ(capture.Count(log::Level::Error), 5);
  std::vector<InputEvent> out;
  // Only the entry for frame 1 is due here; the key press at 0.5 s stays queued because the time
  // given is 0.
  script.Poll(1, 0.0, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].fingerId, 2);
  EXPECT_FLOAT_EQ(out[0].position.y, 6);
}

TEST(ScriptedInputJson, ABrokenDocumentAddsNothing) {
  // In turn: no text at all, an unclosed object, an array at the top level, and an events value
  // that is not a list.
  for (const char* text : {"", "{", "[]", R"({"events": 3})"}) {
    ScriptedInput script;
    log::Capture capture;
    EXPECT_EQ(script.LoadJson(text), 0) << text;
    EXPECT_TRUE(capture.Contains(log::Level::Error, "Input script")) << text;
    EXPECT_TRUE(script.finished());
  }
}

}  // namespace
}  // namespace zeno
