/*
 * Checks web addresses and passes accepted ones to the host's browser hook. OpenUrl asks
 * IsWebAddress first, hands a string copy to the virtual OpenWebPage, and returns true only when
 * both succeed. Each outcome is logged, a refused address being cut to 200 characters with its
 * non-printing bytes replaced.
 */
#include "platform/app/system_shell.h"

#include <cctype>

#include "platform/log/log.h"

namespace zeno {
namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// For the log: a refused address may hold anything.
std::string Printable(std::string_view text) {
  std::string out(text.substr(0, 200));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  return out;
}

}  // namespace

bool SystemShell::IsWebAddress(std::string_view address) {
  if (address.empty() || address.size() > MAX_ADDRESS_LENGTH) return false;
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f) return false;
  }
  std::string_view rest;
  if (StartsWithNoCase(address, "https://"))
    rest = address.substr(8);
  else if (StartsWithNoCase(address, "http://"))
    rest = address.substr(7);
  else
    return false;
  // The host ends at the first slash, question mark or hash, so an @ later in the path is
  // accepted. With none of them hostEnd is npos and substr takes the whole rest as the host.
  const std::size_t hostEnd = rest.find_first_of("/?#");
  const std::string_view host = rest.substr(0, hostEnd);
  // A user name before the host ("https://trusted@elsewhere") hides where the page really is.
  if (host.empty() || host.find('@') != std::string_view::npos || host.front() == ':' || host.front() == '.')
    return false;
  return true;
}

bool SystemShell::OpenUrl(std::string_view address) {
  if (!IsWebAddress(address)) {
    log::Error("Not opening \"{}\": only plain http and https addresses are opened", Printable(address));
    return false;
  }
  const std::string page(address);
  if (!OpenWebPage(page)) {
    log::Info("No browser to open {}", page);
    return false;
  }
  log::Info("Opened {}", page);
  return true;
}

}  // namespace zeno
