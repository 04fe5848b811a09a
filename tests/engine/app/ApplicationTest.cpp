#include "engine/app/Application.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"

namespace {

class CountingApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override { return ++launched > 0; }
  void applicationDidEnterBackground() override { ++background; }
  void applicationWillEnterForeground() override { ++foreground; }
  int launched = 0;
  int background = 0;
  int foreground = 0;
};

TEST(Application, TheLiveObjectIsTheInstanceUntilItIsDestroyed) {
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
  {
    CountingApp app;
    EXPECT_EQ(engine::Application::getInstance(), &app);
    engine::Application* base = engine::Application::getInstance();
    EXPECT_TRUE(base->applicationDidFinishLaunching());
    base->applicationDidEnterBackground();
    base->applicationWillEnterForeground();
    EXPECT_EQ(app.launched, 1);
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
  }
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

// A host that replaces the application it owns makes the new object before it destroys the old
// one (`owner = std::make_unique<GameApp>()`): the new object must be the instance afterwards.
TEST(Application, TheNewestObjectIsTheInstanceEvenWhenTheOlderDiesAfterIt) {
  std::vector<std::string> lines;
  engine::setLogSink(
      [&](engine::LogPriority, const std::string&, const std::string& text) { lines.push_back(text); });
  engine::setLogToStderr(false);
  std::unique_ptr<engine::Application> owner = std::make_unique<CountingApp>();
  engine::Application* first = owner.get();
  EXPECT_EQ(engine::Application::getInstance(), first);
  owner = std::make_unique<CountingApp>();  // the new one is made, then the old one destroyed
  EXPECT_NE(owner.get(), nullptr);
  EXPECT_EQ(engine::Application::getInstance(), owner.get());
  engine::setLogSink(nullptr);
  engine::setLogToStderr(true);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Application.cpp"), std::string::npos);

  {
    CountingApp shortLived;  // a newer object that dies first hands the instance back
    EXPECT_EQ(engine::Application::getInstance(), &shortLived);
  }
  EXPECT_EQ(engine::Application::getInstance(), owner.get());
  owner.reset();
  EXPECT_EQ(engine::Application::getInstance(), nullptr);

  CountingApp later;  // after all are gone a new object becomes the instance again
  EXPECT_EQ(engine::Application::getInstance(), &later);
}

// The settings and consent screens open their pages through the host's opener; without one, or
// when it cannot, the call says so in the log and reports false.
TEST(Application, OpenUrlGoesToTheHostsOpener) {
  std::vector<std::string> lines;
  engine::setLogSink(
      [&](engine::LogPriority, const std::string&, const std::string& text) { lines.push_back(text); });
  engine::setLogToStderr(false);

  EXPECT_FALSE(engine::Application::hasUrlOpener());
  EXPECT_FALSE(engine::Application::openUrl("https://example.org/terms"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("https://example.org/terms"), std::string::npos) << lines[0];

  std::vector<std::string> opened;
  bool canOpen = true;
  engine::Application::setUrlOpener([&](const std::string& address) {
    opened.push_back(address);
    return canOpen;
  });
  EXPECT_TRUE(engine::Application::hasUrlOpener());
  EXPECT_TRUE(engine::Application::openUrl("https://example.org/privacy"));
  canOpen = false;
  EXPECT_FALSE(engine::Application::openUrl("https://example.org/store"));
  EXPECT_FALSE(engine::Application::openUrl("")) << "nothing to open";
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "https://example.org/store"}));
  EXPECT_EQ(lines.size(), 3u) << "one line for the refusal, one for the empty address";

  engine::Application::setUrlOpener(nullptr);
  EXPECT_FALSE(engine::Application::hasUrlOpener());
  engine::setLogSink(nullptr);
  engine::setLogToStderr(true);
}

}  // namespace
