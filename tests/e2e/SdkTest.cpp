// The program with the desktop SDK stand-in in its embedded Java VM: the start-up copy of the
// texture package, rewarded videos whose outcome comes back from the stand-in's own thread,
// callbacks injected through the game's JNI exports, the facade's calls as the stand-in logs
// them, a session that goes on when the VM cannot be had, and the VM's library mapped only by a
// session that starts the stand-in.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "package/npk.h"
#include "package/npk_key.h"
#include "platform/SdkConfig.h"
#include "tests/e2e/Program.hpp"
#include "tests/support/TargetProgram.hpp"

namespace {

using Env = std::map<std::string, std::optional<std::string>>;

std::string status(const nlohmann::json& dump) {
  const nlohmann::json* node = e2e::findNode(dump["scene"], "status");
  return node != nullptr ? node->value("text", "<no text>") : "<no status>";
}

// Where `needle` starts in `text`, or npos; a failure names what was looked for.
std::size_t expectLine(const std::string& text, const std::string& needle) {
  const std::size_t at = text.find(needle);
  EXPECT_NE(at, std::string::npos) << "missing: " << needle << "\n--- in ---\n" << text;
  return at;
}

class ZephyrlineWithSdk : public e2e::ProgramTest {
 protected:
  // Headless with the stand-in, in the data folder "data". The JVM checks every JNI call the
  // program makes (-Xcheck:jni); under the sanitizers it keeps its own SIGSEGV handling and its
  // lifetime allocations are not leaks of ours.
  e2e::ProgramRun runWithSdk(const std::vector<std::string>& args, Env env = {}) {
    std::vector<std::string> all = {"--headless", "--data-dir", file("data")};
    all.insert(all.end(), args.begin(), args.end());
    env.emplace("ASAN_OPTIONS", "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0");
    env.emplace("JAVA_TOOL_OPTIONS", "-Xcheck:jni");
    e2e::ProgramRun r = run(all, env);
    EXPECT_EQ(r.err.find("WARNING"), std::string::npos) << r.err;
    return r;
  }
};

TEST_F(ZephyrlineWithSdk, StartUpCopiesTheTexturePackageIntoTheDataFolder) {
  const e2e::ProgramRun r = runWithSdk({"--frames", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  expectLine(r.err, "sdk: copy \"temp/challenge\" \"" + file("data") + "/challenge\"");
  // The desktop has no host activity class; that is expected and not worth a line.
  EXPECT_EQ(r.err.find("not found"), std::string::npos) << r.err;

  const std::string copied = read("data/challenge");
  ASSERT_FALSE(copied.empty()) << r.err;
  std::ifstream built(std::string(ZL_E2E_ASSET_DIR) + "/temp/challenge", std::ios::binary);
  const std::string original((std::istreambuf_iterator<char>(built)), std::istreambuf_iterator<char>());
  EXPECT_EQ(copied, original);

  // The copy is a package the game's reader opens with the build's key.
  npk_package* package = npk_package_open(file("data/challenge").c_str(), g_npkKeyAry);
  ASSERT_NE(package, nullptr) << npk_error_to_str(g_npkError);
  npk_entity* head = npk_package_get_entity(package, "w0.png");
  ASSERT_NE(head, nullptr);
  std::string bytes(npk_entity_get_size(head), '\0');
  ASSERT_EQ(npk_entity_read(head, bytes.data()), 1) << npk_error_to_str(g_npkError);
  EXPECT_EQ(bytes.rfind("\x89PNG", 0), 0u);
  npk_package_close(package);
}

TEST_F(ZephyrlineWithSdk, WithoutTheSdkTheHostCopiesThePackageAndSdkStepsAreRefused) {
  write("s.txt", "wait 1\nsdk showRewardVideo\n");
  const e2e::ProgramRun r = runHeadless({"--script", "s.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("s.txt:2: the platform SDK stand-in is not running"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("sdk: "), std::string::npos) << r.err;
  // The platform's copy at launch, done by the host, said in one line.
  expectLine(r.err, "zephyrline: no SDK (--no-sdk): copied temp/challenge to " + file("data") +
                        "/challenge as the platform would");
  std::ifstream built(std::string(ZL_E2E_ASSET_DIR) + "/temp/challenge", std::ios::binary);
  const std::string original((std::istreambuf_iterator<char>(built)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(original.empty());
  EXPECT_EQ(read("data/challenge"), original);
}

// A data folder too full for the package: the copy fails, says so, and leaves the whole copy of
// an earlier start (with the stand-in's copy and with the host's).
TEST_F(ZephyrlineWithSdk, ADataFolderTooFullForThePackageKeepsTheCopyBefore) {
  for (const bool withSdk : {true, false}) {
    SCOPED_TRACE(withSdk ? "with the stand-in" : "without it");
    std::filesystem::remove_all(file("data"));
    std::filesystem::create_directories(file("data"));
    write("data/challenge", "PACK kept");
    m_fileSizeLimit = 512 * 1024;  // the package is larger
    const e2e::ProgramRun r = withSdk ? runWithSdk({"--frames", "1"}) : runHeadless({"--frames", "1"});
    m_fileSizeLimit = 0;
    EXPECT_EQ(r.status, 0) << r.err;
    expectLine(r.err,
               withSdk ? "sdk: copy failed \"temp/challenge\"" : "warning: cannot write " + file("data"));
    const std::string kept = read("data/challenge");
    EXPECT_TRUE(kept == "PACK kept") << "the copy before is replaced by " << kept.size() << " bytes";
    for (const auto& entry : std::filesystem::directory_iterator(file("data")))
      EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << "a piece is left";
  }
}

struct VideoCase {
  const char* option;
  const char* outcome;       // as the host reports it
  const char* gameCallback;  // the game's log line
  const char* otherCallback;
  const char* notice;  // the demo's status line
};

void PrintTo(const VideoCase& c, std::ostream* out) {
  *out << "--video " << c.option;
}

class ZephyrlineVideo : public ZephyrlineWithSdk, public testing::WithParamInterface<VideoCase> {};

TEST_P(ZephyrlineVideo, AShownVideoComesBackFromTheStandInsOwnThread) {
  const VideoCase& c = GetParam();
  write("s.txt",
        "sdk rewardReady\n"
        "sdk showRewardVideo\n"
        "sdk await reward\n"
        "wait 1\n"
        "dump d.json\n");
  const e2e::ProgramRun r = runWithSdk({"--demo", "--verbose", "--video", c.option, "--script", "s.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  expectLine(r.err, "host: SdkHost: rewardReady: 1");
  const std::size_t shown = expectLine(r.err, std::string("sdk: video show ") + c.option);
  const std::size_t played = expectLine(r.err, std::string("sdk: video ") + c.option + "\n");
  // The outcome arrives on the stand-in's player thread, while the frame thread waits in the
  // await step; the game's own callback runs after the host has noted the thread.
  const std::size_t reported =
      expectLine(r.err, std::string("host: SdkHost: reward ") + c.outcome +
                            " reported on another thread than the frame thread (\"sdk-video\")");
  const std::size_t called = expectLine(r.err, std::string("engine: ") + c.gameCallback + "\n");
  EXPECT_LT(shown, played);
  EXPECT_LT(played, reported);
  EXPECT_LT(reported, called);
  EXPECT_EQ(r.err.find(c.otherCallback), std::string::npos) << r.err;
  // The next frame took the flag the callback set and the demo shows it.
  EXPECT_EQ(status(readJson("d.json")), c.notice);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ZephyrlineVideo,
    testing::Values(VideoCase{"finish", "finished", "++++++++++++++finishRewardADCallBack+++++++++++++++",
                              "notFinishRewardADCallBack", "Reward: finished"},
                    VideoCase{"abort", "not finished",
                              "++++++++++++++notFinishRewardADCallBack+++++++++++++++",
                              "+finishRewardADCallBack", "Reward: not finished"}),
    [](const testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.option); });

TEST_F(ZephyrlineWithSdk, TheCallbacksRoutineLinesStayOffTheTerminalUnlessVerbose) {
  // A video watched, a consent request: what the player's terminal shows holds what the stand-in
  // was asked, and not the routine of each callback (the thread it came on, the game's own line).
  write("s.txt", "sdk showRewardVideo\nsdk await reward\ncallback gdpr 1\nwait 1\n");
  const e2e::ProgramRun r = runWithSdk({"--demo", "--script", "s.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  expectLine(r.err, "sdk: video finish");
  for (const char* routine : {"reported on", "requested on", "++++", "OnShowGDPRDialogCallBack"})
    EXPECT_EQ(r.err.find(routine), std::string::npos) << routine << "\n" << r.err;
}

TEST_F(ZephyrlineWithSdk, WithNoVideoReadyNothingComesBack) {
  write("s.txt", "sdk rewardReady\nsdk showRewardVideo\nsdk await reward 1\n");
  const e2e::ProgramRun r = runWithSdk({"--video", "none", "--script", "s.txt"});
  EXPECT_EQ(r.status, 2);
  expectLine(r.err, "host: SdkHost: rewardReady: 0");
  expectLine(r.err, "sdk: video show none");
  expectLine(r.err, "s.txt:3: no reward outcome arrived from the SDK within 1");
  EXPECT_EQ(r.err.find("RewardADCallBack"), std::string::npos) << r.err;
}

TEST_F(ZephyrlineWithSdk, InjectedCallbacksRunTheGamesExportsOnTheFrameThread) {
  write("s.txt",
        "callback reward finished\n"
        "callback reward finished\n"
        "wait 1\n"
        "dump rewarded.json\n"
        "callback gdpr 0\n"
        "wait 1\n"
        "dump declined.json\n"
        "callback gdpr 2\n"
        "wait 1\n"
        "dump asked.json\n"
        "callback ad show\n"
        "callback ad hide\n"
        "callback ad click\n"
        "callback localvideo\n"
        "callback privacy email hello\n");
  const e2e::ProgramRun r = runWithSdk({"--demo", "--verbose", "--script", "s.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The frame thread is the program's main thread, which carries the process's name.
  const std::string onFrame = " on the frame thread (\"" + zltest::targetProcessName(ZEPHYRLINE_PATH) + "\")";
  expectLine(r.err, "host: SdkHost: reward finished reported" + onFrame);
  expectLine(r.err, "engine: ++++++++++++++finishRewardADCallBack+++++++++++++++");
  expectLine(r.err, "host: SdkHost: consent dialog 0 requested" + onFrame);
  expectLine(r.err, "engine: -----OnShowGDPRDialogCallBack-----:0");
  expectLine(r.err, "engine: -----OnShowGDPRDialogCallBack-----:2");
  // Two rewards before a frame: one notice. A zero code asks for nothing; a non-zero one does.
  EXPECT_EQ(status(readJson("rewarded.json")), "Reward: finished");
  EXPECT_EQ(status(readJson("declined.json")), "Reward: finished");
  EXPECT_EQ(status(readJson("asked.json")), "Privacy consent asked");
}

TEST_F(ZephyrlineWithSdk, AConsentRequestComesFromTheStandInsThreadWithGdpr) {
  write("s.txt", "sdk await gdpr\nwait 1\ndump d.json\n");
  const e2e::ProgramRun r = runWithSdk({"--demo", "--verbose", "--gdpr", "--script", "s.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  expectLine(r.err, "sdk: gdpr dialog requested");
  expectLine(
      r.err,
      "host: SdkHost: consent dialog 1 requested on another thread than the frame thread (\"sdk-gdpr\")");
  expectLine(r.err, "engine: -----OnShowGDPRDialogCallBack-----:1");
  EXPECT_EQ(status(readJson("d.json")), "Privacy consent asked");
}

TEST_F(ZephyrlineWithSdk, TheGamesConsentLayerComesOnceOnTheRunningSceneAboveEverything) {
  // The request arrives during the logo; the main scene shows the layer from its first frame on,
  // on the scene itself (above the game layer and home screen a replay adds there), once.
  write("s.txt", "sdk await gdpr\nwait 90\ndump d.json\nwait 10\n");
  const e2e::ProgramRun r = runWithSdk({"--gdpr", "--script", "s.txt", "--dump", "end.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"d.json", "end.json"}) {
    const nlohmann::json scene = readJson(name)["scene"];
    int consent = 0;
    for (const nlohmann::json& child : scene["children"]) {
      if (child["type"] != "gdprLayer") continue;
      ++consent;
      EXPECT_EQ(child["z"], 999999);
    }
    EXPECT_EQ(consent, 1) << name;
    EXPECT_EQ(scene["children"].back()["type"], "gdprLayer") << name;
  }
}

TEST_F(ZephyrlineWithSdk, ATallScreenGetsTheTallDesignAndRaisedStrips) {
  const e2e::ProgramRun r = runWithSdk({"--tall", "--frames", "62", "--dump", "d.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json scene = readJson("d.json")["scene"];
  // 1125 x 2436, fixed height, on a 540 x 1170 screen: the visible width follows the screen.
  const double visibleWidth = 540.0 * 2436.0 / 1170.0;
  EXPECT_NEAR(scene["size"][0].get<double>(), visibleWidth, 0.01);
  EXPECT_EQ(scene["size"][1], 2436.0);
  const nlohmann::json& main = scene["children"][0];
  ASSERT_EQ(main["type"], "MainScene");
  const nlohmann::json& background = main["children"][0];
  ASSERT_EQ(background["type"], "bgLayer");
  // Strips A and B take the visible size, C keeps its place at 2880; all stand 200 higher.
  const nlohmann::json& strips = background["children"][1]["children"];
  ASSERT_EQ(strips.size(), 3u);
  EXPECT_NEAR(strips[0]["size"][0].get<double>(), visibleWidth, 0.01);
  EXPECT_EQ(strips[0]["size"][1], 2436.0);
  // (The tutorial has started them scrolling: B and C keep their distance from A.)
  const double scrolled = strips[0]["position"][0].get<double>();
  EXPECT_NEAR(strips[1]["position"][0].get<double>() - scrolled, visibleWidth, 0.01);
  EXPECT_NEAR(strips[2]["position"][0].get<double>() - scrolled, 2880.0, 0.01);
  for (const nlohmann::json& strip : strips) EXPECT_EQ(strip["position"][1], 200.0);
  // The backdrop covers at least 1440 units across, and the whole height.
  EXPECT_EQ(background["children"][0]["size"], nlohmann::json::array({1440.0, 2436.0}));
}

TEST_F(ZephyrlineWithSdk, TheFacadesCallsReachTheStandInWithTheBuildsSettings) {
  write("s.txt",
        "sdk submitScore 42\n"
        "sdk email\n"
        "sdk privacyEmail\n"
        "sdk facebook\n"
        "sdk twitter\n"
        "sdk instagram\n"
        "sdk privacyWeb\n"
        "sdk gdprResult 1\n"
        "sdk isTall\n"
        "sdk isGdprRegion\n"
        "sdk versionName\n");
  const e2e::ProgramRun r = runWithSdk({"--tall", "--gdpr-region", "--script", "s.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string version = ZL_E2E_VERSION_NAME;
  const std::string expected[] = {
      std::string("sdk: video init [\"") + ZL_SDK_REWARD_VIDEO_AD_UNIT + "\"]",
      std::string("sdk: score 42 \"") + ZL_SDK_LEADERBOARD_ID + "\"",
      std::string("sdk: mail \"") + ZL_SDK_FEEDBACK_EMAIL + "\" \"\" \"" + ZL_SDK_PRODUCT_NAME + "_ANDROID_" +
          version + "_Feedback\" \"\"",
      std::string("sdk: mail \"") + ZL_SDK_PRIVACY_EMAIL + "\" \"\" \"" + ZL_SDK_PRODUCT_NAME + "_ANDROID_" +
          version + "_PrivacyFeedBack\" \"\"",
      std::string("sdk: page facebook \"") + ZL_SDK_FACEBOOK_PAGE_NAME + "\" \"" + ZL_SDK_FACEBOOK_PAGE_ID +
          "\"",
      std::string("sdk: page twitter \"") + ZL_SDK_TWITTER_HANDLE + "\"",
      std::string("sdk: page instagram \"") + ZL_SDK_INSTAGRAM_HANDLE + "\"",
      std::string("sdk: privacy open \"#\" \"1\" \"#\" \"") + ZL_SDK_PRIVACY_POLICY_URL + "\"",
      "sdk: privacy gdpr-result 1",
      "host: SdkHost: isTall: yes",
      "host: SdkHost: isGdprRegion: yes",
      "host: SdkHost: versionName: \"" + version + "\"",
  };
  std::size_t previous = 0;
  for (const std::string& line : expected) {
    const std::size_t at = expectLine(r.err, line);
    if (at == std::string::npos) continue;
    EXPECT_GE(at, previous) << line << " came too early";
    previous = at;
  }
}

struct BadStep {
  const char* line;
  const char* reason;
};

TEST_F(ZephyrlineWithSdk, BadCallbackAndSdkStepsStopTheScriptWithTheReason) {
  const BadStep cases[] = {
      {"callback reward maybe", "s.txt:2: reward wants finished or notfinished"},
      {"callback gdpr yes", "s.txt:2: gdpr wants one whole number"},
      {"callback ad", "s.txt:2: ad wants show, hide or click"},
      {"callback privacy email", "s.txt:2: privacy wants webstate, deletedata or email, and a text"},
      {"sdk submitScore lots", "s.txt:2: submitScore wants one whole number"},
      {"sdk await later", "s.txt:2: await wants reward or gdpr"},
      {"sdk await reward 0", "s.txt:2: await wants a whole number of seconds from 1 to 3600"},
      {"sdk facebook now", "s.txt:2: facebook takes nothing after it"},
      {"sdk nothing", "s.txt:2: unknown SDK call 'nothing'"},
      {"callback nothing", "s.txt:2: unknown platform callback 'nothing'"},
  };
  for (const BadStep& c : cases) {
    write("s.txt", std::string("wait 1\n") + c.line + "\n");
    const e2e::ProgramRun r = runWithSdk({"--script", "s.txt"});
    EXPECT_EQ(r.status, 2) << c.line;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.line << "\n" << r.err;
  }
}

// What a running session has mapped from the Java VM's library, read from its memory map once
// its standard error holds `ready`; then the session is asked to end.
struct MappedCase {
  const char* what;
  std::vector<std::string> args;
  const char* ready;
  bool mapsJvm;
};

TEST_F(ZephyrlineWithSdk, OnlyASessionThatStartsTheStandInMapsTheJavaVm) {
  const MappedCase cases[] = {
      {"--no-sdk", {"--no-sdk"}, "zephyrline: no SDK (--no-sdk)", false},
      {"with the stand-in", {}, "sdk: started", true},
  };
  for (const MappedCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"--headless", "--data-dir", file("data"), "--frames", "100000000"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    e2e::RunningProgram program =
        start(args, {{"ASAN_OPTIONS", "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"}});
    bool ready = false;
    for (int waited = 0; waited < 1200 && !ready; ++waited) {
      ready = read(".stderr").find(c.ready) != std::string::npos;
      siginfo_t ended{};
      if (waitid(P_PID, program.pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0) break;
      if (!ready) usleep(100000);
    }
    std::ifstream mapsFile("/proc/" + std::to_string(program.pid) + "/maps");
    const std::string maps((std::istreambuf_iterator<char>(mapsFile)), std::istreambuf_iterator<char>());
    kill(program.pid, SIGTERM);
    const e2e::ProgramRun r = finish(program, 60);
    ASSERT_TRUE(ready) << r.err;
    ASSERT_FALSE(maps.empty());
    EXPECT_EQ(maps.find("libjvm.so") != std::string::npos, c.mapsJvm) << maps;
  }
}

struct NoVmCase {
  const char* variable;
  const char* value;
  const char* logged;
};

TEST_F(ZephyrlineWithSdk, ASessionGoesOnWithoutTheSdkWhenTheVmCannotBeHad) {
  const NoVmCase cases[] = {
      {"JAVA_TOOL_OPTIONS", "-XX:+NoSuchOptionOfTheVm", "the Java VM could not be created"},
      {"ZEPHYRLINE_SDK_JAR", "/nonexistent/zephyrline-sdk.jar", "ZEPHYRLINE_SDK_JAR names no file"},
      {"JAVA_HOME", "/nonexistent-jdk",
       "the Java VM could not be loaded from JAVA_HOME (/nonexistent-jdk/lib/server/libjvm.so: "
       "cannot open shared object file"},
  };
  for (const NoVmCase& c : cases) {
    write("s.txt", "wait 2\ndump d.json\n");
    const e2e::ProgramRun r = runWithSdk({"--script", "s.txt"}, {{c.variable, c.value}});
    ASSERT_EQ(r.status, 0) << c.variable << "\n" << r.err;
    EXPECT_NE(r.err.find(c.logged), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("running without the SDK"), std::string::npos) << r.err;
    EXPECT_EQ(readJson("d.json")["frame"], 2);
    EXPECT_TRUE(read("data/challenge").empty());
  }
}

}  // namespace
