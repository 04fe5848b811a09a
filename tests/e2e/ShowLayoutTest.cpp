// --show-layout: one layout file drawn at the visible size at a frame of its timeline, with the
// game's sprite sheets loaded first where the asset folder has them; scripts tap its widgets by
// path and dumps show what each widget shows.
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/Program.hpp"

namespace {

// Two panels with a Button_5 each, as the settings screen has them; a sprite from a sheet that
// fades in over the timeline's 60 frames. Design 1080 x 1920, pictures 64 x 64.
const char* const kLayout = R"({
  "root": {"type": "node", "name": "root", "children": [
    {"type": "panel", "name": "Panel_4", "tag": 4, "percentPosition": [25, 50], "anchor": [0.5, 0.5],
     "size": [300, 300], "children": [
       {"type": "button", "name": "Button_5", "position": [150, 150],
        "normal": {"file": "demo/tile.png"}, "pressed": {"file": "demo/ball.png"}}]},
    {"type": "panel", "name": "Panel_5", "tag": 5, "percentPosition": [75, 50], "anchor": [0.5, 0.5],
     "size": [300, 300], "children": [
       {"type": "button", "name": "Button_5", "tag": 12, "position": [150, 150], "enabled": true,
        "normal": {"file": "demo/tile.png"}, "pressed": {"file": "demo/ball.png"}}]},
    {"type": "sprite", "name": "star", "position": [540, 1600], "scale": 4, "image": {"frame": "star.png"}}
  ]},
  "timeline": {"duration": 60, "tracks": [
    {"node": "star", "property": "opacity", "keyframes": [{"frame": 0, "value": 0}, {"frame": 60, "value": 240}]}]}
})";

const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>star.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{64,64}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{64,64}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict><key>format</key><integer>2</integer></dict>
</dict>
</plist>
)";

class ZephyrlineShowLayout : public e2e::ProgramTest {
 protected:
  // An asset folder with the demo's pictures and one of the game's sheets, "UI/Plist1.plist".
  void makeAssets() {
    for (const char* dir : {"assets", "assets/demo", "assets/UI"})
      ASSERT_EQ(::mkdir(file(dir).c_str(), 0755), 0);
    const std::string tile = slurp(std::string(ZL_E2E_ASSET_DIR) + "/demo/tile.png");
    const std::string ball = slurp(std::string(ZL_E2E_ASSET_DIR) + "/demo/ball.png");
    ASSERT_FALSE(tile.empty() || ball.empty());
    write("assets/demo/tile.png", tile);
    write("assets/demo/ball.png", ball);
    write("assets/UI/Plist1.png", ball);
    write("assets/UI/Plist1.plist", kSheet);
    write("l.csb", kLayout);
  }
  static std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  e2e::ProgramRun show(std::vector<std::string> args) {
    std::vector<std::string> all = {"--show-layout", "l.csb", "--assets", file("assets")};
    all.insert(all.end(), args.begin(), args.end());
    return runHeadless(all);
  }
};

TEST_F(ZephyrlineShowLayout, TheLayoutIsDrawnAtTheVisibleSizeAtTheTimelinesFrame) {
  makeAssets();
  const e2e::ProgramRun r = show({"--frame", "30", "--dump", "d.json", "--screenshot", "s.png"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json d = readJson("d.json");
  EXPECT_EQ(d["frame"], 1);  // headless, one frame unless told otherwise
  const nlohmann::json* root = e2e::findNode(d["scene"], "root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ((*root)["size"], nlohmann::json::parse("[1080.0, 1920.0]"));
  const nlohmann::json* panel = e2e::findNode(d["scene"], "Panel_5");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ((*panel)["position"], nlohmann::json::parse("[810.0, 960.0]"));  // percent of the visible size
  EXPECT_EQ((*panel)["type"], "Panel");
  const nlohmann::json& button = (*panel)["children"][0];
  EXPECT_EQ(button["type"], "Button");
  EXPECT_EQ(button["file"], "demo/tile.png");
  EXPECT_EQ(button["enabled"], true);
  EXPECT_EQ(button["touchEnabled"], true);
  const nlohmann::json* star = e2e::findNode(d["scene"], "star");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ((*star)["frame"], "star.png");  // from the game's sheet UI/Plist1.plist
  EXPECT_EQ((*star)["opacity"], 120);       // frame 30 of a fade from 0 to 240 over 60

  // The star at half strength over the black, at (540, 1600) design, (270, 160) in the picture.
  const e2e::Picture shot = readPicture("s.png");
  ASSERT_EQ(shot.width, 540);
  const e2e::Picture::Pixel half = shot.at(270, 160);
  ASSERT_EQ(show({"--frame", "60", "--screenshot", "full.png"}).status, 0);
  const e2e::Picture::Pixel full = readPicture("full.png").at(270, 160);
  ASSERT_EQ(show({"--screenshot", "none.png"}).status, 0);  // frame 0: not there yet
  const e2e::Picture::Pixel none = readPicture("none.png").at(270, 160);
  EXPECT_EQ(none.r + none.g + none.b, 0);
  EXPECT_GT(half.r + half.g + half.b, 60);
  EXPECT_GT(full.r + full.g + full.b, half.r + half.g + half.b + 60);
}

TEST_F(ZephyrlineShowLayout, TheGamesOwnLayoutsShowTheFramesOfItsSheets) {
  // The home screen from the build's asset folder, as whoever edits it looks at it.
  const e2e::ProgramRun r = runHeadless({"--show-layout", "homepage.csb", "--dump", "d.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("no sprite frame"), std::string::npos) << r.err;  // every frame it names is there
  const nlohmann::json scene = readJson("d.json")["scene"];
  const nlohmann::json* shop = e2e::findNode(scene, "Button_3");
  ASSERT_NE(shop, nullptr) << scene.dump();
  EXPECT_EQ((*shop)["type"], "Button");
  EXPECT_TRUE(shop->contains("frame")) << shop->dump();
}

TEST_F(ZephyrlineShowLayout, ScriptsPressWidgetsByPathAndTag) {
  makeAssets();
  write("s.txt",
        "press Panel_5/Button_5\nwait 1\ndump five.json\nrelease\n"
        "press @4/Button_5\nwait 1\ndump four.json\nrelease Panel_5/@12\n"
        "press @12\nwait 1\ndump tagged.json\nrelease\n");
  const e2e::ProgramRun r = show({"--script", "s.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A pressed button shows its pressed picture; the Button_5 of the other panel does not.
  auto looks = [this](const std::string& dump) {
    const nlohmann::json scene = readJson(dump)["scene"];
    const nlohmann::json* four = e2e::findNode(scene, "Panel_4");
    const nlohmann::json* five = e2e::findNode(scene, "Panel_5");
    if (four == nullptr || five == nullptr) return std::string("<no panels>");
    return (*four)["children"][0]["file"].get<std::string>() + " " +
           (*five)["children"][0]["file"].get<std::string>();
  };
  EXPECT_EQ(looks("five.json"), "demo/tile.png demo/ball.png");
  EXPECT_EQ(looks("four.json"), "demo/ball.png demo/tile.png");
  EXPECT_EQ(looks("tagged.json"), "demo/tile.png demo/ball.png");
}

TEST_F(ZephyrlineShowLayout, WhatCannotBeFoundIsNamed) {
  makeAssets();
  const struct {
    const char* script;
    const char* says;
  } cases[] = {
      {"tap Panel_4/Button_9\n", "s.txt:1: no node named 'Button_9' below 'Panel_4' in the running scene"},
      {"tap Panel_4/@12\n", "s.txt:1: no node tagged 12 below 'Panel_4' in the running scene"},
      {"wait 1\npress @7\n", "s.txt:2: no node tagged 7 in the running scene"},
      {"tap Panel_4//Button_5\n", "s.txt:1: tap: node path 'Panel_4//Button_5' has an empty step"},
  };
  for (const auto& c : cases) {
    write("s.txt", c.script);
    const e2e::ProgramRun r = show({"--script", "s.txt"});
    EXPECT_EQ(r.status, 2) << c.script << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }

  // A missing layout file stops the run; a sheet the asset folder lacks leaves its frames out.
  const e2e::ProgramRun missing = runHeadless({"--show-layout", "nothing.csb"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot show the layout nothing.csb"), std::string::npos) << missing.err;
  const e2e::ProgramRun noSheet = runHeadless({"--show-layout", "l.csb", "--dump", "d.json"});
  ASSERT_EQ(noSheet.status, 0) << noSheet.err;
  EXPECT_NE(noSheet.err.find("star.png"), std::string::npos) << noSheet.err;
  const nlohmann::json dump = readJson("d.json");
  const nlohmann::json* star = e2e::findNode(dump["scene"], "star");
  ASSERT_NE(star, nullptr);
  EXPECT_FALSE(star->contains("frame"));
}

}  // namespace
