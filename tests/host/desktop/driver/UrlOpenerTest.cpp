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

}  // namespace
}  // namespace host
