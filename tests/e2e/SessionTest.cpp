// Scripted headless sessions of the host's driver, on the engine's demo scene (--demo): touches
// reach the scene and dumps show it; bad scripts stop with the line; recordings replay to the same
// dump. The game's own sessions are in GameSessionTest.cpp.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/platform/FileUtils.hpp"
#include "engine/storage/UserDefault.hpp"
#include "tests/e2e/Program.hpp"

namespace {

using e2e::ProgramTest;

using ZephyrlineSession = ProgramTest;

// Reads the text of the node named "status" in a dump. The two markers keep a missing node and a
// node without text apart in a failed comparison, so a test fails with a readable value and no
// null pointer is followed. The dump must have a "scene" entry, since a const json object cannot
// supply a missing key.
std::string status(const nlohmann::json& dump) {
  const nlohmann::json* node = e2e::findNode(dump["scene"], "status");
  return node != nullptr ? node->value("text", "<no text>") : "<no status>";
}

TEST_F(ZephyrlineSession, TouchesChangeWhatTheDumpShows) {
  write("s.txt",
        "# two taps, one of them on the button found by name\n"
        "wait 10\n"
        "dump before.json\n"
        "tap 540 1400\n"
        "wait 5\n"
        "dump after.json\n"
        "tap button\n"
        "wait 2\n"
        "back\n");
  // The script is shorter than --frames, so the end dump is made at frame 30. The dumps the script
  // asks for are made as it goes, at the frames reached by then.
  const e2e::ProgramRun r =
      runHeadless({"--demo", "--script", "s.txt", "--dump", "end.json", "--frames", "30"});
  ASSERT_EQ(r.status, 0) << r.err;

  const nlohmann::json before = readJson("before.json"), after = readJson("after.json"),
                       end = readJson("end.json");
  EXPECT_EQ(before["frame"], 10);
  EXPECT_EQ(status(before), "Tap anywhere");
  EXPECT_EQ(before["gameState"], 0);  // the game's state, untouched by the demo
  EXPECT_EQ(before["score"], 0);
  EXPECT_TRUE(before["profile"].is_object());
  EXPECT_EQ(before["scene"]["size"], nlohmann::json::array({1080.0, 1920.0}));

  // 10 frames waited before the first dump, 2 for the tap and 5 waited after it make 17.
  EXPECT_EQ(after["frame"], 17);  // a tap takes two frames
  EXPECT_EQ(status(after), "Taps: 1");
  // The burst of the start is still going; the touch made a second one where it landed.
  EXPECT_EQ(e2e::countNodes(before["scene"], "burst"), 1);
  ASSERT_EQ(e2e::countNodes(after["scene"], "burst"), 2);
  // Only the scene's direct children are gathered, in the order the dump lists them, so the
  // comparison below also fixes that order: the burst of the start first, then the one at the
  // tap's (540, 1400).
  nlohmann::json burstPositions = nlohmann::json::array();
  for (const nlohmann::json& child : after["scene"]["children"]) {
    if (child["name"] == "burst") burstPositions.push_back(child["position"]);
  }
  EXPECT_EQ(burstPositions, nlohmann::json::parse("[[540.0, 1000.0], [540.0, 1400.0]]"));

  // 17 frames up to the second dump, 2 for the tap on the button, 2 waited and 1 for the back key
  // make the 22.
  EXPECT_EQ(end["frame"], 30);  // the script took 22 frames; --frames adds the rest
  EXPECT_EQ(status(end), "Back key");

  const nlohmann::json* title = e2e::findNode(end["scene"], "title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ((*title)["type"], "Label");
  EXPECT_EQ((*title)["text"], "Zephyrline");
  const nlohmann::json* ball = e2e::findNode(before["scene"], "ball0");
  const nlohmann::json* ballLater = e2e::findNode(end["scene"], "ball0");
  // Both pointers lead into before and end, which have to outlive them. The check guards the
  // dereferences below: a ball missing from either dump ends the test here.
  ASSERT_TRUE(ball && ballLater);
  EXPECT_NE((*ball)["position"], (*ballLater)["position"]);  // the actions run
}

TEST_F(ZephyrlineSession, TheDumpShowsEachNodesPictureTransformAndProgress) {
  const e2e::ProgramRun r = runHeadless({"--demo", "--frames", "60", "--dump", "d.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A copy of the scene, held by the test: the pointers findNode returns lead into it and stay
  // valid until the test ends.
  const nlohmann::json scene = readJson("d.json")["scene"];
  EXPECT_EQ(scene["type"], "DemoScene");
  const nlohmann::json* ring = e2e::findNode(scene, "ring");
  const nlohmann::json* tile = e2e::findNode(scene, "tile");
  const nlohmann::json* ball = e2e::findNode(scene, "ball1");
  ASSERT_TRUE(ring && tile && ball);
  EXPECT_EQ((*ring)["type"], "ProgressTimer");
  EXPECT_EQ((*ring)["file"], "demo/ring.png");
  // 60 frames count as one second, a quarter of the fill. One frame is worth about 0.42 percent,
  // so the tolerance of 0.5 lets the timer be a single frame early or late and no more.
  EXPECT_NEAR((*ring)["percentage"].get<double>(), 25.0, 0.5);  // a second of its 4 s fill
  EXPECT_EQ((*tile)["file"], "demo/tile.png");
  EXPECT_EQ((*tile)["scale"], nlohmann::json::parse("[2.0, 2.0]"));
  EXPECT_EQ((*ball)["file"], "demo/ball.png");
  EXPECT_EQ((*ball)["color"], nlohmann::json::parse("[255, 170, 60]"));
  EXPECT_NE((*ball)["rotation"], 0.0);  // turning
  EXPECT_EQ((*ball)["scale"], nlohmann::json::parse("[1.5, 1.5]"));
  EXPECT_FALSE(ball->contains("enabled"));  // no widget
}

// The finger goes down on the button, moves off to (100, 100) and lifts there. The count still
// stands at 1, so lifting elsewhere does not take the press back.
TEST_F(ZephyrlineSession, APressOnTheButtonCountsAsAButtonPress) {
  write("s.txt", "press button\nwait 3\nmove 100 100\nrelease\n");
  const e2e::ProgramRun r = runHeadless({"--demo", "--script", "s.txt", "--dump", "d.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json d = readJson("d.json");
  // Press, move and release take one frame each, and the wait adds 3. Without --frames the session
  // ends with its script.
  EXPECT_EQ(d["frame"], 6);
  EXPECT_EQ(status(d), "Button: 1");
}

TEST_F(ZephyrlineSession, BackgroundStopsTheEngineAndForegroundBringsItBack) {
  // Two counters are compared here. "frame" goes on through the ten frames spent in the
  // background, 5 + 10 = 15, while "engineFrames" stays at 5. After the return both grow by one,
  // to 16 and 6, so background and foreground take no frame themselves.
  write("s.txt", "wait 5\nbackground\nwait 10\ndump away.json\nforeground\nwait 1\n");
  const e2e::ProgramRun r = runHeadless({"--demo", "--script", "s.txt", "--dump", "d.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json away = readJson("away.json"), back = readJson("d.json");
  EXPECT_EQ(away["frame"], 15);
  EXPECT_EQ(away["engineFrames"], 5);
  EXPECT_EQ(back["frame"], 16);
  EXPECT_EQ(back["engineFrames"], 6);
  EXPECT_EQ(status(back), "Welcome back");
  // Headless the sound is silent: no device is opened for it.
  EXPECT_NE(r.err.find("audio: silent"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("audio open"), std::string::npos) << r.err;
}

TEST_F(ZephyrlineSession, ABadScriptLineStopsTheRunWithItsNumber) {
  const struct {
    const char* script;
    const char* says;
  } cases[] = {
      {"wait 2\n# fine so far\nhop 3\n", "s.txt:3: unknown step 'hop'"},
      {"wait 2\ntap 1\n\ntap x y\n", "s.txt:4: tap wants two numbers"},
      {"release\n", "s.txt:1: release without a finger down"},
      {"wait 1\ncallback noSuchCallback\n", "s.txt:2: unknown platform callback 'noSuchCallback'"},
      {"wait 3\ntap nothingCalledThis\nwait 100\n", "s.txt:2: no node named 'nothingCalledThis'"},
      {"wait 1\ndump /nonexistent/d.json\n", "s.txt:2: cannot write the dump /nonexistent/d.json"},
      {"wait 1\nscreenshot /dev/full\n", "s.txt:2: cannot write the screenshot /dev/full"},
      {"wait 1\nprofile set best\xff 1\n", "s.txt:2: profile set: key 'best\\xFF' is not UTF-8"},
  };
  for (const auto& c : cases) {
    write("s.txt", c.script);
    // The cases share the name never.json. Since no case may write it, a file left by one would
    // also fail those after it.
    const e2e::ProgramRun r = runHeadless({"--script", "s.txt", "--dump", "never.json"});
    EXPECT_EQ(r.status, 2) << c.script << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(read("never.json"), "");  // the run stopped: no end-of-session dump
  }
}

TEST_F(ZephyrlineSession, TheDumpListsTheProfile) {
  // A profile as a previous run left it.
  engine::FileUtils::getInstance()->setWritablePath(file("data"));
  // The order of this setup matters: path and folder come first, then the reset drops whatever
  // instance the test process held, so the next getInstance starts on this folder. The second
  // reset, after the values are set, lets go of the store before the program runs on it.
  ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectories(file("data")));
  engine::UserDefault::resetInstance();
  engine::UserDefault::getInstance()->setIntegerForKey("bestScore", 41);
  engine::UserDefault::getInstance()->setBoolForKey("soundOff", true);
  engine::UserDefault::resetInstance();

  const e2e::ProgramRun r = runHeadless({"--frames", "2", "--dump", "d.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readJson("d.json")["profile"], nlohmann::json::parse(R"({"bestScore": 41, "soundOff": true})"));
}

TEST_F(ZephyrlineSession, AProfileFileReplacesTheStoreAndScriptStepsChangeIt) {
  // What a previous run left, which the file replaces.
  engine::FileUtils::getInstance()->setWritablePath(file("data"));
  ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectories(file("data")));
  engine::UserDefault::resetInstance();
  engine::UserDefault::getInstance()->setIntegerForKey("stale", 3);
  engine::UserDefault::resetInstance();

  // The key order in this file matters for the recording checked below, which is compared as text
  // and keeps the order given here. The dumps are compared as parsed JSON, where the order of keys
  // makes no difference.
  write("p.json", R"({"xinshouguoguan": true, "bestScore": 41, "gold": 7})");
  write("s.txt",
        "wait 2\ndump before.json\nprofile set bestScore 99\nprofile set soundOff false\n"
        "profile delete gold\ndump after.json\nwait 1\n");
  // The demo, which keeps nothing in the profile itself.
  const e2e::ProgramRun r = runHeadless(
      {"--demo", "--profile", "p.json", "--script", "s.txt", "--record", "r.rec", "--dump", "end.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readJson("before.json")["profile"],
            nlohmann::json::parse(R"({"bestScore": 41, "gold": 7, "xinshouguoguan": true})"));
  const nlohmann::json changed =
      nlohmann::json::parse(R"({"bestScore": 99, "soundOff": false, "xinshouguoguan": true})");
  EXPECT_EQ(readJson("after.json")["profile"], changed);
  // Two profile-set steps and a profile-delete lie between the dumps, and the count is still the 2
  // of the first wait.
  EXPECT_EQ(readJson("after.json")["frame"], 2);  // profile steps take no frame
  EXPECT_EQ(readJson("end.json")["profile"], changed);

  // The recording holds the profile it started from and the steps, so a replay into another
  // data folder, whatever it holds, ends with the same profile.
  const std::string recording = read("r.rec");
  EXPECT_NE(recording.find("profile {\"xinshouguoguan\":true,\"bestScore\":41,\"gold\":7}\n"),
            std::string::npos)
      << recording;
  // A recorded step carries the number of the frame about to run: after two frames waited, the
  // profile steps belong to frame 3.
  EXPECT_NE(recording.find("3 profile-set bestScore 99\n"), std::string::npos) << recording;
  EXPECT_NE(recording.find("3 profile-delete gold\n"), std::string::npos) << recording;
  // No --profile is given here, and data2 is not the folder of the first run, so the profile can
  // only come from the recording.
  const e2e::ProgramRun replayed =
      runHeadless({"--demo", "--replay", "r.rec", "--dump", "replayed.json"}, "data2");
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(readJson("replayed.json")["profile"], changed);

  // {} is a fresh profile.
  write("fresh.json", "{}");
  // This run uses the default data folder again, where the first run left its changed profile. An
  // empty result therefore shows that {} clears what was stored, not just that nothing was added.
  ASSERT_EQ(
      runHeadless({"--demo", "--profile", "fresh.json", "--frames", "1", "--dump", "fresh-dump.json"}).status,
      0);
  EXPECT_EQ(readJson("fresh-dump.json")["profile"], nlohmann::json::object());
}

TEST_F(ZephyrlineSession, TheGameStartsFromTheGivenProfile) {
  // A player who passed the tutorial sees the round with the home screen above it; a fresh one
  // the tutorial. Two seconds: the logo, then the main scene.
  auto layersAfterStart = [this](const char* profile) {
    // Runs the game on the given profile and returns the names of the layers of interest, each
    // followed by a space, in the order a parent-first walk of the scene meets them. Each call
    // replaces the whole profile, so the second is not affected by what the first stored.
    write("p.json", profile);
    const e2e::ProgramRun r = runHeadless({"--profile", "p.json", "--frames", "120", "--dump", "d.json"});
    // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a lambda that returns
    // a string cannot do.
    EXPECT_EQ(r.status, 0) << r.err;
    std::string types;
    // A std::function, because the lambda calls itself by name and needs a declared type for that.
    // Other layers add nothing to the result, but their children are still visited.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
      const std::string type = node.value("type", "");
      if (type == "gameLayer" || type == "homeLayer" || type == "helpGameLayer") types += type + " ";
      if (node.contains("children"))
        for (const nlohmann::json& child : node["children"]) walk(child);
    };
    walk(readJson("d.json")["scene"]);
    return types;
  };
  EXPECT_EQ(layersAfterStart(R"({"xinshouguoguan": true})"), "gameLayer homeLayer ");
  EXPECT_EQ(layersAfterStart("{}"), "helpGameLayer ");
}

TEST_F(ZephyrlineSession, ABadProfileFileStopsTheRunBeforeTheStoreIsTouched) {
  engine::FileUtils::getInstance()->setWritablePath(file("data"));
  ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectories(file("data")));
  engine::UserDefault::resetInstance();
  engine::UserDefault::getInstance()->setIntegerForKey("kept", 1);
  engine::UserDefault::resetInstance();
  // 100,000 nested arrays against a limit of 64 levels: the run has to end with its message and
  // status 2, not by running out of stack. The string must outlive the table below, which keeps a
  // pointer into it.
  const std::string deep = "{\"gold\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {nullptr, "cannot read the profile p.json"},
      {"{\"bestScore\": ", "p.json: not JSON"},
      {"[]", "p.json: wants one JSON object"},
      {R"({"gold": 10, "bestScore": "41"})", "p.json: key 'bestScore': wants true, false or a whole number"},
      {deep.c_str(), "p.json: values nested more than 64 levels deep"},
  };
  for (const auto& c : cases) {
    // Removed before every case, so that the one without text meets a missing file. Failure to
    // remove is ignored, as there is nothing to remove the first time.
    std::remove(file("p.json").c_str());
    if (c.text != nullptr) write("p.json", c.text);
    const e2e::ProgramRun r = runHeadless({"--profile", "p.json", "--frames", "1", "--dump", "d.json"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(read("d.json"), "");
  }
  // The store is as it was: nothing of a refused file went in, nothing was deleted.
  const std::vector<engine::UserDefault::Entry> entries = engine::UserDefault::getInstance()->getAllEntries();
  // One refused file has a valid "gold" before its bad "bestScore". Had its keys been stored as
  // they were read, "gold" would be a second entry here.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].key, "kept");
  engine::UserDefault::resetInstance();
}

// A profile file the data folder cannot take (a disk too full for it, something in the way of the
// store's log) stops the run with status 1 before it starts, and the store keeps the profile it
// held, whole: the file is saved in one transaction or not at all.
TEST_F(ZephyrlineSession, AProfileFileTheDataFolderCannotTakeStopsTheRun) {
  // 3,000 keys make a text of about 51 KB, more than the 48 KiB limit of the first case. It is
  // written by the test itself, before any limit is set.
  std::string big = "{\"xinshouguoguan\": true";
  for (int i = 0; i < 3000; ++i) big += ", \"key_" + std::to_string(i) + "\": " + std::to_string(i);
  write("p.json", big + "}");
  // SQLite names its write-ahead log after the database with "-wal" added, so a folder of that
  // name keeps the log from being created.
  const std::string store = file("data/UserDefault.sqlite");
  const struct {
    const char* what;
    std::size_t fileSizeLimit;
    bool folderAtTheLog;
  } cases[] = {
      {"a disk too full for the profile", 48 * 1024, false},
      {"a folder where the store's log goes", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    (void)!std::system(("rm -rf '" + file("data") + "'").c_str());
    engine::FileUtils::getInstance()->setWritablePath(file("data"));
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectories(file("data")));
    engine::UserDefault::resetInstance();
    engine::UserDefault::getInstance()->setIntegerForKey("kept", 1);
    engine::UserDefault::resetInstance();
    // Only after "kept" is stored and the instance is dropped, or the folder would be in the way
    // of this setup too.
    if (c.folderAtTheLog) {
      ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectories(store + "-wal"));
    }

    // Set for this one run and put back to 0, which means no limit, right after it, so that no
    // later run inherits it.
    m_fileSizeLimit = c.fileSizeLimit;
    const e2e::ProgramRun r = runHeadless({"--profile", "p.json", "--frames", "1", "--dump", "d.json"});
    m_fileSizeLimit = 0;
    // Status 1 here, where the profile itself is good and the folder cannot take it. A profile
    // that is refused for its content ends with 2.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot save the profile p.json in the data folder"), std::string::npos) << r.err;
    EXPECT_EQ(read("d.json"), "");

    // The folder has to go before the test opens the store to look at it, since it would block
    // this process as it blocked the program.
    if (c.folderAtTheLog) (void)!std::system(("rm -rf '" + store + "-wal'").c_str());
    const std::vector<engine::UserDefault::Entry> entries =
        engine::UserDefault::getInstance()->getAllEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "kept");
    // Lets go of the store before the next case deletes the data folder beneath it.
    engine::UserDefault::resetInstance();
  }
}

// A key that is not UTF-8, let into the profile by an older build, shows escaped in a dump.
TEST_F(ZephyrlineSession, AProfileKeyThatIsNotUtf8ShowsEscapedInTheDump) {
  engine::FileUtils::getInstance()->setWritablePath(file("data"));
  ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectories(file("data")));
  engine::UserDefault::resetInstance();
  // Set directly through the store, because the script step "profile set" refuses such a key.
  engine::UserDefault::getInstance()->setIntegerForKey("best\xff", 41);
  engine::UserDefault::resetInstance();
  const e2e::ProgramRun r = runHeadless({"--frames", "2", "--dump", "d.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // JSON text is UTF-8, so the raw byte cannot stand in it. The key looked up here has the four
  // characters \xFF in place of that one byte.
  EXPECT_EQ(readJson("d.json")["profile"]["best\\xFF"], 41);
}

TEST_F(ZephyrlineSession, ATallScreenShowsANarrowerDesign) {
  const e2e::ProgramRun r =
      runHeadless({"--tall", "--frames", "1", "--dump", "d.json", "--screenshot", "s.png"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json size = readJson("d.json")["scene"]["size"];
  // The full design height of 1920 fits the picture's 1170 pixels, and the width follows at the
  // same scale: 540 * 1920 / 1170 is about 886.15, against 1080 on the usual screen.
  EXPECT_NEAR(size[0].get<double>(), 540.0 * 1920.0 / 1170.0, 0.01);
  EXPECT_EQ(size[1], 1920.0);
  const e2e::Picture shot = readPicture("s.png");
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 1170);
}

TEST_F(ZephyrlineSession, ARecordedSessionReplaysToTheSameDump) {
  write("s.txt",
        "wait 7\ntap 300 1200\npress 700 900\nmove 720 950\nmove 760 990\nwait 4\nrelease\n"
        "background\nwait 3\nforeground\ntap button\nback\nwait 20\n");
  // Both runs get the same seed and date, as a difference in either could make the dumps differ
  // for reasons that have nothing to do with the replay.
  const std::vector<std::string> clock = {"--seed", "1700000000", "--date", "20240131"};
  std::vector<std::string> recordArgs = {"--demo", "--script", "s.txt",        "--record",
                                         "r.rec",  "--dump",   "recorded.json"};
  recordArgs.insert(recordArgs.end(), clock.begin(), clock.end());
  const e2e::ProgramRun recorded = runHeadless(recordArgs, "data1");
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  const std::string recording = read("r.rec");
  EXPECT_NE(recording.find("seed 1700000000\n"), std::string::npos) << recording;
  // The script waits 7 frames, so its first touch is handed over for frame 8.
  EXPECT_NE(recording.find("8 touch-began 0 300 1200\n"), std::string::npos) << recording;
  EXPECT_NE(recording.find(" background\n"), std::string::npos) << recording;
  EXPECT_NE(recording.find("key-released back\n"), std::string::npos) << recording;

  std::vector<std::string> replayArgs = {"--demo",        "--replay", "r.rec",    "--dump",
                                         "replayed.json", "--record", "again.rec"};
  replayArgs.insert(replayArgs.end(), clock.begin(), clock.end());
  const e2e::ProgramRun replayed = runHeadless(replayArgs, "data2");
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  const std::string a = read("recorded.json"), b = read("replayed.json");
  // A file that is missing reads as an empty string, and two missing dumps would compare equal.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_EQ(read("again.rec"), recording);  // what the replay handed over is the recording itself
  // The back key is the last input of the script, so this text shows that the replay got through
  // all the input and not merely that two short runs agree.
  EXPECT_EQ(status(readJson("replayed.json")), "Back key");
}

// A recording's steps follow a script's rule: a step that fails (here without the SDK stand-in)
// stops the run with exit status 2 and the line, and no dump is written.
TEST_F(ZephyrlineSession, AStepThatFailsStopsAReplayAsItStopsAScript) {
  const struct {
    const char* callback;
    const char* says;
  } cases[] = {
      {"noSuchCallback 1", "unknown platform callback 'noSuchCallback'"},
      {"reward finished", "the platform SDK stand-in is not running"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.callback);
    write("s.txt", std::string("wait 2\ncallback ") + c.callback + "\nwait 2\n");
    const e2e::ProgramRun script = runHeadless({"--script", "s.txt", "--dump", "never.json"});
    EXPECT_EQ(script.status, 2) << script.err;
    EXPECT_NE(script.err.find(std::string("s.txt:2: ") + c.says), std::string::npos) << script.err;
    write("r.rec", std::string("zephyrline-recording 1\nseed none\ndate none\ntall 0\n3 callback ") +
                       c.callback + "\nend 5\n");
    const e2e::ProgramRun replay = runHeadless({"--replay", "r.rec", "--dump", "never.json"});
    EXPECT_EQ(replay.status, 2) << replay.err;
    EXPECT_NE(replay.err.find(std::string("r.rec: line 5: ") + c.says), std::string::npos) << replay.err;
    // One check for both runs, since script and replay were given the same dump name.
    EXPECT_EQ(read("never.json"), "");
  }
}

TEST_F(ZephyrlineSession, ADamagedRecordingIsRefused) {
  write("r.rec", "zephyrline-recording 1\nseed 5\n3 touch-began 0 x 1\n");
  const e2e::ProgramRun r = runHeadless({"--replay", "r.rec"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("r.rec: line 3: touch-began wants"), std::string::npos) << r.err;
}

}  // namespace
