// The program's window as a player meets it: on SDL's dummy video driver (a display of
// 1024 x 768 that nobody sees), and on a virtual X server with a window manager where only a real
// one shows the fault.
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/Program.hpp"
#include "tests/e2e/XServer.hpp"

namespace {

class ZephyrlineWindow : public e2e::ProgramTest {
 protected:
  // The window on SDL's dummy driver, without the SDK and with silent sound.
  e2e::ProgramRun runInDummyWindow(std::vector<std::string> args) {
    args.insert(args.begin(), {"--no-sdk", "--renderer", "software", "--data-dir", file("data")});
    return run(args, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
  }

  // The program in a window of the X server, without the SDK and with silent sound.
  e2e::RunningProgram startOn(const e2e::XServer& x, std::vector<std::string> args) {
    args.insert(args.begin(), {"--no-sdk", "--renderer", "software", "--data-dir", file("data")});
    return start(args, {{"DISPLAY", x.display()}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "x11"}});
  }
};

TEST_F(ZephyrlineWindow, TheWindowOpensAsLargeAsTheDisplayTakesInThePhonesShape) {
  const struct {
    std::vector<std::string> args;
    const char* size;
  } cases[] = {
      {{}, "432 x 768"},                       // 540 x 960 does not fit 768 points: 9 x 16 times 48
      {{"--tall"}, "354 x 767"},               // 540 x 1170: 6 x 13 times 59
      {{"--window", "540x960"}, "540 x 960"},  // asked for: as asked
      {{"--window", "300x200"}, "300 x 200"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--frames", "1"});
    const e2e::ProgramRun r = runInDummyWindow(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(std::string("drawing with the software renderer, ") + c.size), std::string::npos)
        << r.err;
  }
}

TEST_F(ZephyrlineWindow, TheSoundLibrarysSetupLinesStayOffTheTerminal) {
  // ALSA asked for by name: on a machine without a sound card its library writes nine lines of
  // its own before SDL settles for no sound; the one line that says so is the program's.
  const e2e::ProgramRun r =
      run({"--no-sdk", "--renderer", "software", "--data-dir", file("data"), "--frames", "1"},
          {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "alsa"}});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
}

class ZephyrlineOnX : public ZephyrlineWindow {
 protected:
  void SetUp() override {
    m_x = std::make_unique<e2e::XServer>(1366, 768);
    if (!m_x->error().empty()) GTEST_SKIP() << "no virtual X server: " << m_x->error();
  }
  std::unique_ptr<e2e::XServer> m_x;
};

TEST_F(ZephyrlineOnX, OnA1366x768ScreenTheWindowWithItsTitleBarLiesOnTheScreen) {
  for (const char* tall : {"", "--tall"}) {
    std::vector<std::string> args;
    if (tall[0] != '\0') args.push_back(tall);
    e2e::RunningProgram game = startOn(*m_x, args);
    const std::string window = m_x->waitForWindow("Zephyrline", 10);
    ASSERT_NE(window, "") << read(".stderr");
    usleep(500000);  // the window manager has framed it
    const e2e::XServer::Geometry g = m_x->geometry(window);
    SCOPED_TRACE(std::string(tall) + ": window at " + std::to_string(g.x) + ", " + std::to_string(g.y) +
                 ", " + std::to_string(g.width) + " x " + std::to_string(g.height) + ", frame " +
                 std::to_string(g.top) + " above");
    EXPECT_GT(g.top, 0) << "the window manager drew no title bar";
    EXPECT_GE(g.y - g.top, 0);
    EXPECT_GE(g.x - g.left, 0);
    EXPECT_LE(g.y + g.height + g.bottom, 768);
    EXPECT_LE(g.x + g.width + g.right, 1366);
    // The phone's shape to the pixel, as large as fits: a step more would not.
    const int stepW = tall[0] != '\0' ? 6 : 9, stepH = tall[0] != '\0' ? 13 : 16;  // 540 x 1170, 540 x 960
    EXPECT_EQ(g.width * stepH, g.height * stepW);
    EXPECT_GT(g.y + g.height + stepH + g.bottom, 768);

    ::kill(game.pid, SIGTERM);  // closed as a player closes it
    const e2e::ProgramRun r = finish(game, 20);
    EXPECT_EQ(r.status, 0) << r.err;
  }
}

TEST_F(ZephyrlineOnX, TheClickThatGivesTheWindowTheFocusBackReachesTheResumeButton) {
  // A round is going when another window takes the focus: the round pauses. The player clicks the
  // pause screen's resume button, at the window's centre, which gives the focus back too.
  m_x->startClient({"/usr/bin/xmessage", "-geometry", "+0+0", "another window"});
  const std::string other = m_x->waitForWindow("xmessage", 10);
  ASSERT_NE(other, "");
  write("passed.json", R"({"xinshouguoguan": true})");
  e2e::RunningProgram game = startOn(*m_x, {"--profile", "passed.json", "--dump", "end.json"});
  const std::string window = m_x->waitForWindow("Zephyrline", 10);
  ASSERT_NE(window, "") << read(".stderr");
  usleep(3500000);  // the logo, then the home screen
  const e2e::XServer::Geometry g = m_x->geometry(window);
  const std::string centreX = std::to_string(g.x + g.width / 2), centreY = std::to_string(g.y + g.height / 2);
  auto clickAtCentre = [&] { m_x->tool({"/usr/bin/xdotool", "mousemove", centreX, centreY, "click", "1"}); };
  m_x->tool({"/usr/bin/xdotool", "windowactivate", "--sync", window});
  clickAtCentre();  // starts the round
  m_x->tool({"/usr/bin/xdotool", "windowactivate", "--sync", other});
  usleep(500000);
  clickAtCentre();  // on the resume button
  usleep(500000);

  ::kill(game.pid, SIGTERM);
  const e2e::ProgramRun r = finish(game, 20);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json end = readJson("end.json");
  const nlohmann::json* resume = e2e::findNode(end["scene"], "btn_resume");
  ASSERT_NE(resume, nullptr) << "no pause screen: the round did not pause";
  EXPECT_FALSE((*resume)["visible"].get<bool>()) << "the click on the resume button was lost";
}

TEST_F(ZephyrlineOnX, AWindowDestroyedFromOutsideEndsTheSessionAsAClosedOneDoes) {
  // Another program destroys the window instead of asking it to close: the X server's errors
  // about it must not end the process before the session ends.
  for (const char* renderer : {"software", "opengl"}) {
    SCOPED_TRACE(renderer);
    e2e::RunningProgram game =
        start({"--no-sdk", "--renderer", renderer, "--data-dir", file("data"), "--dump", "end.json"},
              {{"DISPLAY", m_x->display()}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "x11"}});
    const std::string window = m_x->waitForWindow("Zephyrline", 10);
    ASSERT_NE(window, "") << read(".stderr");
    usleep(2000000);  // into the main scene, which counts the day in the profile
    m_x->tool({"/usr/bin/xdotool", "windowclose", window});
    const e2e::ProgramRun r = finish(game, 20);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("X Error"), std::string::npos) << r.err;
    const nlohmann::json end = readJson("end.json");  // written at the end, as after a close
    EXPECT_TRUE(end["profile"].contains("playGameTime")) << end["profile"].dump();
  }
}

}  // namespace
