// The UI frames of the sheets "UI/Plist1", "UI/Plist2" and "shop/shopPlist": every frame that a
// layout or a screen's code names has its SVG source, once, with a size.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "tests/assets/LayoutFixture.hpp"

namespace zl::test {
namespace {

const std::set<std::string> kUiSheets = {"UI/Plist1", "UI/Plist2", "shop/shopPlist"};

/// Frames that the screens' code loads by name (not through a layout).
const char* const kCodeFrames[] = {
    "UI/OK.png",           // the tutorial's OK button
    "UI/onclick.png",      // the revive countdown ring
    "UI/Sound off.png",    // the sound switch, off
    "UI/Sound (alt).png",  // the sound switch, on
};

const char* const kLayouts[] = {
    "gameLayer",          "onclickEffect", "homepage",  "fadeoutLayer", "missionLayer",
    "unlockMissionLayer", "shop",          "RoleItem",  "gameover",     "waitAdLayer",
    "pauseLayer",         "Setting",       "gdprLayer", "attLayer"};

std::map<std::string, std::string> uiFrameSheets() {
  std::map<std::string, std::string> sheets;
  for (const SheetFrame& frame : sheetFrames()) {
    if (kUiSheets.count(frame.sheet)) sheets.emplace(frame.name, frame.sheet);
  }
  return sheets;
}

TEST(UiFrames, EveryFrameTheCodeNamesHasItsSource) {
  const auto sheets = uiFrameSheets();
  for (const char* name : kCodeFrames) EXPECT_EQ(sheets.count(name), 1u) << name;
}

TEST(UiFrames, EveryFrameALayoutNamesHasItsSource) {
  const auto sheets = uiFrameSheets();
  for (const char* layout : kLayouts) {
    std::ifstream in(layoutSource(layout));
    std::stringstream text;
    text << in.rdbuf();
    auto doc = engine::LayoutDocument::parse(text.str(), std::string(layout) + ".csb");
    ASSERT_NE(doc, nullptr) << layout;
    std::function<void(const engine::LayoutNodeDesc&)> walk = [&](const engine::LayoutNodeDesc& node) {
      for (const engine::LayoutImage* image : {&node.image, &node.normal, &node.pressed, &node.disabled}) {
        if (image->name.empty()) continue;
        // Head frames belong to the head sheet "ROLE/rolePlist", made with the heads.
        if (image->name.rfind("ROLE/ROLE", 0) == 0) continue;
        EXPECT_EQ(image->source, engine::ImageSource::SPRITE_FRAME) << layout << " " << node.name;
        EXPECT_EQ(sheets.count(image->name), 1u) << layout << " " << node.name << ": " << image->name;
      }
      for (const auto& child : node.children) walk(child);
    };
    walk(doc->root);
  }
}

TEST(UiFrames, EachFrameLivesInOneSheetAndHasASize) {
  std::map<std::string, std::string> seen;
  for (const SheetFrame& frame : sheetFrames()) {
    const auto [at, fresh] = seen.emplace(frame.name, frame.sheet);
    EXPECT_TRUE(fresh) << frame.name << " in " << frame.sheet << " and " << at->second;
    EXPECT_GT(frame.width, 0) << frame.name;
    EXPECT_GT(frame.height, 0) << frame.name;
    // Design units are whole pixels of the packed sheet.
    EXPECT_EQ(frame.width, std::floor(frame.width)) << frame.name;
    EXPECT_EQ(frame.height, std::floor(frame.height)) << frame.name;
  }
  EXPECT_FALSE(seen.empty());
}

class LayoutPictures : public LayoutFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LayoutPictures, LoadWithEveryPictureFound) {
  ASSERT_NE(load(GetParam()), nullptr);
  for (const std::string& line : lines()) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutPictures, ::testing::ValuesIn(kLayouts));

}  // namespace
}  // namespace zl::test
