/*
 * Turns an impact's strength into a vibration length, 10 to 40 milliseconds, and hands it to the
 * browser while the switch is on.
 */
#include "platform/backends/web/web_haptics.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, zeno_web_vibrate, (int milliseconds), {
  if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

namespace zeno {
namespace {

int Milliseconds(Haptics::Impact impact) {
  switch (impact) {
    case Haptics::Impact::Light:
      return 10;
    case Haptics::Impact::Medium:
      return 20;
    case Haptics::Impact::Heavy:
      return 40;
  }
  // Reached only by a value outside the named impacts.
  return 0;
}

}  // namespace

void WebHaptics::Pulse(Impact impact) {
  if (enabled_) zeno_web_vibrate(Milliseconds(impact));
}

}  // namespace zeno
