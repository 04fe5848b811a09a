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

TEST(Application, ASecondObjectDoesNotTakeOverAndItsDeathDoesNotClearTheFirst) {
  std::vector<std::string> lines;
  engine::setLogSink(
      [&](engine::LogPriority, const std::string&, const std::string& text) { lines.push_back(text); });
  engine::setLogToStderr(false);
  auto first = std::make_unique<CountingApp>();
  {
    CountingApp second;
    EXPECT_EQ(engine::Application::getInstance(), first.get());
  }
  EXPECT_EQ(engine::Application::getInstance(), first.get());
  first.reset();
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
  engine::setLogSink(nullptr);
  engine::setLogToStderr(true);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Application.cpp"), std::string::npos);

  CountingApp later;  // after both are gone a new object becomes the instance again
  EXPECT_EQ(engine::Application::getInstance(), &later);
}

}  // namespace
