// The program's window as a player meets it: on SDL's dummy video driver (a display of
// 1024 x 768 that nobody sees), and on a virtual X server with a window manager where only a real
// one shows the fault.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/Program.hpp"
#include "tests/e2e/XServer.hpp"
#include "tests/support/TargetProgram.hpp"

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

  // What the SDK stand-in's VM needs of the environment, as in the SDK's own tests.
  static void addSdkEnvironment(std::map<std::string, std::optional<std::string>>& env) {
    env["ASAN_OPTIONS"] = "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
    env["JAVA_TOOL_OPTIONS"] = "-Xcheck:jni";
  }

  // A stand-in for the desktop's opener, first on PATH, that writes each address it is given on a
  // line of "opened.txt" (one argument each: no shell parsed them).
  std::string fakeOpenerPath() {
    ::mkdir(file("bin").c_str(), 0755);
    write("bin/xdg-open", "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + file("opened.txt") + "'\n");
    ::chmod(file("bin/xdg-open").c_str(), 0755);
    return file("bin") + ":/usr/bin:/bin";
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

TEST_F(ZephyrlineWindow, TheSettingsPagesAndMailOpenInTheDefaultBrowser) {
  // FEEDBACK, TWITTER, FACEBOOK, TERMS OF SERVICE, PRIVACY POLICY; then the privacy centre, whose
  // dialog cannot be shown without a display: the program says so and goes on.
  write("passed.json", R"({"xinshouguoguan": true})");
  write(
      "s.txt",
      "wait 200\ntap Panel_7/btn_help\nwait 60\ntap Setting/Panel_2/Button_2\ntap Setting/Panel_3/Button_3\n"
      "tap Setting/Panel_4/Button_4\ntap Setting/Panel_5_0/Button_5\ntap Setting/Panel_5_0_0/Button_5\n"
      "tap Setting/Panel_delete/Button_5\nwait 2\n");
  std::map<std::string, std::optional<std::string>> env = {{"SDL_VIDEODRIVER", "dummy"},
                                                           {"SDL_AUDIODRIVER", "dummy"},
                                                           {"DISPLAY", std::nullopt},
                                                           {"WAYLAND_DISPLAY", std::nullopt},
                                                           {"PATH", fakeOpenerPath()}};
  addSdkEnvironment(env);
  const e2e::ProgramRun r = run({"--renderer", "software", "--data-dir", file("data"), "--profile",
                                 "passed.json", "--script", "s.txt", "--frames", "280"},
                                env);
  ASSERT_EQ(r.status, 0) << r.err;
  // The headless log lines stay.
  EXPECT_NE(r.err.find("sdk: page twitter \"zephyrlinegame\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("sdk: privacy open"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the privacy centre cannot be shown"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("sdk: privacy closed"), std::string::npos) << r.err;

  const std::string expected =
      "1|mailto:feedback@zephyrline.example?subject=Zephyrline_ANDROID_" ZL_E2E_VERSION_NAME
      "_Feedback\n"
      "1|https://twitter.com/zephyrlinegame\n"
      "1|https://www.facebook.com/zephyrlinegame\n"
      "1|https://zephyrline.example/terms.html\n"
      "1|https://zephyrline.example/privacy.html\n";
  std::string opened;
  for (int i = 0; i < 100 && opened.size() < expected.size(); ++i) {  // the opener runs on its own
    usleep(50000);
    opened = read("opened.txt");
  }
  EXPECT_EQ(opened, expected);
}

class ZephyrlineOnX : public ZephyrlineWindow {
 protected:
  void SetUp() override {
    // These wait by the clock for the program, whose pace under a cross build's emulator varies
    // far too much with the machine's load for any fixed wait.
    if (zltest::underEmulation()) GTEST_SKIP() << "windows waited for by the clock, emulated";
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
    const e2e::XServer::Geometry g = m_x->settledGeometry(window, 10);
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
  const e2e::XServer::Geometry g = m_x->settledGeometry(window, 10);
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

TEST_F(ZephyrlineOnX, ThePrivacyCentreDeletesThePlayersDataThroughTheGamesCallbackOrLeavesIt) {
  // The settings screen's PRIVACY CENTER: a dialog over the window says what is kept; "Delete my
  // data" goes to the game as the privacy web page's delete does on a phone, which erases the
  // profile and ends the game; Escape cancels and the game goes on.
  write("progress.json", R"({"xinshouguoguan": true, "maxScore": 99, "head_7": true})");
  write("s.txt", "wait 200\ntap Panel_7/btn_help\nwait 60\ntap Setting/Panel_delete/Button_5\nwait 120\n");
  for (const bool remove : {true, false}) {
    SCOPED_TRACE(remove ? "delete" : "cancel");
    std::map<std::string, std::optional<std::string>> env = {
        {"DISPLAY", m_x->display()}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "x11"}};
    addSdkEnvironment(env);
    e2e::RunningProgram game =
        start({"--renderer", "software", "--data-dir", file("data"), "--profile", "progress.json", "--script",
               "s.txt", "--frames", "390", "--dump", "end.json"},
              env);
    const std::string box = m_x->waitForWindow("Privacy centre", 30);
    ASSERT_NE(box, "") << read(".stderr");
    usleep(300000);
    if (remove) {
      // The buttons sit side by side at the bottom, centred: "Delete my data" left of the middle.
      const e2e::XServer::Geometry g = m_x->geometry(box);
      m_x->tool({"/usr/bin/xdotool", "mousemove", std::to_string(g.x + g.width / 2 - 60),
                 std::to_string(g.y + g.height - 40), "click", "1"});
    } else {
      m_x->tool({"/usr/bin/xdotool", "windowactivate", "--sync", box});
      m_x->tool({"/usr/bin/xdotool", "key", "Escape"});
    }
    const e2e::ProgramRun r = finish(game, 60);
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json profile = readJson("end.json")["profile"];
    if (remove) {
      EXPECT_NE(r.err.find("sdk: privacy delete chosen"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("sdk: data cleared"), std::string::npos) << r.err;
      EXPECT_EQ(profile, nlohmann::json::object());
      EXPECT_LT(readJson("end.json")["frame"].get<int>(), 390) << "the game did not end";
    } else {
      EXPECT_NE(r.err.find("sdk: privacy closed"), std::string::npos) << r.err;
      EXPECT_EQ(profile["maxScore"], 99);
      EXPECT_EQ(readJson("end.json")["frame"], 390);
    }
  }
}

}  // namespace
