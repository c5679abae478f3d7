#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zeno {

// What the game asks of the operating system: a web page in the system browser (the store page, the
// studio's social pages) and the end of the application. The host provides one to the engine
// (engine.Get<SystemShell>()); where nobody does, nothing opens and nothing quits.
//
// Addresses come from the remote configuration, so they are checked here, once, for every caller:
// only a plain http or https address reaches the browser.
class SystemShell {
 public:
  static constexpr std::size_t MAX_ADDRESS_LENGTH = 2048;

  virtual ~SystemShell() = default;

  // Opens `address` in the system browser. False, logged, for an address that is not a plain web
  // address, and where there is no browser to open it (headless).
  bool OpenUrl(std::string_view address);
  // Ends the application once the current frame is over: the loop stops and the window closes.
  void Quit() { QuitApplication(); }

  // An http or https address with a host, at most MAX_ADDRESS_LENGTH long, without spaces, control
  // characters or anything outside printable ASCII.
  static bool IsWebAddress(std::string_view address);

 protected:
  // `address` has passed IsWebAddress.
  virtual bool OpenWebPage(const std::string& /*address*/) { return false; }
  virtual void QuitApplication() {}
};

}  // namespace zeno
