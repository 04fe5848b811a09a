/*
 * Runs parsed scripts against a target that records calls instead of driving an app. Each call to
 * beforeFrame() carries out the steps due before the next frame and says whether a frame is
 * needed, the script is finished or it has failed. runToEnd() plays the part of the frame loop and
 * advances the target's frame counter, so every log line begins with the number of the frame that
 * was about to run. Comparing the log with an expected list therefore checks both the order of the
 * steps and their timing.
 */
#include "host/desktop/driver/ScriptRunner.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using host::ScriptRunner;
using Status = ScriptRunner::Status;

/// Writes down what the script does, each with the frame that is about to run.
class RecordingTarget : public host::ScriptTarget {
 public:
  void touchBegan(const engine::Vec2& p) override { note("began", p); }
  void touchMoved(const engine::Vec2& p) override { note("moved", p); }
  void touchEnded(const engine::Vec2& p) override { note("ended", p); }
  void backKey() override { note("back"); }
  void enterBackground() override { note("background"); }
  void enterForeground() override { note("foreground"); }
  // The returned text is the error, and an empty one means success. The call is logged before it
  // fails, so the log shows failed attempts too.
  std::string screenshot(const std::string& path) override {
    note("screenshot " + path);
    return path == "bad.png" ? "cannot write bad.png" : "";
  }
  std::string dump(const std::string& path) override {
    note("dump " + path);
    return "";
  }
  std::string callback(const std::string& name, const std::vector<std::string>& args) override {
    std::string text = "callback " + name;
    for (const std::string& a : args) text += " " + a;
    note(text);
    return "";
  }
  // Lookups are not logged. A missing node leaves `centre` untouched and reports the path, which
  // the tests expect to find in the runner's error.
  std::string nodeCentre(const std::string& path, engine::Vec2& centre) override {
    const auto found = nodes.find(path);
    if (found == nodes.end()) return "no node named '" + path + "'";
    centre = found->second;
    return "";
  }

  // A bool is logged through its number, so true reads "bool 1".
  void setProfileValue(const engine::UserDefault::Entry& entry) override {
    note("profile " + entry.key + (entry.isBool ? " bool " : " int ") + std::to_string(entry.value));
  }
  void deleteProfileValue(const std::string& key) override { note("profile delete " + key); }

  void note(const std::string& what) { log.push_back(std::to_string(frame) + " " + what); }
  // Coordinates lose their fraction here, which is why the scripts in these tests use whole
  // numbers.
  void note(const std::string& what, const engine::Vec2& p) {
    note(what + " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
  }

  // Advanced by runToEnd(), not by the runner, so a target needs a fresh counter for each script.
  int frame = 1;  // the frame about to run
  std::map<std::string, engine::Vec2> nodes;
  std::vector<std::string> log;
};

/// Runs frames until the script finishes or fails; returns the number of frames run.
int runToEnd(ScriptRunner& runner, RecordingTarget& target, Status& last) {
  int frames = 0;
  for (;;) {
    // Steps run inside this call, before the counter moves on, so their log lines carry the number
    // of the coming frame. There is no limit on the loop: a runner that kept asking for frames
    // would hang the test.
    last = runner.beforeFrame();
    if (last != Status::NeedsFrame) return frames;
    ++frames;
    ++target.frame;
  }
}

std::vector<host::ScriptStep> steps(const std::string& text) {
  // No callback check is passed, so scripts may use made-up callback names such as "x".
  host::ParsedScript s = host::parseScript(text, nullptr);
  EXPECT_TRUE(s.ok) << s.error;
  return s.steps;
}

TEST(ScriptRunner, StepsTakeTheirFramesAndInputGoesInBeforeTheFrame) {
  RecordingTarget target;
  target.nodes["button"] = engine::Vec2(100, 200);
  // The wait takes frames 1 and 2, the taps 3 to 6 with one frame for the press and one for the
  // lift, and press, move and release take 7 to 9. The three app events share frame 10, and the
  // screenshot and callback come before frame 11, which is not run: ten frames in all.
  ScriptRunner runner(steps("dump a.json\nwait 2\ntap 10 20\ntap button\npress 5 6\nmove 7 8\nrelease\n"
                            "background\nforeground\nback\nwait 0\nscreenshot b.png\ncallback x 1 2\n"),
                      target);
  Status last{};
  const int frames = runToEnd(runner, target, last);
  EXPECT_EQ(last, Status::Finished);
  EXPECT_TRUE(runner.isFinished());
  EXPECT_EQ(frames, 2 + 2 + 2 + 3 + 1);
  const std::vector<std::string> expected = {
      "1 dump a.json", "3 began 10,20",       "4 ended 10,20",    "5 began 100,200", "6 ended 100,200",
      "7 began 5,6",   "8 moved 7,8",         "9 ended 7,8",      "10 background",   "10 foreground",
      "10 back",       "11 screenshot b.png", "11 callback x 1 2"};
  EXPECT_EQ(target.log, expected);
  EXPECT_EQ(runner.beforeFrame(), Status::Finished);  // stays finished
}

TEST(ScriptRunner, AMissingNodeOrAFailingStepStopsTheScriptWithItsLine) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
    int framesBefore;
  };
  const Case cases[] = {
      {"wait 3\n\ntap nowhere\nwait 5\n", 3, "no node named 'nowhere'", 3},
      {"wait 1\nscreenshot bad.png\nwait 5\n", 2, "cannot write bad.png", 1},
  };
  for (const Case& c : cases) {
    RecordingTarget target;
    ScriptRunner runner(steps(c.text), target);
    Status last{};
    EXPECT_EQ(runToEnd(runner, target, last), c.framesBefore);
    EXPECT_EQ(last, Status::Failed);
    EXPECT_EQ(runner.errorLine(), c.line);
    EXPECT_NE(runner.error().find(c.reason), std::string::npos) << runner.error();
    // A failure lasts: asking again gives the same status and does not move on to the next step.
    EXPECT_EQ(runner.beforeFrame(), Status::Failed);
    EXPECT_FALSE(runner.isFinished());
  }
}

// A target that also makes SDK calls; the plain RecordingTarget has none.
class SdkTarget : public RecordingTarget {
 public:
  // Like screenshot(), logs first and then fails for one chosen name, so that a refusal can be
  // told from a call that was not made.
  std::string sdkCall(const std::string& name, const std::vector<std::string>& args) override {
    std::string text = "sdk " + name;
    for (const std::string& a : args) text += " " + a;
    note(text);
    return name == "refused" ? "refused by the SDK" : "";
  }
};

TEST(ScriptRunner, SdkCallsTakeNoFrameAndATargetWithoutAnSdkRefusesThem) {
  SdkTarget withSdk;
  ScriptRunner runner(steps("sdk showRewardVideo\nsdk await reward 5\nwait 1\nsdk refused\nwait 3\n"),
                      withSdk);
  Status last{};
  EXPECT_EQ(runToEnd(runner, withSdk, last), 1);
  EXPECT_EQ(last, Status::Failed);
  EXPECT_EQ(runner.errorLine(), 4);
  EXPECT_EQ(runner.error(), "refused by the SDK");
  EXPECT_EQ(withSdk.log,
            (std::vector<std::string>{"1 sdk showRewardVideo", "1 sdk await reward 5", "2 sdk refused"}));

  // This target does not override sdkCall(), so the answer comes from the ScriptTarget base class.
  // The script parses, as no name check is passed, and fails only when the step is reached.
  RecordingTarget withoutSdk;
  ScriptRunner refused(steps("wait 2\nsdk copy\n"), withoutSdk);
  EXPECT_EQ(runToEnd(refused, withoutSdk, last), 2);
  EXPECT_EQ(last, Status::Failed);
  EXPECT_EQ(refused.errorLine(), 2);
  EXPECT_NE(refused.error().find("no platform SDK to call 'copy'"), std::string::npos) << refused.error();
}

TEST(ScriptRunner, AReleaseLiftsWhereTheFingerIsOrAtItsTarget) {
  RecordingTarget target;
  // The whole path is one key in the map: the runner hands it over as written, and walking down
  // the tree is left to the target.
  target.nodes["Panel_5/Button_5"] = engine::Vec2(100, 200);
  // The first release names a node and lifts at 100,200 although the press was at 5,6. The last
  // one names an unknown node: the press before it has used frame 7, so seven frames have run, and
  // no "ended" is logged for that finger.
  ScriptRunner runner(steps("press 5 6\nrelease Panel_5/Button_5\ntap Panel_5/Button_5\npress 1 2\n"
                            "release 30 40\npress 7 8\nrelease Panel_4/Button_5\n"),
                      target);
  Status last{};
  EXPECT_EQ(runToEnd(runner, target, last), 7);
  EXPECT_EQ(last, Status::Failed);
  EXPECT_EQ(runner.errorLine(), 7);
  EXPECT_EQ(runner.error(), "no node named 'Panel_4/Button_5'");
  const std::vector<std::string> expected = {"1 began 5,6",     "2 ended 100,200", "3 began 100,200",
                                             "4 ended 100,200", "5 began 1,2",     "6 ended 30,40",
                                             "7 began 7,8"};
  EXPECT_EQ(target.log, expected);
}

TEST(ScriptRunner, ProfileStepsTakeNoFrame) {
  RecordingTarget target;
  ScriptRunner runner(
      steps("profile set soundOff true\nprofile set bestScore -41\nwait 1\nprofile delete bestScore\n"),
      target);
  Status last{};
  // Only "wait 1" costs a frame, so both sets are logged at frame 1 and the delete at frame 2.
  EXPECT_EQ(runToEnd(runner, target, last), 1);
  EXPECT_EQ(last, Status::Finished);
  EXPECT_EQ(target.log, (std::vector<std::string>{"1 profile soundOff bool 1", "1 profile bestScore int -41",
                                                  "2 profile delete bestScore"}));
}

TEST(ScriptRunner, AnEmptyScriptIsFinishedAtOnce) {
  RecordingTarget target;
  ScriptRunner runner({}, target);
  // Holds before the first beforeFrame(), so a caller can test for the end without asking for a
  // frame.
  EXPECT_TRUE(runner.isFinished());
  EXPECT_EQ(runner.beforeFrame(), Status::Finished);
}

}  // namespace
