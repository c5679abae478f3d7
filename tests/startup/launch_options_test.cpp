/*
 * Checks how command-line arguments become launch options, and how bad ones are refused. Each test
 * hands a plain argument list to Parse, which runs ParseLaunchOptions with standard error captured
 * and returns the result next to the captured text. An accepted line leaves exitCode empty and
 * fills the options; a refused one sets exitCode to 2 and prints a short message.
 */
#include "launch_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zeno {
namespace {

struct Parsed {
  ParseResult result;
  std::string errors;
};

Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "zenorally");
  std::vector<const char*> argv;
  // The pointers refer into the strings of args, so args must not change from here until parsing
  // is done.
  for (const std::string& arg : args)
    argv.push_back(arg.c_str());
  testing::internal::CaptureStderr();
  Parsed parsed{ParseLaunchOptions(static_cast<int>(argv.size()), argv.data()), {}};
  // Fetching the text also ends the capture, so this runs exactly once for each CaptureStderr and
  // only after the parse.
  parsed.errors = testing::internal::GetCapturedStderr();
  return parsed;
}

TEST(LaunchOptionsTest, RoughEdgesOfTheCommandLineExitWithAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;  // in the message
  };
  // A message need not name the option that was typed: "--level 3" without a map must mention the
  // missing --track-map.
  const Case cases[] = {
      {{"--races", "abc"}, "\"abc\" is not a whole number from 0 to"},
      {{"--races", "-1"}, "\"-1\" is not a whole number from 0 to"},
      {{"--races", "2.5"}, "--races"},
      {{"--frames", "many"}, "\"many\" is not a whole number from 0 to"},
      {{"--headless", "--screenshot", "frame.png"}, "--screenshot"},
      {{"--races", "2", "--frames", "100"}, "--frames"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--config", ""}, "--config"},
      {{"--autopilot=pro"}, "--autopilot"},
      {{"--track-map", "map.png"}, "--headless"},
      {{"--headless", "--level", "3"}, "--track-map"},
      {{"--headless", "--track-map", "map.png", "--level", "0"}, "\"0\" is not a whole number from 1 to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Parsed parsed = Parse(c.args);
    EXPECT_EQ(parsed.result.exitCode, 2);
    EXPECT_NE(parsed.errors.find(c.mentions), std::string::npos) << parsed.errors;
    // The message names the range it means, not the limits of a floating-point number.
    EXPECT_LT(parsed.errors.size(), 300u) << parsed.errors;
  }
}

TEST(LaunchOptionsTest, GoodCombinationsAreTaken) {
  // The bare --autopilot stands right before --data-dir, so the dataDir check below also shows
  // that it did not swallow the next option as its skill.
  const Parsed races = Parse({"--headless", "--races", "3", "--autopilot", "--data-dir", "saves"});
  EXPECT_EQ(races.result.exitCode, std::nullopt) << races.errors;
  EXPECT_EQ(races.result.options.races, 3);
  EXPECT_EQ(races.result.options.dataDir, "saves");
  const Parsed window = Parse({"--frames", "900", "--screenshot", "race.png"});
  EXPECT_EQ(window.result.exitCode, std::nullopt) << window.errors;
  EXPECT_EQ(window.result.options.frames, 900);
  EXPECT_EQ(window.result.options.screenshot, "race.png");
}

// A bare --autopilot is the expert; a skill may be named after it.
TEST(LaunchOptionsTest, TheAutopilotTakesAnOptionalSkill) {
  struct Case {
    std::vector<std::string> args;
    bool autopilot;
    const char* skill;
  };
  // Row one keeps "expert" as the skill even with the autopilot off; row two shows that a
  // following option is not read as a skill.
  const Case cases[] = {
      {{"--headless"}, false, "expert"},
      {{"--headless", "--autopilot", "--races", "2"}, true, "expert"},
      {{"--autopilot=novice"}, true, "novice"},
      {{"--autopilot", "casual", "--headless"}, true, "casual"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Parsed parsed = Parse(c.args);
    EXPECT_EQ(parsed.result.exitCode, std::nullopt) << parsed.errors;
    EXPECT_EQ(parsed.result.options.autopilot, c.autopilot);
    EXPECT_EQ(parsed.result.options.autopilotSkill, c.skill);
  }
}

}  // namespace
}  // namespace zeno
