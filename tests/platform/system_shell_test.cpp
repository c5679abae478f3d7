#include "platform/app/system_shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zeno {
namespace {

class RecordingShell : public SystemShell {
 public:
  std::vector<std::string> opened;

 protected:
  bool OpenWebPage(const std::string& address) override {
    opened.push_back(address);
    return true;
  }
};

// Addresses come from remote data: only a plain web page ever reaches the browser.
TEST(SystemShellTest, OnlyPlainWebAddressesReachTheBrowser) {
  struct Case {
    std::string address;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"https://play.example.com/store/apps/details?id=com.zeno.rally", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/a#b", true},
      {"", false},
      {"https://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"market://details?id=com.zeno.rally", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://trusted.example@evil.example/", false},
      {"https://example.com/\xc3\xa9", false},
      {"https://example.com/" + std::string(SystemShell::MAX_ADDRESS_LENGTH, 'a'), false},
  };
  for (const Case& c : cases) {
    RecordingShell shell;
    EXPECT_EQ(shell.OpenUrl(c.address), c.opens) << c.address;
    EXPECT_EQ(shell.opened.size(), c.opens ? 1u : 0u) << c.address;
  }
}

// Without a browser (the base shell, as headless) nothing opens and the answer says so.
TEST(SystemShellTest, NoBrowserOpensNothing) {
  SystemShell shell;
  EXPECT_FALSE(shell.OpenUrl("https://example.com"));
}

}  // namespace
}  // namespace zeno
