#include "host/desktop/driver/UrlOpener.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace host {
namespace {

// Headless, an opened address is one line on the host's log and nothing else happens.
TEST(UrlOpener, HeadlessItLogsOneLinePerAddress) {
  std::FILE* log = std::tmpfile();
  ASSERT_NE(log, nullptr);
  const engine::Application::UrlOpener opener = makeUrlOpener(true, log);
  EXPECT_TRUE(opener("https://example.org/terms"));
  EXPECT_TRUE(opener("https://example.org/privacy?lang=en"));
  std::rewind(log);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, log) != nullptr) text += buffer;
  std::fclose(log);
  EXPECT_EQ(text, "url: https://example.org/terms\nurl: https://example.org/privacy?lang=en\n");
}

// In the window only pages and mails go to the desktop's opener, which would open a file or
// start a program for other addresses.
TEST(UrlOpener, OnlyPagesAndMailsAreOpened) {
  const struct {
    const char* address;
    bool opened;
  } cases[] = {
      {"https://zephyrline.example/privacy.html", true},
      {"HTTP://zephyrline.example/", true},
      {"mailto:feedback@zephyrline.example?subject=Zephyrline_ANDROID_1.0.0_Feedback", true},
      {"", false},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"zephyrline.example/terms", false},
      {"https://zephyrline.example/a page", false},
      {"https://zephyrline.example/\nsecond line", false},
      {"mailto:a@b\tc", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isOpenableAddress(c.address), c.opened) << c.address;
}

}  // namespace
}  // namespace host
